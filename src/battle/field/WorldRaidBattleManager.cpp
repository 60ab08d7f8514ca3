/*
 * Sets up both sides on the client, lets the inherited local frame simulate them, and turns the
 * first decisive event into a single result request. A raid ends either in UpdateBattle, when the
 * clock runs out, or in DestroyUnit, when a camp falls. Both paths move _playState to GAME_RESULT
 * before they call BattleEnd, and that state keeps a second result from being sent. The score is
 * read from the boss data that UpdateBattleData looks up once and keeps.
 */
#include "battle/field/WorldRaidBattleManager.h"

#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/LocalBattleSides.h"
#include "battle/field/LocalFrame.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "framework/Debug.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "net/http/BattleRequests.h"
#include "net/http/GameInfoNetManager.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "battle/field/SingleQuestProcess.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/ErrorTables.h"

namespace krov {

namespace {

constexpr uint64_t kComputerUserNo = 1;

}  // namespace

void WorldRaidBattleManager::SetBattleData(const std::vector<int>&) {
    StartPlaying();
    StorageBattle& battle = StorageBattle::instance();
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    const LocalPlayerSide player = ReadLocalPlayer(rule, {}, PlayerCardTerms::kOwnQuantityAndLevels);
    const auto mapEffect = RuleMapEffect(rule);
    const auto playerUser = AllocatePlayer(player, mapEffect);

    // Both are cleared before the row is looked up, so the early return below leaves no computer
    // process or quest counter from an earlier battle. The other methods test these pointers
    // before using them.
    _battleAIProcess.reset();
    _singleQuestProcess.reset();
    const TableTutorialAIData* ai = TableTutorialAI::GetData(battle.aiTableNo());
    if (!ai) {
        Debug::LogError("[WorldRaidBattleManager] SetBattleData, no computer row. aiTableNo= " +
                        std::to_string(battle.aiTableNo()));
        // Without an opponent or a clock there is no battle to play out: its
        // first frame would time out and report a win nobody played.
        _playState = PlayState::GAME_RESULT;
        GlobalMobileMessagePopup::OpenInGameExceptionPopup([this] { ChangeLoginScene(); },
                                                           TableContentsClientError::GetMessageText(35));
        return;
    }
    const ComputerSide computer = ReadComputerSide(*ai, rule, player, SelectStart::kFromBasePlacements);
    LogComputerLevels(*ai, computer);
    // The computer side gets the same map effect as the player and the seat opposite.
    const auto computerUser = AllocateSingleBattleUserData(
        kComputerUserNo, ai->aiNameText(), computer.levels.campLevel(), 0, LadderTier::Show9, 0, LadderTier::NONE,
        computer.placements, mapEffect, computer.cards, {}, OpponentSeat(), ai->aIEmoticon());
    MakeComputerProcess(computerUser);
    _singleQuestProcess = std::make_unique<SingleQuestProcess>(BattleModeType::WorldRaid);

    // Without user data there is no emoticon to show, so the room gets an empty optional instead
    // of a number.
    const bool signedIn = StorageUser::instance().userData() != nullptr;
    SetUpRoom(playerUser, computerUser, signedIn ? std::optional<int>(player.emoticon) : std::nullopt);
    SetUpTiles(rule);
    StartClockAndMana(ai, rule, *playerUser->inGameUserData());
    ShufflePlayerDeck(*playerUser->inGameUserData(), RandomShuffleSeed());
}

void WorldRaidBattleManager::RequestEmoticon(int index) {
    const StorageBattle& battle = StorageBattle::instance();
    if (_receiveEmoticonCallback)
        _receiveEmoticonCallback(battle.myUserNo(), battle.GetUserEmoticonTableNo(battle.myUserNo()), index);
}

void WorldRaidBattleManager::UpdateBattle() {
    // The state is tested again after the frame because a camp may fall during it. DestroyUnit has
    // then already reported the raid, and a clock that reaches zero in the same frame must not
    // report a win on top.
    if (!RunLocalFrame(PlayMode::WORLD_RAID) || _playState != PlayState::PLAYING) return;
    if (_battleTimer->leftTimeTicks() > 0) return;
    _playState = PlayState::GAME_RESULT;
    Debug::LogWarning("-------------------------------Time Out---");
    ChangeStateIdleFieldUnits();
    _battleTimer->StopTimer();
    BattleEnd(GameResult::Win);
    StorageBattle::instance().setIsEndDirection(true);
}

void WorldRaidBattleManager::UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) {
    SingleBattleManager::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
    // The boss is searched for only until it is found. The base update runs first, so a camp it
    // adds to the unit list is picked up in the same call.
    if (_isBossDataSetting) return;
    auto boss = _fieldUnitList.find(_enemiesCampSeqNo);
    if (boss == _fieldUnitList.end()) return;
    _curBattleRaidBossData = std::dynamic_pointer_cast<InGameCampData>(boss->second);
    // If the object found is not a camp the cast gives null and the flag stays false, so the next
    // update searches again.
    _isBossDataSetting = _curBattleRaidBossData != nullptr;
}

