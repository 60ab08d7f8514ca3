/*
 * Runs the client's part of a networked battle: it steps the local simulation in fixed lengths,
 * reports destroyed units and health to the server, and applies the server's answers. OnInitialize
 * clears the battle's state and hooks the link, SetBattleData replays the answers kept while
 * loading and asks for the start, and UpdateBattle then drives each frame. While a rejoining
 * client catches up, requests made through SendOrHold are kept and later leave as one Resync
 * packet. Snapshots are saved at intervals outside of catch-up. The game ends through a result
 * request, and the result received is settled in UpdateBattle.
 */
#include "battle/field/MultiBattleManagerBase.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"

namespace krov {

// Copies a running battle into this snapshot. Field units and pending spawns are cloned, so later
// simulation steps on the live objects do not alter what was saved. Most containers are replaced,
// while tiles and placement flags are written over what the snapshot already holds.
void MultiBattleManagerBase::BattleSyncData::SetBattleSyncData(
    const std::string& battleToken_, int64_t playTimeTicks_, uint64_t appliedResponsePacketSequence_,
    int64_t nextBattleReportTimeTicks_, const TileTable& tileList_, PlayState playState_,
    const FieldUnitList& fieldUnitList_, const std::vector<uint64_t>& removeUnitList_,
    const std::map<uint64_t, UnitCreatePack>& instantiateUnitDataDictionary_,
    const std::vector<ChangeTilePack>& tileChangeCallbackList_, const std::vector<UnitSpawnData>& spawnList_,
    uint64_t alliesCampSeqNo_, uint64_t enemiesCampSeqNo_, const SideLineFlags& placementDestroyedDictionary_,
    const WarfFlags& warfCheckList_, bool isAlliesCampAttackPossible_, bool isEnemiesCampAttackPossible_,
    bool isAlliesManaReturnEffectOn_, bool isEnemiesManaReturnEffectOn_, int cloneSequence_,
    const std::map<int, Protocol::TeamDirection>& clientTileChangeStatusDictionary_,
    int64_t tileChangeClientSequence_, const std::vector<int>& userCardHandOrderList_, int userCardHandOrder_) {
    _battleToken = battleToken_;
    _playTimeTicks = playTimeTicks_;
    _appliedResponsePacketSequence = appliedResponsePacketSequence_;
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogWarning("[BattleSyncData] SaveBattleSyncData, Save seq= " +
                          std::to_string(appliedResponsePacketSequence_));
    _nextBattleReportTimeTicks = nextBattleReportTimeTicks_;
    _isSetBattleSyncData = true;

    for (const auto& [line, owners] : tileList_) {
        auto& mine = _tileList[line];
        // The row only grows. If it has 5 tiles and 3 come in, the first 3 are overwritten and the
        // last 2 stay as they were.
        if (mine.size() < owners.size()) mine.resize(owners.size());
        std::copy(owners.begin(), owners.end(), mine.begin());
    }
    _playState = playState_;
    // The clear is needed because emplace leaves an existing key untouched, and a reused snapshot
    // would keep its former units.
    _fieldUnitDictionary.clear();
    for (const auto& [seq, object] : fieldUnitList_) _fieldUnitDictionary.emplace(seq, object->Clone());
    _removeUnitList = removeUnitList_;
    _instantiateUnitDataDictionary = instantiateUnitDataDictionary_;
    _tileChangeCallbackList = tileChangeCallbackList_;
    _spawnList.clear();
    for (const auto& spawn : spawnList_) _spawnList.push_back(spawn.Clone());
    _alliesCampSeqNo = alliesCampSeqNo_;
    _enemiesCampSeqNo = enemiesCampSeqNo_;
    MergeSideLineFlags(_placementDestroyedDictionary, placementDestroyedDictionary_);
    _warfCheckList.Assign(warfCheckList_);
    _isAlliesCampAttackPossible = isAlliesCampAttackPossible_;
    _isEnemiesCampAttackPossible = isEnemiesCampAttackPossible_;
    _isAlliesManaReturnEffectOn = isAlliesManaReturnEffectOn_;
    _isEnemiesManaReturnEffectOn = isEnemiesManaReturnEffectOn_;
    _cloneSequence = cloneSequence_;
    _clientTileChangeStatusDictionary = clientTileChangeStatusDictionary_;
    _tileChangeClientSequence = tileChangeClientSequence_;
    _userCardOrderList = userCardHandOrderList_;
    _userCardHandOrder = userCardHandOrder_;
}

void MultiBattleManagerBase::MergeSideLineFlags(SideLineFlags& into, const SideLineFlags& from) {
    // Entries named in the source win, and entries found only in the target survive.
    for (const auto& [side, lines] : from)
        for (const auto& [line, flag] : lines) into[side][line] = flag;
}

MultiBattleManagerBase::MultiBattleManagerBase(std::shared_ptr<MultiBattleLink> link)
    : _link(link ? std::move(link) : MultiBattleLink::Live()) {
    // The snapshots are created by OnInitialize; reserving here means that filling the list up to
    // the maximum does not reallocate.
    _battleSyncDataList.reserve(BATTLE_SYNC_DATA_MAX_COUNT);
}

MultiBattleManagerBase::~MultiBattleManagerBase() = default;

// Gives null for an unknown user and for one without battle data, so callers have to check. The
// pointer is borrowed from the user's record and should not be stored.
InGameUserData* MultiBattleManagerBase::InGameUser(uint64_t userNo) {
    const auto user = StorageBattle::instance().GetUserData(userNo);
    return user ? user->inGameUserData().get() : nullptr;
}

InGameUserData* MultiBattleManagerBase::MyInGameUser() { return InGameUser(StorageBattle::instance().myUserNo()); }

void MultiBattleManagerBase::OnInitialize() {
    BattleManagerBase::OnInitialize();
    _clientTileChangeStatusDictionary.clear();
    _tileChangeClientSequence = 0;
    _gameResultResponse.reset();
    _isGameResultReceive = false;
    while (_battleSyncDataList.size() < BATTLE_SYNC_DATA_MAX_COUNT) _battleSyncDataList.emplace_back();
    // The snapshots are reused from battle to battle, and only their play time is reset here.
    // SetBattleSyncData overwrites the rest on the next save.
    for (auto& snapshot : _battleSyncDataList) snapshot.ResetPlayTimeTicks();
    _nextSaveBattleSyncDataTimeCount = 0;
    _isNeedBattleResync = false;
    _battleResyncTimeTicks = 0;
    _isProcessBattleSync = false;
    _battleResponsePacketList.clear();
    _appliedResponsePacketSequence = 0;
    _battleResyncRequestPacketList.clear();
    _isPingLimit = false;
    // The first report is due one full interval after the start, not at time 0.
    _nextBattleReportTimeTicks = REPORT_TIME_TICKS;
    _battlePlacementSeqList.clear();
    try {
        if (const auto* row = TableInitTable::GetData(1)) {
            // Any real ping is above a limit of 0 ms or less: the battle would freeze and never resume.
            if (row->pingLimitTime() > 0)
                _pingLimitTime = row->pingLimitTime();
            else
                Debug::LogError("[MultiBattleManager] OnInitialize, pingLimitTime is not positive. pingLimitTime= " +
                                std::to_string(row->pingLimitTime()) +
                                ", limit kept= " + std::to_string(_pingLimitTime));
        }
    } catch (const std::exception&) {
        // Without the init table the default limit stands.
    }
    // Cleared before the handlers are hooked up below, so that only answers arriving from now on
    // are replayed by SetBattleData.
    _loadingResponsePacketList.clear();
    // The link outlives the manager: what it calls after the manager is gone is dropped.
    const std::weak_ptr<const bool> alive = _alive;
    _link->SetProcessReceivedMessageDelegate([this, alive](Protocol::PacketType type, const Protocol::Response& res) {
        return !alive.expired() && KeepServerPacket(type, res);
    });
    _link->SetNotifyDelegate([this, alive](Protocol::PacketType type, const Protocol::Response& res) {
        return !alive.expired() && NotificateMessageReceiver(type, res);
    });
    _link->SetLeaveServerAction([this, alive] {
        if (!alive.expired()) LeaveServerAction();
    });
}

// Takes over from the loading phase. The order matters: the catch-up flag is read first so that
// the replayed answers already see it, and the loading handler is removed only once the kept
// answers have been passed on.
void MultiBattleManagerBase::SetBattleData(const std::vector<int>&) {
    _isProcessBattleSync = _link->isReconnectReceiving();
    // The answers are moved to a local list, so one that is kept during the replay goes into the
    // emptied member and does not disturb the loop.
    const auto held = std::move(_loadingResponsePacketList);
    _loadingResponsePacketList.clear();
    for (const auto& [type, res] : held) NotificateMessageReceiver(type, res);
    _link->ResetProcessReceivedMessageDelegate();
    if (QVConfigHandler::instance().IsReporterOn()) Debug::Log("[MultiBattleManager] SetBattleData, _playState : " + EnumName(_playState));
    // One of the replayed answers may already have finished the battle; then there is no start
    // left to request.
    if (_playState != PlayState::GAME_RESULT) RequestGameStart();
}

void MultiBattleManagerBase::RequestGameStart() {
    Protocol::Request rq;
    rq.GameStart.emplace();
    rq.GameStart->StartTime = 0;
    // Tells the server the last sequence number the link knows from before a reconnect.
    rq.GameStart->LastPacketSeq = _link->reconnectLastSeqNo();
    Debug::LogErrorOnLocal("REQUEST GAME START, LastSeq= " + std::to_string(rq.GameStart->LastPacketSeq));
    _link->Send(Protocol::PacketType::GameStart, std::move(rq));
}

void MultiBattleManagerBase::SetFrameAsyncTime(int64_t syncTimeTicks) {
    BattleManagerBase::SetFrameAsyncTime(syncTimeTicks);
    // A step length of 0 would divide by zero; such a battle never steps.
    _nextSaveBattleSyncDataCount =
        syncTimeTicks > 0 ? static_cast<int>(SAVE_BATTLE_SYNC_DATA_COUNT_NORMALIZE_VALUE * 10'000'000LL / syncTimeTicks)
                          : 0;
}

// Runs one frame: settle a received result, show the leave popup, refresh the clock gap and ping,
// then simulate the steps that are due. The early returns make the order significant, because
// whatever stands after them is skipped for that frame.
void MultiBattleManagerBase::UpdateBattle() {
    if (_isGameResultReceive && _gameResultResponse && _gameResultResponse->GameResult) {
        const auto& result = *_gameResultResponse->GameResult;
        // A cold game result can arrive before the local clock has reached its end time. It waits
        // until then so that the local battle plays up to that moment, unless the timer has ended
        // or the connection is lost.
        const bool coldGameReached = result.EndType == Protocol::GameEndType::COLDGAME &&
                                     _battleTimer->playTimeTicks() >= BattleTimer::SaturatingTicks(result.EndTime);
        if (coldGameReached || _battleTimer->timerState() == BattleTimer::TimerState::End || !_link->isConnecting()) {
            _playState = PlayState::GAME_RESULT;
            if (FieldSummonObjManager* views = FieldSummonObjManager::instance()) views->DestroyAllSummonObj();
            CheckBattleResult();
            return;
        }
    }
    if (_isLeaveServer && _playState != PlayState::GAME_RESULT) {
        GlobalMessagePopup::instance().OpenPopup(
            GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(405),
            TableContentsClientError::GetMessageText(28),
            TableUIString::GetUIString(311), [this] { ChangeLoginScene(); });
        // Cleared so that the popup opens once and not again on each frame.
        _isLeaveServer = false;
    }
    // Gap and ping are refreshed before the return below, so they stay current while no steps are
    // being run.
    _battleTimer->SetServerGapTime(_link->GetAverageServerGapTimeTicks());
    CheckCurrentPing();
    // A requested result still lets the clock run on, since a cold game result is settled by
    // comparing the clock with its end time. The later check for PLAYING keeps the simulation
    // itself still. A step length below 1 would never use up the added time.
    if ((_playState != PlayState::PLAYING && _playState != PlayState::REQUEST_GAME_RESULT) ||
        !_link->isConnecting() || _frameAsyncTicks < 1)
        return;
    int64_t delta = 0;
    const int64_t now = _battleTimer->UpdateTimer(delta, false);
    _addedDeltaTimeTicks += delta;
    if (_playState != PlayState::PLAYING) return;

    bool stepped = false;
    int64_t lastStepTime = 0;
    // Uses up the added time in whole steps and keeps the rest for the next frame. With a step of
    // 100, 250 added and a clock at 1000, the steps run at 850 and 950, and 50 remains. Exactly
    // one step's length waits, as the comparison is strict.
    while (_addedDeltaTimeTicks > _frameAsyncTicks) {
        _addedDeltaTimeTicks -= _frameAsyncTicks;
        const int64_t t = now - _addedDeltaTimeTicks;
        UpdateBattleData(_frameAsyncTicks, t, false);
        // A step can find that the battle must be resynchronised. The remaining steps of this
        // frame were worked out from the earlier clock reading, so they are dropped, and the count
        // towards the next snapshot starts over.
        if (_isNeedBattleResync) {
            ProcessBattleResync(_battleResyncTimeTicks);
            _isNeedBattleResync = false;
            _battleResyncTimeTicks = 0;
            _nextSaveBattleSyncDataTimeCount = 0;
            return;
        }
        UpdateTileChangeCallbackList(t);
        // Steps run during catch-up do not count towards the next snapshot, and none is saved
        // before catch-up has ended.
        if (!_isProcessBattleSync) ++_nextSaveBattleSyncDataTimeCount;
        // The match is exact: a report goes out only when a step lands on this very tick. The step
        // length and REPORT_TIME_TICKS have to fit together for that; a changed step length should
        // be checked against it.
        if (t == _nextBattleReportTimeTicks) {
            _nextBattleReportTimeTicks = t + REPORT_TIME_TICKS;
            ReportBattle(t);
        }
        stepped = true;
        lastStepTime = t;
    }
    if (stepped) {
        // Units are instantiated once after all of the frame's steps, not between them.
        InstantiateUnits();
        if (!_isProcessBattleSync) {
            // At most one snapshot is saved per frame, stamped with the time of the last step,
            // even if the frame ran enough steps for several.
            if (_nextSaveBattleSyncDataTimeCount >= _nextSaveBattleSyncDataCount) {
                _nextSaveBattleSyncDataTimeCount = 0;
                SaveBattleSyncData(lastStepTime);
            }
        } else {
            // Catch-up ends with the first frame that ran any steps; the loop above has by then
            // worked through all the time that was added.
            EndCatchUp();
        }
    } else if (_isProcessBattleSync && _battleTimer->timerState() == BattleTimer::TimerState::Playing &&
               _battleTimer->isClientSyncTimeSet()) {
        // The clock stands at the moment to catch up to and no step was left
        // before it (a rejoin at the battle's very start): caught up already.
        EndCatchUp();
    }
    // Checked after the steps, so those due before the end are still simulated. Only a playing
    // clock can time out.
    if (_battleTimer->leftTimeTicks() <= 0 && _battleTimer->timerState() == BattleTimer::TimerState::Playing)
        BattleTimerEnd();
}

// Leaves catch-up: the clock is stopped, the held requests go out in one packet, and the link is
// told that entering is complete. The Resync is sent even when nothing was held. The flag is
// cleared first, so later calls to SendOrHold send directly.
void MultiBattleManagerBase::EndCatchUp() {
    Debug::LogWarning(std::string("[MultiBattleManager] UpdateBattle, _isProcessBattleSync release. TCPHandler state= ") +
                      (_link->isReconnectReceiving() ? "kReceive" : "kNone"));
    _isProcessBattleSync = false;
    _battleTimer->StopTimer();
    _battleTimer->ResetClientSyncTime();
    Protocol::Request rq;
    rq.Resync.emplace();
    for (auto& [type, request] : _battleResyncRequestPacketList) {
        Protocol::RequestData data;
        data.Type = type;
        data.Data = std::move(request);
        rq.Resync->Requests.push_back(std::move(data));
        // DestroyUnit puts a held result request straight into the list without touching the play
        // state, so the change that RequestGameResult would have made is made here.
        if (type == Protocol::PacketType::GameResult) _playState = PlayState::REQUEST_GAME_RESULT;
    }
    // The requests were moved out above; without this the emptied entries would be sent again
    // after another catch-up.
    _battleResyncRequestPacketList.clear();
    _link->Send(Protocol::PacketType::Resync, std::move(rq));
    _link->BattleEnterComplete();
}

// Requests keep the order in which they were made, which is also their order inside the Resync
// packet. Send directly only what must not wait for the end of catch-up.
void MultiBattleManagerBase::SendOrHold(Protocol::PacketType packetType, Protocol::Request request) {
    if (_isProcessBattleSync)
        _battleResyncRequestPacketList.emplace_back(packetType, std::move(request));
    else
        _link->Send(packetType, std::move(request));
}

// Sends tile counts and the hit points of the placed units for the server's health check. The
// exception flag silences this report and DestroyUnit alike.
void MultiBattleManagerBase::ReportBattle(int64_t playTimeTicks) {
    if (_isDestroyUnitAnsHealthCheckRequsetExcept) return;
    const StorageBattle& battle = StorageBattle::instance();
    Protocol::Request rq;
    auto& report = rq.BattleHealthCheck.emplace();
    report.AlliesTileCount = GetTileCount(battle.alliesTeamDirection());
    report.EnemiesTileCount = GetTileCount(battle.enemiesTeamDirection());
    for (const uint64_t seq : _battlePlacementSeqList) {
        Protocol::PlacementUnitStat stat;
        stat.UnitSeq = seq;
        const auto unit = GetUnit(seq);
        const auto* object = unit ? ObjDataOf(unit.get()) : nullptr;
        // A placement that is no longer on the field is reported with 0 hit points instead of
        // being left out, so the report has one entry for each listed placement.
        stat.Hp = object ? object->curHP() : 0;
        report.PlacementUnitStats.push_back(stat);
    }
    report.PlayTime = playTimeTicks;
    SendOrHold(Protocol::PacketType::BattleHealthCheck, std::move(rq));
}

// Reports a destroyed unit; clones are not reported. A destroyed camp also ends the game, and the
// request for that comes from here or from ResponseDestroyUnit, depending on the battle config.
void MultiBattleManagerBase::DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t playTimeTicks) {
    if (!objData || objData->isClone() || _isDestroyUnitAnsHealthCheckRequsetExcept) return;
    Protocol::Request rq;
    SetDestroyUnitRequestData(rq, *objData, playTimeTicks);
    SendOrHold(Protocol::PacketType::DestroyUnit, std::move(rq));
    if (objData->summonType() != UnitSummonType::Camp ||
        InGameBattleConfig::instance().useColdGameRequestAfterReseponseDestroyUnit())
        return;
    // The result request joins the held list behind its DestroyUnit. RequestGameResult would send
    // it at once, ahead of the destruction that caused it, and would end the PLAYING state that
    // the catch-up steps need.
    if (_isProcessBattleSync) {
        Protocol::Request result;
        result.GameResult.emplace().EndType = Protocol::GameEndType::COLDGAME;
        _battleResyncRequestPacketList.emplace_back(Protocol::PacketType::GameResult, std::move(result));
    } else {
        RequestGameResult(Protocol::GameEndType::COLDGAME);
    }
}

