/*
 * Keeps one team's view of the battlefield for the AI: its tile counts, its camps and guardians,
 * its objects per lane and the counts of an earlier moment to compare with. ListTeamsOf only ties
 * two records to a field and marks them stale; the first question that reaches
 * GetLineUnitLinkedListNode runs ListUnits, which fills both records in one walk. The lists hold
 * plain pointers into the field, so ListTeamsOf has to be called again once the field's objects
 * change. Tile counts have their own path and stay as they are until UpdateTileCount or
 * CountTilesOfBoth runs.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "battle/ai/BattleAIRecords.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

bool Contains(const std::vector<UnitSummonType>& types, UnitSummonType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Reach in tiles as the table gives it; an object without table data has reach 0.
float Reach(const InGameObjDataBase& obj) { return obj.tableUnitData() ? obj.tableUnitData()->attackReach() : 0.0f; }

}  // namespace

BattleAIProcess::InGameBattleInfoData::InGameBattleInfoData(Protocol::TeamDirection teamDirection)
    : _teamDirection(teamDirection) {}

// Without a manager the earlier counts stay. The edit number is stored with the counts to tell
// which state of the tile owners they describe.
void BattleAIProcess::InGameBattleInfoData::UpdateTileCount() {
    if (!_manager) return;
    _countedAtEdit = _manager->tileOwnerEdits();
    for (LineType line : kLanes) _currentTileCount[LaneIndex(line)] = _manager->GetTileCount(_teamDirection, line);
}

// Out of line: the owners change at few steps, and the step that asks keeps its entry short.
[[gnu::noinline]] void BattleAIProcess::InGameBattleInfoData::CountTilesOfBoth(InGameBattleInfoData& one,
                                                                                InGameBattleInfoData& other) {
    // Counting a record whose counts stand gives them again.
    if (!one._manager || one._manager != other._manager) {
        for (InGameBattleInfoData* record : {&one, &other}) record->UpdateTileCount();
        return;
    }
    // With one manager in common, a single pass over the tiles serves both records. For owners A,
    // A, B, A the record of team A gets 3 and that of team B gets 1; a lane missing from the table
    // gives 0 to both.
    const BattleManagerBase& manager = *one._manager;
    one._countedAtEdit = other._countedAtEdit = manager.tileOwnerEdits();
    const BattleManagerBase::TileTable& tiles = manager.tileList();
    for (LineType line : kLanes) {
        int ofOne = 0, ofOther = 0;
        if (const auto lane = tiles.find(line); lane != tiles.end())
            for (const Protocol::TeamDirection owner : lane->second) {
                ofOne += owner == one._teamDirection ? 1 : 0;
                ofOther += owner == other._teamDirection ? 1 : 0;
            }
        one._currentTileCount[LaneIndex(line)] = ofOne;
        other._currentTileCount[LaneIndex(line)] = ofOther;
    }
}

// A line that is no lane has no tiles, so it answers 0 instead of reading past the array.
int BattleAIProcess::InGameBattleInfoData::GetTileCount(LineType lineType) const {
    const size_t lane = LaneIndex(lineType);
    return lane < kLaneCount ? _currentTileCount[lane] : 0;
}

// The first camp or guardian found for a lane stays: a filled slot is not replaced, in this walk
// or a later call. The slot shares ownership, so the object outlives its removal from the field.
void BattleAIProcess::InGameBattleInfoData::SetPlacementInGameObjData(const FieldUnitList& field) {
    for (const auto& [seq, object] : field) {
        auto obj = std::dynamic_pointer_cast<InGameObjDataBase>(object);
        if (!obj || obj->teamDirection() != _teamDirection) continue;
        if (obj->summonType() != UnitSummonType::Camp && obj->summonType() != UnitSummonType::Guardian) continue;
        const size_t lane = LaneIndex(obj->curLine());
        if (lane < kLaneCount && !_placementInGameObjDataDictionary[lane])
            _placementInGameObjDataDictionary[lane] = std::move(obj);
    }
}

// Sets the flag alone; the object held for the lane remains and can still be asked for.
void BattleAIProcess::InGameBattleInfoData::SetPlacementDestroyed(LineType lineType, bool isDestroyed) {
    if (const size_t lane = LaneIndex(lineType); lane < kLaneCount) _placementDestroyFlagDictionary[lane] = isDestroyed;
}

bool BattleAIProcess::InGameBattleInfoData::IsPlacementDestoryed(LineType lineType) const {
    const size_t lane = LaneIndex(lineType);
    return lane < kLaneCount && _placementDestroyFlagDictionary[lane];
}

InGameObjDataBase* BattleAIProcess::InGameBattleInfoData::GetPlacementInGameObjDataBase(LineType lineType) const {
    const size_t lane = LaneIndex(lineType);
    return lane < kLaneCount ? _placementInGameObjDataDictionary[lane].get() : nullptr;
}

// Nothing is listed yet, and the field is kept by address, so it must still exist at the first
// question. One record takes the objects of team, the other takes the rest.
void BattleAIProcess::InGameBattleInfoData::ListTeamsOf(InGameBattleInfoData& ofTeam, InGameBattleInfoData& others,
                                                        const FieldUnitList& field, Protocol::TeamDirection team) {
    for (auto [record, isOfTeam, partner] : {std::tuple{&ofTeam, true, &others}, std::tuple{&others, false, &ofTeam}}) {
        record->_listedField = &field;
        record->_listedTeam = team;
        record->_listsOfTeam = isOfTeam;
        // When the same record is passed for both roles it gets no partner, so the walk does not
        // handle it twice. The second pass then wins, and it lists the objects that are not of
        // team.
        record->_listedWith = record == partner ? nullptr : partner;
        record->_areListsStale = true;
    }
}

void BattleAIProcess::InGameBattleInfoData::ClearUnitList() {
    for (ObjList& list : _unitDataListDictionary) list.clear();
}

// Needs a non-null object. One whose current line is no lane is left out, and so is missing from
// the counts as well.
void BattleAIProcess::InGameBattleInfoData::AddUnitData(InGameObjDataBase* obj) {
    if (const size_t lane = LaneIndex(obj->curLine()); lane < kLaneCount) _unitDataListDictionary[lane].push_back(obj);
}

void BattleAIProcess::InGameBattleInfoData::ListUnits() const {
    // The lists are this step's field as read: refilling them changes no answer.
    auto& self = const_cast<InGameBattleInfoData&>(*this);
    // Both records of one walk are stale together: the walk fills them both.
    InGameBattleInfoData* partner = _listedWith;
    // Both flags fall before the walk. If the partner stayed stale, its first question would clear
    // and refill both records again.
    for (InGameBattleInfoData* record : {&self, partner}) {
        if (!record) continue;
        record->_areListsStale = false;
        record->ClearUnitList();
    }
    for (const auto& [seq, object] : *_listedField) {
        InGameObjDataBase* obj = ObjDataOf(object.get());
        if (!obj) continue;
        // The comparison covers both roles. For a record that lists the others, an object of the
        // listed team gives true == false, so it goes to the partner.
        if ((obj->teamDirection() == _listedTeam) == _listsOfTeam)
            self.AddUnitData(obj);
        else if (partner)
            partner->AddUnitData(obj);
    }
}

// Each question about units passes through here, so this is where a stale list gets filled. The
// reference points into the record, and a later refill changes what it shows.
const BattleAIProcess::ObjList& BattleAIProcess::InGameBattleInfoData::GetLineUnitLinkedListNode(
    LineType lineType) const {
    static const ObjList kEmpty;
    if (_areListsStale) ListUnits();
    const size_t lane = LaneIndex(lineType);
    return lane < kLaneCount ? _unitDataListDictionary[lane] : kEmpty;
}

// An empty type list counts all objects of the lane, clones too. With types given, clones of type
// Unit drop out: for three units, one of them a clone, and a camp, no types gives 4, Unit gives 2,
// and Unit with Camp gives 3.
int BattleAIProcess::InGameBattleInfoData::GetUnitCount(LineType lineType,
                                                        const std::vector<UnitSummonType>& unitSummonTypes) const {
    const ObjList& list = GetLineUnitLinkedListNode(lineType);
    if (unitSummonTypes.empty()) return static_cast<int>(list.size());
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const InGameObjDataBase* obj) {
        if (!Contains(unitSummonTypes, obj->summonType())) return false;
        return obj->summonType() != UnitSummonType::Unit || !obj->isClone();
    }));
}

// Unlike GetUnitCount, an empty type list matches nothing and gives 0. Objects without table data
// are not counted.
int BattleAIProcess::InGameBattleInfoData::GetUnitCountByUnitDetailTypes(
    LineType lineType, const std::vector<UnitDetailType>& unitDetailTypes) const {
    const ObjList& list = GetLineUnitLinkedListNode(lineType);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const InGameObjDataBase* obj) {
        return obj->tableUnitData() && std::find(unitDetailTypes.begin(), unitDetailTypes.end(),
                                                 obj->tableUnitData()->unitDetailType()) != unitDetailTypes.end();
    }));
}

int BattleAIProcess::InGameBattleInfoData::GetUnitCountInTile(LineType lineType, int tileNo) const {
    const ObjList& list = GetLineUnitLinkedListNode(lineType);
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [tileNo](const InGameObjDataBase* obj) { return obj->curTileNo() == tileNo; }));
}

// Packs the occupied tiles into one word, so that objects on tiles 3, 3 and 5 set bits 3 and 5.
// Tiles outside the word are left to HoldsPastBits, because shifting by them would be undefined.
// The list is kept by address and must outlive the set.
BattleAIProcess::InGameBattleInfoData::TileSet::TileSet(const ObjList& objects) : _objects(&objects) {
    for (const InGameObjDataBase* obj : objects)
        if (const int tile = obj->curTileNo(); tile >= 0 && tile < kBits) _bits |= uint64_t{1} << tile;
}

bool BattleAIProcess::InGameBattleInfoData::TileSet::HoldsPastBits(int tileNo) const {
    return std::any_of(_objects->begin(), _objects->end(),
                       [tileNo](const InGameObjDataBase* obj) { return obj->curTileNo() == tileNo; });
}

// Sums the return mana of the objects of type Unit and raises it by 30 percent: units worth 2 and
// 3 give 6.5.
float BattleAIProcess::InGameBattleInfoData::GetLineUnitTotalMana(LineType lineType) const {
    float total = 0;
    for (const InGameObjDataBase* obj : GetLineUnitLinkedListNode(lineType))
        if (obj->summonType() == UnitSummonType::Unit) total += obj->returnMana();
    return total * 1.3f;
}

// Stores the baseline that IsReduceUnitPercentOver compares with. It counts all objects of a lane,
// so the later count has to do the same.
void BattleAIProcess::InGameBattleInfoData::SetPreviousUnitCount() {
    for (LineType line : kLanes) _previousUnitCountDictionary[LaneIndex(line)] = GetUnitCount(line);
}

int BattleAIProcess::InGameBattleInfoData::GetPreviousUnitCount(LineType lineType) const {
    const size_t lane = LaneIndex(lineType);
    return lane < kLaneCount ? _previousUnitCountDictionary[lane] : 0;
}

void BattleAIProcess::InGameBattleInfoData::ClearWarfUnitCount() {
    _warfUnitCountDictionary.fill(0);
}

void BattleAIProcess::InGameBattleInfoData::AddWarfUnitCount(LineType lineType) {
    if (const size_t lane = LaneIndex(lineType); lane < kLaneCount) ++_warfUnitCountDictionary[lane];
}

int BattleAIProcess::InGameBattleInfoData::GetWarfUnitCount(LineType lineType) const {
    const size_t lane = LaneIndex(lineType);
    return lane < kLaneCount ? _warfUnitCountDictionary[lane] : 0;
}

bool BattleAIProcess::InGameBattleInfoData::IsReduceUnitPercentOver(LineType lineType, float percent) const {
    const int previous = GetPreviousUnitCount(lineType);
    const int now = GetUnitCount(lineType) + GetWarfUnitCount(lineType);
    return now < previous - static_cast<int>(std::ceil(static_cast<float>(previous) * percent));
}

bool BattleAIProcess::InGameBattleInfoData::HasTargetableUnitOverPercent(LineType lineType, const TableCardData&,
                                                                         const TableUnitData& unitTableData,
                                                                         float percent) const {
    if (LaneIndex(lineType) >= kLaneCount) return false;
    const ObjList& list = GetLineUnitLinkedListNode(lineType);
    int targetable = 0;
    for (const InGameObjDataBase* obj : list) {
        // NONE lifts the flying restriction. With any other value the object's flying type must be
        // the same, and an object without table data fails.
        if (unitTableData.attackPossibleFlyingType() != FlyingType::NONE &&
            (!obj->tableUnitData() || obj->tableUnitData()->flyingType() != unitTableData.attackPossibleFlyingType()))
            continue;
        for (UnitSummonType type : unitTableData.attackPossibleSummonTypeList()) {
            if (type != UnitSummonType::NONE && (type == UnitSummonType::All || type == obj->summonType())) {
                ++targetable;
                // One match is enough; without the break an object that fits both All and its own
                // type would count twice.
                break;
            }
        }
    }
    // The threshold is cut to a whole number: of 5 objects at 0.5, two are enough. An empty lane
    // needs 0 and so answers true.
    return targetable >= static_cast<int>(static_cast<float>(list.size()) * percent);
}

// Counts the objects that can hit the input unit from where it cannot hit back. Reaches are in
// tiles and positions in finer units, hence the tile size. With a tile size of 100, reach 2
// against reach 5 counts at distance 300, but not at exactly 200 or 500.
int BattleAIProcess::InGameBattleInfoData::GetInputUnitCanNotTargetUnit(LineType lineType,
                                                                        const InGameObjDataBase* inputUnit) const {
    if (!inputUnit) return 0;
    const float tile = static_cast<float>(StageManager::instance().convertTileSize());
    const float inputReach = Reach(*inputUnit) * tile;
    int count = 0;
    for (const InGameObjDataBase* obj : GetLineUnitLinkedListNode(lineType)) {
        const float d = static_cast<float>(std::abs(inputUnit->curPositionX() - obj->curPositionX()));
        if (d > inputReach && d < Reach(*obj) * tile) ++count;
    }
    return count;
}

// Reads the present lists, not the objects kept by SetPlacementInGameObjData. The first camp or
// guardian of a lane is taken, a lane without one has no entry, and the pointers carry no
// ownership.
std::map<LineType, InGameObjDataBase*> BattleAIProcess::InGameBattleInfoData::GetPlacementDataDictionary() const {
    std::map<LineType, InGameObjDataBase*> placements;
    for (LineType line : kLanes)
        for (InGameObjDataBase* obj : GetLineUnitLinkedListNode(line))
            if (obj->summonType() == UnitSummonType::Camp || obj->summonType() == UnitSummonType::Guardian) {
                placements.emplace(line, obj);
                break;
            }
    return placements;
}

double BattleAIProcess::InGameBattleInfoData::GetFieldUnitAverageDPS() const {
    double total = 0;
    int count = 0;
    for (LineType line : kLanes)
        for (const InGameObjDataBase* obj : GetLineUnitLinkedListNode(line)) {
            // Counted before the data is checked, so objects without stats or attack speed lower
            // the average. One with attack 100 and speed 2 gives 50; beside one without stats the
            // average is 25.
            ++count;
            const TableUnitData* row = obj->tableUnitData();
            const UnitStatData* stat = obj->unitStatData();
            if (row && stat && row->attackSpeed() > 0)
                total += static_cast<double>(stat->attack()) / static_cast<double>(row->attackSpeed());
        }
    return count > 0 ? total / count : 0;
}

}  // namespace krov
