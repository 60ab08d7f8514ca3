/*
 * Defines the matching tables: per-mode entry points, the chained steps and the revisions.
 */
#include "tables/battle/MatchingTables.h"

namespace krov {
KROV_TABLE_DEFINE(MatchingConditionControl, "tabledata/303_MatchingConditionControl")
KROV_TABLE_DEFINE(MainMatchingCondition, "tabledata/304_MainMatchingCondition")
KROV_TABLE_DEFINE(MatchingReviseInfo, "tabledata/306_MatchingReviseInfo")
}  // namespace krov
