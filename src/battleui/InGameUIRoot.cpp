/*
 * Waits for the battle to leave its waiting state, then brings up the in-game widgets and links
 * them to the battle manager's result callbacks. The base root polls the manager and, once the
 * battle runs, collects the numbered child widgets; the roots for the normal, wave, world raid and
 * player battles build on that by running their parent's Initialize first. A result travels from
 * the manager through a guarded callback into an Open...View method, which waits for the ending
 * direction before it shows the view. The win-card pick is the exception and opens at once. The
 * player-battle root also runs a loop that shows or hides a warning object until a result is due.
 */
#include "battleui/InGameUIRoot.h"

#include "battle/field/BattleController.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battleui/BattleStartWait.h"
#include "battleui/InGameBattleResultLeague.h"
#include "battleui/InGameUIBattleStartBase.h"
#include "battleui/InGameUIBattleTimerBase.h"
#include "battleui/InGameUIPlunderSelect.h"
#include "battleui/InGameUIScoreBase.h"
#include "battleui/NormalInGameUIBattleResult.h"
#include "battleui/WaveInGameUIBattleResult.h"
#include "battleui/WorldRaidInGameUIBattleResult.h"
#include "engine/Layout.h"
#include "framework/Debug.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "net/battle/PVPNetHandler.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

namespace {
// Gives null both when there is no controller and when the controller has no manager yet, so
// callers test one pointer for the two cases.
BattleManagerBase* CurrentManager() {
    BattleController* controller = BattleController::instance();
    return controller ? controller->battleManager() : nullptr;
}

// A null list and an empty one both give a null user. The result views are then still opened and
// receive that null in place of the player.
std::shared_ptr<UserData> FirstOf(const StorageBattle::UserList* users) {
    return users && !users->empty() ? users->front() : nullptr;
}
}  // namespace

// --- InGameUIRootBase ---

void InGameUIRootBase::ReadFields(const engine::Fields& fields) {
    WAIT_CHECKER_OPEN_TIME = fields.GetFloat("waitCheckerOpenTime", WAIT_CHECKER_OPEN_TIME);
    WAITING_RETRY_TIME = fields.GetFloat("waitingRetryTime", WAITING_RETRY_TIME);
}

void InGameUIRootBase::Start() { StartRoutine(CheckInitialize(), "CheckInitialize"); }

// Polls until the play state has passed WAIT, then runs Initialize exactly once and ends. The
// waiting time is counted only in passes that find a manager; passes without one just go on to the
// next frame.
engine::Routine InGameUIRootBase::CheckInitialize() {
    float waitedTime = 0;
    // The waiting screen is created under this root's parent, beside the root, so it is not among
    // the children that InitializeWidgets collects from the root.
    engine::GameObject* directing =
        ResourceLoader::CreatePrefab(BattleStartWaitDirecting::kPrefabPath, gameObject().parent(), false);
    // The prefab or its component may be absent. The wait for the battle goes on without the
    // screen then, and BattleStartDirectingEnd tests the reference again before using it.
    if (directing) {
        _battleStartDirecting = engine::Ref<BattleStartWaitDirecting>(directing->GetComponent<BattleStartWaitDirecting>());
        if (_battleStartDirecting) {
            _battleStartDirecting->Initialize();
            _battleStartDirecting->SetAppear();
        }
    }
    while (true) {
        BattleManagerBase* manager = CurrentManager();
        if (!manager) {
            co_await engine::NextFrame();
            continue;
        }
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogWarning("BattleManager.instance.playState: " + EnumName(manager->playState()));
        // The comparison relies on the order of PlayState: every state placed after WAIT counts as
        // started, including GAME_RESULT if the battle is already over, which OpenBattleStartView
        // handles. A new state that still means waiting has to be placed before WAIT.
        if (manager->playState() > PlayState::WAIT) {
            // Runs as a routine of its own so that the widgets are initialized right away, while
            // the waiting screen stays up for WAIT_CHECKER_OPEN_TIME and covers that work.
            StartRoutine(DirectingEndAfterOpenTime());
            Initialize();
            co_return;
        }
        // Adds the nominal interval, not measured time, and does so before the wait it stands for.
        // With an interval of 0.5 and a limit of 2, the sums 0.5 to 2.0 pass the strict comparison
        // and the fifth poll, at 2.5, gives up after four waits, about 2 seconds.
        waitedTime += kCheckInterval;
        if (waitedTime > WAITING_RETRY_TIME) {
            GiveUpWaiting();
            co_return;
        }
        co_await *YieldUtil::GetWaitForSeconds(kCheckInterval);
    }
}

