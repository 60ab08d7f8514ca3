/*
 * Defines the tables for rarity start levels and recommended decks from their sheets.
 */
#include "tables/battle/CardLevelTables.h"

#include "framework/enums/LadderTier.h"

namespace krov {

KROV_TABLE_DEFINE(RarityStartLv, "tabledata/59_RarityStartLv")
KROV_TABLE_DEFINE(RecommendedDeck, "tabledata/63_RecommendedDeck")

}  // namespace krov
