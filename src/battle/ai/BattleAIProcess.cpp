/*
 * Runs the shared part of a computer player: a record per side, points per lane from timed scans,
 * and emoticons. The constructor loads the tables and SetInGameBattleInfoData binds the records to
 * the teams; until both succeed, UpdateAIData returns false. After that UpdateAIData is the step:
 * it follows fallen placements, marks the records' lists stale and enters RunDueParts once
 * _firstDueTicks is reached. That one number stands for four timers, so FindFirstDue has to follow
 * a change to one of them. The point getters answer from the last scan.
 */
#include "battle/ai/BattleAIProcess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "battle/ai/AIRandom.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/WorldRaidBattleManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleModeRules.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/StorageUnitStat.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// A tick is 100 nanoseconds; the play times and due times compared here are counted in it, while
// the tables give seconds.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Objects of these kinds are left out of ScanLanes' points, so the scores speak of the moving
// units alone.
bool IsStructure(UnitSummonType type) {
    return type == UnitSummonType::Camp || type == UnitSummonType::Guardian || type == UnitSummonType::Building;
}

}  // namespace

// A failed check logs and returns before _isInitialize is set. The object still exists then, but
// SetInGameBattleInfoData and UpdateAIData turn back at once, so the tables and the manager are
// not read through null.
BattleAIProcess::BattleAIProcess(const Setup& setup)
    : _subModule(std::make_unique<SubModule>()),
      _aiUserData(setup.battleUser),
      _tileListReference(setup.tileList),
      _fixedTileListReference(setup.fixedTileList),
      _manager(setup.manager),
      _requestSummonDelegate(setup.requestSummon) {
    _aiTableData = TableTutorialAI::GetData(setup.aiTableNo);
    if (!_aiTableData) {
        Debug::LogError("[BattleAIProcess] BattleAIProcess, _aiTableData is null. TableNo= " +
                        std::to_string(setup.aiTableNo));
        return;
    }
    _aiFunctionTableData = TableAIFunction::GetData(_aiTableData->aIFunctionData());
    if (!_aiFunctionTableData) {
        Debug::LogError("[BattleAIProcess] BattleAIProcess, _aiFunctionTableData is null. TableNo= " +
                        std::to_string(_aiTableData->aIFunctionData()));
        return;
    }
    // The side's record, its tile tables and a manager are needed to read the field at all.
    if (!_aiUserData || !_aiUserData->inGameUserData() || !_tileListReference || !_fixedTileListReference ||
        !_manager) {
        Debug::LogError("[BattleAIProcess] BattleAIProcess, no battle user, tiles or manager. TableNo= " +
                        std::to_string(setup.aiTableNo));
        return;
    }
    _aiFunctionActivateFlagDictionary = KROVUtil::GetAIFunctionActivateFlagDictionary(_aiFunctionTableData);
    _activeFunctionMask = 0;
    if (_aiFunctionActivateFlagDictionary)
        for (const auto& [type, on] : *_aiFunctionActivateFlagDictionary) {
            // A negative type number becomes a very large unsigned one and fails the bound, as
            // does a number too high for the mask; without the bound the shift could be undefined.
            // A type numbered 3 that is on sets bit 3, adding 8 to the mask.
            const auto bit = static_cast<unsigned>(ToInt(type));
            if (on && bit < kMaskedFunctionTypes) _activeFunctionMask |= uint64_t{1} << bit;
        }
    _currentBattleModeData = StageManager::instance().curBattleModeData();
    _currnetBattleRuleTableData = StageManager::instance().curBattleRuleTableData();
    for (auto team : {Protocol::TeamDirection::TEAM_LEFT, Protocol::TeamDirection::TEAM_RIGHT})
        _inGameBattleInfoDataDictionary[team] = std::make_unique<InGameBattleInfoData>(team);

    const TableAIFunctionData& function = *_aiFunctionTableData;
    // Multiplied as a float before the cast, so that fractions of a second survive: 1.5 seconds
    // become 15,000,000 ticks.
    _nextUnitCountUpdateGapTicks =
        static_cast<int64_t>(function.situationUnitDestroyUpdateTime() * static_cast<float>(kTicksPerSecond));
    // Here the cast comes first, so the gap is counted in whole seconds.
    _randomEmoticonSendGapTicks = static_cast<int64_t>(function.randomEmojiActivateTime()) * kTicksPerSecond;
    if (IsAIFunctionActivate(AIFunctionType::ReservationStartEmoji))
        _emoticonReservationList.emplace_back(
            static_cast<int64_t>(function.reservationStartTime() * static_cast<float>(kTicksPerSecond)),
            function.reservationStartEmojiData());
    // The table gives this time as seconds left on the clock, so it is turned into play time: with
    // a limit of 180 and an end time of 30, the emoticon falls due after 150 seconds, at
    // 1,500,000,000 ticks.
    if (IsAIFunctionActivate(AIFunctionType::ReservationEndEmoji))
        _emoticonReservationList.emplace_back(
            static_cast<int64_t>((static_cast<float>(_aiTableData->limitTime()) - function.reservationEndTime()) *
                                 static_cast<float>(kTicksPerSecond)),
            function.reservationEndEmojiData());
    // With the function off the list stays empty, which is how the timers know that no random
    // emoticon is due. A type listed twice is kept twice and takes two places in the draw.
    if (IsAIFunctionActivate(AIFunctionType::RandomEmoji))
        for (EmoticonType type : function.randomEmojiDataList())
            if (type != EmoticonType::Count) _randomEmoticonTypeList.push_back(type);
    // This goes first: UpdateRandomEmoticonSendTime ends in FindFirstDue, which reads the first
    // reservation's time. Both need the two emoticon lists complete.
    FindFirstReservation();
    UpdateRandomEmoticonSendTime(0);
    _isInitialize = true;
}

