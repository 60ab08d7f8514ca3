/*
 * Lists the columns of a world-raid reward line, a rank calculation type with two bounds and a
 * reward number, and serves the rows through a TableBase class.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

// The fixed underlying type lets the row store the enum without seeing its enumerators.
enum class RankCalculateType : int;

// "tabledata/825_WorldRaidRewardTable": the world-raid reward lines; the reward is a ShopItem row.
#define KROV_TABLE_WorldRaidRewardTable(X)                             \
    X(SCALAR, RankCalculateType, rankCalculateType, RankCalculateType) \
    X(SCALAR, float, roundRankMin, RoundRankMin)                       \
    X(SCALAR, float, roundRankMax, RoundRankMax)                       \
    X(SCALAR, int, rewardTableNo, RewardTableNo)
KROV_TABLE_ROW(WorldRaidRewardTable)

class TableWorldRaidRewardTable : public TableBase<TableWorldRaidRewardTable, TableWorldRaidRewardTableData> {
public:
    KROV_TABLE_ACCESSORS(WorldRaidRewardTable)
    TableWorldRaidRewardTable();
};

}  // namespace krov
