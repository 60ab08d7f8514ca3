/*
 * Checks how MatchmakingManager behaves while no matchmaking server is connected. A test records a
 * matching with SetCurrentMatchingData, which locks the back key and shows a wait widget, then
 * moves it on with StartGame or ResponseMatching and reads the outcome from the fake battle link,
 * the toasts, the log and the scene change. Requests fail here for want of a connection, which
 * some tests rely on. The second fixture adds widget prefabs, which the first one goes without.
 */
#include "net/socket/MatchmakingManager.h"

#include <gtest/gtest.h>

#include "framework/BackButton.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/MessagePopup.h"
#include "engine/Layout.h"
#include "net/socket/MatchingComponentBase.h"
#include "FakeBattleLink.h"
#include "SocketFixture.h"
#include "framework/enums/BattleModeType.h"

namespace matchmaking_manager_test {

using krov::BattleModeType;
using krov::MatchmakingManager;
using MatchmakingProtocol::Target;

// Builds an answer whose Matching record is present. With the default type 22 a SUCCEED answer
// loads MultiInGame. An error is set beside the status, so a test can send SUCCEED together with
// an error and see which of the two wins.
Protocol::Response MatchingAnswer(Protocol::GameStatus status, int battleType = 22,
                                  Protocol::ErrorCode error = Protocol::ErrorCode::NONE_E) {
    Protocol::Response response;
    response.Error = error;
    response.Matching.emplace();
    response.Matching->Status = status;
    response.Matching->BattleType = battleType;
    return response;
}

// Keeps a copy of each answer it hears, so a test can count how often the manager called it.
class Listener : public engine::Component {
public:
    void Heard(const Protocol::Response& response) { heard.push_back(response); }
    std::vector<Protocol::Response> heard;
};

class MatchmakingManagerTest : public sockettest::SocketFixture {
protected:
    MatchmakingManager& manager() { return *MatchmakingManager::instance(); }

    // Installed while the fixture is constructed, so the fake is in place before a test body calls
    // the manager.
    const std::shared_ptr<sockettest::FakeBattleLink> link = sockettest::FakeBattleLink::Install();
    engine::LogCapture log;
};

// The refused request shows a toast. The refused cancel is only checked for its result, since the
// toast count is taken before it.
TEST_F(MatchmakingManagerTest, WithoutTheMatchmakingConnectionNothingIsRequested) {
    EXPECT_FALSE(manager().RequestMatching(BattleModeType::Trophy));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "bad network");
    EXPECT_FALSE(manager().RequestCurrentMatchingCancel());
}

TEST_F(MatchmakingManagerTest, AMissingBadNetworkRowIsLoggedByTheTable) {
    // The replacement table has a row for 1006 but none for 53004, the key the manager looks up
    // for its bad-network text. The lookup then yields an empty text, and the toast is still shown
    // with it.
    dataDir().Write("tabledata/1003_MainServerError.txt", "no\tcode\tmessage\n1006\t1006\tkey expired\n");
    // Tables are kept once loaded, so they are dropped here to make the next lookup read the file
    // just written.
    krov::TableSingletonManager::ClearAllTableSingleton();
    EXPECT_FALSE(manager().RequestMatching(BattleModeType::Trophy));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "");
    EXPECT_TRUE(log.Contains("The key is not valid : 53004"));
}

// For a League matching the call reports true with nothing to send, so the missing connection does
// not matter. For a Trophy matching it has to send a request, and that fails here.
TEST_F(MatchmakingManagerTest, SwitchingComputerOpponentsOffConcernsTrophyMatchingsOnly) {
    manager().SetCurrentMatchingData(BattleModeType::League, Target::CHANNEL, 0, "", 0, 0, true);
    EXPECT_TRUE(manager().RequestExceptAiBattle());
    manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, true);
    EXPECT_FALSE(manager().RequestExceptAiBattle()) << "no connection to send it on";
}

TEST_F(MatchmakingManagerTest, TheWaitWidgetPathDependsOnTheMode) {
    EXPECT_EQ(MatchmakingManager::GetMatchingPrefabNameByBattleMode(BattleModeType::League),
              "UIPrefab/ArenaMatchingPrefab");
    EXPECT_EQ(MatchmakingManager::GetMatchingPrefabNameByBattleMode(BattleModeType::GoldRush),
              "UIPrefab/MatchingSimplePrefab");
    for (BattleModeType mode : {BattleModeType::Trophy, BattleModeType::Wave, BattleModeType::KingdomBattle})
        EXPECT_EQ(MatchmakingManager::GetMatchingPrefabNameByBattleMode(mode), "UIPrefab/MatchingPrefab");
}

