#pragma once

#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;

// "tabledata/59_RarityStartLv": per card rarity, what a card's stored level is
// shown as (stored + startLevel).
#define KROV_TABLE_RarityStartLv(X) X(SCALAR, int, startLevel, StartLevel)
KROV_TABLE_ROW(RarityStartLv)

class TableRarityStartLv : public TableBase<TableRarityStartLv, TableRarityStartLvData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(RarityStartLv)
    TableRarityStartLv();
};

// "tabledata/63_RecommendedDeck": ready-made decks grouped by world.
#define KROV_TABLE_RecommendedDeck(X)   \
    X(SCALAR, LadderTier, world, World) \
    X(SCALAR, int, sortNumber, SortNumber) X(LIST, int, cardTableNoList, CardTableNo, 8)
KROV_TABLE_ROW(RecommendedDeck)

class TableRecommendedDeck
    : public TableBase<TableRecommendedDeck, TableRecommendedDeckData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(RecommendedDeck)
    TableRecommendedDeck();
};

}  // namespace krov
