/*
 * Connects the slot table to its numbered sheet path.
 */
#include "tables/economy/TableShopItemPackSlotIdx.h"

namespace krov {
KROV_TABLE_DEFINE(ShopItemPackSlotIdx, "tabledata/822_ShopItemPackSlotIdx")
}  // namespace krov