TEST_F(MatchmakingManagerTest, TheBackKeyStaysLockedWhileAMatchingIsUnderWay) {
    // This fixture writes no widget prefab, so the manager logs that it got no object. The lock
    // must not depend on the widget, and ClearCurrentMatchingData has to release it again.
    manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    EXPECT_TRUE(krov::BackButton::instance()->isLock()) << "also when no widget could be made";
    EXPECT_TRUE(log.Contains("[MatchmakingManager] GetMatchingPrefab, tempGameObject is null."));
    manager().ClearCurrentMatchingData();
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

// WAIT and NONE_GS leave the matching and its listeners in place. CANCEL ends both with one toast,
// while SUCCEED and RECONN end both and load a scene chosen by the battle type: 22 gives
// MultiInGame and 20 gives WaveInGame.
TEST_F(MatchmakingManagerTest, BattleAnswersByStatus) {
    struct Case {
        Protocol::GameStatus status;
        int battleType;
        bool matchingKept;
        std::string loadLog;
    };
    const std::vector<Case> cases = {
        {Protocol::GameStatus::WAIT, 22, true, ""},
        {Protocol::GameStatus::NONE_GS, 22, true, ""},
        {Protocol::GameStatus::CANCEL, 22, false, ""},
        {Protocol::GameStatus::SUCCEED, 22, false, "Start Loading Scene : MultiInGame"},
        {Protocol::GameStatus::RECONN, 20, false, "Start Loading Scene : WaveInGame"},
    };
    auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
    for (const Case& c : cases) {
        using krov::EnumName;
        log.Clear();
        toasts.clear();
        manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
        manager().AddPVPResponseAction(MatchmakingManager::PVPResponseAction::Bind<&Listener::Heard>(listener));
        // The same object and method are bound a second time on purpose: the manager must
        // recognise the duplicate, or the listener would hear the answer twice.
        manager().AddPVPResponseAction(MatchmakingManager::PVPResponseAction::Bind<&Listener::Heard>(listener));
        listener->heard.clear();
        manager().ResponseMatching(MatchingAnswer(c.status, c.battleType));
        // This holds even where the list is empty afterwards, as with CANCEL, so the listeners are
        // called before they are cleared.
        EXPECT_EQ(listener->heard.size(), 1u) << "an action is listed once";
        EXPECT_EQ(manager().IsCurrentMatchingDataUsable(), c.matchingKept) << EnumName(c.status);
        EXPECT_EQ(manager().pvpResponseActionCount(), c.matchingKept ? 1u : 0u) << EnumName(c.status);
        if (!c.loadLog.empty()) {
            EXPECT_TRUE(log.Contains(c.loadLog)) << EnumName(c.status);
        }
        EXPECT_EQ(toasts.size(), c.status == Protocol::GameStatus::CANCEL ? 1u : 0u) << EnumName(c.status);
        // WAIT and NONE_GS leave a matching behind, which would otherwise carry over into the next
        // case.
        manager().ClearCurrentMatchingData();
    }
}

TEST_F(MatchmakingManagerTest, AnEmptyListenerAndAnAnswerWithoutItsMatchingRecordChangeNothing) {
    manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    manager().AddPVPResponseAction(MatchmakingManager::PVPResponseAction{});
    EXPECT_EQ(manager().pvpResponseActionCount(), 0u) << "nothing to call";
    // Matching stays unset, so there is no status to read. The manager must log the answer and
    // keep waiting instead of reading through the empty optional.
    Protocol::Response answer;
    answer.Error = Protocol::ErrorCode::NONE_E;
    manager().ResponseMatching(answer);
    EXPECT_TRUE(manager().IsCurrentMatchingDataUsable()) << "read as a matching still under way";
    EXPECT_TRUE(log.Contains("[MatchmakingManager] ResponseMatching."));
}

TEST_F(MatchmakingManagerTest, BattleAnswerErrorsCloseTheLinkWithAToastOrThePopupToLogin) {
    manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    // The status says SUCCEED, yet the error is looked at first: the link is closed, the matching
    // is dropped and no scene is loaded.
    manager().ResponseMatching(
        MatchingAnswer(Protocol::GameStatus::SUCCEED, 22, Protocol::ErrorCode::NOT_VALID_PACKET));
    EXPECT_EQ(link->disconnects, 1);
    EXPECT_FALSE(manager().IsCurrentMatchingDataUsable());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "UI1180");
    EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr);

    // No matching is left by now, but the error still closes the link, which brings the count to
    // 2. This code opens a popup where the one before showed a toast.
    manager().ResponseMatching(MatchingAnswer(Protocol::GameStatus::SUCCEED, 22, Protocol::ErrorCode::NETWORK_TIMEOUT));
    EXPECT_EQ(link->disconnects, 2);
    EXPECT_NE(krov::MessagePopup::currentMessagePopup(), nullptr);
    EXPECT_FALSE(log.Contains("Start Loading Scene"));
    EXPECT_FALSE(manager().CheckErrorCode(Protocol::ErrorCode::NONE_E));

    // A code the error table lacks is named in the log and toasts the empty text.
    EXPECT_TRUE(manager().CheckErrorCode(Protocol::ErrorCode::BROADCAST_FAILED));
    EXPECT_TRUE(log.Contains("The key is not valid : 3"));
    EXPECT_EQ(toasts.back(), "");
}