engine::Routine InGameUIRootBase::DirectingEndAfterOpenTime() {
    co_await *YieldUtil::GetWaitForSeconds(WAIT_CHECKER_OPEN_TIME);
    BattleStartDirectingEnd();
}

// Ends the failed start: the connection is dropped first, then the popup is shown, and the restart
// happens only from the popup's callback. CheckInitialize returns right after this, so Initialize
// is not reached on this path.
void InGameUIRootBase::GiveUpWaiting() {
    Debug::LogError("[InGameUIRoot] CheckInitialize, BattleStart Check Wait Time Over...");
    if (PVPNetHandler_Clone* link = PVPNetHandler::instance()) link->DisconnectServer();
    // The callback captures nothing and fetches the link afresh when it runs, so it depends
    // neither on this root nor on the link used above still existing by then.
    GlobalMobileMessagePopup::OpenInGameExceptionPopup([] {
        if (PVPNetHandler_Clone* link = PVPNetHandler::instance()) link->RestartGame();
    });
}

void InGameUIRootBase::Initialize() {
    Debug::LogWarning("InGameUIRoot Initialize");
    InitializeWidgets(gameObject());
}

// Fills the map from part number to widget that Widget() searches. Before this has run, every
// lookup comes back empty, which is why the derived roots call the base Initialize before they
// open, hide or look up a part.
void InGameUIRootBase::InitializeWidgets(engine::GameObject& parent) {
    _inGameUIList = TREE::GetChildList<InGameUIBase>(&parent);
    for (auto& [no, widget] : _inGameUIList) widget->Initialize();
}

// Lookups repeat during a battle, so a flag for each part keeps the log to one line per part. The
// part number is used directly as the index, so the flag array must be longer than the highest
// number passed in.
void InGameUIRootBase::LogMissingOnce(Parts part) {
    if (_loggedMissing[static_cast<int>(part)]) return;
    _loggedMissing[static_cast<int>(part)] = true;
    Debug::LogError("[InGameUIRoot] Widget, missing part " + std::to_string(static_cast<int>(part)) + " below " +
                    gameObject().name());
}

// Finds a part by number and checks its type. The result is null if the part is absent or is not a
// T, so each caller has to test it.
template <class T>
T* InGameUIRootBase::Widget(Parts part) {
    auto it = _inGameUIList.find(static_cast<int>(part));
    T* widget = it == _inGameUIList.end() ? nullptr : dynamic_cast<T*>(it->second);
    // The score, timer, start and league views are left out of some scenes;
    // the result view and the win-card pick are expected wherever they are used.
    const bool isOptional = part == Parts::kScore || part == Parts::kTimer || part == Parts::kBattleStart ||
                            part == Parts::kLeagueResult;
    // An entry that exists but fails the cast is logged even for an optional part, since it points
    // to a wrongly set up scene. With kScore, no entry returns null silently, while an entry of
    // another type returns null and is logged. For kBattleResult both cases are logged.
    if (!widget && (it != _inGameUIList.end() || !isOptional)) LogMissingOnce(part);
    return widget;
}

// Asks for the common base type, so a widget of whatever kind is found under its number. Hiding
// also serves as a presence check, because a required part that is absent is logged here, at the
// start of the battle.
void InGameUIRootBase::HideWidget(Parts part) {
    if (InGameUIBase* widget = Widget<InGameUIBase>(part)) widget->gameObject().SetActive(false);
}

void InGameUIRootBase::OpenBattleStartView() {
    BattleManagerBase* manager = CurrentManager();
    // If the battle has already reached its result when the UI comes up, the start, timer and
    // score views stay closed. Without a manager the state is unknown and the views are opened.
    if (manager && manager->playState() == PlayState::GAME_RESULT) return;
    if (auto* start = Widget<InGameUIBattleStartBase>(Parts::kBattleStart)) start->OpenView();
    if (auto* timer = Widget<InGameUIBattleTimerBase>(Parts::kTimer)) timer->OpenView();
    if (auto* score = Widget<InGameUIScoreBase>(Parts::kScore)) score->OpenView();
}