void WorldRaidBattleManager::DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t) {
    // The fall of a clone changes nothing here: no camp opens, no mana returns and the computer
    // process is not told.
    if (!objData || objData->isClone()) return;
    StorageBattle& battle = StorageBattle::instance();
    const bool ally = battle.IsAlly(objData->userNo());
    const UnitSummonType type = objData->summonType();
    if (type == UnitSummonType::Guardian) {
        if (ally) {
            _isAlliesCampAttackPossible = true;
        } else {
            _isEnemiesCampAttackPossible = true;
            // The count is read before SetPlacementDestroyed below adds this guardian, so 0 means
            // the first enemy guardian to fall. That one triggers DestroyRightFieldUnit; for the
            // second the count is 1, and the computer's spawns and the boss are paused instead,
            // both for the same time.
            if (GetPlacementDestroyedCount(objData->teamDirection()) == 0) {
                DestroyRightFieldUnit();
            } else {
                const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
                // Without a rule row the pause is 0.
                const float pause = rule ? rule->inGameBattlePauseTime() : 0;
                if (_battleAIProcess) _battleAIProcess->SetAddSpawnPauseTime(pause);
                if (_curBattleRaidBossData) _curBattleRaidBossData->SetGroggyTime(pause);
            }
        }
        _warfCheckList.Open(objData->teamDirection(), objData->curLine());
        SetPlacementDestroyed(objData->teamDirection(), objData->curLine());
    } else if (type == UnitSummonType::Camp) {
        SetAllPlacementDestroyed(objData->teamDirection());
        // The steps left in the frame still run: a second camp falling there
        // must not report the decided raid again with the other result.
        if (_playState == PlayState::PLAYING) {
            _playState = PlayState::GAME_RESULT;
            _battleTimer->StopTimer();
            // The camp's side picks the result: an allied camp's fall still counts as Win, the
            // boss's fall as CastleWin.
            BattleEnd(ally ? GameResult::Win : GameResult::CastleWin);
        }
    }
    // Mana comes back only for a unit of the player's side, and only while the player's battle
    // data exists.
    if (objData->destroyType() == Protocol::DestroyType::RETURN_MANA && ally)
        if (const auto me = battle.GetMyUserData(); me && me->inGameUserData())
            me->inGameUserData()->SetManaValue(me->inGameUserData()->mana() + objData->returnMana());
    // The computer process hears of both sides' losses, after the placement flags above are up to
    // date.
    if (_battleAIProcess) _battleAIProcess->DestroyUnit(*objData, IsBurning());
}

uint64_t WorldRaidBattleManager::BattleScore() const {
    // Whole-number division drops the rest: 12345 damage scores 123. Before the boss is found the
    // score is 0.
    return _curBattleRaidBossData ? _curBattleRaidBossData->accumulateDamage() / 100 : 0;
}

std::map<uint64_t, uint64_t> WorldRaidBattleManager::BattleScoreByUnitNo() const {
    std::map<uint64_t, uint64_t> scores;
    // Each card is rounded down by itself, so the cards need not add up to the total: two cards
    // with 150 damage each score 1 and 1, while 300 together scores 3.
    if (_curBattleRaidBossData)
        for (const auto& [cardNo, damage] : _curBattleRaidBossData->accumulateDamageDataByUnitNoDictionary())
            scores[cardNo] = damage / 100;
    return scores;
}

void WorldRaidBattleManager::BattleEnd(GameResult result) {
    // Both scores are taken before the views are destroyed and are copied into the reply handler,
    // so the result screen shows the same values that were sent.
    const uint64_t score = BattleScore();
    auto byCard = BattleScoreByUnitNo();
    if (FieldSummonObjManager* views = FieldSummonObjManager::instance()) views->DestroyAllSummonObj();
    // Left empty when there is no quest counter, which differs from a counter that has nothing to
    // send: that gives an empty list.
    std::optional<std::vector<GameInfoNetManager::QuestDoneData>> quests;
    if (_singleQuestProcess) {
        quests.emplace();
        for (const auto& done : _singleQuestProcess->GetSendQuestProcessDataToServerData())
            quests->emplace_back(done.questTargetType, done.value, done.subValue);
    }
    // The reply can arrive after this manager is gone. The handler therefore holds only a weak
    // reference to the flag and touches the manager only if the flag still exists and is true; the
    // destructor sets it to false.
    std::weak_ptr<bool> alive = _raidAlive;
    BattleRequests::instance().RequestSingleBattleResult(
        BattleModeType::WorldRaid, StorageBattle::instance().aiBattleToken(), static_cast<int>(score), 0, result, 0, 0,
        0, std::move(quests),
        [this, alive, result, score, byCard](BattleModeType, int, int, int, int, int, int, int, int64_t, int,
                                             int totalScore, int gainWorldRaidPoint, int) {
            const auto held = alive.lock();
            if (!held || !*held) return;
            if (_worldRaidGameResultCallBack)
                _worldRaidGameResultCallBack(result, score, byCard, totalScore, gainWorldRaidPoint);
        });
}

void RegisterWorldRaidBattleManager() {
    BattleController::WorldRaidManagerMaker::Install([] { return BattleManagerBase::Create<WorldRaidBattleManager>(); });
}

}  // namespace krov
