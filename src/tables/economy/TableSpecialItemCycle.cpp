/*
 * Defines the special item cycle table with its data path.
 */
#include "tables/economy/TableSpecialItemCycle.h"

namespace krov {
KROV_TABLE_DEFINE(SpecialItemCycle, "tabledata/803_SpecialItemCycle")
}  // namespace krov
