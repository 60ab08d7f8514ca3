#pragma once

#include "lobby/topbar/LevelInfoGaugeBase.h"

namespace engine {
class UITexture;
}

namespace krov {

enum class LadderTier : int;

// The arena (win-card) level: bar, "exp/max" text and the picture of the
// level's tier; a level gained shows the tier-change announcement.
class UserArenaLevelInfoGauge final : public LevelInfoGaugeBase {
public:
    enum class Parts : int { kSlider = 1, kValueLabel = 2, kTierTexture = 10 };
    static constexpr int32_t BLOCK_KEY = 203785;
    static constexpr const char* kAnnouncementPath = "UIPrefab/LeagueOpenAlram";

    // Shows or hides the bar and its text together.
    void SetExpUIActive(bool isActive);
    const engine::UITexture* tierTexture() const { return _tierTexture; }

protected:
    int32_t blockKey() const override { return BLOCK_KEY; }
    int ReadMaxLevel() const override;
    int GetMaxExp(int level) const override;
    void InitializeParts(const std::map<int, engine::GameObject*>& parts) override;
    void DrawLevel(int level) override;
    void OnLevelChangeStart(int prevLevel, int currentLevel) override;
    void OnBeforeLevelReached() override;

private:
    engine::UITexture* _tierTexture = nullptr;
    LadderTier _prevTier{};
    LadderTier _currentTier{};
};

}  // namespace krov
