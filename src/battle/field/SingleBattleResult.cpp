// The end of a locally simulated battle: the result from destroyed
// placements and owned tiles, the field's last state, the report to the game
// server and the result screens' callbacks.

#include <cstdint>
#include <string>

#include "battle/field/BattleReport.h"
#include "battle/field/BattleStorySpeech.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SaturatingTruncate.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "net/http/BattleRequests.h"
#include "net/http/GameInfoNetManager.h"
#include "rules/BattleModeRules.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "battle/field/SingleQuestProcess.h"
#include "state/records/story/StoryBattleData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/StoryTables.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

namespace {

// The gold of one counted unit for a tier; -2, as for a tier without an
// entry, when the reward row is missing: the result screen still opens.
int GoldPerUnit(int shopItemTableNo, LadderTier tier) {
    // A missing row is caught here and answered with a number instead of a failure, because this
    // runs inside the handling of a server response, where the result callback still has to be
    // called afterwards.
    if (!TableShopItem::GetData(shopItemTableNo)) {
        Debug::LogError("[SingleBattleManager] gold rush reward row is missing. shopItemTableNo= " +
                        std::to_string(shopItemTableNo));
        return -2;
    }
    return TableShopItem::GetTierLinkByTier(shopItemTableNo, tier);
}

// A count of the server's times a unit's gold, kept within an int as the game's whole numbers are: a count no
// battle reaches (a remaining time of 2^53 ms) gives the most gold an int holds rather than an undefined product.
int GoldOf(int count, int goldPerUnit) {
    // The count is widened to 64 bits before the multiplication, since two ints can overflow an
    // int: 50,000 units at 50,000 gold make 2,500,000,000, above the int limit of 2,147,483,647.
    // Widening after the product would come too late.
    return SaturatingNarrow(int64_t{count} * goldPerUnit);
}

// Decides whether ProcessingBattleResult sends a request or calls the normal result callback at
// once. A mode added here also needs a branch for its response: apart from LadderAI, responses go
// to OnSingleBattleResult, which returns at once for anything but GoldRush, and story battles then
// get ReportStoryResult.
bool ReportsToGameServer(BattleModeType mode) {
    return KROVUtil::IsBattleModeTypeToStoryBattle(mode) || mode == BattleModeType::LadderAI ||
           mode == BattleModeType::GoldRush;
}

}  // namespace

// Ends a battle that no fallen camp has decided: the time ran out, or a story's clear conditions
// were met. A fallen camp goes through DestroyUnit instead, which calls ProcessingBattleResult
// itself. The caller must make sure the battle is still PLAYING, as there is no check against a
// second call here.
void SingleBattleManager::BattleStop(bool isQuestClear) {
    // Set before any units are destroyed: DestroyUnit counts kills for quests and lets a fallen
    // camp decide the battle only while the state is PLAYING.
    _playState = PlayState::GAME_RESULT;
    StorageBattle& battle = StorageBattle::instance();
    const int enemiesDestroyed = GetPlacementDestroyedCount(battle.enemiesTeamDirection());
    const int alliesDestroyed = GetPlacementDestroyedCount(battle.alliesTeamDirection());
    GameResult result = GameResult::Draw;
    bool isStarWin = false;
    // More destroyed placements win outright, and stars are compared only on a tie. With 2 against
    // 1 the result is Win and isStarWin stays false. With 1 against 1 and 9 stars against 7 it is
    // Win with isStarWin true. Equal stars leave the Draw set above.
    if (enemiesDestroyed != alliesDestroyed) {
        result = enemiesDestroyed > alliesDestroyed ? GameResult::Win : GameResult::Lose;
    } else {
        const int ownStars = GetStarCount(battle.alliesTeamDirection());
        const int theirStars = GetStarCount(battle.enemiesTeamDirection());
        if (ownStars > theirStars) {
            result = GameResult::Win;
            isStarWin = true;
        } else if (ownStars < theirStars) {
            result = GameResult::Lose;
        }
    }
    // A met story goal brings down the enemy's units whatever the counts say, but the result
    // passed on below stays the one from placements and stars. The argument is true for the allied
    // side, as in DestroyUnit.
    if (isQuestClear || result == GameResult::Win)
        DestroyLoseFieldUnits(false);
    else if (result == GameResult::Lose)
        DestroyLoseFieldUnits(true);
    else
        ChangeStateIdleFieldUnits();
    // Stopped before the quest process and the report read their times from it.
    _battleTimer->StopTimer();
    // Must come before ProcessingBattleResult, which collects the quest values for the server;
    // CheckResult settles the time, win and tile quests that go into that list.
    if (_singleQuestProcess)
        _singleQuestProcess->CheckResult(result, _battleTimer->totalTimeSecond(), _battleTimer->leftTimeSecond(), isStarWin);
    ProcessingBattleResult(result);
    battle.setIsEndDirection(true);
}