void InGameUIRootBase::SkipBattleStartDirection() {
    if (auto* start = Widget<InGameUIBattleStartBase>(Parts::kBattleStart)) start->SkipOpenDirection();
}

void InGameUIRootBase::BattleStartDirectingEnd() {
    if (_battleStartDirecting) _battleStartDirecting->SetDisappear();
}

// Delays a result view until the storage reports the ending direction as over. The callable is
// taken by value so that it lives in the coroutine's frame across the waits; a reference to the
// caller's temporary lambda would dangle after the first suspension.
engine::Routine InGameUIRootBase::OpenWhenEndDirected(std::function<void()> open) {
    // Waits before the first test, so even when the direction is already over the view opens one
    // interval later and not inside the manager's callback.
    do {
        co_await *YieldUtil::GetWaitForSeconds(kCheckInterval);
    } while (!StorageBattle::instance().isEndDirection());
    open();
}

// --- NormalInGameUIRoot ---

void NormalInGameUIRoot::Initialize() {
    // The base call comes first because it fills the widget list that the lines below search.
    InGameUIRootBase::Initialize();
    OpenBattleStartView();
    HideWidget(Parts::kBattleResult);
    if (inGameUIList().count(static_cast<int>(Parts::kLeagueResult))) HideWidget(Parts::kLeagueResult);
    if (BattleManagerBase* manager = CurrentManager()) {
        // The callbacks run long after this method returns, possibly after the root has been
        // destroyed. They therefore capture a Ref and test it, which turns a late result into no
        // action; a captured raw pointer could not be tested that way.
        engine::Ref<NormalInGameUIRoot> self(this);
        manager->normalGameResultCallBack([self](GameResult result, double endTime, int gainLadderPoint,
                                                 int gainAdditionalLadderPoint, int gainShopItemNo,
                                                 int gainCrystalPoint, int gainGold, int gainAdditionalGold,
                                                 BattleModeType battleMode) {
            if (self)
                self->OpenNormalResultView(result, endTime, gainLadderPoint, gainAdditionalLadderPoint, gainShopItemNo,
                                           gainCrystalPoint, gainGold, gainAdditionalGold, battleMode);
        });
        manager->leagueGameResultCallBack([self](GameResult result, double endTime, int gainLadderPoint,
                                                 int gainShopItemNo, int gainTilePoint, int gainGold,
                                                 int gainAdditionalGold,
                                                 const std::vector<Protocol::CardTrophyReward>& cardRewardList) {
            if (self)
                self->OpenLeagueResultView(result, endTime, gainLadderPoint, gainShopItemNo, gainTilePoint, gainGold,
                                           gainAdditionalGold, cardRewardList);
        });
        manager->storyBattleGameResultCallBack(
            [self](GameResult result, int gainShopItemNo, int gainGold,
                   const std::shared_ptr<StoryBattleData>& storyBattleData) {
                if (self) self->OpenStoryBattleResultView(result, gainShopItemNo, gainGold, storyBattleData);
            });
        manager->goldRushResultCallBack([self](BattleModeType battleMode, GameResult userResultType,
                                               int totalGoldReward, int additionalGold, int tileCount,
                                               int tileCountGoldReward, int destroyedCount,
                                               int destroyedCountGoldReward, float remainingTimeSecond,
                                               int remainingTimeGoldReward, int arenaCoinReward) {
            if (self)
                self->OpenGoldRushResultView(battleMode, userResultType, totalGoldReward, additionalGold, tileCount,
                                             tileCountGoldReward, destroyedCount, destroyedCountGoldReward,
                                             remainingTimeSecond, remainingTimeGoldReward, arenaCoinReward);
        });
    }
    // Cleared before any warning loop starts: MultiInGameUIRoot runs this method first and starts
    // its loop afterwards, and a leftover true would end that loop on its first full pass.
    _isResultOpen = false;
}

