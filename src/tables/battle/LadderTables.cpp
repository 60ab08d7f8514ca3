/*
 * Defines the ladder's tier, point and computer-opponent tables from their sheets.
 */
#include "tables/battle/LadderTables.h"

namespace krov {

KROV_TABLE_DEFINE(LadderTier, "tabledata/301_LadderTier")
KROV_TABLE_DEFINE(LadderPoint, "tabledata/302_LadderPoint")
KROV_TABLE_DEFINE(LadderAI, "tabledata/708_LadderAI")

}  // namespace krov
