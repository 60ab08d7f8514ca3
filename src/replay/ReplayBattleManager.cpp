/*
 * Plays a recorded battle through the battle code shared with other managers. SetBattleData copies
 * the recording into queues per user and prepares the timer, users and tiles; SetPlacementUnitList
 * and SetBattleMapEffectSpell then add the units that stand from the start. Each step releases the
 * queue entries whose time has come. A fallen camp or an expired timer leads to EndReplay, which
 * takes the winner from the record and not from the field, and leaves a report that waits until a
 * result callback is there.
 */
#include "replay/ReplayBattleManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/field/BattleController.h"
#include "battle/field/LocalFrame.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleModeRules.h"
#include "rules/BattleUsers.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/replay/ReplayData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/ErrorTables.h"

namespace krov {

namespace {

// A tick is 100 nanoseconds, so 25'000'000 ticks are 2.5 seconds.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kExtraTimeMilliseconds = 3'000;
constexpr int kExceptionTextNo = 35;

// Fills the target with sorted copies, dropping what it held. Playback removes entries from these
// copies, so the recording itself stays whole and can be played again. The sort is stable: entries
// with the same time keep their recorded order.
template <class Entry, class Key>
void CopySorted(const OrderedMap<uint64_t, std::vector<Entry>>& from, OrderedMap<uint64_t, std::vector<Entry>>& to,
                Key key) {
    to = {};
    for (const auto& [userNo, list] : from) {
        std::vector<Entry> copy = list;
        std::stable_sort(copy.begin(), copy.end(),
                         [&](const Entry& a, const Entry& b) { return (a.*key)() < (b.*key)(); });
        to.Set(userNo, std::move(copy));
    }
}

// The pointer is borrowed and null for an unknown user. Callers here use it at once and do not
// keep it.
InGameUserData* InGameUser(uint64_t userNo) {
    const auto user = StorageBattle::instance().GetUserData(userNo);
    return user ? user->inGameUserData().get() : nullptr;
}

std::string SpawnText(const ReplayUnitSpawnData& spawn) {
    return "userNo= " + std::to_string(spawn.userNo()) + " , cardTableNo= " + std::to_string(spawn.cardTableNo()) +
           " , line= " + std::to_string(static_cast<int>(spawn.lineType())) +
           " , spawnTimeTicks= " + std::to_string(spawn.spawnTimeTicks());
}

// The lane of each of a side's pre-placed units, in ascending sequence:
// the lanes recorded with them when each names its own lane of the field,
// so that a side with only its camp keeps it on its lane; otherwise Top,
// Middle and Bottom in turn.
std::vector<LineType> PlacementLanes(const std::vector<Protocol::PlacementUnit>& placements,
                                     const std::vector<ReplayCampData>* camps) {
    // Recorded lanes are taken for all units or for none. On three lanes, a lone camp recorded on
    // lane 2 gives {2}; units recorded on 1, 1 and 3 stop at the repeated 1, and the result
    // becomes {1, 2, 3}.
    std::vector<LineType> lanes;
    const int lineCount = StageManager::instance().lineCount();
    for (const auto& placement : placements) {
        const auto camp = camps ? std::find_if(camps->begin(), camps->end(),
                                               [&](const ReplayCampData& c) { return c.seqNo() == placement.Unit->UnitSeq; })
                                : std::vector<ReplayCampData>::const_iterator();
        // 0 stands for a unit without a recorded lane and fails the range test below. Testing
        // camps first keeps the default iterator from being compared when there is no list.
        const int lane = camps && camp != camps->end() ? static_cast<int>(camp->line()) : 0;
        if (lane < 1 || lane > lineCount || std::find(lanes.begin(), lanes.end(), static_cast<LineType>(lane)) != lanes.end())
            break;
        lanes.push_back(static_cast<LineType>(lane));
    }
    if (lanes.size() == placements.size()) return lanes;
    lanes.clear();
    for (size_t i = 0; i < placements.size(); ++i) lanes.push_back(static_cast<LineType>(i + 1));
    return lanes;
}

// A battle of these modes was simulated by a client, which made its
// pre-placed units at its first step; the battle server's battles make
// them at the game start.
bool PlacesAtTheFirstStep(BattleModeType mode) {
    return KROVUtil::IsBattleModeTypeToStoryBattle(mode) || mode == BattleModeType::Training ||
           mode == BattleModeType::TutorialBattle || mode == BattleModeType::LadderAI ||
           mode == BattleModeType::GoldRush;
}

// The recorded card row can be played: it and every unit it links exist.
bool HasUnitRows(const TableCardData& row) {
    // Needed because all_of is true for an empty list, and a card that links no unit has nothing
    // to summon.
    if (row.unitLinkList().empty()) return false;
    return std::all_of(row.unitLinkList().begin(), row.unitLinkList().end(),
                       [](int unitNo) { return TableUnit::GetData(unitNo) != nullptr; });
}

}  // namespace

ReplayBattleManager::ReplayBattleManager() { _localUnitSeqOnlySingle = 1; }

void ReplayBattleManager::OnInitialize() {
    BattleManagerBase::OnInitialize();
    // ReleaseSpawns takes this off each recorded spawn time.
    _adjustSpawnTimeTicks = InGameBattleConfig::instance().adjustSpawnTimeTicks();
}

// Prepares one playback and clears what an earlier one left: round index, passive placements,
// result and report. The vector argument is not used, since everything comes from the replay
// selected in StorageReplay.
void ReplayBattleManager::SetBattleData(const std::vector<int>&) {
    _replayData = StorageReplay::instance().playReplayData();
    if (!_replayData || !_replayData->hasBattleData()) {
        Debug::LogError("[ReplayBattleManager] SetBattleData, no replay with playback data is selected.");
        return;
    }
    const RecordData& record = _replayData->recordData();
    const ReplayBattleData& data = *_replayData->battleData();
    _waveTableData = TableWave::GetData(record.battleRuleTableNo());

    CopySorted(data.unitSpawnDataList(), _playUnitSummonReplayDataList, &ReplayUnitSpawnData::spawnTimeTicks);
    CopySorted(data.emoticonDataList(), _playEmoticonReplayDataList, &ReplayEmoticonData::useTimeTicks);

    _isIncludeWaveBattleUpdateData = record.battleMode() == BattleModeType::Wave;
    _battleRoundInfoList.reset();
    _currentRoundIndex = 0;
    if (_isIncludeWaveBattleUpdateData && data.battleRoundDataList()) {
        // An engaged but empty list differs from an unset one: UpdateRoundIndex stops the playback
        // for the first and lets it run without rounds for the second.
        auto& rounds = _battleRoundInfoList.emplace();
        for (const auto& round : *data.battleRoundDataList())
            rounds.emplace_back(round);
        // The order by number makes back() the last round for the timer below, and lets
        // UpdateRoundIndex take the first match.
        std::stable_sort(rounds.begin(), rounds.end(),
                         [](const BattleRoundData& a, const BattleRoundData& b) { return a.no() < b.no(); });
    }

    _placementUnitDataList.reset();
    _isPlacementUnitSetting = false;
    _playState = PlayState::PLAYING;
    SetFrameAsyncTime(DEFAULT_FRAME_ASYNC_TIME_TICKS);

    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    if (_battleRoundInfoList && !_battleRoundInfoList->empty()) {
        // Whole seconds of the last round's end: the recording stops there.
        const int64_t seconds = _battleRoundInfoList->back().endTimeTicks() / kTicksPerSecond;
        // An end at 1'805'000'000 ticks is 180.5 seconds: the division gives 180, so the timer
        // gets 180'000 milliseconds and no extra time.
        _battleTimer->SetTimerForSingle(seconds * 1'000, 0);
    } else {
        // Without recorded rounds the rule sets the length: 180 seconds become 180'000
        // milliseconds, plus the extra time. Without a rule the main time is 0.
        _battleTimer->SetTimerForSingle(rule ? static_cast<int64_t>(rule->inGameBattleTime()) * 1'000 : 0,
                                        kExtraTimeMilliseconds);
    }

    const auto* mapEffects = data.battleMapEffectList() ? &*data.battleMapEffectList() : nullptr;
    auto users =
        KROVUtil::MakeInGameUserDataList(record.userList(), &data.campDataList(), mapEffects, _replayData->isTeamSwap());
    for (const auto& user : users) {
        const float* mana = data.manaList().Find(user->userNo());
        if (!mana)
            Debug::LogError("[ReplayBattleManager] SetBattleData, no recorded mana. userNo= " +
                            std::to_string(user->userNo()));
        // A user whose mana is missing from the recording starts at 0 and the playback continues.
        user->inGameUserData()->SetManaValue(mana ? *mana : 0.0f);
    }
    // The owner's seat is the allied side: the right-hand one, unless the
    // owner was recorded on the left and the sides were turned for it.
    StorageBattle& battle = StorageBattle::instance();
    battle.SetTeamDirectionData(_replayData->isTeamSwap() ? Protocol::TeamDirection::TEAM_LEFT
                                                          : Protocol::TeamDirection::TEAM_RIGHT);
    battle.SetRoomData(record.ownerUserNo(), REPLAY_ROOM_NO, users, data.roomStageTableNo());

    // Tiles are made only while there are none; a manager that already has them keeps them.
    if (tileList().empty()) StartTiles();
    _localUnitSeqOnlySingle = 1;
    // EndReplay does nothing while a result is set, so a leftover one would keep this playback
    // from ending.
    _gameResult.reset();
    _pendingReport.reset();
}

void ReplayBattleManager::StartTiles() {
    const ReplayLineData& lines = _replayData->battleData()->lineData();
    // A lane the other side has no entry for counts as a lane without tiles of that side.
    const auto tilesOf = [](const ReplayLineData::LineMap& map, int index) {
        const auto found = map.find(index);
        return found == map.end() ? std::vector<int>{} : found->second;
    };
    // The lanes are those the recording gives the allied side tiles on.
    for (const auto& [index, alliedTiles] : lines.alliesScoreLine()) {
        // The recording counts lanes from 0 and LineType from 1: index 0 becomes lane 1.
        const auto line = static_cast<LineType>(index + 1);
        EditTiles()[line] =
            MakeTileState(index, alliedTiles, tilesOf(lines.enemiesScoreLine(), index));
        _fixedTileList[line] =
            MakeTileState(index, tilesOf(lines.alliesFixedLine(), index), tilesOf(lines.enemiesFixedLine(), index));
    }
    // Runs after both tables are filled, so each call gets the lane's score tiles together with
    // its fixed ones.
    if (_createTileObjCallback)
        for (const auto& [line, owners] : tileList()) _createTileObjCallback(line, owners, _fixedTileList[line]);
}

// The unit keeps its recorded sequence number although the local counter moves on.
// SetPassivePlacements finds pre-placed units by that number, so a fresh one would break the
// lookup.
std::shared_ptr<SummonUnit> ReplayBattleManager::MakePlacementSummonUnit(const Protocol::Unit& unit) {
    ++_localUnitSeqOnlySingle;
    return std::make_shared<SummonUnit>(unit.UnitSeq, unit.TableNo, unit.Level,
                                        static_cast<UnitSummonType>(unit.SummonType), CardDifferentiateType::NONE,
                                        0.0f, 0.0f, unit.UnitLinkStat);
}

// Shuffles each user's deck and creates the user's pre-placed units. It needs the users
// SetBattleData stored; one without in-game data is passed over.
void ReplayBattleManager::SetPlacementUnitList() {
    if (!_replayData || !_replayData->hasBattleData()) return;
    const StorageBattle& battle = StorageBattle::instance();
    const uint64_t seed = _replayData->battleData()->shuffleseedID();
    for (const auto& [userNo, recorded] : _replayData->recordData().userList()) {
        const auto user = battle.GetUserData(userNo);
        InGameUserData* inGame = user ? user->inGameUserData().get() : nullptr;
        if (!inGame) continue;
        // The seed is the recording's, so every playback of it shuffles with the same value.
        if (const auto& deck = inGame->inGameDeckData()) deck->ShuffleCard(seed);
        std::vector<Protocol::PlacementUnit> placements;
        // Entries without a unit are dropped here, because the sort and the loop below read Unit
        // without a test.
        for (const auto& placement : inGame->placementUnitList())
            if (placement.Unit) placements.push_back(placement);
        // PlacementLanes expects ascending sequence numbers, and lanes[i] belongs to
        // placements[i]. With fallback lanes, units 12, 10 and 11 are placed as 10 on Top, 11 on
        // Middle and 12 on Bottom.
        std::stable_sort(placements.begin(), placements.end(),
                         [](const Protocol::PlacementUnit& a, const Protocol::PlacementUnit& b) {
                             return a.Unit->UnitSeq < b.Unit->UnitSeq;
                         });
        const std::vector<LineType> lanes =
            PlacementLanes(placements, _replayData->battleData()->campDataList().Find(userNo));
        for (size_t i = 0; i < placements.size(); ++i) {
            const Protocol::Unit& unit = *placements[i].Unit;
            // Remembers which unit is each side's camp; the side follows from whether the user is
            // the battle's own.
            if (static_cast<UnitSummonType>(unit.SummonType) == UnitSummonType::Camp)
                (userNo == battle.myUserNo() ? _alliesCampSeqNo : _enemiesCampSeqNo) = unit.UnitSeq;
            CreateEtcUnit(userNo, placements[i].CardTableNo, lanes[i], 0,
                          MakePlacementSummonUnit(unit), unit.Level);
            // A number listed twice would make SetPassivePlacements collect the unit twice, and
            // its damage would then score double.
            if (std::find(_battlePlacementSeqList.begin(), _battlePlacementSeqList.end(), unit.UnitSeq) ==
                _battlePlacementSeqList.end())
                _battlePlacementSeqList.push_back(unit.UnitSeq);
        }
    }
    MakeQueuedPlacements();
}

// A step of length zero at time 0 turns the queued units into field units before playback starts.
// In the modes left out here they stay queued until the first real step. Both callers have checked
// _replayData.
void ReplayBattleManager::MakeQueuedPlacements() {
    if (!PlacesAtTheFirstStep(_replayData->recordData().battleMode())) UpdateUnitSpawnData(0, 0, false, nullptr);
}

// Creates each user's recorded map effect spell, if there is one, on the middle lane. The queue is
// worked off again at the end because the call in SetPlacementUnitList came before these entries.
void ReplayBattleManager::SetBattleMapEffectSpell() {
    if (!_replayData) return;
    for (const auto& [userNo, recorded] : _replayData->recordData().userList()) {
        const InGameUserData* inGame = InGameUser(userNo);
        if (!inGame || !inGame->battleMapEffectSpell()) continue;
        const Protocol::Unit& unit = *inGame->battleMapEffectSpell();
        CreateEtcUnit(userNo, -1, LineType::Middle, 0, MakePlacementSummonUnit(unit), unit.Level);
    }
    MakeQueuedPlacements();
}

void ReplayBattleManager::UpdateBattle() {
    // A replay played faster packs more steps into a frame than its battle
    // ran: none may follow the step that ended it, or the replay would show
    // a field the battle never had.
    if (!RunLocalFrame(PlayMode::REPLAY, true)) return;
    // A camp's fall in the same frame has already left PLAYING, so it isn't reported as a time-out
    // as well.
    if (_playState == PlayState::PLAYING && _battleTimer->leftTimeTicks() <= 0) EndReplay(true);
}

void ReplayBattleManager::RequestTileChange(uint64_t userNo, LineType line, int tileNo,
                                            Protocol::TeamDirection teamDirection, int64_t currentTimeTicks) {
    // Tiles don't change hands in a Wave replay.
    if (_isIncludeWaveBattleUpdateData) return;
    // The start is shown at once, while the change itself is queued to take effect
    // TILE_CHANGE_DELAY_TICKS later.
    if (_startChangeTileCallback) _startChangeTileCallback(line, tileNo, teamDirection);
    _tileChangeCallbackList.emplace_back(0, userNo, line, tileNo, currentTimeTicks + TILE_CHANGE_DELAY_TICKS);
}

// One playback step. Due spawns are queued before UpdateUnitSpawnData runs, so that they can be
// handled in the same step. Mana is refilled last, after this step's cards have been paid for.
void ReplayBattleManager::UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) {
    BattleManagerBase::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
    ReleaseSpawns(curTimeTicks);
    ShowEmoticons(curTimeTicks);
    if (_isIncludeWaveBattleUpdateData) {
        // Tried again on each step until at least one pre-placed unit has been found.
        if (!_isPlacementUnitSetting) SetPassivePlacements();
        if (!UpdateRoundIndex(curTimeTicks)) return;
    }
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    const bool burning = rule && IsBurningTime(*rule, _battleTimer->leftTimeSecond());
    // The rate is per tick and is multiplied by the step's length, so the refill doesn't depend on
    // how playback is cut into steps. Without a rule the normal rate applies.
    const float rate = burning ? _increaseManaUnderOneMinRatePerTick : _increaseManaRatePerTick;
    UpdateUnitSpawnData(deltaTimeTicks, curTimeTicks, false, nullptr);
    if (!_replayData) return;
    for (const auto& [userNo, recorded] : _replayData->recordData().userList())
        if (InGameUserData* user = InGameUser(userNo))
            user->SetManaValue(std::min(user->mana() + rate * static_cast<float>(deltaTimeTicks), MAX_MANA));
}

// Moves every due spawn from the users' queues into one list and releases it in unit order. With
// an adjustment of 2'000'000 ticks, a spawn recorded at 50'000'000 is due from 48'000'000 on.
void ReplayBattleManager::ReleaseSpawns(int64_t curTimeTicks) {
    std::vector<ReplayUnitSpawnData> released;
    for (auto& [userNo, pending] : _playUnitSummonReplayDataList) {
        const auto due = std::stable_partition(pending.begin(), pending.end(), [&](const ReplayUnitSpawnData& s) {
            return s.spawnTimeTicks() - _adjustSpawnTimeTicks <= curTimeTicks;
        });
        // Copied out before the erase, which destroys the entries.
        released.insert(released.end(), pending.begin(), due);
        pending.erase(pending.begin(), due);
    }
    // Sorting across users keeps the recorded creation order: if one user has unit 7 and the next
    // has unit 5 due, 5 goes first.
    std::stable_sort(released.begin(), released.end(),
                     [](const ReplayUnitSpawnData& a, const ReplayUnitSpawnData& b) { return a.unitSeq() < b.unitSeq(); });
    for (const auto& spawn : released) ReleaseSpawn(spawn);
}

void ReplayBattleManager::ReleaseSpawn(const ReplayUnitSpawnData& spawn) {
    // A recording names cards, units and lanes this client's tables may not
    // have: that one spawn is left out and the playback goes on.
    const auto lane = static_cast<int>(spawn.lineType());
    // Checked before anything else uses the lane; valid lanes run from 1 to the field's lane
    // count.
    if (lane < 1 || lane > StageManager::instance().lineCount()) {
        Debug::LogError("[ReplayBattleManager] UpdateBattleData, a recorded spawn names no lane of the field. " +
                        SpawnText(spawn));
        return;
    }
    const auto deck = StorageBattle::instance().GetDeckData(spawn.userNo());
    const auto card = deck ? deck->GetCard(spawn.cardTableNo()) : nullptr;
    if (!card) {
        Debug::LogError("[ReplayBattleManager] UpdateBattleData, a recorded spawn names no card of its deck. " +
                        SpawnText(spawn));
        return;
    }
    const TableCardData* row = TableCard::GetData(card->tableNo());
    // Tests the linked units as well, since MakeCardSummonUnits below builds the card's units from
    // this row.
    if (!row || !HasUnitRows(*row)) {
        Debug::LogError("[ReplayBattleManager] UpdateBattleData, a recorded spawn's card has no unit rows. " +
                        SpawnText(spawn));
        return;
    }
    const bool spell = row->unitSummonType() == UnitSummonType::Spell;
    // The recorded time is passed on unchanged: the adjustment only decides how early a spawn
    // enters the queue. Spells bring the sound and delay of their effect, other cards those of
    // their unit.
    PushUnitSpawnData(spawn.userNo(), card->cardNo(), card->tableNo(), spawn.spawnTimeTicks(),
                      MakeCardSummonUnits(*row, card->level()), card->level(), spawn.lineType(), 0,
                      spell ? row->startEffectSound() : row->startUnitSound(),
                      spell ? row->startEffectDelayTime() : row->startUnitDelayTime(), spawn.tileNo(),
                      UnitSpawnType::None, 0);
    // In a Wave replay a spawn neither uses up a card of the deck nor costs mana.
    if (_isIncludeWaveBattleUpdateData) return;
    deck->UseCard(*card);
    if (InGameUserData* user = InGameUser(spawn.userNo()))
        user->SetManaValue(user->mana() - static_cast<float>(row->summonCost()));
}

void ReplayBattleManager::ShowEmoticons(int64_t curTimeTicks) {
    for (auto& [userNo, pending] : _playEmoticonReplayDataList) {
        // The queue is sorted by time, so looking at its front is enough. Each user shows at most
        // one emoticon per step, and a second one due at the same time follows in the next.
        if (pending.empty() || pending.front().useTimeTicks() > curTimeTicks) continue;
        // A copy, because the erase below would leave a reference to the front dangling.
        const ReplayEmoticonData emoticon = pending.front();
        pending.erase(pending.begin());
        if (_receiveEmoticonCallback) _receiveEmoticonCallback(userNo, emoticon.no(), emoticon.index());
    }
}

// Turns a Wave replay's pre-placed units into targets that neither attack nor die, and collects
// them for the score. A number without a matching unit is passed over; the first pass that finds a
// unit is also the last.
void ReplayBattleManager::SetPassivePlacements() {
    for (const uint64_t seq : _battlePlacementSeqList) {
        const auto placement = std::dynamic_pointer_cast<InGamePlacementUnitData>(GetUnit(seq));
        if (!placement) continue;
        placement->SetAttackPossible(false);
        placement->SetImmortalState(true);
        placement->SetUnitAwake(true);
        if (!_placementUnitDataList) _placementUnitDataList.emplace();
        _placementUnitDataList->push_back(placement);
        _isPlacementUnitSetting = true;
    }
}

// Sets the index of the round being played and answers whether the step may go on. Only an engaged
// but empty round list stops it.
bool ReplayBattleManager::UpdateRoundIndex(int64_t curTimeTicks) {
    if (!_battleRoundInfoList) return true;
    const auto& rounds = *_battleRoundInfoList;
    if (rounds.empty()) {
        _battleTimer->EndTimer();
        GlobalMobileMessagePopup::OpenInGameExceptionPopup([this] { ChangeLoginScene(); },
                                                           TableContentsClientError::GetMessageText(kExceptionTextNo));
        Debug::LogError("[ReplayBattleManager] UpdateBattleData, tempRoundIndex lower than 0.");
        return false;
    }
    // Finds the first round that isn't over, so a pause already counts to the round after it. With
    // rounds at 0-100 and 120-200, time 110 gives index 1; time 250 lies past them all and keeps
    // the last, again 1.
    const auto current = std::find_if(rounds.begin(), rounds.end(), [&](const BattleRoundData& round) {
        return round.startTimeTicks() > curTimeTicks || round.endTimeTicks() >= curTimeTicks;
    });
    _currentRoundIndex = static_cast<int>((current == rounds.end() ? rounds.end() - 1 : current) - rounds.begin());
    return true;
}

void ReplayBattleManager::DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t) {
    // The fall of a clone returns no mana, opens no lane and does not end the replay.
    if (!objData || objData->isClone()) return;
    StorageBattle& battle = StorageBattle::instance();
    const bool ally = battle.IsAlly(objData->userNo());
    switch (objData->summonType()) {
        case UnitSummonType::Unit:
            // Mana comes back only for a unit removed by RETURN_MANA, not for one destroyed in any
            // other way.
            if (objData->destroyType() != Protocol::DestroyType::RETURN_MANA) break;
            if (InGameUserData* owner = InGameUser(objData->userNo()))
                owner->SetManaValue(owner->mana() + objData->returnMana());
            (ally ? _isAlliesManaReturnEffectOn : _isEnemiesManaReturnEffectOn) = true;
            break;
        // A fallen guardian opens its lane and sets the camp flag of the side that lost it.
        case UnitSummonType::Guardian:
            _warfCheckList.Open(objData->teamDirection(), objData->curLine());
            SetPlacementDestroyed(objData->teamDirection(), objData->curLine());
            (ally ? _isAlliesCampAttackPossible : _isEnemiesCampAttackPossible) = true;
            break;
        case UnitSummonType::Camp: {
            _warfCheckList.Open(objData->teamDirection(), objData->curLine());
            SetAllPlacementDestroyed(objData->teamDirection());
            DestroyLoseFieldUnits(ally);
            // The camp's view directs its fall and then lets the result open; a
            // camp that fell before its view was made (a frame played fast may
            // hold its first steps) has none, and the result opens at once. A
            // camp falling after the end (both in one step) leaves the first's
            // directing to run.
            const FieldSummonObjManager* views = FieldSummonObjManager::instance();
            // Read before EndReplay, which destroys all views and sets _gameResult: afterwards
            // neither this test nor the next could tell how things stood when the camp fell.
            const bool directed = views && views->GetSummonObj(objData->objSeqNo());
            const bool endsTheReplay = !_gameResult && _replayData;
            EndReplay(false);
            if (endsTheReplay && !directed) battle.setIsEndDirection(true);
            break;
        }
        default: break;
    }
}

