/*
 * Connects the arena pass preview table to its sheet path.
 */
#include "tables/economy/TableArenaPass.h"

namespace krov {
KROV_TABLE_DEFINE(ArenaPass, "tabledata/828_ArenaPass")
}  // namespace krov
