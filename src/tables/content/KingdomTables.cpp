#include "tables/content/KingdomTables.h"

namespace krov {

KROV_TABLE_DEFINE(KingdomInfo, "tabledata/511_KingdomInfo")
KROV_TABLE_DEFINE(KingdomUpgradeCost, "tabledata/512_KingdomUpgradeCost")
KROV_TABLE_DEFINE(Donation, "tabledata/513_Donation")
KROV_TABLE_DEFINE(KingdomPosition, "tabledata/523_KingdomPosition")

}  // namespace krov
