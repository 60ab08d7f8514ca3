/*
 * Runs a wave battle on top of the shared multiplayer battle step: it prepares the placements,
 * follows the current round, releases due spawns and reports the result. ResponseGameStart loads
 * the wave row and the sorted round list, which UpdateBattleData then reads at each step. Damage
 * gathered on the placements becomes each team's score, both for the getters and for the result
 * request. The placement list is rebuilt whenever _isPlacementUnitSetting is cleared, which a game
 * start and a resync both do. CheckBattleResult hands a received result to the callback and then
 * drops it.
 */
#include "battle/field/WaveMultiBattleManager.h"

#include <algorithm>

#include "battle/objects/InGamePlacementUnitData.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleUsers.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/battle/TableWave.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

using Protocol::TeamDirection;
// How far ahead of the current time a spawn is taken from the list. At time 100,000,000 a spawn
// due at 110,000,000 is made now, and one due a tick later waits.
constexpr int64_t kKeepAheadTicks = 10'000'000;

}  // namespace

// The first user stands for the whole side. A side without a first user, or whose first user has
// no in-game data, gives NONE_TD, which CheckBattleResult has to rule out before it compares
// teams.
TeamDirection WaveMultiBattleManager::FirstTeam(const StorageBattle::UserList* users) {
    const auto user = FirstUser(users);
    return user && user->inGameUserData() ? user->inGameUserData()->teamDirection() : TeamDirection::NONE_TD;
}

// Steps the battle only in wave mode and with a result callback set, since CheckBattleResult could
// not deliver an outcome without one.
void WaveMultiBattleManager::UpdateBattle() {
    if (StorageBattle::instance().playMode() != PlayMode::WAVE_BATTLE || !_waveGameResultCallBack) return;
    MultiBattleManagerBase::UpdateBattle();
}

// Picks the first round that has not ended or not yet begun, so the rounds must be in time order.
// With rounds 0-100 and 150-250, time 100 gives 0, time 120 falls in the gap and gives the coming
// round 1, and time 300 stays on the last, 1. An empty list gives -1.
int WaveMultiBattleManager::CurrentRoundIndexAt(const std::vector<std::shared_ptr<BattleRoundData>>& rounds,
                                                int64_t timeTicks) {
    if (rounds.empty()) return -1;
    for (size_t i = 0; i < rounds.size(); ++i)
        if (rounds[i]->startTimeTicks() > timeTicks || rounds[i]->endTimeTicks() >= timeTicks) return static_cast<int>(i);
    return static_cast<int>(rounds.size()) - 1;
}

void WaveMultiBattleManager::UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) {
    BattleManagerBase::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
    // Done once after the base step, until the flag is cleared again. Sequence numbers that are
    // not on the field, or belong to something other than a placement, are skipped, and the flag
    // is set all the same.
    if (!_isPlacementUnitSetting) {
        _placementUnitDataList.clear();
        for (uint64_t seqNo : _battlePlacementSeqList) {
            auto found = _fieldUnitList.find(seqNo);
            if (found == _fieldUnitList.end()) continue;
            auto placement = std::dynamic_pointer_cast<InGamePlacementUnitData>(found->second);
            if (!placement) continue;
            // Placements here do not attack and cannot die; they soak up damage that is counted as
            // score.
            placement->SetAttackPossible(false);
            placement->SetImmortalState(true);
            placement->SetUnitAwake(true);
            _placementUnitDataList.push_back(placement);
        }
        _isPlacementUnitSetting = true;
    }
    if (_battleRoundInfoList) {
        const int index = CurrentRoundIndexAt(*_battleRoundInfoList, curTimeTicks);
        // Only an empty round list gets here. The timer is stopped and the step ends before any
        // spawn is released.
        if (index < 0) {
            _battleTimer->EndTimer();
            GlobalMobileMessagePopup::OpenInGameExceptionPopup(
                [this] { ChangeLoginScene(); }, TableContentsClientError::GetMessageText(35));
            Debug::LogError("[WaveMultiBattleManager] UpdateBattleData, tempRoundIndex lower than 0.");
            return;
        }
        _currentRoundIndex = index;
    }
    // A late spawn does not end the battle on this path: the handler asks for a resync from
    // 50,000,000 ticks before the time it is given.
    UpdateUnitSpawnData(deltaTimeTicks, curTimeTicks, _isProcessBattleSync, [this](int64_t lateTicks) {
        _isNeedBattleResync = true;
        _battleResyncTimeTicks = lateTicks - 50'000'000;
    });
}

