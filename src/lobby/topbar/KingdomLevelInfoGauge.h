#pragma once

#include "lobby/topbar/LevelInfoGaugeBase.h"

namespace krov {

// The kingdom level of the top bar: bar, "exp/max" text and level label,
// counting like the account level gauge up to the kingdom table's highest
// level, without announcing a level.
class KingdomLevelInfoGauge final : public LevelInfoGaugeBase {
public:
    enum class Parts : int { kSlider = 1, kValueLabel = 2, kLevel = 10 };
    static constexpr int32_t BLOCK_KEY = 193787;
    static constexpr const char* EXP_GAUGE = "kingdom_exp_progress";

    KingdomLevelInfoGauge();

    const engine::UILabel* levelLabel() const { return _userLevel; }
    int GetMaxExp(int level) const override;

protected:
    int32_t blockKey() const override { return BLOCK_KEY; }
    int ReadMaxLevel() const override;
    void InitializeParts(const std::map<int, engine::GameObject*>& parts) override;
    void DrawLevel(int level) override;

private:
    engine::UILabel* _userLevel = nullptr;
};

}  // namespace krov
