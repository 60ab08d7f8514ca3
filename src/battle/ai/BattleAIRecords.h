#pragma once

// The records an AI keeps beside its base: the per-team lane record, the
// per-tile spell evaluation, and the stepper that advances field copies.

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "battle/ai/BattleAIProcess.h"
#include "framework/enums/LineType.h"

namespace krov {

enum class UnitDetailType : int;
enum class UnitSummonType : int;

class UnitSpawnData;
class TableCardData;
class TableUnitData;

// Whether every card an object of unit `row` can spawn, and every card those
// spawns can spawn in turn, passes `test`: all kinds but a fusion spawn their
// row's minion card, and a fusion, which brings the card it fuses into, or a
// unit without a row fails.
bool EverySpawnCard(const TableUnitData* row, bool (*test)(const TableCardData&));
// The mana unit `link` of `card` returns, as a summon of the card gives it.
float ReturnManaOf(const TableCardData& card, size_t link);

// One team's picture of the field: its placements and whether they count as
// destroyed, its fighting objects per lane this step (in ascending sequence
// order), its owned tiles, and the counts kept between two unit-count
// comparisons. The lane lists are gathered when first read after each step:
// most steps read none of them.
class BattleAIProcess::InGameBattleInfoData {
public:
    explicit InGameBattleInfoData(Protocol::TeamDirection teamDirection);

    Protocol::TeamDirection teamDirection() const { return _teamDirection; }
    // The manager whose tiles `UpdateTileCount` and `UpdateTileCounts` count.
    void CountTilesOf(const BattleManagerBase& manager) {
        _manager = &manager;
        _countedAtEdit = kNeverCounted;
    }
    // Each lane's count becomes the number of its tiles the team owns, as
    // the manager has them now; without a manager the counts stand.
    void UpdateTileCount();
    // Each lane's count of both records becomes the number of its tiles
    // their team owns, as the manager has them now. Most steps change no
    // owner: the tiles are counted again only once the manager's owners have
    // been edited, both teams' in one walk of each lane.
    static void UpdateTileCounts(InGameBattleInfoData& one, InGameBattleInfoData& other) {
        if (one.AreTileCountsStale() || other.AreTileCountsStale()) CountTilesOfBoth(one, other);
    }
    int GetTileCount(LineType lineType) const;
    void SetPlacementInGameObjData(const FieldUnitList& field);
    void SetPlacementDestroyed(LineType lineType, bool isDestroyed);
    bool IsPlacementDestoryed(LineType lineType) const;
    InGameObjDataBase* GetPlacementInGameObjDataBase(LineType lineType) const;
    // The lane lists of `ofTeam` are the fighting objects of `field` whose
    // team is `team`, and those of `others` the ones whose team is not: the
    // first read of either after each MarkListsStale clears both and adds
    // every object in one walk of the field.
    static void ListTeamsOf(InGameBattleInfoData& ofTeam, InGameBattleInfoData& others, const FieldUnitList& field,
                            Protocol::TeamDirection team);
    void MarkListsStale() { _areListsStale = true; }
    void ClearUnitList();
    // Appends `obj` to the list of its current lane; an object off the lanes is listed nowhere.
    void AddUnitData(InGameObjDataBase* obj);
    const ObjList& GetLineUnitLinkedListNode(LineType lineType) const;
    // Objects of the lane whose summon type is listed (Unit leaves clones
    // out); every object of the lane for an empty list.
    int GetUnitCount(LineType lineType, const std::vector<UnitSummonType>& unitSummonTypes = {}) const;
    int GetUnitCountByUnitDetailTypes(LineType lineType, const std::vector<UnitDetailType>& unitDetailTypes) const;
    int GetUnitCountInTile(LineType lineType, int tileNo) const;
    // The tiles of one lane that hold an object of the record: a bit for
    // each of the first 64, and the lane's objects beside it, counted for a
    // tile past them.
    class TileSet {
    public:
        bool Holds(int tileNo) const {
            return tileNo >= 0 && tileNo < kBits ? ((_bits >> tileNo) & 1u) != 0 : HoldsPastBits(tileNo);
        }

    private:
        friend class InGameBattleInfoData;
        static constexpr int kBits = 64;
        explicit TileSet(const ObjList& objects);
        bool HoldsPastBits(int tileNo) const;
        const ObjList* _objects;
        uint64_t _bits = 0;
    };
    TileSet TilesHoldingUnits(LineType lineType) const { return TileSet(GetLineUnitLinkedListNode(lineType)); }
    float GetLineUnitTotalMana(LineType lineType) const;
    void SetPreviousUnitCount();
    int GetPreviousUnitCount(LineType lineType) const;
    void ClearWarfUnitCount();
    void AddWarfUnitCount(LineType lineType);
    int GetWarfUnitCount(LineType lineType) const;
    bool IsReduceUnitPercentOver(LineType lineType, float percent) const;
    // The card row comes with the unit row it summons; the count reads the unit row alone.
    bool HasTargetableUnitOverPercent(LineType lineType, const TableCardData& cardTableData,
                                      const TableUnitData& unitTableData, float percent) const;
    // Objects that hit `inputUnit` from outside its own reach.
    int GetInputUnitCanNotTargetUnit(LineType lineType, const InGameObjDataBase* inputUnit) const;
    std::map<LineType, InGameObjDataBase*> GetPlacementDataDictionary() const;
    // The mean damage per second of the team's objects on the three lanes;
    // an object that never attacks deals none, and no objects mean 0.
    double GetFieldUnitAverageDPS() const;

private:
    bool AreTileCountsStale() const { return _manager && _countedAtEdit != _manager->tileOwnerEdits(); }
    static void CountTilesOfBoth(InGameBattleInfoData& one, InGameBattleInfoData& other);
    void ListUnits() const;

