/*
 * Ties three reward cycle tables of one shared layout to three separate sheets.
 */
#include "tables/economy/TableRewardCycle.h"

namespace krov {
KROV_TABLE_DEFINE(RewardCycle, "tabledata/403_RewardCycle")
KROV_TABLE_DEFINE(PlunderRewardCycle, "tabledata/407_PlunderRewardCycle")
KROV_TABLE_DEFINE(FullPackBattleRewardCycle, "tabledata/408_FullPackBattleRewardCycle")
}  // namespace krov
