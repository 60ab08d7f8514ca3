/*
 * Names the sheet that lists castle and guardian costume offers.
 */
#include "tables/economy/TableCastleGuardianCostume.h"

namespace krov {
KROV_TABLE_DEFINE(CastleGuardianCostume, "tabledata/827_CastleGuardianCostume")
}  // namespace krov
