#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/823_ShopItemCycle": shop item types per cycle.
#define KROV_TABLE_ShopItemCycle(X)                 \
    X(LIST, int, shopItemTypeList, ShopItemType, 8)
KROV_TABLE_ROW(ShopItemCycle)

class TableShopItemCycle : public TableBase<TableShopItemCycle, TableShopItemCycleData> {
public:
    KROV_TABLE_ACCESSORS(ShopItemCycle)
    TableShopItemCycle();
};

}  // namespace krov
