/*
 * Binds the effect-set and effect-level tables to their data paths.
 */
#include "tables/battle/UnitStatusEffectTables.h"

namespace krov {

KROV_TABLE_DEFINE(UnitStatusEffectAdd, "tabledata/116_UnitStatusEffectAdd")
KROV_TABLE_DEFINE(UnitStatusEffect, "tabledata/117_UnitStatusEffect")

}  // namespace krov