// Ends the playback once; later calls return at the first line. Red as the recorded winner is a
// loss for the allied side, Blue a win, and anything else a draw, whatever the field shows.
void ReplayBattleManager::EndReplay(bool isTimeOut) {
    if (_gameResult || !_replayData) return;
    _playState = PlayState::GAME_RESULT;
    // Playback may be running at another speed, which must not carry over into the result.
    engine::Engine::Current().SetTimeScale(1);
    if (isTimeOut) Debug::LogWarning("-------------------------------Time Out---");
    StorageBattle& battle = StorageBattle::instance();
    const RecordData& record = _replayData->recordData();
    GameResult result = GameResult::Draw;
    if (record.winnerTeamColor() == TeamColor::Red) {
        result = GameResult::Lose;
        // Only needed on a time-out: when a camp falls, DestroyUnit has already marked that side's
        // placements. It has to come before the report below, which counts destroyed placements.
        if (isTimeOut) SetAllPlacementDestroyed(battle.alliesTeamDirection());
        DestroyLoseFieldUnits(true);
    } else if (record.winnerTeamColor() == TeamColor::Blue) {
        result = GameResult::Win;
        if (isTimeOut) SetAllPlacementDestroyed(battle.enemiesTeamDirection());
        DestroyLoseFieldUnits(false);
    } else if (isTimeOut) {
        // A draw on time has no losing side to clear, so the units left on the field go idle.
        ChangeStateIdleFieldUnits();
    }
    _gameResult = result;
    if (FieldSummonObjManager* views = FieldSummonObjManager::instance()) views->DestroyAllSummonObj();
    _pendingReport = ResultReport{record.battleMode(),
                                  result,
                                  GetTeamBattleScore(battle.alliesTeamDirection()),
                                  GetTeamBattleScore(battle.enemiesTeamDirection()),
                                  GetPlacementDestroyedCount(battle.alliesTeamDirection()),
                                  GetPlacementDestroyedCount(battle.enemiesTeamDirection())};
    // Passes the stored callback through the setter, which puts it back and delivers the report
    // just made.
    if (_replayGameResultCallBack) replayGameResultCallBack(std::move(_replayGameResultCallBack));
    // After a time-out no falling camp has to be shown first, so the end direction counts as
    // finished at once.
    if (isTimeOut) battle.setIsEndDirection(true);
}

