#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;

// The layout of the tier and reward cycle tables: up to 28 (ladder tier,
// reward cycle number) pairs.
#define KROV_TIER_REWARD_CYCLE_COLUMNS(X)          \
    X(GROUP, 28, 2)                                \
    X(LIST, LadderTier, tierList, Tier, 28)        \
    X(LIST, int, rewardCycleNoList, RewardCycleNo, 28)

// "tabledata/403_RewardCycle": reward cycles by ladder tier.
#define KROV_TABLE_RewardCycle(X) KROV_TIER_REWARD_CYCLE_COLUMNS(X)
KROV_TABLE_ROW(RewardCycle)

class TableRewardCycle : public TableBase<TableRewardCycle, TableRewardCycleData> {
public:
    KROV_TABLE_ACCESSORS(RewardCycle)
    TableRewardCycle();
};

// "tabledata/407_PlunderRewardCycle": plunder reward cycles by ladder tier.
#define KROV_TABLE_PlunderRewardCycle(X) KROV_TIER_REWARD_CYCLE_COLUMNS(X)
KROV_TABLE_ROW(PlunderRewardCycle)

class TablePlunderRewardCycle : public TableBase<TablePlunderRewardCycle, TablePlunderRewardCycleData> {
public:
    KROV_TABLE_ACCESSORS(PlunderRewardCycle)
    TablePlunderRewardCycle();
};

// "tabledata/408_FullPackBattleRewardCycle": full-pack battle reward cycles by ladder tier.
#define KROV_TABLE_FullPackBattleRewardCycle(X) KROV_TIER_REWARD_CYCLE_COLUMNS(X)
KROV_TABLE_ROW(FullPackBattleRewardCycle)

class TableFullPackBattleRewardCycle
    : public TableBase<TableFullPackBattleRewardCycle, TableFullPackBattleRewardCycleData> {
public:
    KROV_TABLE_ACCESSORS(FullPackBattleRewardCycle)
    TableFullPackBattleRewardCycle();
};

}  // namespace krov
