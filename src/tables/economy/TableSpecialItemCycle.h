#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;
enum class WealthType : int;

// "tabledata/803_SpecialItemCycle": a wealth type and up to 28 (ladder tier, ShopItemPack link) pairs.
#define KROV_TABLE_SpecialItemCycle(X)                       \
    X(SCALAR, WealthType, wealthType, WealthType)            \
    X(GROUP, 28, 2)                                          \
    X(LIST, LadderTier, tierList, Tier, 28)                  \
    X(LIST, int, shopItemPackLinkList, ShopItemPackLink, 28)
KROV_TABLE_ROW(SpecialItemCycle)

class TableSpecialItemCycle : public TableBase<TableSpecialItemCycle, TableSpecialItemCycleData> {
public:
    KROV_TABLE_ACCESSORS(SpecialItemCycle)
    TableSpecialItemCycle();
};

}  // namespace krov
