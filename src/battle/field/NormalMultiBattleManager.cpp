/*
 * Drives one player's side of a networked battle, sending requests to the server and changing
 * local state through its answers and the regular steps. Tile changes are scheduled locally at
 * once and reported to the server alongside. Each step also refills mana and notes spawns that
 * came too late, which marks the battle for a resync. A game start lays tiles, units and decks
 * before missed answers are applied to them. The result waits until a result callback is present,
 * is reported once and is then dropped.
 */
#include "battle/field/NormalMultiBattleManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/WealthType.h"
#include "rules/BattleUsers.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardTables.h"

namespace krov {

namespace {

using Protocol::TeamDirection;

// The clock of a normal battle runs three seconds past the server's play time.
constexpr int64_t kStartAddTimeMs = 3000;

}  // namespace

NormalMultiBattleManager::NormalMultiBattleManager(std::shared_ptr<MultiBattleLink> link)
    : MultiBattleManagerBase(std::move(link)) {}

NormalMultiBattleManager::~NormalMultiBattleManager() = default;

// True means only that the request went out. Mana is checked but not taken here.
bool NormalMultiBattleManager::RequestSummon(LineType lineType, int tileNo, ResponseDelegate summonCallback) {
    if (link().isFreeze()) return false;
    // Without a selected card or an in-battle user there is nothing to pay with.
    const InGameUserData* me = MyInGameUser();
    if (!_selectedCardData || !me) return false;
    if (me->mana() < static_cast<float>(TableCard::GetSummonCost(_selectedCardData->tableNo()))) return false;
    if (!AddRequestCardData(_selectedCardData->cardNo())) return false;
    // The callback is stored only after the card has been accepted, so a refused attempt leaves
    // the callback of an earlier request in place.
    _responseSummon = std::move(summonCallback);
    Protocol::Request rq;
    auto& summon = rq.UnitSummon.emplace();
    summon.CardNo = _selectedCardData->cardNo();
    summon.TableNo = _selectedCardData->tableNo();
    // The server counts lines from 0, so a LineType of value 1 is sent as 0.
    summon.LineIdx = static_cast<int>(lineType) - 1;
    summon.TileIdx = tileNo;
    link().Send(Protocol::PacketType::UnitSummon, std::move(rq));
    return true;
}

// A tile can be asked for unless its last recorded change already went to the same team. After a
// change to TEAM_LEFT, a second one to TEAM_LEFT is refused, while one to the other side is
// allowed.
bool NormalMultiBattleManager::IsTileChangeAble(LineType line, int tileNo, TeamDirection teamDirection) {
    const auto found = _clientTileChangeStatusDictionary.find(GetLineTileKey(line, tileNo));
    return found == _clientTileChangeStatusDictionary.end() || found->second != teamDirection;
}

void NormalMultiBattleManager::RequestTileChange(uint64_t userNo, LineType line, int tileNo,
                                                 TeamDirection teamDirection, int64_t currentTimeTicks) {
    // The wish is recorded before the time check, so IsTileChangeAble also turns down repeats of a
    // change that came too late to be scheduled.
    _clientTileChangeStatusDictionary[GetLineTileKey(line, tileNo)] = teamDirection;
    if (_startChangeTileCallback) _startChangeTileCallback(line, tileNo, teamDirection);
    // The limit equals the delay added below, so a scheduled change falls due before the battle's
    // total time. With a total of 900,000,000, a change at 889,999,999 falls due at 899,999,999,
    // and one at 890,000,000 is dropped.
    if (currentTimeTicks >= _battleTimer->totalTimeTicks() - TILE_CHANGE_LIMIT_TIME) return;
    _tileChangeCallbackList.emplace_back(0, userNo, line, tileNo, currentTimeTicks + TILE_CHANGE_ADJUST_TIME);
    ++_tileChangeClientSequence;
    // Once the result has arrived, the change still counts and runs locally, but the server is not
    // told.
    if (_isGameResultReceive) return;
    Protocol::Request rq;
    auto& change = rq.TileChange.emplace();
    change.LineIdx = static_cast<int>(line) - 1;
    // Tile numbers are turned round for the server when the allies are TEAM_LEFT. The local list
    // above keeps the unturned number.
    change.TileIdx = StorageBattle::instance().alliesTeamDirection() == TeamDirection::TEAM_LEFT
                         ? StageManager::instance().ReverseTileNo(line, tileNo)
                         : tileNo;
    change.OwnerUserNo = userNo;
    // ChangeTime carries the running number of the change, not a time. ApplyBattleSyncData
    // restores this counter, so replayed steps that ask for the same changes number them as
    // before.
    change.ChangeTime = _tileChangeClientSequence;
    // A change at tick 25,000,000 is sent as 2,500.
    change.PlayTime = currentTimeTicks / 10'000;
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogSave("RequestTileChange _tileChangeClientSequence : " + std::to_string(_tileChangeClientSequence) +
                       "\tOwnerUserNo : " + std::to_string(userNo) + "\tLine : " + EnumName(line) +
                       "\tConvertTileNo : " + std::to_string(change.TileIdx));
    SendOrHold(Protocol::PacketType::TileChange, std::move(rq));
}

void NormalMultiBattleManager::UpdateBattle() {
    // No step runs until a result callback is set, so the battle cannot advance to an end that
    // nobody receives.
    if (StorageBattle::instance().playMode() != PlayMode::MULTI || !_normalGameResultCallBack) return;
    MultiBattleManagerBase::UpdateBattle();
}

void NormalMultiBattleManager::UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) {
    BattleManagerBase::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
    const float rate = ManaRatePerTick(IsBurning());
    // The callback only leaves a mark and a time 50,000,000 ticks before the late one, for example
    // 70,000,000 for 120,000,000. The state is not replaced in the middle of this step.
    UpdateUnitSpawnData(deltaTimeTicks, curTimeTicks, _isProcessBattleSync, [this](int64_t lateTicks) {
        _isNeedBattleResync = true;
        _battleResyncTimeTicks = lateTicks - 50'000'000;
    });
    if (InGameUserData* me = MyInGameUser())
        me->SetManaValue(std::min(rate * static_cast<float>(deltaTimeTicks) + me->mana(), 10.0f));
}