// Does more than fill the request: for a camp or guardian it also updates the attack flag, the
// warf and the placement flags of the side that lost the unit. Calling it only to build a packet
// would therefore change the battle.
void MultiBattleManagerBase::SetDestroyUnitRequestData(Protocol::Request& rq, const InGameObjDataBase& objData,
                                                       int64_t playTimeTicks) {
    // There are 10'000 ticks to a millisecond and the fraction is dropped: 12'345'678 ticks become
    // 1'234 ms.
    const int64_t playTimeMs = playTimeTicks / 10'000;
    const bool isPlacement =
        objData.summonType() == UnitSummonType::Camp || objData.summonType() == UnitSummonType::Guardian;
    if (isPlacement) {
        if (StorageBattle::instance().IsAlly(objData.userNo()))
            _isAlliesCampAttackPossible = true;
        else
            _isEnemiesCampAttackPossible = true;
        _warfCheckList.Open(objData.teamDirection(), objData.curLine());
        SetPlacementDestroyed(objData.teamDirection(), objData.curLine());
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogSave("[DestroyUnit] PlayTime : " + std::to_string(playTimeTicks) +
                           "\tuserNo : " + std::to_string(objData.userNo()) +
                           "\tsummonType : " + EnumName(objData.summonType()) +
                           "\tUnitSeq : " + std::to_string(objData.objSeqNo()));
    }
    auto& destroy = rq.DestroyUnit.emplace();
    destroy.UnitSeq = objData.objSeqNo();
    destroy.DestroyType = objData.destroyType();
    destroy.RoundNo = 0;
    // Returning mana and fusing are the owner's own doing, so the owner is named as the destroyer.
    // In other cases it is the last attacker.
    const bool ownDestroy = destroy.DestroyType == Protocol::DestroyType::RETURN_MANA ||
                            destroy.DestroyType == Protocol::DestroyType::FUSION_BASE ||
                            destroy.DestroyType == Protocol::DestroyType::FUSION_TARGET;
    destroy.DestroyUserNo = ownDestroy ? objData.userNo() : objData.lastAttackerUserNo();
    // For a camp or guardian this field carries the unit's sequence number and not a time.
    // PlayTime holds the milliseconds in both cases.
    destroy.DestroyTime = isPlacement ? static_cast<int64_t>(objData.objSeqNo()) : playTimeMs;
    destroy.PlayTime = playTimeMs;
}

