/*
 * Defines the special rarity refund table with its data path.
 */
#include "tables/economy/TableSpecailRarityRefund.h"

namespace krov {
KROV_TABLE_DEFINE(SpecailRarityRefund, "tabledata/830_SpecailRarityRefund")
}  // namespace krov