// The common end of both ways a battle finishes, BattleStop and a fallen camp in DestroyUnit. It
// expects the timer stopped and the quests settled, and it either calls the normal result callback
// directly or waits for the server's answer.
void SingleBattleManager::ProcessingBattleResult(GameResult gameResultType) {
    if (FieldSummonObjManager* views = FieldSummonObjManager::instance()) views->DestroyAllSummonObj();
    // Kept in a member because the response handler runs later and takes the result from here, not
    // from the response.
    _gameResult = gameResultType;
    if (BattleReport* report = BattleReport::Installed())
        report->BattleEnded(*this, gameResultType, _battleTimer->playTimeSecond());
    StorageBattle& battle = StorageBattle::instance();
    const BattleModeType mode = battle.battleMode();
    if (!ReportsToGameServer(mode)) {
        // Without a server there is nothing to gain: the -1 stands where the ladder point change
        // goes, and the zeros fill the additional points, pack, crystal points and both gold
        // amounts.
        if (_normalGameResultCallBack)
            _normalGameResultCallBack(gameResultType, _battleTimer->playTimeSecond(), -1, 0, 0, 0, 0, 0, mode);
        return;
    }
    const int64_t left = _battleTimer->leftTimeTicks();
    // The timer counts 10,000 ticks to a millisecond, so 125,000,000 ticks left become 12,500 ms.
    // A battle that ran past its limit has a negative rest and reports 0.
    const int64_t remainingMilliseconds = left > 0 ? left / 10'000 : 0;
    const StorageBattle::UserList* enemies = battle.GetEnemiesList();
    // Only the first enemy's ladder points are sent; a missing or empty enemy list gives 0.
    const int aiLadderPoint = enemies && !enemies->empty() ? enemies->front()->ladderPoint() : 0;
    // Stays without a value when the battle has no quest process. A quest process that counted
    // nothing gives an empty list instead, so the request can tell the two apart.
    std::optional<std::vector<GameInfoNetManager::QuestDoneData>> quests;
    if (_singleQuestProcess) {
        quests.emplace();
        for (const auto& done : _singleQuestProcess->GetSendQuestProcessDataToServerData())
            quests->emplace_back(done.questTargetType, done.value, done.subValue);
    }
    // The handler captures a plain this, which does not keep the manager alive. The weak pointer
    // and the flag behind it are therefore tested before any member is touched, and nothing may be
    // read from this above that test.
    std::weak_ptr<bool> alive = _alive;
    BattleRequests::instance().RequestSingleBattleResult(
        mode, battle.aiBattleToken(), 0, GetStarCount(battle.alliesTeamDirection()), gameResultType, aiLadderPoint,
        GetPlacementDestroyedCount(battle.enemiesTeamDirection()), remainingMilliseconds, std::move(quests),
        [this, alive](BattleModeType battleType, int gainPackTableNo, int gainTilePoint, int gainGold,
                      int gainAdditionalGold, int ladderPointDelta, int additionalPoint, int destroyedCount,
                      int64_t remainingTime, int arenaCoinReward, int, int, int gainAdditionalCrystalPoint) {
            // The battle scene may have been left while the request ran.
            const auto held = alive.lock();
            if (!held || !*held) return;
            if (battleType == BattleModeType::LadderAI) {
                if (_normalGameResultCallBack)
                    _normalGameResultCallBack(_gameResult, _battleTimer->playTimeSecond(), ladderPointDelta,
                                              additionalPoint, gainPackTableNo, gainAdditionalCrystalPoint, gainGold,
                                              gainAdditionalGold, BattleModeType::LadderAI);
            } else {
                // For a story battle this call returns without effect, and the result reaches the
                // screen through ReportStoryResult below. Only gold rush gets its callback from
                // here.
                OnSingleBattleResult(battleType, gainPackTableNo, gainTilePoint, gainGold, gainAdditionalGold,
                                     ladderPointDelta, additionalPoint, destroyedCount, remainingTime,
                                     arenaCoinReward);
            }
            // Asks the stored battle mode rather than the mode in the response.
            if (KROVUtil::IsBattleModeTypeToStoryBattle(StorageBattle::instance().battleMode()))
                ReportStoryResult(_gameResult, gainPackTableNo, gainGold);
        });
}