// Applies the server's word on a destroyed unit. The losing side is taken to be the one opposite
// the destroyer. Mana is handled first, so it is set even when the unit is no longer on the field.
void MultiBattleManagerBase::ResponseDestroyUnit(const Protocol::Response::DestroyUnitAck* ack) {
    if (!ack) return;
    StorageBattle& battle = StorageBattle::instance();
    if (ack->ReturnMana > 0)
        if (InGameUserData* user = InGameUser(ack->ReturnUserNo)) user->SetManaValue(ack->ReturnMana);
    const bool destroyerIsAlly = battle.IsAlly(ack->DestroyUserNo);
    const auto summonType = static_cast<UnitSummonType>(ack->SummonType);
    if (summonType == UnitSummonType::Guardian) {
        // The acknowledgement names no lane, so the lane is read from the unit on the field. If
        // the unit is gone, the flags are left alone.
        const auto found = _fieldUnitList.find(ack->UnitSeq);
        if (found == _fieldUnitList.end()) return;
        SetPlacementDestroyed(destroyerIsAlly ? battle.enemiesTeamDirection() : battle.alliesTeamDirection(),
                              found->second->curLine());
    } else if (summonType == UnitSummonType::Camp) {
        // The camp is looked up by the sequence number that CreatePlacements recorded for the
        // losing side, not by the one in the acknowledgement. If it is missing, only its own
        // destruction is skipped.
        const uint64_t loserCamp = destroyerIsAlly ? _enemiesCampSeqNo : _alliesCampSeqNo;
        const auto found = _fieldUnitList.find(loserCamp);
        if (found != _fieldUnitList.end())
            if (auto* camp = dynamic_cast<InGameCampData*>(found->second.get())) camp->ExcuteCampDestroy();
        SetAllPlacementDestroyed(destroyerIsAlly ? battle.enemiesTeamDirection() : battle.alliesTeamDirection());
        DestroyLoseFieldUnits(!destroyerIsAlly);
        // The counterpart of the check in DestroyUnit: with this setting the result is requested
        // only after the server has confirmed the camp's fall, without it at the time of the
        // destruction.
        if (InGameBattleConfig::instance().useColdGameRequestAfterReseponseDestroyUnit()) {
            Debug::LogErrorOnLocal("[MultiBattleManager] ProcessingResponseData, PacketType.DestroyUnit.");
            RequestGameResult(Protocol::GameEndType::COLDGAME);
        }
    }
}

