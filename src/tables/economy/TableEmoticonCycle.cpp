/*
 * Connects the one-column emoticon cycle table to its sheet.
 */
#include "tables/economy/TableEmoticonCycle.h"

namespace krov {
KROV_TABLE_DEFINE(EmoticonCycle, "tabledata/814_EmoticonCycle")
}  // namespace krov
