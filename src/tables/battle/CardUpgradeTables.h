#pragma once

#include <map>
#include <vector>

#include "engine/Math.h"
#include "tables/core/Table.h"

namespace krov {

enum class CardRarity : int;

// "tabledata/53_CardUpgradeCost": per card rarity, its highest level, gauge
// size and the gold and experience of each level-up (element L-1: L to L+1).
#define KROV_TABLE_CardUpgradeCost(X)                                          \
    X(SCALAR, CardRarity, rarity, Rarity)                                      \
    X(SCALAR, int, maxLevel, MaxLevel)                                         \
    X(SCALAR, int, maxCardValue, MaxCardValue)                                 \
    X(SCALAR, int, maxCardValueExcessReturnGold, MaxCardValueExcessReturnGold) \
    X(LIST, int, nextUpgradeCostList, NextUpgradeCost, 15)                     \
    X(LIST, int, upgradeEXPList, UpgradeEXP, 15)
KROV_TABLE_ROW(CardUpgradeCost)

class TableCardUpgradeCost
    : public TableBase<TableCardUpgradeCost, TableCardUpgradeCostData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(CardUpgradeCost)
    TableCardUpgradeCost();
};

// "tabledata/57_CardLobbyFormation": per number of units shown together, the
// (x, z) offsets of each unit outside battle.
#define KROV_TABLE_CardLobbyFormation(X)                   \
    X(GROUP, 12, 2)                                        \
    X(LIST, float, unitFormationXList, UnitFormationX, 12) \
    X(LIST, float, unitFormationZList, UnitFormationZ, 12)
KROV_TABLE_ROW(CardLobbyFormation)

class TableCardLobbyFormation
    : public TableBase<TableCardLobbyFormation, TableCardLobbyFormationData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(CardLobbyFormation)
    TableCardLobbyFormation();
};

// The lobby formation of every number of units shown together, built from
// the whole sheet: unit i of row N stands at (x[i], z[i], z[i]), the depth
// doubling as the height. A point needs both coordinates: a row whose
// lists differ has as many points as its shorter list, and no reader
// reads past it.
std::map<int, std::vector<engine::Vec3>> LobbyFormationPositions();

}  // namespace krov
