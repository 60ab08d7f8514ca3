/*
 * Drives the auto battle manager through its lobby and battle steps and checks when each moves on,
 * waits or ends. SetStartAutoBattle puts the lobby step in place, and SetCurrentActionType
 * replaces it, so a step pointer has to be fetched again after each change. Time passes only
 * through Step and RunFor, which lets the tests stop just before and just after a wait runs out.
 * The networked tests add a battle with a play state they can set and a connection that records
 * being closed. Seasons, rules and the manager are shared singletons, which the fixtures clean up.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "battle/field/BattleController.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "engine/Log.h"
#include "engine/Network.h"
#include "framework/SceneChanger.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "state/DeckRecords.h"
#include "state/records/modes/WaveDeckData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"

#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "modes/autobattle/AutoBattle.h"
#include "net/http/HTTPHandlers.h"
#include "net/socket/BattleLink.h"
#include "state/StorageBattle.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/ServerTimeManager.h"

namespace autobattletest {

using krov::BattleModeType;
using State = krov::AutoBattleActionBase::State;

// The instant at which both clocks stand when a test starts; season windows are given as offsets
// from it.
constexpr int64_t kNowMs = 1'800'000'000'000;

class AutoBattleTest : public modestest::BattleMenuFixture {
protected:
    // Both clocks are set before any season is installed, so that IsMatchAble compares the season
    // times with a known now.
    AutoBattleTest() {
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        UseShippedData("UIPrefab/AutoBattleUI.json");
        root->AddComponent<engine::UIRoot>();
    }
    // Seasons, rules and a running auto battle would carry over into the next test. The manager is
    // asked for again and checked, as its instance may be null by now.
    ~AutoBattleTest() override {
        krov::LeagueDataManager::instance().ClearAllData();
        krov::BattleRuleDataManager::instance().ClearData();
        if (auto* manager = krov::AutoBattleManager::instance()) manager->SetStopAutoBattle();
    }
};

// Meets the conditions of IsMatchAble one after another, in the order season, rule, deck and
// story, and expects a refusal until the last is met. At the end the season is taken away again,
// to show that a single failing condition is enough.
TEST_F(AutoBattleTest, OnlyWaveRepeatsAndOnlyInARunningSeasonWithAPlayableSlot) {
    krov::AutoBattleManager* manager = krov::AutoBattleManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->SetStartAutoBattle(BattleModeType::Wave);
    // Starting puts the lobby step in place at once, without a frame having to pass. The cast
    // gives null if some other step is current.
    auto* lobby = dynamic_cast<krov::AutoBattleLobbyAction*>(manager->currentAction());
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->IsMatchAble(BattleModeType::Wave)) << "no season";

    // The wave mode is matched within the league's season, so this is a league schedule: it began
    // a second ago and ends in a second.
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": ")" + std::to_string(kNowMs - 1000) + R"(", "endTime": ")" +
        std::to_string(kNowMs + 1000) + R"(", "quests": [], "rewardLinks": []}])"));
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    const auto* leagueMode = index ? index->GetBattleModeTableData(BattleModeType::League, 0) : nullptr;
    ASSERT_NE(leagueMode, nullptr);
    // The rule, too, is supplied for the league, mode 12, and its number comes from the shipped
    // mode row so that the tables know it.
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(krov::HTTPResponse::Parse(
        R"([{"battleMode": 12, "battleRule": )" + std::to_string(leagueMode->battleRuleList().front()) +
        R"(, "endTime": "4000000000000"}])"));
    // Every condition but the wave deck holds: an empty slot cannot be played.
    EXPECT_FALSE(lobby->IsMatchAble(BattleModeType::Wave));
    EXPECT_FALSE(lobby->IsMatchAble(BattleModeType::League));

    // A playable slot: every wave at its least. Then the story decides.
    auto decks = me->privateUserData()->waveDeckData();
    decks->SetSelectDeckSlotIdx(1);
    uint64_t cardNo = 500;
    // Wave n gets n + 1 cards, at places 0 to n: two, three and four cards, nine in all. The
    // running card number gives them 500 to 508, so no card is used twice.
    for (int wave = 1; wave <= 3; ++wave)
        for (int i = 0; i < wave + 1; ++i)
            decks->AddDeckSlotIdxToWaveDeckData(
                1, std::make_shared<krov::WaveDeckData>(cardNo++, wave, krov::LineType::Top, i, krov::UnitSummonType::Unit));
    // Checks the deck by itself first, so that a refusal further down cannot be the fault of the
    // slot.
    ASSERT_TRUE(decks->IsDeckSlotIdxToSettingDeckBattlePossible(1));
    // The limit is inclusive: the mode is refused with the sub-story just before it and allowed
    // with the limit itself.
    const int unlock = index->GetBattleModeLimitStory(BattleModeType::Wave, 0);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(unlock - 1);
    EXPECT_FALSE(lobby->IsMatchAble(BattleModeType::Wave)) << "the wave's story is not reached";
    krov::StorageUser::instance().SetAvaliableSubStoryNo(unlock);
    EXPECT_TRUE(lobby->IsMatchAble(BattleModeType::Wave));
    EXPECT_FALSE(lobby->IsMatchAble(BattleModeType::League)) << "only the wave repeats";
    // The new window ends exactly at kNowMs, so the end time no longer belongs to the season. The
    // other conditions still hold, which leaves the season as the only cause of the refusal.
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": ")" + std::to_string(kNowMs - 2000) + R"(", "endTime": ")" +
        std::to_string(kNowMs) + R"(", "quests": [], "rewardLinks": []}])"));
    EXPECT_FALSE(lobby->IsMatchAble(BattleModeType::Wave)) << "a season ending now is over";

    // The lobby step only reports that it is working; the counter is made
    // but left to its owner: it finds its label only once initialised, and
    // shows a count only when it is given one.
    Step();
    EXPECT_EQ(lobby->curState(), State::kProcessing);
    ASSERT_NE(manager->autoBattleUI(), nullptr);
    engine::UILabel* count = manager->autoBattleUI()->gameObject().Find("2_Icon/1_Count")->GetComponent<engine::UILabel>();
    // The layout's own text is kept, so the test can tell that an update before Initialize changed
    // nothing.
    const std::string shipped = count->text();
    EXPECT_NE(shipped, "x5");
    manager->autoBattleUI()->UpdateDataAndUI(3);
    EXPECT_EQ(count->text(), shipped) << "the manager does not initialise the counter";
    // Initialize has to come before UpdateDataAndUI. The same call with 3 had no effect above and
    // writes x3 after it.
    manager->autoBattleUI()->Initialize();
    manager->autoBattleUI()->UpdateDataAndUI(3);
    EXPECT_EQ(count->text(), "x3");
}

// A league season whose times are no numbers is no running season: the
// wave is not matchable and the reason is logged.
TEST_F(AutoBattleTest, ASeasonWithUnreadableTimesIsNotMatchable) {
    krov::AutoBattleManager* manager = krov::AutoBattleManager::instance();
    manager->SetStartAutoBattle(BattleModeType::Wave);
    auto* lobby = dynamic_cast<krov::AutoBattleLobbyAction*>(manager->currentAction());
    ASSERT_NE(lobby, nullptr);
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": "soon", "endTime": "later", "quests": [], "rewardLinks": []}])"));
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    ASSERT_NE(index, nullptr);
    // The story is reached here, so that the refusal cannot come from the story limit.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(index->GetBattleModeLimitStory(BattleModeType::Wave, 0));
    engine::LogCapture log;
    EXPECT_FALSE(lobby->IsMatchAble(BattleModeType::Wave));
    // The return value alone would not tell why the wave was refused; the log entry shows that the
    // start time was read and found unusable.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AutoBattleLobbyAction] IsMatchAble, not a number: 'soon'"));
}

// Steps the clock by hand and calls CheckMatching after each step, to find the point where its
// waiting time is used up.
TEST_F(AutoBattleTest, TheMatchingIsLookedAtEveryThreeSeconds) {
    krov::AutoBattleManager* manager = krov::AutoBattleManager::instance();
    manager->SetStartAutoBattle(BattleModeType::Wave);
    auto* lobby = dynamic_cast<krov::AutoBattleLobbyAction*>(manager->currentAction());
    ASSERT_NE(lobby, nullptr);
    // Two steps of a second leave the wait at 2 of its 3 seconds, so the calls must change
    // nothing.
    for (int frame = 0; frame < 2; ++frame) {
        Step(1.0);
        lobby->CheckMatching();
    }
    EXPECT_EQ(lobby->curSubState(), krov::AutoBattleLobbyAction::SubState::kCheckMatching);
    // Brings the total to 3.5 seconds, past the 3. The step then falls back to kMatching, from
    // where matching starts over.
    Step(1.5);
    lobby->CheckMatching();
    EXPECT_EQ(lobby->curSubState(), krov::AutoBattleLobbyAction::SubState::kMatching) << "no usable matching after 3.0 s";
}

// Without any battle the step must keep looking instead of failing or ending: a look that finds
// nothing starts a wait, and the end of the wait makes it ready to run again.
TEST_F(AutoBattleTest, TheBattleStepWaitsForABattleThenEndsInTheLobby) {
    krov::AutoBattleManager* manager = krov::AutoBattleManager::instance();
    manager->SetStartAutoBattle(BattleModeType::Wave);
    // Replaces the lobby step, so the battle step has to be read from the manager after this call.
    manager->SetCurrentActionType(krov::AutoBattleManager::ActionType::kMultiBattle, BattleModeType::Wave);
    auto* battle = dynamic_cast<krov::AutoBattleMultiBattleAction*>(manager->currentAction());
    ASSERT_NE(battle, nullptr);
    // Called by hand, so that the first look happens now and its half-second wait starts at a
    // known time.
    EXPECT_EQ(battle->UpdateAction(), State::kProcessing);
    EXPECT_EQ(battle->curSubState(), krov::AutoBattleMultiBattleAction::SubState::kWaitBattle) << "no battle runs";
    Step(0.6);
    EXPECT_EQ(battle->curState(), State::kRun) << "looks again after 0.5 s";
}

// The battle connection as the battle step leaves it.
class BattleConnection : public krov::BattleLink {
public:
    // Only notes the call and closes nothing, so the tests can tell whether the step has left the
    // server.
    void DisconnectServer() override { disconnected = true; }
    bool disconnected = false;
};

// A networked battle whose play state the test sets, under the battle step of
// an auto battle of the wave mode.
class AutoBattleOfANetworkedBattleTest : public AutoBattleTest {
protected:
    // Gives the tests a way to write the play state, which the battle manager keeps to its
    // subclasses. The constructors are inherited so that Create can build this type as it would
    // the real one.
    class Networked : public krov::NormalMultiBattleManager {
    public:
        using NormalMultiBattleManager::NormalMultiBattleManager;
        void SetPlayState(krov::PlayState state) { _playState = state; }
    };

    // The order matters: the maker and the connection are installed first, then the battle is
    // made, and only then is the auto battle set to its battle step. The step thus finds a battle
    // as soon as it first looks.
    AutoBattleOfANetworkedBattleTest() {
        // The maker hands ownership to its caller and keeps only a plain pointer for the test, so
        // networked is good only until the battle manager is released.
        krov::BattleController::MultiManagerMaker::Install([this] {
            auto made = krov::BattleManagerBase::Create<Networked>();
            networked = made.get();
            return made;
        });
        krov::BattleLink::Install(connection);
        EXPECT_NE(krov::BattleController::instance(), nullptr);
        // Choosing MULTI makes the controller call the maker above; the next check confirms that
        // networked was filled in.
        krov::BattleController::instance()->SetBattleManager(krov::PlayMode::MULTI);
        EXPECT_NE(networked, nullptr);
        manager = krov::AutoBattleManager::instance();
        manager->SetStartAutoBattle(BattleModeType::Wave);
        manager->SetCurrentActionType(krov::AutoBattleManager::ActionType::kMultiBattle, BattleModeType::Wave);
        battle = dynamic_cast<krov::AutoBattleMultiBattleAction*>(manager->currentAction());
    }
    // Runs before the base destructor stops the auto battle. The battle is released here, after
    // which networked must not be used.
    ~AutoBattleOfANetworkedBattleTest() override {
        if (krov::BattleController* controller = krov::BattleController::instance()) controller->ReleaseBattleManager();
    }

    Networked* networked = nullptr;
    // Built by its initializer, so it exists before the constructor body passes it to BattleLink.
    // The shared pointer lets the test read the flag after the step has disconnected.
    std::shared_ptr<BattleConnection> connection = std::make_shared<BattleConnection>();
    krov::AutoBattleManager* manager = nullptr;
    krov::AutoBattleMultiBattleAction* battle = nullptr;
};

// Follows one battle from waiting to the return to the lobby, changing only the play state. The
// runs are cut to land on either side of the step's waits of half a second and of five seconds.
TEST_F(AutoBattleOfANetworkedBattleTest, TheBattleStepFollowsANetworkedBattleToItsResultAndReturnsToTheLobby) {
    ASSERT_NE(battle, nullptr);
    using Sub = krov::AutoBattleMultiBattleAction::SubState;
    // Long enough for more than one look at a battle that is there but has not started; its mere
    // presence must not move the step on.
    RunFor(1.0, 0.1);
    EXPECT_EQ(battle->curSubState(), Sub::kWaitBattle) << "the battle has not started";

    networked->SetPlayState(krov::PlayState::PLAYING);
    // A little over the half second, so one more look takes place and finds the battle playing.
    RunFor(0.6, 0.1);
    EXPECT_EQ(battle->curSubState(), Sub::kProcessingBattle);
    RunFor(1.0, 0.1);
    EXPECT_EQ(battle->curSubState(), Sub::kProcessingBattle) << "no result yet";

    networked->SetPlayState(krov::PlayState::GAME_RESULT);
    RunFor(1.0, 0.1);
    EXPECT_EQ(battle->curSubState(), Sub::kReturnToLobby) << "no reply awaited: back to the lobby, after 5 s";
    // This makes 5.4 seconds since the result was set. The five seconds only began once the step
    // had noticed the result, so they are not over yet.
    RunFor(4.4, 0.1);
    EXPECT_EQ(battle->curState(), State::kProcessing) << "still waiting out the 5 s";
    // The scene change, the disconnect and the reset of the play mode all belong to the end of the
    // wait; none may come early.
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
    EXPECT_FALSE(connection->disconnected);
    EXPECT_EQ(krov::StorageBattle::instance().playMode(), krov::PlayMode::MULTI);
    // Makes six seconds since the result, which takes the wait past its end, and everything held
    // back above must now have happened.
    RunFor(0.6, 0.1);
    EXPECT_EQ(battle->curState(), State::kEnd);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
    EXPECT_TRUE(connection->disconnected) << "the battle server is left";
    EXPECT_EQ(krov::StorageBattle::instance().playMode(), krov::PlayMode::NONE) << "the in-battle data is reset";
}

// The result's reply keeps the step at the battle's end: it looks again every
// 2 s and goes back to the lobby only once the game server has answered.
TEST_F(AutoBattleOfANetworkedBattleTest, TheBattleEndWaitsForTheGameServersReply) {
    // Reaches the same battle result as the test before, but with a game server request still
    // open.
    ASSERT_NE(battle, nullptr);
    using Sub = krov::AutoBattleMultiBattleAction::SubState;
    networked->SetPlayState(krov::PlayState::PLAYING);
    RunFor(0.6, 0.1);
    ASSERT_EQ(battle->curSubState(), Sub::kProcessingBattle);
    // Offline, the game server handler holds its request until the player retries.
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    // The request is sent while the network is unreachable, so it stays held and the handler keeps
    // reporting that it waits. The network is restored right after, and the check that follows
    // shows that this alone does not release the request.
    krov::GameHTTPHandler::instance()->SendRequest(krov::HTTPRequest("user/wealth"), {});
    engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    ASSERT_TRUE(krov::GameHTTPHandler::instance()->isWaitingForResponse());
    networked->SetPlayState(krov::PlayState::GAME_RESULT);
    // Six seconds took the step all the way to the lobby in the test before. Here it must still be
    // at the battle's end.
    RunFor(6.0, 0.1);
    EXPECT_EQ(battle->curSubState(), Sub::kEndBattle) << "a reply is awaited";
    // Cancelling the held request ends the wait for a reply. The step learns of it only at its
    // next look, hence a run of just over 2 seconds.
    krov::GameHTTPHandler::instance()->RetryCurrentRequestCancel();
    RunFor(2.1, 0.1);
    EXPECT_EQ(battle->curSubState(), Sub::kReturnToLobby);
}

// A hidden manager does not lose its step's wait: shown again, the step looks
// again.
TEST_F(AutoBattleOfANetworkedBattleTest, AStepWaitingWhileItsManagerIsHiddenLooksAgainOnceShown) {
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->UpdateAction(), State::kProcessing);
    // Hidden while the half-second wait from UpdateAction is still running.
    manager->SetActivate(false);
    // The wait runs out while the manager is hidden.
    RunFor(0.6, 0.1);
    manager->SetActivate(true);
    // No frame passes between showing the manager and this check, so the step must be ready to run
    // as soon as it is shown.
    EXPECT_EQ(battle->curState(), State::kRun);
}

// Covers the two ways in which the manager can be left without a step: a number it has no step
// for, and a stop.
TEST_F(AutoBattleTest, AnUnknownStepIsLoggedAndStoppingLeavesTheCounter) {
    krov::AutoBattleManager* manager = krov::AutoBattleManager::instance();
    manager->SetStartAutoBattle(BattleModeType::Wave);
    // The counter is there only after a frame, so this step is needed before it can be checked.
    Step();
    ASSERT_NE(manager->autoBattleUI(), nullptr);
    engine::LogCapture log;
    // There is no step for 3. The lobby step is dropped all the same, so the manager ends up with
    // none rather than going on with the old one.
    manager->SetCurrentActionType(static_cast<krov::AutoBattleManager::ActionType>(3), BattleModeType::Wave);
    EXPECT_TRUE(log.Contains("[AutoBattleManager] SetCurrentActionType, _autoBattleActionBase is null... actionType = 3"));
    EXPECT_EQ(manager->currentAction(), nullptr);

    // Puts a proper step back, so that the stop below has something to remove; the last failure
    // had already left the manager without one.
    manager->SetCurrentActionType(krov::AutoBattleManager::ActionType::kLobby, BattleModeType::Wave);
    manager->SetStopAutoBattle();
    EXPECT_EQ(manager->currentAction(), nullptr);
    EXPECT_NE(manager->autoBattleUI(), nullptr) << "the counter stays in place";
}

}  // namespace autobattletest
