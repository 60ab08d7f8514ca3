#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;

// "tabledata/910_WinCardLevel": win-card (arena) levels from 1, their arena
// tier and the experience that fills each level's gauge.
#define KROV_TABLE_WinCardLevel(X) \
    X(SCALAR, LadderTier, ladderTier, LadderTier) X(SCALAR, int, needExp, NeedExp) X(SCALAR, int, accuExp, AccuExp)
KROV_TABLE_ROW(WinCardLevel)

class TableWinCardLevel : public TableBase<TableWinCardLevel, TableWinCardLevelData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(WinCardLevel)
    TableWinCardLevel();
};

// The arena tier of a record at `level`; below 1, unranked without a lookup.
LadderTier WinCardRankTier(int level);
// The score a tier guide entry shows for `level`: the gauge size of the level
// below, 0 for level 1 and below.
int WinCardGuideScore(int level);
// Experience counted up across a level change: the rest of the old level plus
// the experience of the new one.
int WinCardExpGain(int oldLevel, int oldExp, int newExp);

}  // namespace krov
