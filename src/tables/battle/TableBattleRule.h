#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class BattleRevisionActivateType : int;
enum class CardRarity : int;
enum class LineType : int;
enum class MapSelectType : int;

// "tabledata/250_BattleRule": map choice, mana, timers, level revisions and
// the lanes of a battle. Columns 26-53 are seven lane groups of four cells
// (tile count, placement card, tile-init row, fixed-tile row); a lane is its
// position in each of the four lists.
#define KROV_TABLE_BattleRule(X)                                                  \
    X(SCALAR, MapSelectType, mapSelectType, MapSelectType)                        \
    X(SCALAR, int, mapData, MapData)                                              \
    X(SCALAR, int, aiLink, AiLink)                                                \
    X(SCALAR, int, battleMapEffect, BattleMapEffect)                              \
    X(SCALAR, std::string, mapEffect, MapEffect)                                  \
    X(TEXT, mapEffectName, MapEffectName)                                         \
    X(SCALAR, int, buildingLine, BuildingLine)                                    \
    X(SCALAR, int, scoreBoard, ScoreBoard)                                        \
    X(SCALAR, int, crystalBoard, CrystalBoard)                                    \
    X(SCALAR, int, warpTileLocation, WarpTileLocation)                            \
    X(SCALAR, float, baseMana, BaseMana)                                          \
    X(SCALAR, float, maxMana, MaxMana)                                            \
    X(SCALAR, int, inGameBattleTime, InGameBattleTime)                            \
    X(SCALAR, float, increaseMana, IncreaseMana)                                  \
    X(SCALAR, int, inGameBattleBurningTime, InGameBattleBurningTime)              \
    X(SCALAR, float, burningIncreaseMana, BurningIncreaseMana)                    \
    X(SCALAR, float, inGameBattlePauseTime, InGameBattlePauseTime)                \
    X(SCALAR, BattleRevisionActivateType, battleRevisionActivateType, BattleRevisionActivateType) \
    X(SCALAR, int, castleLvRevision, CastleLvRevision)                            \
    X(SCALAR, int, guardianLvRevision, GuardianLvRevision)                        \
    X(SCALAR, int, normalCardLvRevision, NormalCardLvRevision)                    \
    X(SCALAR, int, rareCardLvRevision, RareCardLvRevision)                        \
    X(SCALAR, int, uniqueCardLvRevision, UniqueCardLvRevision)                    \
    X(SCALAR, int, heroCardLvRevision, HeroCardLvRevision)                        \
    X(SCALAR, int, legendCardLvRevision, LegendCardLvRevision)                    \
    X(GROUP, 7, 4)                                                                \
    X(LIST, int, tileCountList, TileCount, 7)                                     \
    X(LIST, int, placementUnitList, PlacementUnit, 7)                             \
    X(LIST, int, tileInitTableList, TileInitTable, 7)                             \
    X(LIST, int, fixedTileIList, FixedTileI, 7)
KROV_TABLE_ROW(BattleRule)

class TableBattleRule : public TableBase<TableBattleRule, TableBattleRuleData> {
public:
    KROV_TABLE_ACCESSORS(BattleRule)
    TableBattleRule();
};

// The level a card of the player's side plays at in a single-player battle:
// the rule's revision for its rarity when revisions are active, else its own
// (a card of rarity NONE always keeps its own).
int RevisedCardLevel(const TableBattleRuleData& rule, CardRarity rarity, int ownLevel);

// The level of the player's placement on a lane: with revisions active the
// castle (middle) and guardian (top, bottom) revisions, else the player's level.
int RevisedPlacementLevel(const TableBattleRuleData& rule, LineType lane, int playerLevel);

// Burning runs while strictly less time is left than the rule's burning time.
inline bool IsBurningTime(const TableBattleRuleData& rule, double remainingSeconds) {
    return remainingSeconds < static_cast<double>(rule.inGameBattleBurningTime());
}

}  // namespace krov
