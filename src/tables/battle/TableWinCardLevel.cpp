/*
 * Defines the win-card level table and derives tier, guide score and experience gain from its
 * rows.
 */
#include "tables/battle/TableWinCardLevel.h"

#include "framework/enums/LadderTier.h"

namespace krov {

KROV_TABLE_DEFINE(WinCardLevel, "tabledata/910_WinCardLevel")

LadderTier WinCardRankTier(int level) {
    if (level < 1) return LadderTier::UnrankedLeague;
    return TableWinCardLevel::GetLadderTier(level);
}

int WinCardGuideScore(int level) { return level <= 1 ? 0 : TableWinCardLevel::GetAccuExp(level - 1); }

// With a gauge of 100, going from 80 to 30 on the next level gives 100 - 80 + 30 = 50.
int WinCardExpGain(int oldLevel, int oldExp, int newExp) {
    return TableWinCardLevel::GetAccuExp(oldLevel) - oldExp + newExp;
}

}  // namespace krov
