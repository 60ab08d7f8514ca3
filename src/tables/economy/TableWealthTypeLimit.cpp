/*
 * Defines the wealth type limit table with its data path.
 */
#include "tables/economy/TableWealthTypeLimit.h"

namespace krov {
KROV_TABLE_DEFINE(WealthTypeLimit, "tabledata/807_WealthTypeLimit")
}  // namespace krov
