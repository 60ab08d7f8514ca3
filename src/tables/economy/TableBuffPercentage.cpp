/*
 * Ties the table of buff percentages by rarity to its sheet.
 */
#include "tables/economy/TableBuffPercentage.h"

namespace krov {
KROV_TABLE_DEFINE(BuffPercentage, "tabledata/811_BuffPercentage")
}  // namespace krov