// The callback and the report may come in either order: whichever is second triggers the delivery.
// A callback set before the end is stored and called from EndReplay.
void ReplayBattleManager::replayGameResultCallBack(OnReplayGameResult callback) {
    _replayGameResultCallBack = std::move(callback);
    if (!_pendingReport || !_replayGameResultCallBack) return;
    // Copied and cleared before the call, so the report goes out only once even if the callback
    // sets another one.
    const ResultReport report = *_pendingReport;
    _pendingReport.reset();
    _replayGameResultCallBack(report.battleMode, report.result, report.alliesScore, report.enemiesScore,
                              report.alliesCampCheckCount, report.enemiesCampCheckCount);
}

// Visits the placements that score for the team, which are those of the other side, with the share
// their damage is worth. Types other than guardian and camp count 0, as does everything without a
// wave row. Outside Wave replays no placements are collected and nothing is visited.
void ReplayBattleManager::VisitScoredDamage(
    Protocol::TeamDirection team, const std::function<void(const InGamePlacementUnitData&, int)>& visit) const {
    if (!_placementUnitDataList) return;
    for (const auto& placement : *_placementUnitDataList) {
        if (placement->teamDirection() == team) continue;
        int percentage = 0;
        if (_waveTableData && placement->summonType() == UnitSummonType::Guardian)
            percentage = _waveTableData->guardianDamagePercentage();
        else if (_waveTableData && placement->summonType() == UnitSummonType::Camp)
            percentage = _waveTableData->castleDamagePercentage();
        // A negative sheet value would wrap once widened to unsigned: it scores nothing.
        visit(*placement, std::max(percentage, 0));
    }
}

