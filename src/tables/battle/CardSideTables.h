#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class UnitInfoControlType : int;

// "tabledata/60_CardArenaTrophy": the arena ranks a card climbs with the
// trophies it wins, with an index by rank built on first need.
#define KROV_TABLE_CardArenaTrophy(X)                     \
    X(SCALAR, int, rank, Rank)                            \
    X(SCALAR, int, trophyMin, TrophyMin)                  \
    X(SCALAR, int, trophyMax, TrophyMax)                  \
    X(SCALAR, int, winTrophyPoint, WinTrophyPoint)        \
    X(SCALAR, int, loseTrophyPoint, LoseTrophyPoint)      \
    X(SCALAR, int, drawTrophyPoint, DrawTrophyPoint)      \
    X(SCALAR, int, rankUpReward, RankUpReward)
KROV_TABLE_ROW(CardArenaTrophy)

class TableCardArenaTrophy : public TableBase<TableCardArenaTrophy, TableCardArenaTrophyData> {
public:
    using RankIndex = OrderedMap<int, const TableCardArenaTrophyData*>;

    KROV_TABLE_ACCESSORS(CardArenaTrophy)
    TableCardArenaTrophy();

    // The rank index as it stands; empty until built.
    static const RankIndex& cardTrophyListByRank() { return Self().cardTrophyListByRank_; }
    // Builds the rank index once: the first row of a rank in file order wins.
    static void MakeCardTrophyList();
    // The row of a rank; a rank no row has throws TableKeyError without a log.
    static const TableCardArenaTrophyData& GetDataByRank(int rank);
    // The first row in file order with trophyMin < trophy <= trophyMax, or none.
    static const TableCardArenaTrophyData* GetDataByTrophy(int trophy);
    // The highest rank; 0 when no rank is positive.
    static int GetMaxRank();

private:
    RankIndex cardTrophyListByRank_;
    bool hasRankTable_ = false;
    int maxRank_ = 0;
};

// "tabledata/52_CardExp": entry i of row 1 is what raises a card from level
// i + 1 to i + 2.
#define KROV_TABLE_CardExp(X) X(LIST, int, nextLevelExpList, NextLevelExp, 15)
KROV_TABLE_ROW(CardExp)

class TableCardExp : public TableBase<TableCardExp, TableCardExpData> {
public:
    KROV_TABLE_ACCESSORS(CardExp)
    TableCardExp();
};

// "tabledata/56_CardInGameFormation": keyed by how many objects one play
// spawns; entry i of both lists is object i's offset from the summon point.
#define KROV_TABLE_CardInGameFormation(X)                         \
    X(GROUP, 12, 2)                                               \
    X(LIST, float, unitFormationXList, UnitFormationX, 12)        \
    X(LIST, float, unitFormationZList, UnitFormationZ, 12)
KROV_TABLE_ROW(CardInGameFormation)

class TableCardInGameFormation : public TableBase<TableCardInGameFormation, TableCardInGameFormationData> {
public:
    KROV_TABLE_ACCESSORS(CardInGameFormation)
    TableCardInGameFormation();
};

// "tabledata/54_CardInfoControl": how a card's info page shows its stats;
// info line k takes its stat, label, icon and type text from position k.
#define KROV_TABLE_CardInfoControl(X)                                           \
    X(SCALAR, int, baseDataUnit, BaseDataUnit)                                  \
    X(SCALAR, int, baseStat, BaseStat)                                          \
    X(LIST, UnitInfoControlType, cardUpgradeUseList, CardUpgradeUse, 4)         \
    X(GROUP, 10, 4)                                                             \
    X(LIST, UnitInfoControlType, unitInfoList, UnitInfo, 10)                    \
    X(TEXT_LIST, unitInfoString, UnitInfoString, 10)                            \
    X(LIST, std::string, infoResourceStringList, InfoResourceString, 10)        \
    X(TEXT_LIST, unitInfoTypeString, UnitInfoTypeString, 10)
KROV_TABLE_ROW(CardInfoControl)

class TableCardInfoControl : public TableBase<TableCardInfoControl, TableCardInfoControlData> {
public:
    KROV_TABLE_ACCESSORS(CardInfoControl)
    TableCardInfoControl();
};

}  // namespace krov
