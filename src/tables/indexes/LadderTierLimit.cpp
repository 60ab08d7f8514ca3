/*
 * Reads the top ladder tier from the init table on each call.
 */
#include "tables/indexes/LadderTierLimit.h"

#include "tables/core/TableInitTable.h"

namespace krov {

LadderTier LimitLadderTier() { return TableInitTable::GetLadderTierLimit(1); }

}  // namespace krov
