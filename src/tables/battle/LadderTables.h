/*
 * Declares the three ladder tables: the tiers themselves, the points a battle result is worth, and
 * the computer opponents for a range of ladder values. Each is written as a column list from which
 * the row type and accessors are generated, so a new column is added in the list alone. Rows refer
 * to other rows by plain number, and none of the three classes names a missing-row policy, so a
 * lookup of an absent number fails the caller.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// Declared with its `int` type so that rows can hold a tier without the enumerators. Because a
// tier row's number equals the tier's value, converting a tier to `int` gives the key of its row.
enum class LadderTier : int;
// Used twice in a tier row: the rise type goes with `needLadderPoint` and the fall type with
// `demotionLadderPoint`, so the two directions can be calculated differently.
enum class RankCalculationType : int;

// "tabledata/301_LadderTier": the ladder tiers (arenas). A row's number is
// its tier's value. Columns 32-43 alternate booster pack and increase.
#define KROV_TABLE_LadderTier(X)                                                              \
    X(SCALAR, LadderTier, ladderTier, LadderTier)                                             \
    X(TEXT, tierNameString, TierNameString)                                                   \
    X(SCALAR, int, baseMapInfo, BaseMapInfo)                                                  \
    X(SCALAR, int, normalBattleMatchingCondition, NormalBattleMatchingCondition)              \
    X(SCALAR, int, plunderBattleMatchingCondition, PlunderBattleMatchingCondition)            \
    X(SCALAR, int, leagueBattleMatchingCondition, LeagueBattleMatchingCondition)              \
    X(SCALAR, int, kingdomBattleMatchingCondition, KingdomBattleMatchingCondition)            \
    X(SCALAR, int, leagueEndCalibrationTrophy, LeagueEndCalibrationTrophy)                    \
    X(SCALAR, int, leagueTierReward, LeagueTierReward)                                        \
    X(SCALAR, RankCalculationType, riseRankCalculationType, RiseRankCalculationType)          \
    X(SCALAR, int, needLadderPoint, NeedLadderPoint)                                          \
    X(SCALAR, RankCalculationType, fallRankCalculationType, FallRankCalculationType)          \
    X(SCALAR, int, demotionLadderPoint, DemotionLadderPoint)                                  \
    X(SCALAR, std::string, lobbyGuideCharacter, LobbyGuideCharacter)                          \
    X(SCALAR, std::string, guideCharacterSound, GuideCharacterSound)                          \
    X(TEXT, lobbyGuideCharacterName, LobbyGuideCharacterName)                                 \
    X(SCALAR, std::string, scenarioPrefab, ScenarioPrefab)                                    \
    X(SCALAR, std::string, lobbyResourcePrefab, LobbyResourcePrefab)                          \
    X(TEXT, lobbyResourceName, LobbyResourceName)                                             \
    X(SCALAR, std::string, lobbyResourceIPIcon, LobbyResourceIPIcon)                          \
    X(SCALAR, std::string, dioramaMapResourceRoute, DioramaMapResourceRoute)                  \
    X(SCALAR, std::string, dioramaMapResourceName, DioramaMapResourceName)                    \
    X(SCALAR, int, crystalPointReward, CrystalPointReward)                                    \
    X(SCALAR, int, needTilePointForReward, NeedTilePointForReward)                            \
    X(SCALAR, int, winnerTileBonusRate, WinnerTileBonusRate)                                  \
    X(SCALAR, int, castleUnitNo, CastleUnitNo)                                                \
    X(SCALAR, int, guardianUnitNo, GuardianUnitNo)                                            \
    X(LIST, int, shopCardFixedDataList, ShopCardFixedData, 4)                                 \
    X(GROUP, 6, 2)                                                                            \
    X(LIST, int, shopBoosterFixedDataList, ShopBoosterFixedData, 6)                           \
    X(LIST, int, fixedDataIncreaseList, FixedDataIncrease, 6)                                 \
    X(LIST, int, shopCandyFirstPurchaseDataList, ShopCandyFirstPurchaseData, 6)               \
    X(LIST, int, shopCandyFixedDataList, ShopCandyFixedData, 6)                               \
    X(LIST, int, shopGoldFixedDataList, ShopGoldFixedData, 6)                                 \
    X(LIST, int, shopBuffFixedDataList, ShopBuffFixedData, 4)                                 \
    X(LIST, int, shopWinCardFixedDataList, ShopWinCardFixedData, 3)                           \
    X(LIST, int, appearUnitList, AppearUnit, 20)                                              \
    X(LIST, int, dioramaCardListList, DioramaCardList, 15)                                    \
    X(LIST, int, trainingAILinkList, TrainingAILink, 10)                                      \
    X(LIST, int, soundTableLinkList, SoundTableLink, 1)                                       \
    X(LIST, int, goldRushAIList, GoldRushAI, 8)
// Position matters in this list. Counting `ladderTier` as column 1, there are 27 single columns
// and then four for `shopCardFixedDataList`, which puts the paired group at 32. Pair i sits in
// columns 32 + 2i and 33 + 2i, so the last pair, i = 5, is in 42 and 43. The lists after it are
// not grouped, and each runs in consecutive columns: 44 to 49 for the first candy list, 50 to 55
// for the second. An entry added earlier shifts all of these.
KROV_TABLE_ROW(LadderTier)

class TableLadderTier : public TableBase<TableLadderTier, TableLadderTierData> {
public:
    // The table is keyed by row number, so finding a tier by any other column means going through
    // the sheet.
    KROV_TABLE_ACCESSORS(LadderTier)
    TableLadderTier();
};

// "tabledata/302_LadderPoint": the points of a battle's result by point gap.
// Rows form chains through `nextLink`, each listed by falling `gap`.
#define KROV_TABLE_LadderPoint(X)                  \
    X(SCALAR, int, nextLink, NextLink)             \
    X(SCALAR, int, gap, Gap)                       \
    X(SCALAR, int, winPoint, WinPoint)             \
    X(SCALAR, int, losePoint, LosePoint)           \
    X(SCALAR, int, drawPoint, DrawPoint)           \
    X(SCALAR, int, aIWinPoint, AIWinPoint)         \
    X(SCALAR, int, aILosePoint, AILosePoint)       \
    X(SCALAR, int, aIDrawPoint, AIDrawPoint)
// The falling order decides which row a walk meets first. With gaps 300, 100 and 0, a value of 150
// passes 300 and stops at 100 if the walk takes the first gap not above the value; in rising order
// the same walk would stop at 0.
KROV_TABLE_ROW(LadderPoint)

class TableLadderPoint : public TableBase<TableLadderPoint, TableLadderPointData> {
public:
    // A `nextLink` without a row fails the lookup rather than quietly ending the chain, so a walk
    // has to recognise the end from the link before following it.
    KROV_TABLE_ACCESSORS(LadderPoint)
    TableLadderPoint();
};

// "tabledata/708_LadderAI": computer opponents per range of ladder values.
#define KROV_TABLE_LadderAI(X)             \
    X(SCALAR, int, ladderMin, LadderMin)   \
    X(SCALAR, int, ladderMax, LadderMax)   \
    X(LIST, int, ladderAIList, LadderAI, 16)
// The range is ordinary row data and not the key, so finding the opponents for a ladder value
// means comparing it with the rows' bounds.
KROV_TABLE_ROW(LadderAI)

class TableLadderAI : public TableBase<TableLadderAI, TableLadderAIData> {
public:
    KROV_TABLE_ACCESSORS(LadderAI)
    TableLadderAI();
};

}  // namespace krov
