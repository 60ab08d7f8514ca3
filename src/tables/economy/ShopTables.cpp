/*
 * Ties the six tables that ShopTables.h declares to their sheets, each table name paired with one
 * sheet path.
 */
#include "tables/economy/ShopTables.h"

namespace krov {
KROV_TABLE_DEFINE(ShopItem, "tabledata/801_ShopItem")
KROV_TABLE_DEFINE(ShopItemPack, "tabledata/802_ShopItemPack")
KROV_TABLE_DEFINE(TierPack, "tabledata/402_TierPack")
KROV_TABLE_DEFINE(ItemBox, "tabledata/806_ItemBox")
KROV_TABLE_DEFINE(UserLevel, "tabledata/901_UserLevel")
KROV_TABLE_DEFINE(SpecialRefund, "tabledata/824_SpecialRefund")
}  // namespace krov
