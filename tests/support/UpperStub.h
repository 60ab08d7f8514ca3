/*
 * One object implements seven framework interfaces and forwards each call to a matching function
 * field. Get finds the stub through the UITexts link, or creates one and installs it under all
 * seven. Tests and framework code thus share the same fields, and a field set through Get is seen
 * by the next call the framework makes.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/UpperServices.h"

namespace testsupport {

// What the framework asks of the areas above it, as a test answers for it;
// an empty entry gives the framework's neutral answer. Get installs a new
// stub for every need in the running engine on first use.
class UpperStub : public krov::UITexts,
                  public krov::ToastDisplay,
                  public krov::EffectSoundVolume,
                  public krov::BattleLinkState,
                  public krov::LobbyTopBar,
                  public krov::LoadingPictures,
                  public krov::BattleFieldRelease {
public:
    static UpperStub& Get() {
        // Only the UITexts link is asked. The cast gives null when nothing is installed there or
        // when it holds some other implementation, and in both cases a new stub goes into all
        // seven links.
        if (auto* installed = dynamic_cast<UpperStub*>(krov::UITexts::Installed())) return *installed;
        const auto stub = std::make_shared<UpperStub>();
        krov::UITexts::Install(stub);
        krov::ToastDisplay::Install(stub);
        krov::EffectSoundVolume::Install(stub);
        krov::BattleLinkState::Install(stub);
        krov::LobbyTopBar::Install(stub);
        krov::LoadingPictures::Install(stub);
        krov::BattleFieldRelease::Install(stub);
        // The local shared pointer ends here, so the reference stays valid only while an installed
        // link holds the stub.
        return *stub;
    }

    std::string UIString(int no) const override { return uiString ? uiString(no) : std::string(); }
    std::string RemainingTimeText(const krov::TimeSpan& remaining) const override {
        return remainingTimeText ? remainingTimeText(remaining) : std::string();
    }
    void ShowToast(const std::string& message, float time, float delay) override {
        if (showToast) showToast(message, time, delay);
    }
    float EffectSoundSetting() const override { return effectSoundSetting ? effectSoundSetting() : 0.0f; }
    // Written with && because the neutral answer is false: an empty entry means not connecting.
    bool IsBattleLinkConnecting() const override { return isBattleLinkConnecting && isBattleLinkConnecting(); }
    void ShowFixedTopBar() override {
        if (showFixedTopBar) showFixedTopBar();
    }
    std::vector<krov::LoadingImageEntry> LoadingImages() const override {
        return loadingImages ? loadingImages() : std::vector<krov::LoadingImageEntry>{};
    }
    int LoadingImageRotationTime() const override { return loadingImageRotationTime ? loadingImageRotationTime() : 0; }
    void ReleaseBattleField() override {
        if (releaseBattleField) releaseBattleField();
    }

    // Later Get calls return the same stub with its entries still set. An entry that captures a
    // test's locals by reference must not be called once those locals are gone.
    std::function<std::string(int)> uiString;
    std::function<std::string(const krov::TimeSpan&)> remainingTimeText;
    std::function<void(const std::string&, float, float)> showToast;
    std::function<float()> effectSoundSetting;
    std::function<bool()> isBattleLinkConnecting;
    std::function<void()> showFixedTopBar;
    std::function<std::vector<krov::LoadingImageEntry>()> loadingImages;
    std::function<int()> loadingImageRotationTime;
    std::function<void()> releaseBattleField;
};

}  // namespace testsupport
