#pragma once

#include <vector>

#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class BattleModeType : int;
enum class LadderTier : int;
enum class LineType : int;

class TableLadderTierData;
class TableWinCardLevelData;

// Ladder tier rows by tier, the points to the next tier and a battle's win points.
class TableCustomDataManager::LadderBattleInfoData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    // The points needed to reach the tier after `tier`; 0 at or above the
    // tier limit, and 0 when the next tier has no row.
    int GetNextTierNeedLadderPoint(LadderTier tier) const;
    // The first ladder-point row of the tier's chain for the mode; 0 when the
    // mode reads no chain or the tier has no row.
    int GetBattleMatchingConditionTableNo(LadderTier tier, BattleModeType battleMode) const;
    // The win points of a battle at that point gap (the same against the
    // computer): the `winPoint` of the first row of the chain whose `gap` the
    // gap reaches; 0 when the chain ends first (a row number below 1, a row
    // the sheet lacks, or a row met a second time).
    int GetCurrentBattleWinPoint(LadderTier tier, BattleModeType battleMode, int gapPoint, bool isAIBattle) const;

private:
    const TableLadderTierData* FindTier(LadderTier tier) const;

    OrderedMap<LadderTier, const TableLadderTierData*> _ladderTierTableDataDic;
};

// Win-card level rows grouped by arena tier floor.
class TableCustomDataManager::ArenaUserLadderTierData : public TableCustomDataManager::TableCustomData {
public:
    enum ArenaTierFloor : int {
        NONE = 0,
        CROWN = 1,
        GARNET = 2,
        PEARL = 3,
        SAPPHIRE = 4,
        RUBY = 5,
        LEGEND = 6,
        ACE = 7,
        PLATINUM = 8,
        GOLD = 9,
        SILVER = 10,
        BRONZE = 11,
        ROOKIE = 12,
    };
    using Rows = std::vector<const TableWinCardLevelData*>;

    void InitializeData() override;
    void ClearData() override;

    // The floor's rows in ascending row number; none for a floor without rows.
    const Rows* GetArenaTierFloorToDataList(ArenaTierFloor tierFloor) const;
    // The floor of an arena tier; NONE for a tier of no floor.
    static ArenaTierFloor FloorOf(LadderTier tier);

private:
    OrderedMap<ArenaTierFloor, Rows> _arenaTierFloorByDataList;
};

// For each card, the ladder tier whose appear list names it.
class TableCustomDataManager::UnitLadderTierData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    LadderTier GetUnitAppearLadderTier(int tableNo) const;

private:
    OrderedMap<int, LadderTier> _unitLadderTierDataDictionary;
};

// Placement units by lane; no type selects it and it stays empty.
class TableCustomDataManager::PlacementUnitData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override {}
    void ClearData() override {}

    const OrderedMap<LineType, std::vector<int>>& placementUnitList() const { return _placementUnitList; }

private:
    OrderedMap<LineType, std::vector<int>> _placementUnitList;
};

}  // namespace krov
