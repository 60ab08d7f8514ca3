#include "tables/battle/CardUpgradeTables.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(CardUpgradeCost, "tabledata/53_CardUpgradeCost")
KROV_TABLE_DEFINE(CardLobbyFormation, "tabledata/57_CardLobbyFormation")

std::vector<FormationPosition> LobbyFormationPositions(const TableCardLobbyFormationData& formation) {
    const auto& xs = formation.unitFormationXList();
    const auto& zs = formation.unitFormationZList();
    std::vector<FormationPosition> positions;
    for (size_t i = 0; i < std::min(xs.size(), zs.size()); ++i) positions.push_back({xs[i], zs[i], zs[i]});
    return positions;
}

}  // namespace krov
