#pragma once

#include "shop/BoosterPackContainInfo.h"
#include "shop/BoosterPackWidgets.h"

namespace krov {

// The contents block of the league reward tooltip; the tooltip only fills a
// block of this class.
class LeagueRewardContainInfo : public BoosterPackContainInfo {};

// The contents of one season reward item box: its name and what the packs
// among its rewards hold at a tier.
class LeagueRewardDetailInfoTooltip : public BoosterPackDetailInfoTooltip {
public:
    bool Initialize() override;
    // `itemBoxTableNo` names an item box row, not a shop item.
    void SetData(int itemBoxTableNo, LadderTier tier) override;

private:
    LeagueRewardContainInfo* _leagueRewardContainInfo = nullptr;
};

}  // namespace krov
