/*
 * Defines the shop item type table with its data path.
 */
#include "tables/economy/TableShopItemTypeDefine.h"

namespace krov {
KROV_TABLE_DEFINE(ShopItemTypeDefine, "tabledata/821_ShopItemTypeDefine")
}  // namespace krov