void NormalMultiBattleManager::ResponseGameStart(const Protocol::Response& res, bool isProcessResync) {
    if (QVConfigHandler::instance().IsReporterOn()) Debug::LogWarning("[NormalBattleManager] ResponseGameStart");
    // Only a start that begins the battle ends the last one's win-card pick.
    if (res.GameStart && res.GameStart->Status == Protocol::GameStatus::SUCCEED) _plunderSelectData.Reset();
    const Protocol::Response::GameStartAck* ack = AcceptGameStart(res, "[NormalBattleManager]", kStartAddTimeMs);
    // A null ack means the start was not accepted, and tiles, units and decks stay untouched.
    if (!ack) return;
    if (InGameUserData* me = MyInGameUser()) me->SetManaValue(ack->Mana);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogWarning("[NormalBattleManager] ResponseGameStart, mana = " + QVPlayerPrefs::FloatText(ack->Mana));
    LayStartTiles(*ack);
    // Both clients deal the decks in the same order: from the room's seed and the start time.
    const uint64_t seed = StorageBattle::instance().roomSeedID() + static_cast<uint64_t>(ack->StartTime);
    // Order and hand position are reset before the shuffle, so the deal depends on the seed and
    // not on an earlier order. Applying the same start again in a resync therefore deals the same
    // cards.
    CreateStartUnits(*ack, [seed](const std::shared_ptr<UserData>& user) {
        if (!user || !user->inGameUserData() || !user->inGameUserData()->inGameDeckData()) return;
        InGameDeckData& deck = *user->inGameUserData()->inGameDeckData();
        deck.ResetCardOrderList();
        deck.ResetCurHandOrder();
        deck.ShuffleCard(seed);
    });
    if (QVConfigHandler::instance().IsReporterOn()) Debug::ClearLogSave();
    // Missed answers come after the tiles and units, because they act on the battle that was just
    // set up.
    ApplyMissedResponses(*ack, isProcessResync);
    _isDestroyUnitAnsHealthCheckRequsetExcept = false;
}