// Goes through the waiting spawns, making those that are due and stopping at the first late one.
// The returned pointer is null on both exits, so it tells the caller nothing.
std::shared_ptr<InGameObjDataBase> WaveMultiBattleManager::UpdateUnitSpawnData(
    int64_t, int64_t curTimeTicks, bool isProcessResync, const std::function<void(int64_t)>& spawnTimeErrorAction) {
    for (size_t index = 0; index < _spawnList.size();) {
        // A copy, because the entry is erased before SpawnObjects uses it and a reference would
        // dangle.
        const UnitSpawnData record = _spawnList[index];
        // Late means the current time has passed the spawn time less the adjusting value; being
        // exactly equal is still in time. Spawns of another type, or with a time below 1, are
        // exempt.
        if (record.spawnType() == UnitSpawnType::None && record.spawnTimeTicks() >= 1 &&
            record.spawnTimeTicks() - SPAWN_TIME_ADJUSTING_VALUE < curTimeTicks) {
            _battleTimer->EndTimer();
            if (spawnTimeErrorAction) {
                spawnTimeErrorAction(record.spawnTimeTicks() - SPAWN_TIME_ADJUSTING_VALUE);
                Debug::LogError("[WaveMultiBattleManager] UpdateUnitSpawnData, unitSpawnData.spawnTimeTicks lower than "
                                "curTimeTicks. Processing spawnTimeErrorAction.");
            } else {
                GlobalMessagePopup::instance().OpenPopup(
                    GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(405),
                    TableContentsClientError::GetMessageText(35),
                    TableUIString::GetUIString(311), [this] { ChangeLoginScene(); });
                Debug::LogError("[WaveMultiBattleManager] UpdateUnitSpawnData, unitSpawnData.spawnTimeTicks lower than "
                                "curTimeTicks");
            }
            // Leaves the late spawn and everything after it in the list.
            return nullptr;
        }
        if (record.spawnTimeTicks() > curTimeTicks + kKeepAheadTicks) {
            ++index;
            continue;
        }
        // Erasing moves the next entry into this index, so the index is not advanced here.
        _spawnList.erase(_spawnList.begin() + static_cast<std::ptrdiff_t>(index));
        SpawnObjects(record, isProcessResync);
    }
    return nullptr;
}

// Nothing is changed when AcceptGameStart refuses the response. Otherwise the wave state is set up
// afresh, and clearing the placement flag makes the next step collect the newly created units.
void WaveMultiBattleManager::ResponseGameStart(const Protocol::Response& res, bool isProcessResync) {
    if (QVConfigHandler::instance().IsReporterOn()) Debug::LogWarning("[WaveBattleManager] ResponseGameStart");
    const Protocol::Response::GameStartAck* ack = AcceptGameStart(res, "[WaveBattleManager]", 0);
    if (!ack) return;
    LayStartTiles(*ack);
    _waveTableData = TableWave::GetData(StorageBattle::instance().battleRuleTableNo());
    _isPlacementUnitSetting = false;
    CreateStartUnits(*ack);
    _currentRoundIndex = 0;
    // A game start always carries its round list; one without rounds leaves an
    // empty list, which the next step refuses.
    std::vector<std::shared_ptr<BattleRoundData>> rounds;
    for (const auto& round : ack->BattleRounds) rounds.push_back(std::make_shared<BattleRoundData>(round));
    // CurrentRoundIndexAt scans from the front, so the order by number must also be the order in
    // time. Rounds with equal numbers keep the order they arrived in.
    std::stable_sort(rounds.begin(), rounds.end(), [](const auto& a, const auto& b) { return a->no() < b->no(); });
    // Set before the missed responses are applied, because ResponseDestroyUnit ignores round
    // scores while there is no list.
    _battleRoundInfoList = std::move(rounds);
    ApplyMissedResponses(*ack, isProcessResync);
    _isDestroyUnitAnsHealthCheckRequsetExcept = true;
}

// Without a wave row all damage is worth 0, so scores stay at zero until a game start has found
// one.
uint64_t WaveMultiBattleManager::WeightedScore(uint64_t accumulatedDamage, UnitSummonType placementType,
                                               const TableWaveData* wave) {
    return wave ? WaveDamageScore(*wave, placementType, accumulatedDamage) : 0;
}

// A team scores by the damage on placements that are not its own. If two opposing placements weigh
// in at 300 and 200, the team has 500.
uint64_t WaveMultiBattleManager::GetTeamBattleScore(TeamDirection team) const {
    uint64_t score = 0;
    for (const auto& placement : _placementUnitDataList)
        if (placement && placement->teamDirection() != team)
            score += WeightedScore(placement->accumulateDamage(), placement->summonType(), _waveTableData);
    return score;
}