// The same token while the link is connecting means this battle is already being entered, so
// StartGame leaves it alone. Another token closes the old link once, opens the exception popup and
// starts the new battle.
TEST_F(MatchmakingManagerTest, AFoundMatchForTheRunningBattleChangesNothing) {
    link->connecting = true;
    link->token = "running";
    manager().StartGame(std::nullopt, "running", BattleModeType::Trophy, 1, false);
    EXPECT_TRUE(link->startedTokens.empty());
    EXPECT_EQ(link->disconnects, 0);

    manager().StartGame(std::nullopt, "other", BattleModeType::Trophy, 1, false);
    EXPECT_EQ(link->disconnects, 1);
    EXPECT_TRUE(krov::GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    EXPECT_EQ(link->startedTokens, std::vector<std::string>{"other"});
}

TEST_F(MatchmakingManagerTest, PausingCancelsOnlyAMatchingUnderWay) {
    // Fetched once beforehand so that the manager exists to hear the pause.
    manager();
    engine().SetPaused(true);
    EXPECT_FALSE(manager().IsCurrentMatchingDataUsable());
    engine().SetPaused(false);
    manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    engine().SetPaused(true);
    // Without a connection the cancel cannot go out, so the matching stays.
    EXPECT_TRUE(manager().IsCurrentMatchingDataUsable());
}

}  // namespace matchmaking_manager_test

namespace matchmaking_manager_test {

// A wait widget that records what the manager hands it.
class RecordingMatchingWidget : public krov::MatchingComponentBase {
public:
    // Counts how often it is shown and passes the data's own usability back to the manager as the
    // result.
    bool SetMatchingPrefabData(const krov::MatchingData& matchingData) override {
        ++shown;
        return matchingData.IsUsableData();
    }
    void SuccessMatching(BattleModeType) override { ++successes; }
    int shown = 0;
    int successes = 0;
};

class MatchingWidgetTest : public MatchmakingManagerTest {
protected:
    // Supplies the prefab files for two of the widget paths and registers the component type they
    // name, so that the manager can really build a widget for Trophy and for League.
    MatchingWidgetTest() {
        engine::ComponentRegistry::Global().Register<RecordingMatchingWidget>("RecordingMatchingWidget");
        const std::string widget = R"({"name": "Matching", "components": [{"type": "RecordingMatchingWidget"}]})";
        dataDir().Write("UIPrefab/MatchingPrefab.json", widget);
        dataDir().Write("UIPrefab/ArenaMatchingPrefab.json", widget);
    }
    RecordingMatchingWidget* Widget(const std::string& name) {
        for (auto* w : engine().FindObjectsOfType<RecordingMatchingWidget>(true))
            if (w->gameObject().name().find(name) != std::string::npos) return w;
        return nullptr;
    }
};

TEST_F(MatchingWidgetTest, AWidgetPerPathIsMadeOnceShownWhileMatchingAndComesBackWhenHidden) {
    manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    ASSERT_EQ(manager().matchingPrefabCount(), 1u);
    auto widgets = engine().FindObjectsOfType<RecordingMatchingWidget>(true);
    ASSERT_EQ(widgets.size(), 1u);
    RecordingMatchingWidget* normal = widgets[0];
    EXPECT_TRUE(normal->gameObject().activeSelf());
    // The widget may have been handed its data more than once already, so the later check compares
    // against this count and not against a fixed number.
    const int shown = normal->shown;

    // Hidden by anything else while the matching is under way, it comes back at once.
    normal->gameObject().SetActive(false);
    EXPECT_TRUE(normal->gameObject().activeSelf());
    EXPECT_GT(normal->shown, shown);

    // League has a prefab path of its own, so a second widget is made. The Trophy widget now stays
    // hidden although a matching is under way, because it is no longer the current one.
    manager().SetCurrentMatchingData(BattleModeType::League, Target::CHANNEL, 0, "", 0, 0, false);
    EXPECT_EQ(manager().matchingPrefabCount(), 2u);
    EXPECT_FALSE(normal->gameObject().activeSelf());
    manager().SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    EXPECT_EQ(engine().FindObjectsOfType<RecordingMatchingWidget>(true).size(), 2u) << "reused, not made again";

    // StartGame tells the current widget of the success but keeps the cache. The SUCCEED answer
    // afterwards empties the cache and leaves the widget hidden.
    manager().StartGame(std::nullopt, "t", BattleModeType::Trophy, 1, false);
    EXPECT_EQ(normal->successes, 1);
    manager().ResponseMatching(MatchingAnswer(Protocol::GameStatus::SUCCEED));
    EXPECT_EQ(manager().matchingPrefabCount(), 0u) << "a battle empties the cache";
    EXPECT_FALSE(normal->gameObject().activeSelf());
}

}  // namespace matchmaking_manager_test
