/*
 * Groups the win-card-level rows by arena floor, with each list in row number order.
 * InitializeData fills the lists through FloorOf and skips rows whose tier has no floor. The lists
 * hold raw pointers to rows owned elsewhere, so ClearData must drop them before those rows go.
 */
#include <algorithm>

#include "framework/enums/LadderTier.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/indexes/LadderIndexes.h"

namespace krov {

using Arena = TableCustomDataManager::ArenaUserLadderTierData;

Arena::ArenaTierFloor Arena::FloorOf(LadderTier tier) {
    if (tier == LadderTier::Rookie) return ROOKIE;
    if (tier == LadderTier::Crown) return CROWN;
    if (tier < LadderTier::Bronze3 || tier > LadderTier::Garnet1) return NONE;
    // Three tiers a floor, from Bronze (201-203) up to Garnet (228-230).
    int step = (ToInt(tier) - ToInt(LadderTier::Bronze3)) / 3;
    // Floor numbers fall as tiers rise: tier 203 gives step 2 / 3 = 0 and stays on BRONZE, while
    // 204 gives step 1, the floor numbered one lower.
    return static_cast<ArenaTierFloor>(BRONZE - step);
}

void Arena::InitializeData() {
    for (const auto& [no, row] : TableWinCardLevel::GetSheet()) {
        ArenaTierFloor floor = FloorOf(row->ladderTier());
        if (floor == NONE) continue;
        if (!_arenaTierFloorByDataList.Contains(floor)) _arenaTierFloorByDataList.Add(floor, {});
        _arenaTierFloorByDataList.Find(floor)->push_back(row.get());
    }
    for (auto& [floor, rows] : _arenaTierFloorByDataList)
        std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->no() < b->no(); });
}

void Arena::ClearData() {
    for (auto& [floor, rows] : _arenaTierFloorByDataList) rows.clear();
    _arenaTierFloorByDataList.clear();
}

const Arena::Rows* Arena::GetArenaTierFloorToDataList(ArenaTierFloor tierFloor) const {
    return _arenaTierFloorByDataList.Find(tierFloor);
}

}  // namespace krov