// The same score split by the card that dealt the damage. Each amount is weighted by its
// placement's type before it is added, so a card that hit two placements gets the sum of both.
std::map<uint64_t, uint64_t> WaveMultiBattleManager::GetTeamBattleScoreByUnitNoDictionary(TeamDirection team) const {
    std::map<uint64_t, uint64_t> scores;
    for (const auto& placement : _placementUnitDataList) {
        if (!placement || placement->teamDirection() == team) continue;
        for (const auto& [cardNo, damage] : placement->accumulateDamageDataByUnitNoDictionary())
            scores[cardNo] += WeightedScore(damage, placement->summonType(), _waveTableData);
    }
    return scores;
}

// The base call comes first because the scores are appended to the GameResult it has to have
// filled. The allies' entry precedes the enemies'.
void WaveMultiBattleManager::SetGameResultRequestData(Protocol::Request& rq, Protocol::GameEndType endType) {
    MultiBattleManagerBase::SetGameResultRequestData(rq, endType);
    StorageBattle& battle = StorageBattle::instance();
    for (TeamDirection team : {FirstTeam(battle.GetAlliesUserList()), FirstTeam(battle.GetEnemiesList())}) {
        Protocol::TeamScore& score = rq.GameResult->Scores.emplace_back();
        score.TeamDir = team;
        score.Score = GetTeamBattleScore(team);
    }
}

// Merges the round scores sent with a destroy answer into the stored rounds of the same number.
// Other rounds, and an answer without a round, change nothing.
void WaveMultiBattleManager::ResponseDestroyUnit(const Protocol::Response::DestroyUnitAck* ack) {
    MultiBattleManagerBase::ResponseDestroyUnit(ack);
    if (!ack || !ack->BattleRound || !_battleRoundInfoList) return;
    const BattleRoundData update(*ack->BattleRound);
    for (const auto& round : *_battleRoundInfoList)
        if (round->no() == update.no() && update.scores())
            for (const auto& score : *update.scores()) round->UpdateScore(score);
}

// A resync can replace the field objects, so the next data step looks the placements up again.
// Until then the score getters still read the old list.
void WaveMultiBattleManager::ProcessBattleResync(int64_t playTimeTicksCondition) {
    MultiBattleManagerBase::ProcessBattleResync(playTimeTicksCondition);
    _isPlacementUnitSetting = false;
}

void WaveMultiBattleManager::CheckBattleResult() {
    if (!_waveGameResultCallBack || !_gameResultResponse || !_gameResultResponse->GameResult) return;
    const auto& ack = *_gameResultResponse->GameResult;
    StorageBattle& battle = StorageBattle::instance();
    const TeamDirection allies = FirstTeam(battle.GetAlliesUserList());
    const TeamDirection enemies = FirstTeam(battle.GetEnemiesList());
    GameResult outcome;
    // Tested first, so a winner value above DOUBT_TEAM_START is an exception draw and is not
    // compared with either side.
    if (static_cast<int>(ack.WinTeamDir) > static_cast<int>(TeamDirection::DOUBT_TEAM_START)) {
        ChangeStateIdleFieldUnits();
        outcome = GameResult::ExceptionDraw;
    } else if (ack.WinTeamDir == allies && allies != TeamDirection::NONE_TD) {
        SetAllPlacementDestroyed(enemies);
        DestroyLoseFieldUnits(false);
        outcome = GameResult::Win;
    } else if (ack.WinTeamDir == enemies && enemies != TeamDirection::NONE_TD) {
        SetAllPlacementDestroyed(allies);
        DestroyLoseFieldUnits(true);
        outcome = GameResult::Lose;
    } else {
        ChangeStateIdleFieldUnits();
        outcome = GameResult::Draw;
    }
    // Reads the middle lane only, and a team or lane without an entry counts as not destroyed. It
    // is called after the branches above, so it sees what SetAllPlacementDestroyed recorded for
    // the loser.
    const auto campDestroyed = [this](TeamDirection team) {
        auto side = _placementDestroyedDictionary.find(team);
        if (side == _placementDestroyedDictionary.end()) return false;
        auto middle = side->second.find(LineType::Middle);
        return middle != side->second.end() && middle->second;
    };
    // Static, so the callback can be given a reference to an empty list when no rounds were
    // stored.
    static const std::vector<std::shared_ptr<BattleRoundData>> noRounds;
    _waveGameResultCallBack(outcome, campDestroyed(allies), campDestroyed(enemies),
                            _battleRoundInfoList ? *_battleRoundInfoList : noRounds, ack.WinScore, ack.LoseScore,
                            ack.LadderPointDelta, ack.AddtionalTrophyDelta, ack.CardTrophyRewards);
    if (_battleTimer->playTimeTicks() > 0) battle.setIsEndDirection(true);
    // Must follow the callback, as ack refers into this response. Clearing it also keeps the same
    // result from being reported again on the next check.
    _gameResultResponse.reset();
    _isGameResultReceive = false;
}

}  // namespace krov
