#include "tables/content/EventTables.h"

namespace krov {
KROV_TABLE_DEFINE(EventQuest, "tabledata/1105_EventQuest")
KROV_TABLE_DEFINE(EventShop, "tabledata/1106_EventShop")
}  // namespace krov
