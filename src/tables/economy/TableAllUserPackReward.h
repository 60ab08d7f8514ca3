/*
 * Declares the row and the table for a wealth type with four whole-number counts, looked up by row
 * number.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

// Naming the underlying type makes the enum usable as a field here without its header; its full
// definition must also use int.
enum class WealthType : int;

// "tabledata/409_AllUserPackReward": a wealth type and four counts per row.
#define KROV_TABLE_AllUserPackReward(X)                              \
    X(SCALAR, WealthType, type, Type)                                \
    X(SCALAR, int, dAUActivation, DAUActivation)                     \
    X(SCALAR, int, fullPackCumulativeCount, FullPackCumulativeCount) \
    X(SCALAR, int, packMaximumCount, PackMaximumCount)               \
    X(SCALAR, int, dailyMaxLimitCount, DailyMaxLimitCount)
KROV_TABLE_ROW(AllUserPackReward)

class TableAllUserPackReward : public TableBase<TableAllUserPackReward, TableAllUserPackRewardData> {
public:
    KROV_TABLE_ACCESSORS(AllUserPackReward)
    TableAllUserPackReward();
};

}  // namespace krov
