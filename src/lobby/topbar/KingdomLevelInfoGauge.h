#pragma once

#include "lobby/topbar/LevelInfoGaugeBase.h"

namespace krov {

// The kingdom level of the top bar: counts like the account level gauge,
// up to the highest level of the kingdom table, without blocking input or
// announcing a level.
class KingdomLevelInfoGauge final : public LevelInfoGaugeBase {
public:
    static constexpr const char* kKingdomExpGaugeSpriteName = "kingdom_exp_progress";

protected:
    int32_t blockKey() const override { return -1; }
    const char* expSpriteName() const override { return kKingdomExpGaugeSpriteName; }
    int ReadMaxLevel() const override;
    int GetMaxExp(int level) const override;
    void InitializeParts(const std::map<int, engine::GameObject*>&) override {}
    void DrawLevel(int) override {}
};

}  // namespace krov
