#include "state/records/modes/WinCardUserData.h"

#include "framework/enums/LadderTier.h"
#include "tables/battle/TableWinCardLevel.h"

namespace krov {

LadderTier WinCardUserData::rankTier() const {
    const TableWinCardLevelData* row = level_ >= 1 ? TableWinCardLevel::GetData(level_) : nullptr;
    return row ? row->ladderTier() : LadderTier::UnrankedLeague;
}

}  // namespace krov
