#include "tables/core/LocationTables.h"

namespace krov {
KROV_TABLE_DEFINE(CounntyCodeString, "tabledata/1002_CounntyCodeString")
KROV_TABLE_DEFINE(LobbyConfig, "tabledata/905_LobbyConfig")
}  // namespace krov