void MultiBattleManagerBase::SetGameResultRequestData(Protocol::Request& rq, Protocol::GameEndType endType) {
    rq.GameResult.emplace().EndType = endType;
}

// Does nothing once a result has been received. It sends directly, past the held list, and the new
// state stops further simulation steps.
void MultiBattleManagerBase::RequestGameResult(Protocol::GameEndType resultType) {
    if (_isGameResultReceive) return;
    Protocol::Request rq;
    SetGameResultRequestData(rq, resultType);
    _link->Send(Protocol::PacketType::GameResult, std::move(rq));
    _playState = PlayState::REQUEST_GAME_RESULT;
    Debug::LogErrorOnLocal("[MultiBattleManagerBase] RequestGameResult!!!!!!!!");
}

void MultiBattleManagerBase::BattleTimerEnd() {
    // An ended timer also lets UpdateBattle settle the received result without waiting for a cold
    // game's end time.
    _battleTimer->EndTimer();
    Debug::LogWarning("-------------------------------Time Out---");
    RequestGameResult(Protocol::GameEndType::TIMEOUT);
}

void MultiBattleManagerBase::CheckCurrentPing() {
    if (_isProcessBattleSync) return;
    const bool wasPingLimit = _isPingLimit;
    // The worse of the current and the average ping counts, so one good reading does not clear the
    // limit while the average is still high. With a limit of 1000, a ping of 200 and an average of
    // 1200 are over it.
    _isPingLimit = std::max(_link->GetPingTime(), _link->GetAveragePingTime()) > _pingLimitTime;
    if (_isPingLimit && !_link->isFreeze()) {
        _link->SetFreeze();
        Debug::LogErrorOnLocal("[MultiBattleManager] CheckCurrentPing, FREEZE");
    } else if (_isPingLimit != wasPingLimit) {
        _link->SetUnFreeze();
        Debug::LogErrorOnLocal("[MultiBattleManager] CheckCurrentPing, UNFREEZE");
    }
}

