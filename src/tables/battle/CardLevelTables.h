#pragma once

#include <vector>

#include "tables/core/Table.h"

namespace krov {

enum class CardRarity : int;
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

// A card's level as shown and as stored. Rarity NONE keeps the level without a
// lookup; a rarity without a row gives 1.
int ShownCardLevel(CardRarity rarity, int storedLevel);
int StoredCardLevel(CardRarity rarity, int shownLevel);

// "tabledata/63_RecommendedDeck": ready-made decks grouped by world.
#define KROV_TABLE_RecommendedDeck(X)   \
    X(SCALAR, LadderTier, world, World) \
    X(SCALAR, int, sortNumber, SortNumber) X(LIST, int, cardTableNoList, CardTableNo, 8)
KROV_TABLE_ROW(RecommendedDeck)

// The decks of one world, by ascending sort number.
struct RecommendedDeckWorld {
    LadderTier world{};
    std::vector<const TableRecommendedDeckData*> decks;
};

class TableRecommendedDeck
    : public TableBase<TableRecommendedDeck, TableRecommendedDeckData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(RecommendedDeck)
    TableRecommendedDeck();
};

// The decks by world, the worlds in the order of their first rows in the file.
std::vector<RecommendedDeckWorld> RecommendedDecksByWorld();

}  // namespace krov
