#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class CardRarity : int;

// "tabledata/804_ShopCardData": per card-slot product (a ShopItemPack row number): its card rarity and its advert item.
#define KROV_TABLE_ShopCardData(X)                                             \
    X(SCALAR, CardRarity, shopCardRarityData, ShopCardRarityData)              \
    X(SCALAR, int, advertisementRarityLimitLink, AdvertisementRarityLimitLink)
KROV_TABLE_ROW(ShopCardData)

class TableShopCardData : public TableBase<TableShopCardData, TableShopCardDataData> {
public:
    KROV_TABLE_ACCESSORS(ShopCardData)
    TableShopCardData();
};

}  // namespace krov
