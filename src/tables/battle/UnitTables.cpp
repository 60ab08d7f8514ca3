#include "tables/battle/UnitTables.h"

namespace krov {

KROV_TABLE_DEFINE(Unit, "tabledata/110_Unit")
KROV_TABLE_DEFINE(UnitStat, "tabledata/111_UnitStat")
KROV_TABLE_DEFINE(UnitStatControl, "tabledata/120_UnitStatControl")
KROV_TABLE_DEFINE(UnitFeature, "tabledata/65_UnitFeature")

const TableUnitStatData& TableUnitStatControl::GetStatDataByLevel(int statControlNo, int cardLevel) {
    int statNo = GetStatTableNoByLevel(statControlNo, cardLevel);
    const TableUnitStatData* stat = TableUnitStat::GetData(statNo);
    if (!stat) FailMissingTableKey(statNo);
    return *stat;
}

}  // namespace krov
