#pragma once

#include <memory>
#include <vector>

namespace krov {

class TableCardData;
class UnitStatData;

// The level stats of entry `index` of a stat-control row's links, with the
// card row's additional stat; none when the entry is missing.
std::shared_ptr<const UnitStatData> LevelStatsAt(const std::vector<int>& statTableLinks, int index,
                                                 const TableCardData* cardTableData);
// The same by stat-control row number; none when the row is missing.
std::shared_ptr<const UnitStatData> LevelStatsAt(int statControlNo, int index, const TableCardData* cardTableData);
// The level stats of entry `index` of stat-control row `statControlNo`, for a
// view that compares levels the card has: a missing row fails with
// TableKeyError, an entry past the links with TableOrderError.
std::shared_ptr<const UnitStatData> LinkedLevelStats(int statControlNo, int index, const TableCardData* cardTableData);

}  // namespace krov