void NormalInGameUIRoot::OpenNormalResultView(GameResult result, double endTime, int gainLadderPoint,
                                              int gainAdditionalLadderPoint, int gainShopItemNo, int gainCrystalPoint,
                                              int gainGold, int gainAdditionalGold, BattleModeType battleMode) {
    // Set as soon as the result arrives, not when the view opens, so the warning loop of a player
    // battle already stops during the ending direction.
    _isResultOpen = true;
    // The values are given by position and must follow the field order of ResultInfo. The two
    // nulls stand for the allied and enemy users, which are filled in only when the view opens.
    NormalInGameUIBattleResult::ResultInfo info{result,
                                                endTime,
                                                gainLadderPoint,
                                                gainAdditionalLadderPoint,
                                                gainShopItemNo,
                                                gainCrystalPoint,
                                                gainGold,
                                                gainAdditionalGold,
                                                nullptr,
                                                nullptr,
                                                battleMode};
    // The lambda is mutable because it writes the two users into its own copy of info. They are
    // read after the ending direction, so the view gets the storage's state at that moment.
    StartRoutine(OpenWhenEndDirected([this, info]() mutable {
        auto* view = Widget<NormalInGameUIBattleResult>(Parts::kBattleResult);
        if (!view) return;
        info.allies = FirstOf(StorageBattle::instance().GetAlliesUserList());
        info.enemies = FirstOf(StorageBattle::instance().GetEnemiesList());
        view->OpenView();
        view->SetNormalBattleResultView(info);
    }));
}

void NormalInGameUIRoot::OpenLeagueResultView(GameResult result, double endTime, int gainLadderPoint,
                                              int gainShopItemNo, int gainTilePoint, int gainGold,
                                              int gainAdditionalGold,
                                              const std::vector<Protocol::CardTrophyReward>& cardRewardList) {
    _isResultOpen = true;
    // The capture by value copies cardRewardList although it is a reference parameter. The
    // caller's list may be gone by the time the view opens.
    StartRoutine(OpenWhenEndDirected([=, this] {
        auto* view = Widget<InGameBattleResultLeague>(Parts::kLeagueResult);
        if (!view) return;
        view->OpenView();
        view->SetLeagueBattleResult(result, endTime, gainLadderPoint, gainShopItemNo, gainTilePoint, gainGold,
                                    gainAdditionalGold, FirstOf(StorageBattle::instance().GetAlliesUserList()),
                                    FirstOf(StorageBattle::instance().GetEnemiesList()), cardRewardList);
    }));
}

// Uses the same result view as the normal and gold rush results, while the league result has a
// part of its own. The captured shared pointer keeps the story data alive through the wait.
void NormalInGameUIRoot::OpenStoryBattleResultView(GameResult result, int gainShopItemNo, int gainGold,
                                                   const std::shared_ptr<StoryBattleData>& storyBattleData) {
    _isResultOpen = true;
    StartRoutine(OpenWhenEndDirected([=, this] {
        auto* view = Widget<NormalInGameUIBattleResult>(Parts::kBattleResult);
        if (!view) return;
        view->OpenView();
        // The presentation runs as a routine of the view, not of this root. The same holds for the
        // gold rush result below.
        view->StartRoutine(view->DirectingStoryBattleResultView(result, gainShopItemNo, gainGold, storyBattleData));
        _isResultOpen = true;
    }));
}

void NormalInGameUIRoot::OpenGoldRushResultView(BattleModeType battleMode, GameResult userResultType,
                                                int totalGoldReward, int additionalGold, int tileCount,
                                                int tileCountGoldReward, int destroyedCount,
                                                int destroyedCountGoldReward, float remainingTimeSecond,
                                                int remainingTimeGoldReward, int arenaCoinReward) {
    _isResultOpen = true;
    StartRoutine(OpenWhenEndDirected([=, this] {
        auto* view = Widget<NormalInGameUIBattleResult>(Parts::kBattleResult);
        if (!view) return;
        view->OpenView();
        // The arguments are passed by position, and many neighbours are plain ints, so two swapped
        // values would compile without an error and show up under the wrong heading.
        view->StartRoutine(view->DirectingGoldRushResultView(
            battleMode, userResultType, totalGoldReward, additionalGold, tileCount, tileCountGoldReward,
            destroyedCount, destroyedCountGoldReward, remainingTimeSecond, remainingTimeGoldReward, arenaCoinReward));
    }));
}

