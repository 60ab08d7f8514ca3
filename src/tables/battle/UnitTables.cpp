/*
 * Binds the unit, unit-stat, stat-control and feature tables to the data paths they load from.
 */
#include "tables/battle/UnitTables.h"

namespace krov {

KROV_TABLE_DEFINE(Unit, "tabledata/110_Unit")
KROV_TABLE_DEFINE(UnitStat, "tabledata/111_UnitStat")
KROV_TABLE_DEFINE(UnitStatControl, "tabledata/120_UnitStatControl")
KROV_TABLE_DEFINE(UnitFeature, "tabledata/65_UnitFeature")

}  // namespace krov