BattleAIProcess::~BattleAIProcess() = default;

// Asks the dictionary itself, and so also answers for type numbers the mask has no bit for. A type
// the dictionary lacks counts as off.
bool BattleAIProcess::IsUnmaskedFunctionActivate(AIFunctionType type) const {
    if (!_aiFunctionActivateFlagDictionary) return false;
    const bool* on = _aiFunctionActivateFlagDictionary->Find(type);
    return on && *on;
}

// The dictionary keeps ownership, so the pointer is good as long as this object lives. A direction
// other than left or right has no record and gives null after logging.
BattleAIProcess::InGameBattleInfoData* BattleAIProcess::GetInGameBattleInfoData(
    Protocol::TeamDirection teamDirection) const {
    const auto it = _inGameBattleInfoDataDictionary.find(teamDirection);
    if (it != _inGameBattleInfoDataDictionary.end()) return it->second.get();
    Debug::LogError("[BattleAIProcess] GetInGameBattleInfoData, _inGameBattleInfoDataDictionary not contain key. key= " +
                    EnumName(teamDirection));
    return nullptr;
}

InGameDeckData* BattleAIProcess::aiDeckData() const {
    return _aiUserData && _aiUserData->inGameUserData() ? _aiUserData->inGameUserData()->inGameDeckData().get()
                                                         : nullptr;
}

const std::map<int, std::vector<engine::Vec3>>& BattleAIProcess::formation() const { return _manager->formation(); }