// --- WaveInGameUIRoot ---

void WaveInGameUIRoot::Initialize() {
    InGameUIRootBase::Initialize();
    OpenBattleStartView();
    HideWidget(Parts::kBattleResult);
    if (BattleManagerBase* manager = CurrentManager()) {
        // Guarded in the same way as the callbacks of the normal root: a result that arrives after
        // this root is gone is dropped.
        engine::Ref<WaveInGameUIRoot> self(this);
        manager->waveGameResultCallBack(
            [self](GameResult result, bool isAlliesCastleDestroy, bool isEnemiesCastleDestroy,
                   const std::vector<std::shared_ptr<BattleRoundData>>& battleRoundDataList, uint64_t winTotalScore,
                   uint64_t loseTotalScore, int gainLadderPoint, int gainAdditionalLadderPoint,
                   const std::vector<Protocol::CardTrophyReward>& cardRewardList) {
                if (self)
                    self->OpenWaveGameResultView(result, isAlliesCastleDestroy, isEnemiesCastleDestroy,
                                                 battleRoundDataList, winTotalScore, loseTotalScore, gainLadderPoint,
                                                 gainAdditionalLadderPoint, cardRewardList);
            });
    }
}

// Does not touch _isResultOpen, since this root has no warning loop to stop. The capture copies
// the round list, but its elements are shared pointers, so the round data itself is shared with
// the manager's side.
void WaveInGameUIRoot::OpenWaveGameResultView(GameResult resultType, bool isAlliesCastleDestroy,
                                              bool isEnemiesCastleDestroy,
                                              const std::vector<std::shared_ptr<BattleRoundData>>& battleRoundDataList,
                                              uint64_t winTotalScore, uint64_t loseTotalScore, int gainLadderPoint,
                                              int gainAdditionalLadderPoint,
                                              const std::vector<Protocol::CardTrophyReward>& cardRewardList) {
    StartRoutine(OpenWhenEndDirected([=, this] {
        auto* view = Widget<WaveInGameUIBattleResult>(Parts::kBattleResult);
        if (!view) return;
        view->OpenView();
        view->SetWaveBattleResultView(resultType, FirstOf(StorageBattle::instance().GetAlliesUserList()),
                                      FirstOf(StorageBattle::instance().GetEnemiesList()), isAlliesCastleDestroy,
                                      isEnemiesCastleDestroy, battleRoundDataList, winTotalScore, loseTotalScore,
                                      gainLadderPoint, gainAdditionalLadderPoint, cardRewardList);
    }));
}

// --- WorldRaidInGameUIRoot ---

void WorldRaidInGameUIRoot::Initialize() {
    InGameUIRootBase::Initialize();
    OpenBattleStartView();
    HideWidget(Parts::kBattleResult);
    if (BattleManagerBase* manager = CurrentManager()) {
        engine::Ref<WorldRaidInGameUIRoot> self(this);
        manager->worldRaidGameResultCallBack([self](GameResult result, uint64_t curBattleScore,
                                                    const std::map<uint64_t, uint64_t>& scoreByUnitNoDictionary,
                                                    int totalBattleScore, int gainWorldRaidPoint) {
            if (self)
                self->OpenWorldRaidResultView(result, curBattleScore, scoreByUnitNoDictionary, totalBattleScore,
                                              gainWorldRaidPoint);
        });
    }
}

// Takes the second entry of the stage's placement list as the boss. A list of 101 and 205 gives
// 205; a list with 101 alone, or no rule at all, gives 0, and the size test keeps the index 1
// within the list.
int WorldRaidInGameUIRoot::RaidBossCardTableNo() {
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    if (!rule || rule->placementUnitList().size() < 2) return 0;
    return rule->placementUnitList()[1];
}

void WorldRaidInGameUIRoot::OpenWorldRaidResultView(GameResult result, uint64_t curBattleScore,
                                                    const std::map<uint64_t, uint64_t>& scoreByUnitNoDictionary,
                                                    int totalBattleScore, int gainWorldRaidPoint) {
    StartRoutine(OpenWhenEndDirected([=, this] {
        auto* view = Widget<WorldRaidInGameUIBattleResult>(Parts::kBattleResult);
        if (!view) return;
        // Looked up when the view opens, not when the result arrives, so the stage rule that is
        // current after the ending direction decides. A 0 is passed on to the view unchanged.
        const int raidBossCardTableNo = RaidBossCardTableNo();
        view->OpenView();
        view->SetBattleResult(result, StorageBattle::instance().GetMyUserData(), curBattleScore,
                              scoreByUnitNoDictionary, totalBattleScore, gainWorldRaidPoint, raidBossCardTableNo);
    }));
}

