/*
 * Turns a level's position in a stat-control row into that level's stats through StorageUnitStat,
 * with two lenient lookups that return null and one strict lookup that lets table errors through.
 */
#include "cards/info/LevelStats.h"

#include "state/StorageUnitStat.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

std::shared_ptr<const UnitStatData> LevelStatsAt(const std::vector<int>& statTableLinks, int index,
                                                 const TableCardData* cardTableData) {
    // With three links, indexes 0 to 2 are valid, while -1 and 3 give null.
    if (index < 0 || static_cast<size_t>(index) >= statTableLinks.size()) return nullptr;
    return StorageUnitStat::instance().GetUnitStatData(statTableLinks[static_cast<size_t>(index)], cardTableData);
}

std::shared_ptr<const UnitStatData> LevelStatsAt(int statControlNo, int index, const TableCardData* cardTableData) {
    const auto* control = TableUnitStatControl::GetData(statControlNo);
    return control ? LevelStatsAt(control->statTableLinkList(), index, cardTableData) : nullptr;
}

// Nothing is checked or caught here, so a caller unsure of the row or index should use
// LevelStatsAt.
std::shared_ptr<const UnitStatData> LinkedLevelStats(int statControlNo, int index, const TableCardData* cardTableData) {
    return StorageUnitStat::instance().GetUnitStatData(TableUnitStatControl::GetStatTableLinkByOrder(statControlNo, index),
                                                       cardTableData);
}

}  // namespace krov
