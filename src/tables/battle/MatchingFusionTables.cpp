/*
 * Defines the unit fusion table from its sheet.
 */
#include "tables/battle/MatchingFusionTables.h"

namespace krov {

KROV_TABLE_DEFINE(FusionTable, "tabledata/61_FusionTable")

}  // namespace krov
