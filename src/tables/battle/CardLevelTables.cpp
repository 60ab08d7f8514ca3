#include "tables/battle/CardLevelTables.h"

#include "framework/enums/CardEnums.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(RarityStartLv, "tabledata/59_RarityStartLv")
KROV_TABLE_DEFINE(RecommendedDeck, "tabledata/63_RecommendedDeck")

int ShownCardLevel(CardRarity rarity, int storedLevel) {
    if (rarity == CardRarity::NONE) return storedLevel;
    const auto* row = TableRarityStartLv::GetData(static_cast<int>(rarity));
    return row ? storedLevel + row->startLevel() : 1;
}

int StoredCardLevel(CardRarity rarity, int shownLevel) {
    if (rarity == CardRarity::NONE) return shownLevel;
    const auto* row = TableRarityStartLv::GetData(static_cast<int>(rarity));
    return row ? shownLevel - row->startLevel() : 1;
}

std::vector<RecommendedDeckWorld> RecommendedDecksByWorld() {
    std::vector<RecommendedDeckWorld> worlds;
    for (const auto& [no, row] : TableRecommendedDeck::GetSheet()) {
        auto world = std::find_if(worlds.begin(), worlds.end(),
                                  [&](const RecommendedDeckWorld& w) { return w.world == row->world(); });
        if (world == worlds.end()) world = worlds.insert(worlds.end(), RecommendedDeckWorld{row->world(), {}});
        world->decks.push_back(row.get());
    }
    for (auto& world : worlds)
        std::stable_sort(world.decks.begin(), world.decks.end(),
                         [](const auto* a, const auto* b) { return a->sortNumber() < b->sortNumber(); });
    return worlds;
}

}  // namespace krov
