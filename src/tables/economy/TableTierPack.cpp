/*
 * Defines the tier pack table with its data path.
 */
#include "tables/economy/TableTierPack.h"

namespace krov {
KROV_TABLE_DEFINE(TierPack, "tabledata/402_TierPack")
}  // namespace krov
