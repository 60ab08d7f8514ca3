// Snapshots of a networked battle and the resynchronisation that restores
// one, applies the stored server answers after it again and lets the frame
// update replay the steps up to the present.

#include <string>

#include "battle/field/MultiBattleManagerBase.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "framework/AnalyticsManager.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"

namespace krov {

// The snapshot goes in together with the sequence of the last applied answer, so that
// ProcessBattleResync can later tell which stored answers this state already contains.
void MultiBattleManagerBase::SaveBattleSyncData(int64_t playTimeTicks) {
    // Slot 0 is the starting pick below, so an empty list has to leave here.
    if (_battleSyncDataList.empty()) return;
    // The oldest slot goes (the first on a tie; empty slots have play time 0).
    size_t slot = 0;
    // With play times 300, 200 and 100 the walk ends on slot 2, and the two newer snapshots
    // survive the write.
    for (size_t i = 1; i < _battleSyncDataList.size(); ++i)
        if (_battleSyncDataList[i].playTimeTicks() < _battleSyncDataList[slot].playTimeTicks()) slot = i;

    // Without an in-battle user or deck the snapshot holds an empty card order and hand order -1,
    // and a restore hands those same values to the deck it finds.
    std::vector<int> cardOrderList;
    int curHandOrder = -1;
    if (InGameUserData* me = MyInGameUser(); me && me->inGameDeckData()) {
        cardOrderList = me->inGameDeckData()->cardOrderList();
        curHandOrder = me->inGameDeckData()->curHandOrder();
    }
    _battleSyncDataList[slot].SetBattleSyncData(
        link().battleToken(), playTimeTicks, _appliedResponsePacketSequence, _nextBattleReportTimeTicks, tileList(),
        _playState, _fieldUnitList, _removeUnitList, _instantiateUnitDataDictionary, _tileChangeCallbackList,
        _spawnList, _alliesCampSeqNo, _enemiesCampSeqNo, _placementDestroyedDictionary, _warfCheckList,
        _isAlliesCampAttackPossible, _isEnemiesCampAttackPossible, _isAlliesManaReturnEffectOn,
        _isEnemiesManaReturnEffectOn, StorageBattle::instance().cloneNo(), _clientTileChangeStatusDictionary,
        _tileChangeClientSequence, cardOrderList, curHandOrder);
    if (QVConfigHandler::instance().IsReporterOn()) {
        Debug::LogSave("[MultiBattleManager] UpdateBattle, SaveBattleSyncData. Time= " + std::to_string(playTimeTicks) +
                       "\t battleSyncDataIndex= " + std::to_string(slot));
        Debug::LogWarning("[MultiBattleManager] UpdateBattle, SaveBattleSyncData.");
    }
}

// Returns true after restoring the newest usable snapshot. Otherwise it sets the battle up from
// its beginning and returns false with a sequence of 0.
bool MultiBattleManagerBase::ApplyBattleSyncData(int64_t playTimeTicksCondition,
                                                 uint64_t& appliedResponsePacketSequence) {
    const std::string token = link().battleToken();
    int chosen = -1;
    for (size_t i = 0; i < _battleSyncDataList.size(); ++i) {
        const BattleSyncData& snapshot = _battleSyncDataList[i];
        // The time bound is strict. With a condition of 500 and snapshots at 300, 450 and 500, the
        // one at 450 is chosen. A snapshot that carries another battle token belongs to a
        // different battle and is passed over.
        if (!snapshot.isSetBattleSyncData() || snapshot.playTimeTicks() >= playTimeTicksCondition ||
            snapshot.battleToken() != token)
            continue;
        if (chosen < 0 || snapshot.playTimeTicks() > _battleSyncDataList[static_cast<size_t>(chosen)].playTimeTicks())
            chosen = static_cast<int>(i);
    }
    const int kept = chosen < 0 ? 0 : chosen;
    // Once a snapshot is chosen, the other slots give up their play time, even those newer than
    // the condition. SaveBattleSyncData therefore fills them again before it overwrites the one
    // restored here.
    for (size_t i = 0; i < _battleSyncDataList.size(); ++i)
        if (static_cast<int>(i) != kept) _battleSyncDataList[i].ResetPlayTimeTicks();
    // Both ways out start from these defaults; only a restored snapshot replaces them.
    appliedResponsePacketSequence = 0;
    _nextBattleReportTimeTicks = REPORT_TIME_TICKS;

    StorageBattle& battle = StorageBattle::instance();
    if (chosen < 0) {
        InitializeBattleManager();
        battle.SetCloneSeqNo(0);
        _clientTileChangeStatusDictionary.clear();
        _tileChangeClientSequence = 0;
        return false;
    }
    const BattleSyncData& saved = _battleSyncDataList[static_cast<size_t>(chosen)];
    // The replay has to begin at the moment the snapshot describes, so the clock moves there
    // before the state is filled in.
    _battleTimer->SetPlayTime(saved.playTimeTicks());
    appliedResponsePacketSequence = saved.appliedResponsePacketSequence();
    _nextBattleReportTimeTicks = saved.nextBattleReportTimeTicks();
    // Lines are only ever lengthened here, never cut. The callback runs for each restored tile,
    // even if its owner is the same as before, so the listener receives the whole field.
    for (const auto& [line, owners] : saved.tileList()) {
        auto& mine = EditTiles()[line];
        if (mine.size() < owners.size()) mine.resize(owners.size());
        for (size_t i = 0; i < owners.size(); ++i) {
            mine[i] = owners[i];
            if (_setChangedTileCallback) _setChangedTileCallback(line, static_cast<int>(i), owners[i]);
        }
    }
    _addedDeltaTimeTicks = 0;
    _playState = saved.playState();
    _fieldUnitList.clear();
    _instantiateUnitDataDictionary.clear();
    // Units are cloned because the replayed steps change them, while the snapshot has to stay as
    // it was for another restore. Each clone is given the live unit list and this manager's spawn
    // queue in place of those it was saved with.
    for (const auto& [seq, object] : saved.fieldUnitList()) {
        auto copy = object->Clone();
        copy->ChangedFieldAndDelegate(_fieldUnitList, [this](const UnitSpawnData& spawn) { PushUnitSpawnData(spawn); });
        _fieldUnitList.emplace(seq, std::move(copy));
        const auto created = _allUnitCreatePackDataDictioanry.find(seq);
        if (created != _allUnitCreatePackDataDictioanry.end()) _instantiateUnitDataDictionary.emplace(seq, created->second);
    }
    _removeUnitList = saved.removeUnitList();
    // emplace leaves existing keys alone, so for a unit on the field the creation data entered in
    // the loop above wins over the snapshot's entry.
    for (const auto& [seq, pack] : saved.instantiateUnitDataDictionary()) _instantiateUnitDataDictionary.emplace(seq, pack);
    _tileChangeCallbackList = saved.tileChangeCallbackList();
    _spawnList.clear();
    // Pending spawns are cloned for the same reason as the units.
    for (const auto& spawn : saved.spawnList()) _spawnList.push_back(spawn.Clone());
    _alliesCampSeqNo = saved.alliesCampSeqNo();
    _enemiesCampSeqNo = saved.enemiesCampSeqNo();
    MergeSideLineFlags(_placementDestroyedDictionary, saved.placementDestroyedDictionary());
    _warfCheckList.Assign(saved.warfCheckList());
    _isAlliesCampAttackPossible = saved.isAlliesCampAttackPossible();
    _isEnemiesCampAttackPossible = saved.isEnemiesCampAttackPossible();
    _isAlliesManaReturnEffectOn = saved.isAlliesManaReturnEffectOn();
    _isEnemiesManaReturnEffectOn = saved.isEnemiesManaReturnEffectOn();
    battle.SetCloneSeqNo(saved.cloneSequence());
    _clientTileChangeStatusDictionary = saved.clientTileChangeStatusDictionary();
    _tileChangeClientSequence = saved.tileChangeClientSequence();
    if (InGameUserData* me = MyInGameUser(); me && me->inGameDeckData()) {
        me->inGameDeckData()->SetCardOrderList(saved.userCardOrderList());
        me->inGameDeckData()->SetCurHandOrder(saved.userCardHandOrder());
    }
    return true;
}

// The order matters: the link is frozen and the clock stopped before any state is replaced, the
// answers are applied on top of the restored state, and only then does the clock run again.
void MultiBattleManagerBase::ProcessBattleResync(int64_t playTimeTicksCondition) {
    // The flag is not cleared at the end of this method, since the replay happens in later steps;
    // NormalMultiBattleManager hands it to UpdateUnitSpawnData in each of them.
    _isProcessBattleSync = true;
    _battleResyncRequestPacketList.clear();
    link().SetFreeze();
    _battleTimer->StopTimer();
    // Zero is the right start for a battle set up anew; a restored snapshot overwrites it.
    _battleTimer->SetPlayTime(0);
    if (FieldSummonObjManager* views = FieldSummonObjManager::instance()) views->RemoveAllSummonObj();
    uint64_t seq = 0;
    const bool used = ApplyBattleSyncData(playTimeTicksCondition, seq);
    const std::string line = std::string("[MultiBattleManager] ProcessBattleResync, isUseBattleSyncData= ") +
                             (used ? "True" : "False") + ", appliedResponsePacketSequence= " + std::to_string(seq);
    if (QVConfigHandler::instance().IsReporterOn()) {
        Debug::LogErrorOnLocal(line);
        Debug::LogSave(line);
    }
    // Applying an answer again may store nothing new, but a copy keeps the
    // walk safe whatever the handlers do.
    const auto stored = _battleResponsePacketList;
    for (const auto& [type, answer] : stored) {
        // With a snapshot whose sequence is 12, answers up to 12 are already part of the state and
        // 13 is the first applied. Without a snapshot all of them are applied.
        if (used && answer.Seq <= seq) continue;
        if (QVConfigHandler::instance().IsReporterOn()) {
            Debug::LogWarning("[MultiBattleManager] ProcessBattleResync, Packet process. tempResponse.Seq= " +
                              std::to_string(answer.Seq) + " / " + std::to_string(stored.size()));
            Debug::LogWarning("- PacketType= " + EnumName(type));
        }
        // The call has to stay on the left of the condition: it does the work, and behind the
        // reporter check it would be skipped whenever the reporter is off. An answer that fails
        // does not stop the walk.
        if (!ProcessingResponseData(type, answer, true) && QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[MultiBattleManager] ProcessBattleResync, Packet process not complete. PacketType= " +
                            EnumName(type));
    }
    _battleTimer->SetClientSyncTime(DateTime::UtcNow());
    _battleTimer->RestartTimer();
}

// Starts over without any snapshot: the play times are reset to 0 and the condition is 0, so the
// test for an earlier time fails for every slot and all stored answers are applied from the
// beginning.
void MultiBattleManagerBase::ForceResync() {
    for (auto& snapshot : _battleSyncDataList) snapshot.ResetPlayTimeTicks();
    ProcessBattleResync(0);
    _nextSaveBattleSyncDataTimeCount = 0;
    AnalyticsManager::instance().SendForceResync();
}

}  // namespace krov
