/*
 * Finds a battle mode's row by its type column, scanning the sheet instead of using the row
 * number.
 */
#include "tables/battle/TableBattleMode.h"

#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"

namespace krov {

KROV_TABLE_DEFINE(BattleMode, "tabledata/240_BattleMode")

const TableBattleModeData* TableBattleMode::GetDataByType(BattleModeType battleModeType) {
    for (const auto& [no, row] : GetSheet())
        if (row->modeType() == battleModeType) return row.get();
    // Reached only after every row has been compared without a match.
    Debug::LogError("The battleModeType is not valid : " + EnumName(battleModeType));
    return nullptr;
}

}  // namespace krov