// Splits the gold rush reward into its parts for the result screen. The totals come from the
// server; the gold per tile, per destroyed placement and per second is worked out here from the
// reward tables and the user's tier.
void SingleBattleManager::OnSingleBattleResult(BattleModeType battleType, int, int gainTilePoint, int gainGold,
                                               int gainAdditionalGold, int, int, int destroyedCount,
                                               int64_t remainingTime, int arenaCoinReward) {
    if (battleType != BattleModeType::GoldRush) return;
    const auto user = StorageUser::instance().userData();
    // Without user data the tier is NONE, and the lookups below still run with it.
    const LadderTier tier = user ? user->tier() : LadderTier::NONE;
    const int tileGold = GoldPerUnit(QVConst::GOLD_RUSH_BATTLE_TILE_REWARD_TABLE_NO, tier);
    const int destroyGold = GoldPerUnit(QVConst::GOLD_RUSH_BATTLE_DESTROYED_COUNT_REWARD_TABLE_NO, tier);
    const int timeGold = GoldPerUnit(QVConst::GOLD_RUSH_BATTLE_REMANING_TIME_REWARD_TABLE_NO, tier);
    // The callback gets the seconds with their fraction, while gold counts whole seconds. With
    // 12,500 ms left it receives 12.5, and at 3 gold a second the time part is 12 x 3 = 36.
    const float remainingSeconds = static_cast<float>(remainingTime) / 1000.0f;
    if (_goldRushResultCallBack)
        _goldRushResultCallBack(BattleModeType::GoldRush, _gameResult, gainGold, gainAdditionalGold, gainTilePoint,
                                GoldOf(gainTilePoint, tileGold), destroyedCount, GoldOf(destroyedCount, destroyGold),
                                remainingSeconds, GoldOf(SaturatingTruncate(remainingSeconds), timeGold), arenaCoinReward);
}

// Runs after the server has answered a story battle. It refreshes the record, writes the final
// progress of the open conditions, calls the story callback and then handles the speech and the
// analytics for a clear.
void SingleBattleManager::ReportStoryResult(GameResult result, int gainPackTableNo, int gainGold) {
    const StorageBattle& battle = StorageBattle::instance();
    const StorageUser& storage = StorageUser::instance();
    // Done before the conditions are visited, because the visit skips those the record marks as
    // cleared. If the user has no stored data for this sub story, the data already held is kept.
    if (_storyBattleData)
        if (const auto refreshed = storage.GetSubStoryData(battle.subStoryTableNo()))
            _storyBattleData->SetData(*refreshed);
    // The visitor may use _storyBattleData without a test: VisitOpenStoryConditions returns before
    // its first call when that pointer is null.
    VisitOpenStoryConditions([&](QuestTargetType target, int goal, int, float progress) {
        // For a card condition the goal is the card's number and the progress is how often it was
        // played. Goal 1203 played twice is stored as 1203 with the sub value 2.
        if (target == QuestTargetType::StorySelectCardUse)
            _storyBattleData->SetQuestTargetTypeToValue(target, static_cast<float>(goal), static_cast<int>(progress));
        else if (target == QuestTargetType::StoryBattleTimeConditionWin)
            _storyBattleData->SetQuestTargetTypeToValue(target, static_cast<float>(_battleTimer->totalTimeSecond()), 0);
        else
            _storyBattleData->SetQuestTargetTypeToValue(target, progress, 0);
    });
    const SubStoryData* record = _storyBattleData ? _storyBattleData->subData() : nullptr;
    // Called even without story data, so the callback has to accept a null pointer. Everything
    // after it needs the record and is skipped without one.
    if (_storyBattleGameResultCallBack) _storyBattleGameResultCallBack(result, gainPackTableNo, gainGold, _storyBattleData);
    if (!record) return;
    if (record->IsComplete() && _storySpeechProcess) _storySpeechProcess->CheckTrigger(WorldStoryTriggerType::MissionClear);
    const int subStoryNo = battle.subStoryTableNo();
    // A first clear needs the stage to be complete, not a repeat, and the newest one open to the
    // user; an older stage sends nothing here.
    if (record->IsComplete() && !record->IsRepeatBattle() && subStoryNo == storage.availableSubStoryNo()) {
        const auto user = storage.userData();
        // The try count is stored per user, with the user number appended to the key. Without user
        // data the number is 0, and a key that was never written reads as 0 tries.
        const std::string key = std::string(QVConst::LATEST_SUB_STORY_TRY_COUNT_KEY) +
                                std::to_string(user ? user->userNo() : 0);
        AnalyticsManager::instance().SendStageFirstClear(subStoryNo, QVPlayerPrefs::GetInt(key, 0));
    } else if (record->IsRepeatBattle() && (result == GameResult::CastleWin || result == GameResult::Win)) {
        AnalyticsManager::instance().SendRepeatStageClear(subStoryNo);
    }
}

}  // namespace krov
