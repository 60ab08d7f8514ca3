/*
 * Ties the costume lottery table to its sheet path.
 */
#include "tables/economy/TableDrawLots.h"

namespace krov {
KROV_TABLE_DEFINE(DrawLots, "tabledata/829_DrawLots")
}  // namespace krov
