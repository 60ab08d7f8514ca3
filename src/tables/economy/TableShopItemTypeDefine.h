/*
 * Describes a shop item type row as a single column list, from which the row type is made, and
 * serves the rows through a table class built on TableBase.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

// Forward declarations with a fixed underlying type are complete enough for a row to hold these
// enums by value.
enum class CardRarity : int;
enum class WealthType : int;

// "tabledata/821_ShopItemTypeDefine": shop item type definitions with five (rate, count, price) groups.
#define KROV_TABLE_ShopItemTypeDefine(X)                    \
    X(SCALAR, WealthType, productType, ProductType)         \
    X(SCALAR, CardRarity, rarity, Rarity)                   \
    X(SCALAR, WealthType, wealthPriceType, WealthPriceType) \
    X(GROUP, 5, 3)                                          \
    X(LIST, float, rateList, Rate, 5)                       \
    X(LIST, int, countList, Count, 5)                       \
    X(LIST, int, priceList, Price, 5)
KROV_TABLE_ROW(ShopItemTypeDefine)

class TableShopItemTypeDefine : public TableBase<TableShopItemTypeDefine, TableShopItemTypeDefineData> {
public:
    KROV_TABLE_ACCESSORS(ShopItemTypeDefine)
    TableShopItemTypeDefine();
};

}  // namespace krov
