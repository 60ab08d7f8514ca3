/*
 * Binds four battle tables to their data paths, and finds a status-info row by its effect type
 * column instead of by row number.
 */
#include "tables/battle/TileTables.h"

namespace krov {

KROV_TABLE_DEFINE(StageTileInit, "tabledata/221_StageTileInit")
KROV_TABLE_DEFINE(StageFixedTIleInit, "tabledata/222_StageFixedTIleInit")
KROV_TABLE_DEFINE(StatusInfo, "tabledata/118_StatusInfo")
KROV_TABLE_DEFINE(TeamColor, "tabledata/220_TeamColor")

const TableStatusInfoData* TableStatusInfo::GetStatusInfoData(UnitStatusEffectType type) {
    return FindFirstRow([type](const TableStatusInfoData& row) { return row.unitStatusEffectType() == type; });
}

}  // namespace krov