// May be called again: directions and records already found are kept, and the placements are set
// just when a record is first bound, while the team lists and tile counts are made anew at each
// call that ends bound.
void BattleAIProcess::SetInGameBattleInfoData() {
    if (!_isInitialize) return;
    if (_aiTeamDirection == Protocol::TeamDirection::NONE_TD)
        _aiTeamDirection = _aiUserData->inGameUserData()->teamDirection();
    if (!_aiInGameBattleInfoData) {
        _aiInGameBattleInfoData = GetInGameBattleInfoData(_aiTeamDirection);
        if (_aiInGameBattleInfoData) _aiInGameBattleInfoData->SetPlacementInGameObjData(_manager->fieldUnitList());
    }
    if (_userTeamDirection == Protocol::TeamDirection::NONE_TD)
        _userTeamDirection = _aiTeamDirection == Protocol::TeamDirection::TEAM_LEFT
                                 ? Protocol::TeamDirection::TEAM_RIGHT
                                 : Protocol::TeamDirection::TEAM_LEFT;
    if (!_userInGameBattleInfoData) {
        _userInGameBattleInfoData = GetInGameBattleInfoData(_userTeamDirection);
        if (_userInGameBattleInfoData)
            _userInGameBattleInfoData->SetPlacementInGameObjData(_manager->fieldUnitList());
    }
    // A side without a record cannot be read; the AI then stays unbound and idle.
    _isAISetting = _aiInGameBattleInfoData && _userInGameBattleInfoData;
    if (_isAISetting) {
        InGameBattleInfoData::ListTeamsOf(*_aiInGameBattleInfoData, *_userInGameBattleInfoData,
                                          _manager->fieldUnitList(), _aiTeamDirection);
        for (InGameBattleInfoData* record : {_aiInGameBattleInfoData, _userInGameBattleInfoData})
            record->CountTilesOf(*_manager);
    }
    // True when the AI plays on the side StorageBattle holds to be the allies'.
    _isReverse = _aiTeamDirection == StorageBattle::instance().alliesTeamDirection();
}

// The table can close the top and the bottom lane with a value below 1; the middle lane is open in
// every table.
bool BattleAIProcess::IsLaneClosed(LineType line) const {
    return (line == LineType::Top && _aiTableData->topLine() < 1) ||
           (line == LineType::Bottom && _aiTableData->bottomLine() < 1);
}

// Flattened: its record updates inline.
[[gnu::flatten, gnu::noinline]] void BattleAIProcess::UpdatePlacementStatus(int64_t playTimeTicks, uint64_t warfChanges) {
    // Stored up front, so that UpdateAIData does not come back here until the manager's count
    // moves again.
    _followedWarfChangeCount = warfChanges;
    const TableAIFunctionData& function = *_aiFunctionTableData;
    for (LineType line : kLanes) {
        if (IsLaneClosed(line)) {
            // A closed lane counts as fallen for both sides, so ScanLanes gathers nothing there;
            // it is marked without an emoticon, as nothing fell in play.
            _aiInGameBattleInfoData->SetPlacementDestroyed(line, true);
            _userInGameBattleInfoData->SetPlacementDestroyed(line, true);
            continue;
        }
        // The old mark is read before the new one is written below. The emoticon goes out on the
        // change from standing to fallen; with the mark written first, that change could not be
        // seen.
        const bool aiFallen = _manager->IsWarfPossible(_aiTeamDirection, line);
        if (!_aiInGameBattleInfoData->IsPlacementDestoryed(line) && aiFallen &&
            IsAIFunctionActivate(AIFunctionType::SituationAIDestroyEmoji))
            SendEmoticon(function.situationAIDestroyEmojiData(), playTimeTicks);
        _aiInGameBattleInfoData->SetPlacementDestroyed(line, aiFallen);
        const bool userFallen = _manager->IsWarfPossible(_userTeamDirection, line);
        if (!_userInGameBattleInfoData->IsPlacementDestoryed(line) && userFallen &&
            IsAIFunctionActivate(AIFunctionType::SituationUserDestroyEmoji))
            SendEmoticon(function.situationUserDestroyEmojiData(), playTimeTicks);
        _userInGameBattleInfoData->SetPlacementDestroyed(line, userFallen);
    }
}