// --- MultiInGameUIRoot ---

void MultiInGameUIRoot::Initialize() {
    // Registers the normal result callbacks and resets _isResultOpen; both must be done before the
    // warning loop starts at the end of this method.
    NormalInGameUIRoot::Initialize();
    // The cast gives null for a missing manager as well as for one of another kind. The pick
    // callback is not registered then, but the rest of the setup still runs.
    if (auto* multi = dynamic_cast<MultiBattleManagerBase*>(CurrentManager())) {
        engine::Ref<MultiInGameUIRoot> self(this);
        multi->plunderSelectCallBack(
            [self](double endCheckTime, int battleMode, bool isWin,
                   const std::vector<std::shared_ptr<CardData>>& cardList, std::function<void(bool)> endCallback) {
                if (self) self->OpenPlunderSelectView(endCheckTime, battleMode, isWin, cardList, endCallback);
            });
    }
    // The pick is expected in every battle against a player: a missing one is logged.
    HideWidget(Parts::kPlunderSelect);
    // The warning is a plain numbered object and is looked up in a separate list, not through
    // Widget(). It may be absent, so every later use tests the pointer.
    auto numbered = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto warning = numbered.find(kWarningObjectPart);
    _ingameWarningObject = warning == numbered.end() ? nullptr : warning->second;
    if (_ingameWarningObject) _ingameWarningObject->SetActive(false);
    // The warning loop reads its state from a NormalMultiBattleManager. With another kind of
    // manager the holder is cleared, and the loop then finds nothing to read and idles.
    if (dynamic_cast<NormalMultiBattleManager*>(CurrentManager()))
        _multiBattleManager.KeepRunning();
    else
        _multiBattleManager.Clear();
    // Started last, because the loop uses the warning object, the held manager and the result flag
    // prepared above. The name given here is the one OnDisable stops it by.
    StartRoutine(InGameWarningCheck(), kWarningCheckRoutine);
}

// Opens the pick at once, without the wait for the ending direction that the result views have,
// because the selection time is limited by endCheckTime. The end callback is either answered here
// or handed to the view, so that the battle can go on after the pick.
void MultiInGameUIRoot::OpenPlunderSelectView(double endCheckTime, int battleMode, bool isWin,
                                              const std::vector<std::shared_ptr<CardData>>& cardList,
                                              const std::function<void(bool)>& endCallback) {
    auto* view = Widget<InGameUIPlunderSelect>(Parts::kPlunderSelect);
    if (!view) {
        // Without the view the result goes on as a pick with no card taken.
        if (endCallback) endCallback(false);
        return;
    }
    view->OpenView();
    view->SetData(endCheckTime, static_cast<BattleModeType>(battleMode), isWin, cardList, endCallback);
}

void MultiInGameUIRoot::OnDisable() { StopRoutine(kWarningCheckRoutine); }

// Runs every second frame and switches the warning object only when its state differs from the
// manager's. While no manager is held, a pass ends early and the result flag is not looked at.
engine::Routine MultiInGameUIRoot::InGameWarningCheck() {
    while (true) {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        // A manager released since the start no longer speaks for this battle.
        const auto* manager = dynamic_cast<const NormalMultiBattleManager*>(_multiBattleManager.get());
        if (!manager) continue;
        const bool isWarning = manager->isInGameWarning();
        if (_ingameWarningObject && _ingameWarningObject->activeSelf() != isWarning)
            _ingameWarningObject->SetActive(isWarning);
        // Tested after the update above, so the warning ends up hidden whatever the manager
        // reports. If a warning begins in the pass where the result is due, the object is switched
        // on and off again within that pass, with no frame between, and the loop ends.
        if (_isResultOpen) {
            if (_ingameWarningObject) _ingameWarningObject->SetActive(false);
            co_return;
        }
    }
}

}  // namespace krov
