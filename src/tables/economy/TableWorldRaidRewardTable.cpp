/*
 * Defines the world-raid reward table with its data path.
 */
#include "tables/economy/TableWorldRaidRewardTable.h"

namespace krov {
KROV_TABLE_DEFINE(WorldRaidRewardTable, "tabledata/825_WorldRaidRewardTable")
}  // namespace krov
