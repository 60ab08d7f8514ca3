/*
 * Defines the special card cycle table with its data path.
 */
#include "tables/economy/TableSpecialCardCycle.h"

namespace krov {
KROV_TABLE_DEFINE(SpecialCardCycle, "tabledata/815_SpecialCardCycle")
}  // namespace krov
