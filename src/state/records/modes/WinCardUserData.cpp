/*
 * Works the tier out from the current level on each call, so none is stored.
 */
#include "state/records/modes/WinCardUserData.h"

#include "framework/enums/LadderTier.h"
#include "tables/battle/TableWinCardLevel.h"

namespace krov {

LadderTier WinCardUserData::rankTier() const { return WinCardRankTier(level_); }

}  // namespace krov