void MultiBattleManagerBase::RequestEmoticon(int index) {
    const StorageBattle& battle = StorageBattle::instance();
    const int tableNo = battle.GetUserEmoticonTableNo(battle.myUserNo());
    // When connected, the emoticon goes to the server for all listed users and the callback is not
    // called here. Without a connection it is shown locally through the callback, if one is set.
    if (_link->isConnecting()) {
        Protocol::Request rq;
        auto& emoticon = rq.Emoticon.emplace();
        emoticon.SendUserNo = battle.GetUserNoList();
        emoticon.EmoticonTableNo = tableNo;
        emoticon.EmoticonIdx = index;
        _link->Send(Protocol::PacketType::Emoticon, std::move(rq));
    } else if (_receiveEmoticonCallback) {
        _receiveEmoticonCallback(battle.myUserNo(), tableNo, index);
    }
}

void MultiBattleManagerBase::ChangeLoginScene() {
    // The connection is closed before the base class changes the scene.
    _link->DisconnectServer();
    BattleManagerBase::ChangeLoginScene();
}

std::shared_ptr<UserData> MultiBattleManagerBase::FirstUser(const std::vector<std::shared_ptr<UserData>>* users) {
    // A missing list and an empty one are treated alike, and both give null.
    return users && !users->empty() ? users->front() : nullptr;
}

