/*
 * Declares a row of up to eight product numbers, one per slot.
 */
#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/822_ShopItemPackSlotIdx": ShopItemPack row numbers by slot.
#define KROV_TABLE_ShopItemPackSlotIdx(X)                                 \
    X(LIST, int, shopItemPackTableNoSlotList, ShopItemPackTableNoSlot, 8)
// An entry's position tells its slot, so the list must keep its order when copied.
KROV_TABLE_ROW(ShopItemPackSlotIdx)

class TableShopItemPackSlotIdx : public TableBase<TableShopItemPackSlotIdx, TableShopItemPackSlotIdxData> {
public:
    KROV_TABLE_ACCESSORS(ShopItemPackSlotIdx)
    TableShopItemPackSlotIdx();
};

}  // namespace krov