    Protocol::TeamDirection _teamDirection;
    // The per-lane values are read many times a step: each lane has its
    // slot; any other line has none, and reads as nothing.
    std::array<int, kLaneCount> _currentTileCount{};
    const BattleManagerBase* _manager = nullptr;
    // The manager's edit count the counts were taken at; before the first
    // count one the manager's, rising from 0, never reaches.
    static constexpr uint64_t kNeverCounted = std::numeric_limits<uint64_t>::max();
    uint64_t _countedAtEdit = kNeverCounted;
    // The first camp or guardian of the team found on each lane; none is
    // kept for any other line, whose lane lists are empty as well.
    std::array<std::shared_ptr<InGameObjDataBase>, kLaneCount> _placementInGameObjDataDictionary;
    std::array<bool, kLaneCount> _placementDestroyFlagDictionary{};
    std::array<ObjList, kLaneCount> _unitDataListDictionary;
    const FieldUnitList* _listedField = nullptr;
    Protocol::TeamDirection _listedTeam = Protocol::TeamDirection::NONE_TD;
    bool _listsOfTeam = true;
    // The record the same walk fills.
    InGameBattleInfoData* _listedWith = nullptr;
    mutable bool _areListsStale = false;
    std::array<int, kLaneCount> _previousUnitCountDictionary{};
    std::array<int, kLaneCount> _warfUnitCountDictionary{};
};

// One tile as a possible spell centre: the objects the spell would affect there.
class BattleAIProcess::SpellTargetData {
public:
    bool isUsableData() const { return _isUsableData; }
    void setIsUsableData(bool usable) { _isUsableData = usable; }
    LineType lineType() const { return _lineType; }
    int tileNo() const { return _tileNo; }
    ObjList& inGameObjDataBaseList() { return _inGameObjDataBaseList; }
    const ObjList& inGameObjDataBaseList() const { return _inGameObjDataBaseList; }
    void SetLineTile(LineType lineType, int tileNo) {
        _lineType = lineType;
        _tileNo = tileNo;
    }
    float GetTargetUnitTotalMana() const;
    int GetSpellTargetUnitCount(const std::vector<uint64_t>* additionalWeightApplingTargetUnitList,
                                int additionalWeight, const std::vector<UnitDetailType>& unitDetailTypes) const;
    InGameObjDataBase* GetSpellTargetObjDataIfTargetIsSingle(const std::vector<UnitDetailType>& unitDetailTypes) const;

private:
    bool _isUsableData = false;
    LineType _lineType = LineType::NONE;
    int _tileNo = 0;
    ObjList _inGameObjDataBaseList;
};

// Advances a copy of the field by whole steps of the object model; the copy's
// objects search targets in the copy and spawn into it.
class BattleAIProcess::SubModule {
public:
    // Steps `field` in place for about `runTimeTicks` in steps of `syncTime`,
    // starting after `startPlayTimeTicks`; the objects that died go to
    // `deadUnitList`, once each. A run looks ahead its whole length, the
    // battle's end or not.
    void RunModule(const std::map<int, std::vector<engine::Vec3>>& formation, FieldUnitList& field,
                   std::vector<std::shared_ptr<InGameSummonDataBase>>& deadUnitList, int64_t runTimeTicks,
                   int syncTime, int64_t startPlayTimeTicks);
    // Steps the field of the last run on, so that it stands where a run of
    // `runTimeTicks` from the same start would have left it; nothing when
    // the run has gone as far already.
    void ExtendModule(int64_t runTimeTicks);
    // The steps the last run has made.
    int64_t stepCount() const { return _stepCount; }
    // The steps a run of `runTimeTicks` makes: ceiling(runTimeTicks / syncTime) - 1.
    static int64_t StepCountOf(int64_t runTimeTicks, int syncTime);
    void SpawnOnCurrentField(const UnitSpawnData& unitSpawnData);
    // Offset along the lane of unit `index` of a spawn of `count` units.
    static int SpawnOffsetX(const std::map<int, std::vector<engine::Vec3>>* formation, UnitSummonType type, int count,
                            int index);

private:
    const std::map<int, std::vector<engine::Vec3>>* _formationDataDictionary = nullptr;
    FieldUnitList* _currentRunningFieldUnitList = nullptr;
    std::vector<std::shared_ptr<InGameSummonDataBase>>* _deadUnitList = nullptr;
    int _syncTime = 0;
    int64_t _startPlayTimeTicks = 0;
    int64_t _stepCount = 0;
    FieldUnitList _addedFieldUnitList;
    // The numbers of the copy's dead, ascending: they stay in it, skipped,
    // and a step walks them beside the field.
    std::vector<uint64_t> _removeUnitList;
};

}  // namespace krov