// Creates one side's placed units and assigns their lanes by ascending unit sequence, not by list
// order. Units 12, 10 and 11 thus stand on lanes 3, 1 and 2.
void MultiBattleManagerBase::CreatePlacements(const std::vector<Protocol::PlacementUnit>& units, uint64_t userNo,
                                                bool isAllies) {
    auto sorted = units;
    // Sorts a copy, so the caller's list keeps its order. Entries without a unit count as 0 and
    // move to the front, where the loop passes over them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return (a.Unit ? a.Unit->UnitSeq : 0) < (b.Unit ? b.Unit->UnitSeq : 0);
    });
    // An entry without its unit stands nowhere: it takes no lane from the ones after it.
    int lane = 0;
    for (const Protocol::PlacementUnit& placement : sorted) {
        if (!placement.Unit) continue;
        const Protocol::Unit& unit = *placement.Unit;
        const auto summonType = static_cast<UnitSummonType>(unit.SummonType);
        // ResponseDestroyUnit later finds the losing camp through this number.
        if (summonType == UnitSummonType::Camp) (isAllies ? _alliesCampSeqNo : _enemiesCampSeqNo) = unit.UnitSeq;
        CreateEtcUnit(userNo, placement.CardTableNo, static_cast<LineType>(++lane), 0,
                      std::make_shared<SummonUnit>(unit, summonType, CardDifferentiateType::NONE, 0.0f, 0.0f),
                      unit.Level);
        // A unit already listed is not added again, so ReportBattle reports each placement once
        // even if the placements are created a second time.
        if (std::find(_battlePlacementSeqList.begin(), _battlePlacementSeqList.end(), unit.UnitSeq) ==
            _battlePlacementSeqList.end())
            _battlePlacementSeqList.push_back(unit.UnitSeq);
    }
}

}  // namespace krov