// The share is in ten-thousandths and is multiplied before the division, which drops the
// remainder: 12'345 damage at 5'000 gives 6'172.
uint64_t ReplayBattleManager::GetTeamBattleScore(Protocol::TeamDirection team) const {
    uint64_t score = 0;
    VisitScoredDamage(team, [&](const InGamePlacementUnitData& placement, int percentage) {
        score += placement.accumulateDamage() * static_cast<uint64_t>(percentage) / 10'000;
    });
    return score;
}

// Splits the score by the unit that did the damage. Each entry is rounded down on its own, so the
// sum may fall below the team score: two units with 3 damage each at 5'000 score 1 + 1, while 6
// damage in one piece scores 3.
std::map<uint64_t, uint64_t> ReplayBattleManager::GetTeamBattleScoreByUnitNoDictionary(
    Protocol::TeamDirection team) const {
    std::map<uint64_t, uint64_t> scores;
    VisitScoredDamage(team, [&](const InGamePlacementUnitData& placement, int percentage) {
        for (const auto& [unitNo, damage] : placement.accumulateDamageDataByUnitNoDictionary())
            scores[unitNo] += damage * static_cast<uint64_t>(percentage) / 10'000;
    });
    return scores;
}

// Creates no manager itself: it installs the maker that builds one when called, so it has to run
// before a replay manager is asked for.
void RegisterReplayBattleManager() {
    BattleController::ReplayManagerMaker::Install([] { return BattleManagerBase::Create<ReplayBattleManager>(); });
}

}  // namespace krov
