#include "tables/battle/TileTables.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(StageTileInit, "tabledata/221_StageTileInit")
KROV_TABLE_DEFINE(StageFixedTIleInit, "tabledata/222_StageFixedTIleInit")
KROV_TABLE_DEFINE(StatusInfo, "tabledata/118_StatusInfo")
KROV_TABLE_DEFINE(TeamColor, "tabledata/220_TeamColor")

std::vector<LaneTileOwner> BuildLaneTileOwners(int tileCount, const std::vector<int>& team1TileNos,
                                               const std::vector<int>& team2TileNos) {
    auto holds = [](const std::vector<int>& list, int no) {
        return std::find(list.begin(), list.end(), no) != list.end();
    };
    std::vector<LaneTileOwner> owners(static_cast<size_t>(std::max(tileCount, 0)), LaneTileOwner::None);
    for (int i = 0; i < tileCount; ++i) {
        if (holds(team1TileNos, i))
            owners[static_cast<size_t>(i)] = LaneTileOwner::Team1;
        else if (holds(team2TileNos, tileCount - 1 - i))
            owners[static_cast<size_t>(i)] = LaneTileOwner::Team2;
    }
    return owners;
}

const TableStatusInfoData* TableStatusInfo::GetStatusInfoData(UnitStatusEffectType type) {
    for (const auto& [no, row] : GetSheet())
        if (row->unitStatusEffectType() == type) return row.get();
    return nullptr;
}

bool IsStatusEffectHeldBack(UnitStatusEffectType type, const std::vector<UnitStatusEffectType>& carried) {
    const auto* info = TableStatusInfo::GetStatusInfoData(type);
    if (!info) return false;
    const auto& blocking = info->statusNotOverlapList();
    return std::any_of(carried.begin(), carried.end(), [&](UnitStatusEffectType c) {
        return std::find(blocking.begin(), blocking.end(), c) != blocking.end();
    });
}

}  // namespace krov
