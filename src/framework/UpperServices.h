#pragma once

#include <string>
#include <vector>

#include "engine/Link.h"
#include "engine/Math.h"
#include "framework/TimeSpan.h"

namespace krov {

// One picture of the loading-screen rotation: its row number, the colour
// around it and the resource path of the picture.
struct LoadingImageEntry {
    int tableNo = 0;
    engine::Color loadingBackgroundColor{0, 0, 0, 0};
    std::string loadingImagePath;
};

// What the framework's views, popups, sounds and loading scene ask of the
// areas above it, one interface per need; the application installs each at
// start, and every one is required. Main thread only.

// The UI texts of the text tables.
class UITexts : public engine::RequiredLink<UITexts, "UITexts"> {
public:
    virtual std::string UIString(int no) const = 0;
    // The game's display of a time left: "<left> : " and the time span.
    virtual std::string RemainingTimeText(const TimeSpan& remaining) const = 0;
};

// A toast of `message` for `time` seconds after `delay` seconds.
class ToastDisplay : public engine::RequiredLink<ToastDisplay, "ToastDisplay"> {
public:
    virtual void ShowToast(const std::string& message, float time, float delay) = 0;
};

// The effect-sound volume of the options.
class EffectSoundVolume : public engine::RequiredLink<EffectSoundVolume, "EffectSoundVolume"> {
public:
    virtual float EffectSoundSetting() const = 0;
};

// Whether the battle link is still joined to the battle server.
class BattleLinkState : public engine::RequiredLink<BattleLinkState, "BattleLinkState"> {
public:
    virtual bool IsBattleLinkConnecting() const = 0;
};

// The lobby's fixed top bar.
class LobbyTopBar : public engine::RequiredLink<LobbyTopBar, "LobbyTopBar"> {
public:
    virtual void ShowFixedTopBar() = 0;
};

// The loading-screen pictures and the seconds each stays.
class LoadingPictures : public engine::RequiredLink<LoadingPictures, "LoadingPictures"> {
public:
    virtual std::vector<LoadingImageEntry> LoadingImages() const = 0;
    virtual int LoadingImageRotationTime() const = 0;
};

// Ends the battle field: forgets the registered object views, resets the
// in-battle pools and releases the battle manager.
class BattleFieldRelease : public engine::RequiredLink<BattleFieldRelease, "BattleFieldRelease"> {
public:
    virtual void ReleaseBattleField() = 0;
};

// The framework's way to them; without an installed one the neutral answer:
// the empty text, no toast, no effect sound, no battle link, nothing shown,
// no pictures, nothing released.
struct UpperServices {
    static std::string UIString(int no);
    static std::string RemainingTimeText(const TimeSpan& remaining);
    static void ShowToast(const std::string& message, float time, float delay);
    static float EffectSoundSetting();
    static bool IsBattleLinkConnecting();
    static void ShowFixedTopBar();
    static std::vector<LoadingImageEntry> LoadingImages();
    static int LoadingImageRotationTime();
    static void ReleaseBattleField();
};

}  // namespace krov
