/*
 * Defines the upgrade cost and lobby formation tables and turns the formation sheet into points
 * keyed by row number.
 */
#include "tables/battle/CardUpgradeTables.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(CardUpgradeCost, "tabledata/53_CardUpgradeCost")
KROV_TABLE_DEFINE(CardLobbyFormation, "tabledata/57_CardLobbyFormation")

std::map<int, std::vector<engine::Vec3>> LobbyFormationPositions() {
    std::map<int, std::vector<engine::Vec3>> formation;
    for (const auto& [no, row] : TableCardLobbyFormation::GetSheet()) {
        const auto& xs = row->unitFormationXList();
        const auto& zs = row->unitFormationZList();
        std::vector<engine::Vec3> points;
        // With three x values and two z values, only two points are made; z = 1.5 gives both
        // height and depth 1.5.
        for (size_t i = 0; i < std::min(xs.size(), zs.size()); ++i) points.push_back({xs[i], zs[i], zs[i]});
        formation[no] = std::move(points);
    }
    return formation;
}

}  // namespace krov
