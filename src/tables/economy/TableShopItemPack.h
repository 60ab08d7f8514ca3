#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/802_ShopItemPack": the shop's products and how often each may
// be bought (repeat type 1: `repeatCount` per period, -1 without limit;
// 2: once).
#define KROV_TABLE_ShopItemPack(X)                 \
    X(SCALAR, int, repeatType, RepeatType)         \
    X(SCALAR, int, repeatCount, RepeatCount)
KROV_TABLE_ROW(ShopItemPack)

class TableShopItemPack : public TableBase<TableShopItemPack, TableShopItemPackData> {
public:
    KROV_TABLE_ACCESSORS(ShopItemPack)
    TableShopItemPack();
};

}  // namespace krov
