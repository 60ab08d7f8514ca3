/*
 * Ties the shop's product table to its numbered sheet path.
 */
#include "tables/economy/TableShopItemPack.h"

namespace krov {
KROV_TABLE_DEFINE(ShopItemPack, "tabledata/802_ShopItemPack")
}  // namespace krov
