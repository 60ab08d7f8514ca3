/*
 * Defines four card side tables and the arena trophy lookups. The rank lookups share an index that
 * is built on the first call and kept, while the trophy lookup scans the rows themselves. The
 * index borrows pointers to rows the sheet owns.
 */
#include "tables/battle/CardSideTables.h"

namespace krov {

KROV_TABLE_DEFINE(CardArenaTrophy, "tabledata/60_CardArenaTrophy")
KROV_TABLE_DEFINE(CardExp, "tabledata/52_CardExp")
KROV_TABLE_DEFINE(CardInGameFormation, "tabledata/56_CardInGameFormation")
KROV_TABLE_DEFINE(CardInfoControl, "tabledata/54_CardInfoControl")

void TableCardArenaTrophy::MakeCardTrophyList() {
    TableCardArenaTrophy& self = Self();
    if (self.hasRankTable_) return;
    int maxRank = 0;
    for (const auto& [no, row] : self.sheet_)
        if (self.cardTrophyListByRank_.Add(row->rank(), row.get()) && row->rank() > maxRank) maxRank = row->rank();
    self.maxRank_ = maxRank;
    self.hasRankTable_ = true;
}

const TableCardArenaTrophyData& TableCardArenaTrophy::GetDataByRank(int rank) {
    MakeCardTrophyList();
    // Find gives a pointer to the stored row pointer, hence the double dereference below.
    auto* row = Self().cardTrophyListByRank_.Find(rank);
    if (!row) throw TableKeyError(rank);
    return **row;
}

const TableCardArenaTrophyData* TableCardArenaTrophy::GetDataByTrophy(int trophy) {
    MakeCardTrophyList();
    for (const auto& [no, row] : GetSheet())
        if (row->trophyMin() < trophy && trophy <= row->trophyMax()) return row.get();
    return nullptr;
}

int TableCardArenaTrophy::GetMaxRank() {
    MakeCardTrophyList();
    return Self().maxRank_;
}

}  // namespace krov
