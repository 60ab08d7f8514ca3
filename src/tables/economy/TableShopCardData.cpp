/*
 * Connects the card-slot product table to its numbered sheet path.
 */
#include "tables/economy/TableShopCardData.h"

namespace krov {
KROV_TABLE_DEFINE(ShopCardData, "tabledata/804_ShopCardData")
}  // namespace krov