// Flattened: the field walk and the point lookups run inline.
[[gnu::flatten, gnu::noinline]] void BattleAIProcess::ScanLanes(int64_t playTimeTicks) {
    // Counted from this step and not from the time the scan was due, so a late scan moves the
    // later ones back too, and no scans pile up to be made good.
    _nextUnitScanTime = playTimeTicks + UNIT_SCAN_TIME;
    _lineAggroPointDictionary.Clear();
    for (std::vector<uint64_t>& near : _lineAggroUnitSeqListByNearPlacementDictionary) near.clear();
    _lineSurvivingPointDictionary.Clear();
    const float tile = static_cast<float>(StageManager::instance().convertTileSize());
    // What each lane gathers: the points of the user's objects by the AI's
    // placement there, and those of the AI's own while the user's placement
    // stands; a lane whose AI placement fell gathers neither.
    struct Lane {
        const InGameObjDataBase* placement = nullptr;
        float placementReach = 0;
        bool survives = false;
    };
    std::array<Lane, kLaneCount> lanes{};
    for (size_t index = 0; index < kLaneCount; ++index) {
        // kLanes lists the lanes by their index.
        const LineType line = kLanes[index];
        // A skipped lane keeps its defaults, a null placement and survives false, and the walk
        // below reads those as nothing to gather.
        if (_aiInGameBattleInfoData->IsPlacementDestoryed(line)) continue;
        Lane& lane = lanes[index];
        lane.placement = _aiInGameBattleInfoData->GetPlacementInGameObjDataBase(line);
        if (lane.placement && lane.placement->tableUnitData())
            lane.placementReach = lane.placement->tableUnitData()->attackReach();
        lane.survives = !_userInGameBattleInfoData->IsPlacementDestoryed(line);
    }
    // One walk of the field in its order, as the sides' lane lists hold
    // them: each object stands in one lane, and the objects' numbers rise
    // along the field, so the points gathered come out by sequence number
    // and the last scan's are met in the same order. Each object's points
    // replace the last scan's, so that the points of the others go.
    _scannedAggroPoints.clear();
    _scannedSurvivingPoints.clear();
    // Both cursors point into the last scan's lists, which must stay untouched until the swaps at
    // the end.
    auto lastAggro = _unitAggroPointDictionary.cbegin();
    auto lastSurviving = _unitSurvivingPointDictionary.cbegin();
    uint64_t previousSeq = 0;
    bool inOrder = true;
    // Finds an object's total from the last scan by moving a cursor forward, so a whole scan
    // passes over the old list once. With old entries 3:10 and 7:26, asking for 7 steps over 3 and
    // gives 26; asking for 9 next gives 0. Once the order is broken the cursor may already be past
    // a number, so the binary search answers instead.
    const auto earlier = [&inOrder](PointList::const_iterator& at, const PointList& points, uint64_t seq) {
        if (!inOrder) return PointOf(points, seq);
        while (at != points.end() && at->first < seq) ++at;
        return at != points.end() && at->first == seq ? at->second : 0;
    };
    for (const auto& [seq, object] : _manager->fieldUnitList()) {
        const InGameObjDataBase* obj = ObjDataOf(object.get());
        // Structures leave before the order check, so their numbers cannot break the order.
        if (!obj || IsStructure(obj->summonType())) continue;
        // An object whose own number falls out of the field's order is looked up and sorted in instead.
        if (obj->objSeqNo() <= previousSeq) inOrder = false;
        // A repeated number, or a first number of 0, counts as out of order too; the totals stay
        // the same and just the search and the sort are added.
        previousSeq = obj->objSeqNo();
        const LineType line = obj->curLine();
        const size_t index = LaneIndex(line);
        // An object whose line is none of the lanes scores nothing, and the index is kept inside
        // the arrays.
        if (index >= kLaneCount) continue;
        const Lane& lane = lanes[index];
        if (obj->teamDirection() != _aiTeamDirection) {
            if (!lane.placement) continue;
            // Distance is measured along x alone, in position units, which is why the reaches are
            // multiplied by the tile size before they are compared.
            const float d = static_cast<float>(std::abs(lane.placement->curPositionX() - obj->curPositionX()));
            const float ownReach = obj->tableUnitData() ? obj->tableUnitData()->attackReach() : 0.0f;
            // The placement's reach is asked first, so an object within both reaches gets 25. With
            // tiles of 100, a placement reach of 5 and an own reach of 7, an object 400 away gets
            // 25, one 600 away 50 and one 800 away 1. A distance equal to the reach is outside it.
            const int points = lane.placementReach * tile > d ? 25 : ownReach * tile > d ? 50 : 1;
            // Points add up from scan to scan: an object that scores 1, then 50, then 25 stands at
            // 76. Missing from one scan's gathering, it starts again from 0.
            const int total = earlier(lastAggro, _unitAggroPointDictionary, obj->objSeqNo()) + points;
            _scannedAggroPoints.emplace_back(obj->objSeqNo(), total);
            _lineAggroPointDictionary.Add(line, total);
            // Anything but 1 means that the placement or the object reaches the other, so this
            // list holds the lane's objects in striking distance.
            if (points != 1) _lineAggroUnitSeqListByNearPlacementDictionary[index].push_back(obj->objSeqNo());
        } else if (lane.survives) {
            // One point a scan, so the total is the number of scans in a row that the object was
            // gathered in.
            const int total = earlier(lastSurviving, _unitSurvivingPointDictionary, obj->objSeqNo()) + 1;
            _scannedSurvivingPoints.emplace_back(obj->objSeqNo(), total);
            _lineSurvivingPointDictionary.Add(line, total);
        }
    }
    if (!inOrder)
        for (PointList* scanned : {&_scannedAggroPoints, &_scannedSurvivingPoints}) SortBySequence(*scanned);
    // Swapping keeps the storage of both lists: the old totals become the buffer that the next
    // scan clears and fills.
    _unitAggroPointDictionary.swap(_scannedAggroPoints);
    _unitSurvivingPointDictionary.swap(_scannedSurvivingPoints);
}

