/*
 * Binds the event quest table to its sheet path; the columns come from the list in the header.
 */
#include "tables/content/TableEventQuest.h"

namespace krov {
KROV_TABLE_DEFINE(EventQuest, "tabledata/1105_EventQuest")
}  // namespace krov
