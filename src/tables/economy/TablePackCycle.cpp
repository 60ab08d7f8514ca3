/*
 * Connects the pack cycle table to its numbered sheet path.
 */
#include "tables/economy/TablePackCycle.h"

namespace krov {
KROV_TABLE_DEFINE(PackCycle, "tabledata/404_PackCycle")
}  // namespace krov
