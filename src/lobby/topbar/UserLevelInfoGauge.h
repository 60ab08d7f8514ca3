#pragma once

#include <string>

#include "framework/PopupBase.h"
#include "lobby/topbar/LevelInfoGaugeBase.h"

namespace krov {

// The account level: bar, "exp/max" text and level label; a level gained
// opens the level-up popup.
class UserLevelInfoGauge final : public LevelInfoGaugeBase {
public:
    enum class UserParts : int { kLevel = 10 };
    static constexpr int32_t BLOCK_KEY = 193785;

    const engine::UILabel* levelLabel() const { return _userLevel; }

protected:
    int32_t blockKey() const override { return BLOCK_KEY; }
    int ReadMaxLevel() const override;
    int GetMaxExp(int level) const override;
    void InitializeParts(const std::map<int, engine::GameObject*>& parts) override;
    void DrawLevel(int level) override;
    void OnAfterLevelReached() override;

private:
    engine::UILabel* _userLevel = nullptr;
};

// Plays a jingle over the lobby music and shows the level reached.
class UserLevelUpPopup final : public PopupBase {
public:
    enum class Parts : int { UserLevel = 1, CastleStatInfo = 2, GuardianStatInfo = 3 };
    static constexpr const char* kSoundName = "up_bgm";

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetData(int prevLevel, int currLevel, int tier);

    int prevLevel() const { return _prevLevel; }
    int currLevel() const { return _currLevel; }

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _userLevel = nullptr;
    int _prevLevel = 0;
    int _currLevel = 0;
    std::string _previousBGMName;
};

}  // namespace krov
