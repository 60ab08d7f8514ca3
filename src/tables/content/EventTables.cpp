/*
 * Binds the event control, event list, event quest and event shop tables to their data paths.
 */
#include "tables/content/EventTables.h"

namespace krov {

KROV_TABLE_DEFINE(EventControl, "tabledata/1102_EventControl")
KROV_TABLE_DEFINE(EventList, "tabledata/1104_EventList")
KROV_TABLE_DEFINE(EventQuest, "tabledata/1105_EventQuest")
KROV_TABLE_DEFINE(EventShop, "tabledata/1106_EventShop")

}  // namespace krov