// An insertion sort in place. Entries with equal numbers keep their order, since an entry moves
// past strictly greater ones alone: 3, 9, 5 becomes 3, 5, 9 with one move.
void BattleAIProcess::SortBySequence(PointList& points) {
    // A gathering that falls out of order only here and there: few entries
    // move, and the numbers alone order them.
    for (size_t k = 1; k < points.size(); ++k) {
        const std::pair<uint64_t, int> entry = points[k];
        size_t at = k;
        for (; at > 0 && points[at - 1].first > entry.first; --at) points[at] = points[at - 1];
        points[at] = entry;
    }
}

// A binary search, so the list must be in rising order of sequence number. An unknown number gives
// 0, the same as an object without points.
int BattleAIProcess::PointOf(const PointList& points, uint64_t seq) {
    const auto it = std::lower_bound(points.begin(), points.end(), seq,
                                     [](const std::pair<uint64_t, int>& entry, uint64_t key) { return entry.first < key; });
    return it != points.end() && it->first == seq ? it->second : 0;
}

// Flattened: the lane records it compares are read inline.
[[gnu::flatten, gnu::noinline]] void BattleAIProcess::CompareUnitCounts(int64_t playTimeTicks) {
    _nextUnitCountUpdateTime = playTimeTicks + _nextUnitCountUpdateGapTicks;
    if (IsAIFunctionActivate(AIFunctionType::SituationUnitDiminishEmoji)) {
        const TableAIFunctionData& function = *_aiFunctionTableData;
        const float percent = function.situationUnitDestroyPercentage();
        // At most one emoticon comes of a comparison: the first lane with a loss over the
        // percentage ends the loop, and within a lane the AI's own loss is asked before the
        // user's.
        for (LineType line : kLanes) {
            if (_aiInGameBattleInfoData->IsReduceUnitPercentOver(line, percent)) {
                SendEmoticon(function.aIUnitDiminishEmojiData(), playTimeTicks);
                break;
            }
            if (_userInGameBattleInfoData->IsReduceUnitPercentOver(line, percent)) {
                SendEmoticon(function.userUnitDiminishEmojiData(), playTimeTicks);
                break;
            }
        }
    }
    // The counts start over after the comparison, which needs the old ones, and do so even with
    // the emoticon function off.
    for (InGameBattleInfoData* record : {_aiInGameBattleInfoData, _userInGameBattleInfoData}) {
        record->ClearWarfUnitCount();
        record->SetPreviousUnitCount();
    }
}

