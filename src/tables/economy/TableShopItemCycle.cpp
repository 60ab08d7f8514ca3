/*
 * Names the sheet that lists shop item types by cycle.
 */
#include "tables/economy/TableShopItemCycle.h"

namespace krov {
KROV_TABLE_DEFINE(ShopItemCycle, "tabledata/823_ShopItemCycle")
}  // namespace krov