void NormalMultiBattleManager::CheckBattleResult() {
    // A result that arrives before the callback is set stays stored and is handled on a later
    // call.
    if (!_normalGameResultCallBack || !_gameResultResponse) return;
    const auto& ack = *_gameResultResponse->GameResult;
    StorageBattle& battle = StorageBattle::instance();
    // A side without its player's record has no team, so no result names it the winner.
    const auto teamOf = [](const std::shared_ptr<UserData>& user) {
        return user && user->inGameUserData() ? user->inGameUserData()->teamDirection() : TeamDirection::NONE_TD;
    };
    const TeamDirection allies = teamOf(FirstUser(battle.GetAlliesUserList()));
    const TeamDirection enemies = teamOf(FirstUser(battle.GetEnemiesList()));
    GameResult outcome;
    // Values above DOUBT_TEAM_START name no winner, so they are sorted out before the comparison
    // with the two teams.
    if (static_cast<int>(ack.WinTeamDir) > static_cast<int>(TeamDirection::DOUBT_TEAM_START)) {
        ChangeStateIdleFieldUnits();
        outcome = GameResult::ExceptionDraw;
    } else if (allies != TeamDirection::NONE_TD && ack.WinTeamDir == allies) {
        DestroyLoseFieldUnits(false);
        outcome = GameResult::Win;
    } else if (enemies != TeamDirection::NONE_TD && ack.WinTeamDir == enemies) {
        // The argument is true when the allies are the losing side.
        DestroyLoseFieldUnits(true);
        outcome = GameResult::Lose;
    } else {
        ChangeStateIdleFieldUnits();
        outcome = GameResult::Draw;
    }
    int additionalGold = 0;
    int crystalPoint = 0;
    bool hasCrystalPoint = false;
    // Only gold marked BuffWinGoldUp is added up. With 50 so marked and 100 unmarked,
    // additionalGold is 50; the regular reward is passed separately from GoldRewardQty.
    for (const auto& product : ack.Products) {
        if (product.DirectionType == static_cast<int>(DirectionType::BuffWinGoldUp) &&
            product.WealthType == static_cast<int>(WealthType::Gold))
            additionalGold += product.DeltaQuantity;
        if (product.WealthType == static_cast<int>(WealthType::CrystalPoint)) {
            hasCrystalPoint = true;
            crystalPoint += product.DeltaQuantity;
        }
    }
    // -1 tells the callback that no crystal points were among the products, as distinct from a
    // total of 0.
    if (!hasCrystalPoint) crystalPoint = -1;
    _normalGameResultCallBack(outcome, static_cast<double>(ack.ServerEndTime), ack.LadderPointDelta,
                              ack.AddtionalTrophyDelta, ack.ShopItemNo, crystalPoint, ack.GoldRewardQty, additionalGold,
                              static_cast<BattleModeType>(ack.BattleType));
    if (_battleTimer->playTimeTicks() > 0) battle.setIsEndDirection(true);
    // ack refers into this response, so it may be released only after the last use of ack.
    // Clearing it also keeps the next call from reporting the result again.
    _gameResultResponse.reset();
    _isGameResultReceive = false;
}

// Without a view callback nothing opens, and endCallback is not called.
void NormalMultiBattleManager::OpenPlunderSelectView(double endCheckTime, int battleMode, bool isWin,
                                                     const std::vector<std::shared_ptr<CardData>>& cardList,
                                                     std::function<void(bool)> endCallback) {
    if (_plunderSelectCallBack) _plunderSelectCallBack(endCheckTime, battleMode, isWin, cardList, std::move(endCallback));
}

}  // namespace krov