// Every step of both computer sides: most steps only mark the records
// stale, and the parts that run now and then stay out of line.
bool BattleAIProcess::UpdateAIData(int64_t, int64_t playTimeTicks, float, bool) {
    if (!_isInitialize || !_isAISetting) return false;
    // The records follow the warp flags alone (the closed lanes are the table's):
    // while no flag changed, they stand and no emoticon is due.
    if (const uint64_t warfChanges = _manager->warfChangeCount(); _followedWarfChangeCount != warfChanges)
        UpdatePlacementStatus(playTimeTicks, warfChanges);
    _aiInGameBattleInfoData->MarkListsStale();
    _userInGameBattleInfoData->MarkListsStale();
    if (playTimeTicks >= _firstDueTicks) RunDueParts(playTimeTicks);
    InGameBattleInfoData::UpdateTileCounts(*_aiInGameBattleInfoData, *_userInGameBattleInfoData);
    return true;
}

// Out of line: most steps fall before every timed part.
[[gnu::noinline]] void BattleAIProcess::RunDueParts(int64_t playTimeTicks) {
    if (playTimeTicks >= _nextUnitScanTime) ScanLanes(playTimeTicks);
    // The scan above is due at its very tick, while this part and the two below wait until their
    // time has passed; FindFirstDue has to mirror the difference.
    if (_firstReservationTicks < playTimeTicks) SendDueReservations(playTimeTicks);
    if (_nextUnitCountUpdateTime < playTimeTicks) CompareUnitCounts(playTimeTicks);
    // An emoticon sent by the parts above has already moved this time on, so a random one does not
    // follow it within the same step.
    if (_randomEmoticonSendTimeTicks < playTimeTicks && !_randomEmoticonTypeList.empty())
        SendEmoticon(_randomEmoticonTypeList[static_cast<size_t>(
                         ai_random::Range(0, static_cast<int>(_randomEmoticonTypeList.size())))],
                     playTimeTicks);
    // Needed even when no emoticon was sent: the scan and the count comparison move their own
    // times, and without this the old _firstDueTicks would bring every later step in here.
    FindFirstDue();
}

// Takes the earliest of the four times. A scan at 500 and a count update at 480 give 481, the
// first tick at which the strict comparison in RunDueParts holds. The largest value stands for no
// time at all and is passed on as it is, since adding 1 would overflow.
void BattleAIProcess::FindFirstDue() {
    // The parts other than the scan are due once their time has passed: a tick after it.
    const auto after = [](int64_t ticks) {
        return ticks == std::numeric_limits<int64_t>::max() ? ticks : ticks + 1;
    };
    _firstDueTicks = std::min({_nextUnitScanTime, after(_firstReservationTicks), after(_nextUnitCountUpdateTime),
                               _randomEmoticonTypeList.empty() ? std::numeric_limits<int64_t>::max()
                                                               : after(_randomEmoticonSendTimeTicks)});
}

// Out of line: a battle sends its reservations at a step or two.
[[gnu::noinline]] void BattleAIProcess::SendDueReservations(int64_t playTimeTicks) {
    for (auto it = _emoticonReservationList.begin(); it != _emoticonReservationList.end();) {
        if (it->first < playTimeTicks) {
            // The type is copied out first because erasing the entry ends the iterator's use.
            // Every entry whose time has passed goes in this one pass, in list order.
            const EmoticonType type = it->second;
            it = _emoticonReservationList.erase(it);
            SendEmoticon(type, playTimeTicks);
        } else {
            ++it;
        }
    }
    // Has to run before RunDueParts reaches its FindFirstDue, which would otherwise count on the
    // time of a reservation already removed.
    FindFirstReservation();
}

// An empty list leaves the largest value, which no play time passes.
void BattleAIProcess::FindFirstReservation() {
    _firstReservationTicks = std::numeric_limits<int64_t>::max();
    for (const auto& [ticks, type] : _emoticonReservationList)
        _firstReservationTicks = std::min(_firstReservationTicks, ticks);
}

void BattleAIProcess::SendEmoticon(EmoticonType emoticonIndex, int64_t playTimeTicks) {
    // Only the single-battle opponent talks: the raid manager shares the
    // single battle's code, but its boss side sends no emoticon.
    auto* single = dynamic_cast<SingleBattleManager*>(_manager);
    if (!single || dynamic_cast<WorldRaidBattleManager*>(_manager)) return;
    single->ReceiveEmoticon(_aiUserData->userNo(), _aiTableData->aIEmoticon(), static_cast<int>(emoticonIndex));
    // Any emoticon sent restarts the random wait: with a gap of 20 seconds, one sent at 35 seconds
    // puts the next random one after 55.
    UpdateRandomEmoticonSendTime(playTimeTicks);
}

// Must run after the random list is filled, since an empty list switches the timer off.
void BattleAIProcess::UpdateRandomEmoticonSendTime(int64_t time) {
    _randomEmoticonSendTimeTicks =
        _randomEmoticonTypeList.empty() ? std::numeric_limits<int64_t>::max() : time + _randomEmoticonSendGapTicks;
    FindFirstDue();
}

// False means that there is no delegate or that it refused, and then the previous spawn's time,
// card and lane stay as they were. The time kept is the play time of the request, not the summon
// time passed along.
bool BattleAIProcess::RequestSpawn(uint64_t userNo, int64_t playTimeTicks, LineType summonLine, int summonTileNo,
                                   const CardData& cardData, int64_t summonTimeTicks, bool isSavingPreviousLine) {
    if (!_requestSummonDelegate) return false;
    if (!_requestSummonDelegate(userNo, summonLine, summonTileNo, &cardData, summonTimeTicks)) return false;
    _previousSpawnTimeTicks = playTimeTicks;
    if (isSavingPreviousLine) {
        InGameDeckData* deck = aiDeckData();
        // Looked up by number in the AI's own deck, so that what is remembered does not hang on
        // the caller's reference; it is null when there is no deck.
        _previousSummonCardData = deck ? deck->GetCard(cardData.cardNo()) : nullptr;
        _previousSummonLine = summonLine;
    }
    return true;
}

// Counts just the objects that left with their mana returned, by lane and side, until
// CompareUnitCounts clears the counts. The check of _isAISetting also assures that both record
// pointers are set.
void BattleAIProcess::DestroyUnit(const InGameObjDataBase& objData, bool) {
    if (!_isAISetting || objData.destroyType() != Protocol::DestroyType::RETURN_MANA) return;
    InGameBattleInfoData* record =
        objData.teamDirection() == _aiTeamDirection ? _aiInGameBattleInfoData : _userInGameBattleInfoData;
    record->AddWarfUnitCount(objData.curLine());
}

int BattleAIProcess::GetUnitAggroPoint(uint64_t seq) const { return PointOf(_unitAggroPointDictionary, seq); }

int BattleAIProcess::GetUnitSurvivingPoint(uint64_t seq) const { return PointOf(_unitSurvivingPointDictionary, seq); }

int BattleAIProcess::GetLineAggroPoint(LineType line) const { return _lineAggroPointDictionary.Of(line).value_or(0); }

int BattleAIProcess::GetLineSurvivingPoint(LineType line) const {
    return _lineSurvivingPointDictionary.Of(line).value_or(0);
}

// Gives -1 when no lane has received points, which tells that case apart from a lane whose points
// are 0. Lanes at 76 and 30 give 76.
int BattleAIProcess::LanePoints::Max() const {
    int best = -1;
    for (size_t lane = 0; lane < kLaneCount; ++lane)
        if (_isSeen[lane]) best = std::max(best, _points[lane]);
    return best;
}

int BattleAIProcess::LanePoints::Sum() const {
    int sum = 0;
    for (size_t lane = 0; lane < kLaneCount; ++lane)
        if (_isSeen[lane]) sum += _points[lane];
    return sum;
}

// Returns a reference to the list itself, which the next ScanLanes clears and refills; a caller
// that needs it longer must copy it. A line outside the lanes gets a shared empty list.
const std::vector<uint64_t>& BattleAIProcess::GetLineNearUnitSeqList(LineType line) const {
    static const std::vector<uint64_t> kEmpty;
    const size_t lane = LaneIndex(line);
    return lane < kLaneCount ? _lineAggroUnitSeqListByNearPlacementDictionary[lane] : kEmpty;
}

std::shared_ptr<const UnitStatData> BattleAIProcess::GetSpellStatData(const CardData& cardData) {
    const TableCardData* card = cardData.cardTableData();
    const TableCardInfoControlData* info = card ? TableCardInfoControl::GetData(card->unitInfo()) : nullptr;
    if (!info) return nullptr;
    // Levels count from 1 and the stat links from 0, so a level 1 card takes link 0.
    return StorageUnitStat::instance().GetUnitStatData(
        TableUnitStatControl::GetStatTableLinkByOrder(info->baseStat(), cardData.level() - 1), card);
}

// Seconds from the summon to the spell's strike: a cool time of 1.5 and a trigger time of 0.5 give
// 2.0. Without controller data the cool time stands alone.
float BattleAIProcess::GetSpellAttackTime(const TableUnitData& spellUnitTableData, const TableCardData& cardTableData) {
    float seconds = cardTableData.summonCoolTime();
    if (const auto controller = StorageUnit::instance().GetSpellControllerData(spellUnitTableData.no()))
        seconds += controller->attackTriggerTime();
    return seconds;
}

bool BattleAIProcess::IsTracing() { return QVConfigHandler::instance().IsReporterOn() && Debug::Logs(); }

// The caller has built the text before the question is asked here, so a line that is costly to
// build is better put behind IsTracing.
void BattleAIProcess::Trace(std::string_view line) {
    if (IsTracing()) Debug::Log(line);
}

namespace {

bool IsFusionKind(UnitCreateType type) {
    return type == UnitCreateType::FusionUnitCommon || type == UnitCreateType::FusionUnitAldermoss ||
           type == UnitCreateType::FusionUnitOrrindel;
}

// Walks the cards a unit spawns, depth first, and stops at the first that fails the test. A
// missing row or a fusion unit gives false, while a unit without a spawn card gives true, so a
// true answer may come without the test having run.
bool EverySpawnCardOf(const TableUnitData* row, bool (*test)(const TableCardData&), std::vector<int>& followed) {
    if (!row || IsFusionKind(row->createType())) return false;
    const TableCardData* card = TableCard::GetData(row->minionNo());
    if (!card || std::find(followed.begin(), followed.end(), card->no()) != followed.end()) return true;
    // Noted before the linked units are followed: a card whose units lead back to it would
    // otherwise recurse without end. Meeting it again can count as true because a failure anywhere
    // ends the whole walk with false.
    followed.push_back(card->no());
    if (!test(*card)) return false;
    for (const int unit : card->unitLinkList())
        if (!EverySpawnCardOf(TableUnit::GetData(unit), test, followed)) return false;
    return true;
}

}  // namespace

// The test must not call this function itself: on the same thread it would clear the list that the
// outer walk still uses.
bool EverySpawnCard(const TableUnitData* row, bool (*test)(const TableCardData&)) {
    // Asked for every object of the field at each decision: the list of the
    // cards followed keeps its storage from one question to the next.
    thread_local std::vector<int> followed;
    followed.clear();
    return EverySpawnCardOf(row, test, followed);
}

// A link past the end of the list returns no mana: with 2 and 3 listed, link 1 gives 3 and link 2
// gives 0.
float ReturnManaOf(const TableCardData& card, size_t link) {
    return link < card.returnManaList().size() ? card.returnManaList()[link] : 0.0f;
}

// Copies go through each object's own Clone, which is handed the kept object by move and so may
// build the copy in it.
void BattleAIProcess::CloneField(const FieldUnitList& origin, FieldUnitList& copyed) {
    copyed.AssignCopiesOf(origin, [](const FieldUnitList::Object& object, FieldUnitList::Object kept) {
        return object->Clone(std::move(kept));
    });
}

}  // namespace krov
