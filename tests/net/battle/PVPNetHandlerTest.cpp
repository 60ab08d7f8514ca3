/*
 * Drives the client's battle link handler against a real loopback server and checks both ends: the
 * frames the server received, and what the handler did to the battle, the stored data, the popups
 * and the toasts. Most tests start a game, send answers with Deliver and run frames until a
 * condition holds. Frames of no time let the sockets work without moving the engine's timers, so a
 * test decides itself when a delayed popup may show. Captured log lines serve as signals for steps
 * that leave no other trace.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <random>

#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Network.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/SceneChanger.h"
#include "framework/UpperServices.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventBlockType.h"
#include "framework/enums/PlayMode.h"
#include "net/battle/BattleLinkFixture.h"
#include "net/battle/BattleLinkServices.h"
#include "net/battle/PVPNetHandler.h"
#include "net/battle/TCPClient.h"
#include "platform/NativeDialogService.h"
#include "rules/BattleUsers.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/social/EmoticonData.h"
#include "support/UpperStub.h"
#include "wire/protocol/MatchmakingProtocol.h"

namespace {

using krov::HostInfoData;
using krov::PVPNetHandler;
using krov::PVPNetHandler_Clone;
using krov::TCPHandler;
using Protocol::PacketType;
using battletest::FreezeAnswer;

// The player's own number, stored before the handler is fetched; the handler finds the player's
// entry in a matching answer by it.
constexpr uint64_t kMyUserNo = 77;

// Room 5005 and stage 3 are fixed here and looked for later in StorageBattle. A lastPacketSeq
// above 0 together with RECONN is what the tests use to make an answer a rejoin.
Protocol::Response MatchingAnswer(Protocol::GameStatus status, int battleType, uint64_t lastPacketSeq,
                                  std::vector<std::pair<uint64_t, Protocol::TeamDirection>> users) {
    Protocol::Response response;
    auto& matching = response.Matching.emplace();
    matching.Status = status;
    matching.BattleType = battleType;
    matching.LastPacketSeq = lastPacketSeq;
    matching.RoomNo = 5005;
    matching.StageNo = 3;
    for (const auto& [userNo, team] : users) {
        Protocol::User& user = matching.Users.emplace_back();
        user.UserNo = userNo;
        user.Team = team;
        user.Nick = "player" + std::to_string(userNo);
    }
    return response;
}

// Carries a sequence number and no body, which is enough to tell which answers were pushed on,
// held back or dropped.
Protocol::Response Answer(uint64_t seq) {
    Protocol::Response response;
    response.Seq = seq;
    return response;
}


// The battle above the link, as the calls it heard.
struct RecordingBattle : krov::RunningBattle {
    void SetBattleManager(krov::PlayMode mode) override { playModes.push_back(mode); }
    void StopBattleTimer() override { ++timerStops; }
    void ApplyPauseTime(int64_t ms) override { pauseTotals.push_back(ms); }
    // Not recorded; it just reports false.
    bool EndBattleTimer() override { return false; }
    std::vector<krov::PlayMode> playModes;
    std::vector<int64_t> pauseTotals;
    int timerStops = 0;
};

// Counts how often the other servers' links are closed for good: a lost battle link must do it
// once, a link joined again after a reset not at all.
struct RecordingSockets : krov::SocketServerConnections {
    void DisconnectForGood() override { ++disconnects; }
    int disconnects = 0;
};

// The loopback server belongs to the base class, so it is already listening when the constructor
// here runs. One handler is shared by the helpers, and a test that restarts the engine must fetch
// it again.
class PVPNetHandlerTest : public battletest::BattleLinkFixture {
protected:
    PVPNetHandlerTest() {
        // The recorders and stubs go in before the handler is fetched and the first frame runs, so
        // nothing it asks of the areas above goes unheard.
        InstallLinks();
        krov::StorageUser::instance().SetUserNo(kMyUserNo);
        CopyRepositorySheet("tabledata/904_InGameConfig");
        handler = PVPNetHandler::instance();
        Step(0);
    }

    // What the handler asks of the areas above it; installed again in an engine started again.
    void InstallLinks() {
        krov::RunningBattle::Install(battle);
        krov::SocketServerConnections::Install(sockets);
        // Texts come out as their number, so a test can name the one expected: 405 gives "ui405".
        testsupport::UpperStub::Get().uiString = [](int no) { return "ui" + std::to_string(no); };
        testsupport::UpperStub::Get().showToast = [this](const std::string& text, float, float) { toasts.push_back(text); };
    }

    // Starts the game against the loopback server and waits for the matching request.
    std::shared_ptr<battletest::BattleTestPeer> StartGame() {
        handler->StartInGame(std::vector<HostInfoData>{LoopbackHost(server.port())}, "token-1",
                             [this](const Protocol::Response& answer) { matchingAnswers.push_back(answer); });
        // Waits for the first connection the server ever accepted and returns that one, so a later
        // connection has to be fetched with server.peer(index).
        EXPECT_TRUE(PumpUntil([&] { return server.peer(0) && !server.peer(0)->frames(PacketType::Matching).empty(); }));
        return server.peer(0);
    }

    // Sends an answer and runs frames until the handler has taken it.
    void Deliver(const std::shared_ptr<battletest::BattleTestPeer>& peer, PacketType type,
                 const Protocol::Response& response) {
        // Counted before sending, since the answer may be taken in the very first frame. The line
        // is logged for received packets in general, so the wait ends with the first one taken
        // after this point.
        const int before = log.Count("ChildProcessReceivedMessage, packetType= ");
        peer->SendFrame(type, response);
        EXPECT_TRUE(PumpUntil([&] { return log.Count("ChildProcessReceivedMessage, packetType= ") > before; }));
    }

    // Each freeze request as its flag, in arrival order: true asks to freeze, false to run on. A
    // Freeze frame must carry its body, which is read without a check.
    std::vector<bool> FreezeRequests(const std::shared_ptr<battletest::BattleTestPeer>& peer) {
        std::vector<bool> freezes;
        for (const auto& frame : peer->frames(PacketType::Freeze)) freezes.push_back(frame.request.Freeze->Freeze);
        return freezes;
    }

    const std::vector<platform::NativeDialog>& dialogs() { return platform::NativeDialogService::Current().dialogs(); }

    engine::LogCapture log;
    PVPNetHandler_Clone* handler = nullptr;
    std::vector<Protocol::Response> matchingAnswers;
    std::vector<std::string> toasts;
    // Must stay above the references below: members are set up in the order they are declared, and
    // playModes, pauseTotals and timerStops point into this object.
    std::shared_ptr<RecordingBattle> battle = std::make_shared<RecordingBattle>();
    std::shared_ptr<RecordingSockets> sockets = std::make_shared<RecordingSockets>();
    std::vector<krov::PlayMode>& playModes = battle->playModes;
    std::vector<int64_t>& pauseTotals = battle->pauseTotals;
    int& timerStops = battle->timerStops;
    int& socketDisconnects = sockets->disconnects;
};

// A request made before there is any link is held, and once the link is up it leaves ahead of the
// matching request.
TEST_F(PVPNetHandlerTest, RequestsWaitForTheConnectionAndLeaveInOrderAheadOfTheMatchingRequest) {
    Protocol::Request early;
    early.Emoticon.emplace().EmoticonIdx = 4;
    handler->Send(PacketType::Emoticon, early);
    EXPECT_TRUE(log.Contains("[TCPHandler] Send, Add to delaySendPacketList."));
    // Puts 250 ms between making the request and sending it, so a time stamped in Send would
    // differ from the one expected below.
    wallClock().AdvanceMs(250);

    auto peer = StartGame();
    EXPECT_TRUE(handler->isConnecting());
    // StartGame waited for the matching request alone, so the emoticon request is awaited
    // separately before the order is read.
    ASSERT_TRUE(PumpUntil([&] { return peer->frames(PacketType::Emoticon).size() == 1; }));
    const auto frames = peer->frames();
    std::vector<PacketType> order;
    // Pings leave on their own schedule and would make the order differ from run to run.
    for (const auto& frame : frames)
        if (frame.type != PacketType::Ping) order.push_back(frame.type);
    EXPECT_EQ(order, (std::vector<PacketType>{PacketType::Emoticon, PacketType::Matching}))
        << "the early request was held first";

    // The user number and the data key were taken on the main thread when the
    // game started: the request is built on the I/O thread, where looking the
    // bundle loader up would read (or add to) the engine's objects while the
    // main thread's frame changes them, a race the thread sanitizer reports.
    const Protocol::Request matching = peer->frames(PacketType::Matching).front().request;
    ASSERT_TRUE(matching.Matching);
    EXPECT_EQ(matching.Matching->UserNo, kMyUserNo);
    EXPECT_EQ(matching.Matching->Token, "token-1");
    EXPECT_EQ(matching.Matching->ProtocolVersion, std::string(Protocol::ProtoVersion::HashKey));
    EXPECT_EQ(matching.Matching->GameDataVersion, "") << "no table bundle loaded";
    EXPECT_EQ(matching.Time, wallClock().UtcNowMs()) << "stamped when it really left";
    EXPECT_EQ(peer->frames(PacketType::Emoticon).front().request.Time, wallClock().UtcNowMs());

    // Lowered on the main thread in the frame after the join, which may be the
    // frame after the requests left.
    EXPECT_TRUE(PumpUntil([] { return krov::GlobalUIEventBlocker::instance()->blockKeyList().empty(); }))
        << "the blocker of the connect is down once connected";
    EXPECT_TRUE(log.Contains("[PVPNetHandler] StartInGame, Start2"));
}

// The matching request is built on the I/O thread that completed the
// connect, while the main thread goes on changing the engine's objects. The
// bundle loader it names the data key of is an engine object, made when
// missing: looked up there, it would be made on the I/O thread under the
// main thread's hands (the thread sanitizer's build reports the race).
TEST_F(PVPNetHandlerTest, TheMatchingRequestIsBuiltWithoutTouchingTheEnginesObjectsOffTheMainThread) {
    // The line must not be there yet, or the loop below would end before the join it is meant to
    // run beside.
    ASSERT_EQ(log.Count("[TCPClient] OnConnect, Connection success."), 0);
    handler->StartInGame(std::vector<HostInfoData>{LoopbackHost(server.port())}, "token-1",
                         [](const Protocol::Response&) {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs no engine frame: it creates and destroys objects on the main thread for as long as the
    // connect is under way, which gives the thread sanitizer something to catch if the I/O thread
    // touches them too.
    while (log.Count("[TCPClient] OnConnect, Connection success.") == 0 && std::chrono::steady_clock::now() < deadline)
        engine().DestroyImmediate(engine::GameObject::Create("MainThreadWork"));
    ASSERT_TRUE(PumpUntil([&] { return server.peer(0) && !server.peer(0)->frames(PacketType::Matching).empty(); }));
    EXPECT_EQ(server.peer(0)->frames(PacketType::Matching).front().request.Matching->UserNo, kMyUserNo);
}

// A battle server that cannot be reached leaves the screen blocked only
// until the failure's popup has closed the link: the player can answer it.
TEST_F(PVPNetHandlerTest, TheBlockerIsUpWhileConnectingAndDownOnceAFailedLinkIsClosed) {
    // A port nobody listens on refuses the connect. No frame runs before the next check, so the
    // blocker has to go up inside StartInGame itself.
    handler->StartInGame(std::vector<HostInfoData>{LoopbackHost(battletest::ClosedPort())}, "t", nullptr);
    EXPECT_EQ(krov::GlobalUIEventBlocker::instance()->blockKeyList(),
              std::vector<int32_t>{PVPNetHandler_Clone::CONNECT_BLOCK_KEY});
    EXPECT_EQ(krov::GlobalUIEventBlocker::instance()->currentEventBlockType(), krov::EventBlockType::PoorNetwork);

    // These frames take 0.05 s each, because the popup waits on engine time and frames of no time
    // would never bring it up.
    ASSERT_TRUE(PumpUntil([&] { return !dialogs().empty(); }, 0.05));
    EXPECT_TRUE(log.Contains("[TCPClient] ConnectRoutine, Can't connect all host."));
    EXPECT_TRUE(krov::GlobalUIEventBlocker::instance()->blockKeyList().empty());
}

// Sends one link a series of matching answers and checks which of them set up a battle: WAIT and
// CANCEL change nothing, SUCCEED and RECONN choose the play mode, the side and the emoticon set.
TEST_F(PVPNetHandlerTest, MatchingAnswersSetUpTheBattleOnlyWhenTheyAdmit) {
    struct Case {
        const char* name;
        Protocol::GameStatus status;
        int battleType;
        std::vector<krov::PlayMode> playModes;
        Protocol::TeamDirection myTeam;
    };
    // Battle type 20 leads to WAVE_BATTLE and type 1 to MULTI. The first two rows also carry type
    // 1, so it is their status alone that keeps the battle from being set up.
    const std::vector<Case> cases = {
        {"wait", Protocol::GameStatus::WAIT, 1, {}, Protocol::TeamDirection::NONE_TD},
        {"cancel", Protocol::GameStatus::CANCEL, 1, {}, Protocol::TeamDirection::NONE_TD},
        {"wave", Protocol::GameStatus::SUCCEED, 20, {krov::PlayMode::WAVE_BATTLE}, Protocol::TeamDirection::TEAM_RIGHT},
        {"ladder", Protocol::GameStatus::RECONN, 1, {krov::PlayMode::MULTI}, Protocol::TeamDirection::TEAM_RIGHT},
    };
    // Two sets are stored, 4 with false and 6 with true; an admitted battle must pick 6, and a
    // refused one leaves 0.
    krov::StorageUser::instance().UpdateEmoticon(std::make_shared<krov::EmoticonData>(4, false));
    krov::StorageUser::instance().UpdateEmoticon(std::make_shared<krov::EmoticonData>(6, true));
    auto peer = StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that what the row before it set up cannot pass for this row's
        // result.
        playModes.clear();
        matchingAnswers.clear();
        krov::StorageBattle::instance().BattleDataClear();
        // The other player is listed first and on the other side, so taking the first entry
        // instead of the one with the player's number would give TEAM_LEFT and fail.
        Deliver(peer, PacketType::Matching,
                MatchingAnswer(c.status, c.battleType, 0,
                               {{12, Protocol::TeamDirection::TEAM_LEFT}, {kMyUserNo, Protocol::TeamDirection::TEAM_RIGHT}}));
        EXPECT_EQ(matchingAnswers.size(), 1u) << "the matchmaking manager hears every answer";
        EXPECT_EQ(playModes, c.playModes);
        EXPECT_EQ(krov::StorageBattle::instance().alliesTeamDirection(), c.myTeam);
        EXPECT_EQ(krov::StorageBattle::instance().GetUserEmoticonTableNo(kMyUserNo), c.playModes.empty() ? 0 : 6)
            << "the emoticon set the player uses";
        // The RECONN row has a last sequence number of 0, so it counts as a new battle: no rejoin
        // starts and no freeze is asked.
        EXPECT_EQ(handler->reconnectProcessState(), TCPHandler::ReconnectProcessState::kNone);
    }
    // These come from the last row, since the stored battle is cleared before each one.
    EXPECT_EQ(krov::StorageBattle::instance().roomNo(), 5005u);
    EXPECT_EQ(krov::StorageBattle::instance().stageTableNo(), 3);
    EXPECT_EQ(krov::StorageBattle::instance().myUserNo(), kMyUserNo);
    EXPECT_FALSE(handler->isReconnectingBattle());
    EXPECT_TRUE(FreezeRequests(peer).empty()) << "a new battle asks no freeze";
    // Four answers were sent and the two that admitted were consumed, so the line appears twice;
    // the refusal below makes it three.
    EXPECT_EQ(log.Count("[TCPHandler] OnPacketProcessed, No have stub. PacketType= Matching"), 2)
        << "wait and cancel are not consumed";

    // A refusal carries its error and no matching body: heard, set up nothing, not consumed.
    matchingAnswers.clear();
    playModes.clear();
    Protocol::Response refused;
    refused.Error = Protocol::ErrorCode::ROOM_NOT_EXIST;
    Deliver(peer, PacketType::Matching, refused);
    EXPECT_EQ(matchingAnswers.size(), 1u);
    EXPECT_TRUE(playModes.empty());
    EXPECT_EQ(log.Count("[TCPHandler] OnPacketProcessed, No have stub. PacketType= Matching"), 3);
}

// The answer admits, but its one user is number 12 and not the player, so no entry decides a side.
TEST_F(PVPNetHandlerTest, AMatchingAnswerWithoutThePlayerSetsNoSide) {
    auto peer = StartGame();
    Deliver(peer, PacketType::Matching,
            MatchingAnswer(Protocol::GameStatus::SUCCEED, 1, 0, {{12, Protocol::TeamDirection::TEAM_LEFT}}));
    EXPECT_EQ(krov::StorageBattle::instance().alliesTeamDirection(), Protocol::TeamDirection::NONE_TD);
}

// A rejoin is followed through its stages: the freeze request, the holding back of answers, and
// the release that lets them pass again.
TEST_F(PVPNetHandlerTest, ARejoinFreezesAndHoldsBackEveryAnswerButGameStart) {
    auto peer = StartGame();
    std::vector<std::pair<PacketType, uint64_t>> pushed;
    // Stands in for the battle and takes whatever is pushed to it; returning true marks the answer
    // as consumed.
    handler->SetProcessReceivedMessageDelegate([&](PacketType type, const Protocol::Response& response) {
        pushed.emplace_back(type, response.Seq);
        return true;
    });
    // RECONN with a last sequence number of 12 starts the rejoin, where 0 would have meant a new
    // battle.
    Deliver(peer, PacketType::Matching,
            MatchingAnswer(Protocol::GameStatus::RECONN, 1, 12, {{kMyUserNo, Protocol::TeamDirection::TEAM_LEFT}}));
    EXPECT_TRUE(handler->isReconnectingBattle());
    EXPECT_EQ(handler->reconnectLastSeqNo(), 12u);
    EXPECT_EQ(handler->reconnectProcessState(), TCPHandler::ReconnectProcessState::kReceive);
    // The request crosses a real socket, so it is awaited at the server and not checked at once.
    ASSERT_TRUE(PumpUntil([&] { return FreezeRequests(peer) == std::vector<bool>{true}; }));
    EXPECT_FALSE(handler->isFreeze()) << "the rejoin's own freeze is not the battle's";

    // Answers 13 and 14 are sent ahead of GameStart 15, yet 15 is the one the delegate gets, while
    // the other two wait in the held list in the order they came.
    peer->SendFrame(PacketType::Emoticon, Answer(13));
    peer->SendFrame(PacketType::TileChange, Answer(14));
    Deliver(peer, PacketType::GameStart, Answer(15));
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0], std::make_pair(PacketType::GameStart, uint64_t{15}));
    const auto& held = handler->packetResponseWhenReconnectProcessList();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].first, PacketType::Emoticon);
    EXPECT_EQ(held[1].second.Seq, 14u);

    handler->ReleaseReconnectReceiveState();
    EXPECT_TRUE(handler->packetResponseWhenReconnectProcessList().empty());
    // Type Emoticon was held back a moment ago; after the release number 16 goes straight to the
    // delegate.
    Deliver(peer, PacketType::Emoticon, Answer(16));
    EXPECT_EQ(pushed.back(), std::make_pair(PacketType::Emoticon, uint64_t{16}));
}

// The matching request of a new connection leaves in the frame after the
// join; a request the game makes before that frame waits behind it, since the
// server drops what a link sends before its matching request.
TEST_F(PVPNetHandlerTest, ARequestMadeBeforeTheFrameAfterTheJoinLeavesAfterTheMatchingRequest) {
    handler->StartInGame(std::vector<HostInfoData>{LoopbackHost(server.port())}, "token-1",
                         [](const Protocol::Response&) {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Yields without running a frame, so the link is joined on the I/O thread while the main
    // thread has not yet acted on it. The request below is made in exactly that gap.
    while (log.Count("[TCPClient] OnConnect, Connection success.") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(log.Count("[TCPClient] OnConnect, Connection success."), 1) << "joined without a frame";
    Protocol::Request request;
    request.Emoticon.emplace().EmoticonIdx = 4;
    handler->Send(PacketType::Emoticon, request);

    ASSERT_TRUE(PumpUntil([&] { return server.peer(0) && server.peer(0)->frames(PacketType::Emoticon).size() == 1; }));
    std::vector<PacketType> order;
    for (const auto& frame : server.peer(0)->frames())
        if (frame.type != PacketType::Ping) order.push_back(frame.type);
    // The opposite order to a request made before StartInGame, which leaves ahead of the matching
    // request.
    EXPECT_EQ(order, (std::vector<PacketType>{PacketType::Matching, PacketType::Emoticon}));
}

// The server resets the link again and again during a battle: each time the
// client joins again with a matching request, is told it rejoins, asks the
// server to freeze and sends the request it made in the frame of the reset
// after its matching request: the server drops what a new link sends before
// its matching request, so a request sent first would be lost.
TEST_F(PVPNetHandlerTest, EveryResetRejoinsTheBattleAndLosesNoRequest) {
    // The first connection is peer 0, so after reset i the client is expected on peer i + 1.
    auto peer = StartGame();
    Deliver(peer, PacketType::Matching,
            MatchingAnswer(Protocol::GameStatus::SUCCEED, 1, 0, {{kMyUserNo, Protocol::TeamDirection::TEAM_LEFT}}));
    constexpr int kResets = 20;
    for (int i = 0; i < kResets; ++i) {
        SCOPED_TRACE("reset " + std::to_string(i));
        // Takes the three moments in turn: of the 20 resets, 7 come inside an answer, 7 between
        // answers and 6 during a ping.
        switch (i % 3) {
            case 0: {  // in the middle of an answer
                const battletest::Bytes frame = battletest::ResponseFrame(PacketType::Emoticon, Answer(1));
                // Four bytes are less than the ten-byte header area, so the client is left waiting
                // in the middle of a header when the reset comes.
                peer->SendBytes(battletest::Bytes(frame.begin(), frame.begin() + 4));
                break;
            }
            case 1:  // between two answers
                Deliver(peer, PacketType::Emoticon, Answer(1));
                break;
            case 2:  // while the round-trip ping waits for its answer
                // No answer time was set on the peer, so the ping that arrived stays unanswered.
                ASSERT_TRUE(PumpUntil([&] { return !peer->frames(PacketType::Ping).empty(); }));
                break;
        }
        peer->Reset();
        // The log is kept over the whole test, so the count has to reach i + 1 and not just be
        // above 0.
        ASSERT_TRUE(PumpUntil([&] { return log.Count("Connection reset. Reconnect reserved.") == i + 1; }));
        Protocol::Request request;
        request.Emoticon.emplace().EmoticonIdx = i;
        handler->Send(PacketType::Emoticon, request);

        ASSERT_TRUE(PumpUntil([&] {
            // Asks for the peer first, since it is null until the client has connected again.
            return server.peer(i + 1) && server.peer(i + 1)->frames(PacketType::Emoticon).size() == 1;
        }));
        peer = server.peer(i + 1);
        std::vector<PacketType> order;
        for (const auto& frame : peer->frames())
            if (frame.type != PacketType::Ping) order.push_back(frame.type);
        EXPECT_EQ(order, (std::vector<PacketType>{PacketType::Matching, PacketType::Emoticon}));
        EXPECT_EQ(peer->frames(PacketType::Emoticon)[0].request.Emoticon->EmoticonIdx, i);
        EXPECT_EQ(peer->frames(PacketType::Matching)[0].request.Matching->Token, "token-1");

        // The sequence number is 100 or more, so each round is a true rejoin and must ask for the
        // freeze on the new link.
        Deliver(peer, PacketType::Matching,
                MatchingAnswer(Protocol::GameStatus::RECONN, 1, 100 + i, {{kMyUserNo, Protocol::TeamDirection::TEAM_LEFT}}));
        EXPECT_TRUE(handler->isReconnectingBattle());
        ASSERT_TRUE(PumpUntil([&] { return FreezeRequests(peer) == std::vector<bool>{true}; }));
        // GameStart passes the hold, and the release then ends the receive state, so the next
        // round starts from a running battle.
        Deliver(peer, PacketType::GameStart, Answer(200 + i));
        handler->ReleaseReconnectReceiveState();
    }
    // The first connection and one for each of the 20 resets, 21 in all: no reset led to a second
    // attempt that the server accepted.
    EXPECT_EQ(server.peers().size(), std::size_t{kResets + 1});
    EXPECT_TRUE(handler->isConnecting());
    EXPECT_FALSE(handler->isProcessException());
    EXPECT_EQ(socketDisconnects, 0);
    // An exception's popup shows 0.1 s after the failure, so 0.2 s is long enough for one to have
    // appeared.
    RunFor(0.2);
    EXPECT_TRUE(dialogs().empty());
}

// A hundred resets at random points, while answers are being read and the
// client's pings and requests are being written: a reset is reported once,
// to the read or to a write, and either way the client joins again, with
// nothing ending the battle. Every request leaves once, in the order made:
// those the server had read before its reset, and those made after it,
// which meet the reset and leave again on the next connection.
TEST_F(PVPNetHandlerTest, AHundredResetsAtRandomPointsAreEachJoinedAgainAndNoRequestIsLostOrDoubled) {
    auto peer = StartGame();
    Deliver(peer, PacketType::Matching,
            MatchingAnswer(Protocol::GameStatus::SUCCEED, 1, 0, {{kMyUserNo, Protocol::TeamDirection::TEAM_LEFT}}));
    // A fixed seed repeats the same choices in each run; how the threads interleave still differs.
    std::mt19937 random(60);
    // Both ends are included: upTo(2) gives 0, 1 or 2, and upTo(1) is a coin toss.
    const auto upTo = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
    int made = 0;
    // Numbers the requests 0, 1, 2 and so on as they are made, so a gap, a repeat or a swap shows
    // in the final list.
    const auto request = [&] {
        Protocol::Request next;
        next.Emoticon.emplace().EmoticonIdx = made++;
        handler->Send(PacketType::Emoticon, next);
    };
    // Adds up the requests over all connections, because a request may arrive on a later one than
    // it was made on.
    const auto arrived = [&] {
        std::size_t count = 0;
        for (const auto& each : server.peers()) count += each->frames(PacketType::Emoticon).size();
        return count;
    };
    constexpr int kResets = 100;
    for (int i = 0; i < kResets; ++i) {
        SCOPED_TRACE("reset " + std::to_string(i));
        for (int n = upTo(2); n > 0; --n) request();
        // What the server reads before its reset it has; what is in the wire then is the server's to lose.
        ASSERT_TRUE(PumpUntil([&] { return arrived() == static_cast<std::size_t>(made); }));
        const battletest::Bytes answer = battletest::ResponseFrame(PacketType::Emoticon, Answer(1));
        // In about half the rounds a random beginning of an answer goes out, from no bytes at all
        // to the whole frame, so the reset meets the client's read at different points.
        if (upTo(1)) peer->SendBytes(battletest::Bytes(answer.begin(), answer.begin() + upTo(answer.size())));
        if (upTo(1)) handler->client()->SendPing();
        peer->Reset();
        // Waits until the reset is really out, so the requests made next cannot be read by the old
        // peer.
        ASSERT_TRUE(PumpUntil([&] { return peer->isReset(); }));
        // Requests made before the client has noticed: accepted on the dying link, their writes meet the reset.
        for (int n = upTo(3); n > 0; --n) {
            request();
            // Running a frame after just some of the requests varies whether the client has
            // noticed the reset when the next one is made.
            if (upTo(1)) Frame(0);
        }
        // The matching request must have arrived before it is answered; the requests that met the
        // reset may still be on their way.
        ASSERT_TRUE(PumpUntil([&] {
            return server.peer(i + 1) && !server.peer(i + 1)->frames(PacketType::Matching).empty();
        }));
        peer = server.peer(i + 1);
        Deliver(peer, PacketType::Matching,
                MatchingAnswer(Protocol::GameStatus::RECONN, 1, 100 + i, {{kMyUserNo, Protocol::TeamDirection::TEAM_LEFT}}));
        Deliver(peer, PacketType::GameStart, Answer(200 + i));
        handler->ReleaseReconnectReceiveState();
    }
    // At least, not exactly: a doubled request should fail the comparison below and not leave this
    // wait running to its bound.
    ASSERT_TRUE(PumpUntil([&] { return arrived() >= static_cast<std::size_t>(made); }));
    // Leaves time for a late duplicate to arrive, and for a popup to show, before the results are
    // read.
    RunFor(0.2);

    // Connections are listed in the order accepted and frames in the order read, so joining them
    // gives the order in which the requests reached the server.
    std::vector<int> order;
    for (const auto& each : server.peers())
        for (const auto& frame : each->frames(PacketType::Emoticon)) order.push_back(frame.request.Emoticon->EmoticonIdx);
    // The expected list is 0 up to made - 1, which checks for losses, doubles and order in one
    // comparison.
    std::vector<int> everyOnce(static_cast<std::size_t>(made));
    std::iota(everyOnce.begin(), everyOnce.end(), 0);
    EXPECT_EQ(order, everyOnce);
    EXPECT_EQ(server.peers().size(), std::size_t{kResets + 1});
    EXPECT_EQ(log.Count("Connection reset. Reconnect reserved."), kResets) << "each reset is noticed once";
    EXPECT_EQ(log.Count("Connect again after a reset."), kResets);
    EXPECT_FALSE(log.Contains("readBufferSize is 0")) << "an end of stream after a reset is that reset";
    EXPECT_TRUE(handler->isConnecting());
    EXPECT_FALSE(handler->isProcessException());
    EXPECT_TRUE(dialogs().empty());
}

// Follows two pauses in a row: the freeze outlasts the first one, the second asks nothing new, and
// the server's running answer brings back the mana and the pause time.
TEST_F(PVPNetHandlerTest, PausingFreezesTheBattleAndOnlyTheServersAnswerResumesIt) {
    auto peer = StartGame();
    Protocol::User mine;
    mine.UserNo = kMyUserNo;
    // Puts the player alone into the stored battle, so that there is a user whose mana the answers
    // can change.
    krov::StorageBattle::instance().SetRoomData(
        kMyUserNo, 1, krov::KROVUtil::MakeInGameUserDataList({mine}, nullptr, krov::BattleModeType::Ladder), 0);
    engine().SetPaused(true);
    EXPECT_TRUE(handler->isFreeze());
    EXPECT_EQ(timerStops, 1);
    EXPECT_FALSE(handler->client()->isHeartBeatActive());
    engine().SetPaused(false);
    EXPECT_TRUE(handler->client()->isHeartBeatActive());
    EXPECT_TRUE(handler->isFreeze()) << "until the server answers";
    // Paused again while still frozen: the timer is stopped a second time, but the server has
    // already been asked to freeze.
    engine().SetPaused(true);
    EXPECT_EQ(timerStops, 2) << "the timer stops again";
    // Two requests are expected, the freeze of the first pause and the resume after it. The five
    // frames that follow give an unwanted third one the chance to leave.
    ASSERT_TRUE(PumpUntil([&] { return FreezeRequests(peer).size() == 2; }));
    for (int i = 0; i < 5; ++i) Step(0);
    EXPECT_EQ(FreezeRequests(peer), (std::vector<bool>{true, false})) << "no second freeze request";
    engine().SetPaused(false);

    const auto me = krov::StorageBattle::instance().GetMyUserData();
    ASSERT_TRUE(me && me->inGameUserData());
    const float manaBefore = me->inGameUserData()->mana();
    // The mana sent is one more than the player has, so applying it by mistake would show.
    Deliver(peer, PacketType::Freeze, FreezeAnswer(true, 0, manaBefore + 1));
    EXPECT_TRUE(handler->isFreeze()) << "a freeze answer changes nothing";
    EXPECT_FLOAT_EQ(me->inGameUserData()->mana(), manaBefore);
    EXPECT_TRUE(pauseTotals.empty());
    // The running answer ends the freeze, sets the mana to 4.5 and hands the total of 1500 ms to
    // the battle's timer.
    Deliver(peer, PacketType::Freeze, FreezeAnswer(false, 1500, 4.5f));
    EXPECT_FALSE(handler->isFreeze());
    EXPECT_FLOAT_EQ(me->inGameUserData()->mana(), 4.5f);
    EXPECT_EQ(pauseTotals, std::vector<int64_t>{1500});
}

// Without a link the freeze calls report failure, and neither a pause nor a lost network has any
// effect on the handler.
TEST_F(PVPNetHandlerTest, FreezeNeedsAConnection) {
    EXPECT_FALSE(handler->SetFreeze());
    EXPECT_EQ(timerStops, 1) << "the timer stops even so";
    EXPECT_FALSE(handler->RequestFreeze(false));
    engine().SetPaused(true);
    EXPECT_EQ(timerStops, 1) << "a pause without a connection does nothing";
    engine().SetPaused(false);

    // The network state is put back after the frame, so that it does not carry over into what runs
    // next.
    const engine::NetworkReachability before = engine::Network::reachability();
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Step(0);
    engine::Network::SetReachability(before);
    EXPECT_FALSE(handler->isProcessException()) << "the network matters only while connected";
}

// An orderly end of the stream, unlike a reset, is not joined again: it starts the exception flow,
// which ends in a popup and the way back to Login.
TEST_F(PVPNetHandlerTest, ALostConnectionEndsTheBattleWithOnePopupAndAReturnToLogin) {
    auto peer = StartGame();
    peer->Close();
    ASSERT_TRUE(PumpUntil([&] { return handler->isProcessException(); }));
    EXPECT_EQ(socketDisconnects, 1);
    EXPECT_FALSE(handler->isConnecting());

    Protocol::Request late;
    late.Emoticon.emplace();
    // While the exception is being handled a request is refused and not held; the last check
    // confirms that it never reached the server.
    handler->Send(PacketType::Emoticon, late);
    EXPECT_TRUE(log.Contains("[TCPHandler] Send, Handler processing exception. Can't send packet. Try later"));

    // The frames run so far took no time, so the wait starts from zero: 0.05 s is too early, and
    // with 0.06 s more the total of 0.11 s passes the 0.1 s.
    Step(0.05);
    EXPECT_TRUE(dialogs().empty()) << "the popup waits 0.1 s";
    Step(0.06);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "ui405");
    EXPECT_EQ(dialogs()[0].message, "ui470");
    // A second call while the first failure is still being handled must add neither a popup nor
    // another disconnect.
    handler->ExceptionAction();
    RunFor(0.5);
    EXPECT_EQ(dialogs().size(), 1u) << "one failure, one popup";
    EXPECT_EQ(socketDisconnects, 1);
    // Answers the popup; afterwards the player's battle data is gone and Login is the next scene.
    platform::NativeDialogService::Current().Press(0, 0);
    EXPECT_EQ(krov::StorageBattle::instance().GetMyUserData(), nullptr) << "the battle's data is cleared";
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
    EXPECT_TRUE(peer->frames(PacketType::Emoticon).empty());
}

// The popup of a broken battle still ends a game started again before it
// shows: the broken battle closed the other servers' links for good.
TEST_F(PVPNetHandlerTest, AGameStartedBeforeTheExceptionPopupShowsIsEndedByIt) {
    auto peer = StartGame();
    peer->Close();
    // This wait runs frames of no time, so the popup is still to come when the second game is
    // started.
    ASSERT_TRUE(PumpUntil([&] { return handler->isProcessException(); }));
    handler->StartInGame(std::vector<HostInfoData>{LoopbackHost(server.port())}, "token-2", nullptr);
    RunFor(0.3);
    EXPECT_EQ(dialogs().size(), std::size_t{1});
    // An empty token shows that the second game was ended too, as "token-2" would still be there
    // otherwise.
    EXPECT_TRUE(handler->battleToken().empty());
}

// Once the handler has been told to expect the disconnect, the same end of stream closes the link
// without an exception, a popup or a disconnect of the other servers.
TEST_F(PVPNetHandlerTest, AfterTheResultALostConnectionOnlyCloses) {
    auto peer = StartGame();
    handler->SetLeadToDisconnect(true);
    peer->Close();
    // Waits for the link to be down, since the exception flag used elsewhere is not going to be
    // set here.
    ASSERT_TRUE(PumpUntil([&] { return !handler->isConnecting(); }));
    RunFor(0.5);
    EXPECT_FALSE(handler->isProcessException());
    EXPECT_EQ(socketDisconnects, 0);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(log.Contains("[PVPNetHandler] SetLeadToDisconnect, flag= True"));
}

TEST_F(PVPNetHandlerTest, LosingOrSwitchingTheNetworkEndsTheBattle) {
    const engine::NetworkReachability before = engine::Network::reachability();
    // Two ways to lose the network under a link: it goes away altogether, or the device moves from
    // carrier data to a local network. The second must end the battle although a network is still
    // there.
    for (const auto& [first, second] : std::vector<std::pair<engine::NetworkReachability, engine::NetworkReachability>>{
             {engine::NetworkReachability::ViaLocalAreaNetwork, engine::NetworkReachability::NotReachable},
             {engine::NetworkReachability::ViaCarrierDataNetwork, engine::NetworkReachability::ViaLocalAreaNetwork}}) {
        // The first pair leaves the handler in its exception state, so each pair gets a new
        // engine, a new server and the handler fetched again.
        RestartEngine();
        InstallLinks();
        battletest::BattleTestServer fresh;
        handler = PVPNetHandler::instance();
        engine::Network::SetReachability(first);
        handler->StartInGame(std::vector<HostInfoData>{LoopbackHost(fresh.port())}, "t", nullptr);
        ASSERT_TRUE(PumpUntil([&] { return handler->isConnecting() && handler->client()->currentConnectionState() ==
                                                                          krov::ConnectionState::kConnected; }));
        // One frame on the unchanged network comes first, which shows that it is the change, and
        // not the first look at the network, that ends the battle.
        Step(0);
        EXPECT_FALSE(handler->isProcessException());
        engine::Network::SetReachability(second);
        Step(0);
        EXPECT_TRUE(handler->isProcessException());
    }
    engine::Network::SetReachability(before);
}

// Only a connected handler watches the network: before the join and after
// leaving, no network ends nothing.
TEST_F(PVPNetHandlerTest, AHandlerNotConnectedIgnoresTheNetwork) {
    const engine::NetworkReachability before = engine::Network::reachability();
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Step(0);
    EXPECT_FALSE(handler->isProcessException()) << "never connected";

    // A network is needed again for the game to start; the handler is then connected and left
    // before the network goes away a second time.
    engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    auto peer = StartGame();
    handler->DisconnectServer();
    ASSERT_FALSE(handler->isConnecting());
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Step(0);
    RunFor(0.2);
    EXPECT_FALSE(handler->isProcessException()) << "left";
    EXPECT_TRUE(dialogs().empty());
    engine::Network::SetReachability(before);
}

// The first leave runs the action set for it and shows no toast. The action is then used up, so a
// second leave falls back to the toast with text 470.
TEST_F(PVPNetHandlerTest, LeavingRunsTheLeaveActionOnceThenToasts) {
    auto peer = StartGame();
    int leaves = 0;
    handler->SetLeaveServerAction([&] { ++leaves; });
    handler->DisconnectServer();
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(handler->isConnecting());
    EXPECT_TRUE(handler->battleToken().empty());
    handler->DisconnectServer();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"ui470"});
}

// Connecting while the link is open keeps that link and sends a second matching request with the
// new token over it.
TEST_F(PVPNetHandlerTest, ConnectingAnOpenLinkSendsANewMatchingRequestOnIt) {
    auto peer = StartGame();
    // Number 9 puts the handler into a rejoin, so the checks after ConnectServer show that its
    // state, number and flag are really cleared.
    Deliver(peer, PacketType::Matching,
            MatchingAnswer(Protocol::GameStatus::RECONN, 1, 9, {{kMyUserNo, Protocol::TeamDirection::TEAM_LEFT}}));
    handler->ConnectServer(std::vector<HostInfoData>{LoopbackHost(server.port())}, "token-2");
    EXPECT_EQ(handler->reconnectProcessState(), TCPHandler::ReconnectProcessState::kNone);
    EXPECT_EQ(handler->reconnectLastSeqNo(), 0u);
    EXPECT_FALSE(handler->isReconnectingBattle());
    ASSERT_TRUE(PumpUntil([&] { return peer->frames(PacketType::Matching).size() == 2; }));
    EXPECT_EQ(peer->frames(PacketType::Matching)[1].request.Matching->Token, "token-2");
    EXPECT_EQ(server.peers().size(), 1u);
}

// A missing host list fails at once, without a frame or a connect attempt, and ends in the same
// single popup as a lost link.
TEST_F(PVPNetHandlerTest, NoHostListStartsTheExceptionFlow) {
    handler->ConnectServer(std::nullopt, "t");
    EXPECT_TRUE(log.Contains("[TCPHandler] ConnectServer, _serverHostDataList is null."));
    EXPECT_TRUE(handler->isProcessException());
    RunFor(0.2);
    EXPECT_EQ(dialogs().size(), 1u);
}

// A request held back when a battle breaks belongs to that battle: left in
// the list, it would leave first on the next battle's connection.
TEST_F(PVPNetHandlerTest, ARequestHeldWhenABattleBreaksNeverReachesTheNextBattle) {
    Protocol::Request stale;
    stale.Emoticon.emplace().EmoticonIdx = 9;
    // There is no link yet, so the request goes into the held list, where the failing
    // ConnectServer below finds it and drops it.
    handler->Send(PacketType::Emoticon, stale);
    handler->ConnectServer(std::nullopt, "token-1");
    EXPECT_TRUE(log.Contains("[TCPHandler] ExceptionAction, Dropped delaySendPacketList= 1"));
    auto peer = StartGame();
    // The matching request has arrived by now; a few more frames give a request left in the list
    // the chance to follow it.
    for (int i = 0; i < 5; ++i) Frame(0);
    EXPECT_TRUE(peer->frames(PacketType::Emoticon).empty());
}

TEST_F(PVPNetHandlerTest, AnAnswerNobodyTakesIsReportedAndAnErrorCodeLogged) {
    auto peer = StartGame();
    Protocol::Response refused;
    refused.Error = Protocol::ErrorCode::SUMMON_FAILED;
    // The value 200 is logged as a number where other types show their name. Nothing takes such an
    // answer, and neither that nor its error code ends the battle.
    peer->SendFrame(static_cast<PacketType>(200), refused);
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("[TCPHandler] OnPacketProcessed, No have stub. PacketType= 200"); }));
    EXPECT_TRUE(log.Contains("[TCPHandler] ProcessReceivedMessage, received.PacketType= 200, errorCode= SUMMON_FAILED"));
    EXPECT_FALSE(handler->isProcessException());
}

// Both statistics are 0 before there is a client to ask, and take their values from the first
// answered ping.
TEST_F(PVPNetHandlerTest, StatisticsComeFromTheClient) {
    EXPECT_EQ(handler->GetPingTime(), 0);
    EXPECT_EQ(handler->GetAverageServerGapTimeTicks(), 0);
    auto peer = StartGame();
    // The fake clock moves 30 ms between the ping sent on connecting and its answer, which makes
    // the ping time exactly 30.
    wallClock().AdvanceMs(30);
    Protocol::Response answer;
    // The server's clock is set 100 ms ahead of the client's at the moment of the answer. The gap
    // is that difference times 10,000 ticks, 1,000,000 in all, with nothing taken off for the way
    // the answer travelled.
    answer.Time = wallClock().UtcNowMs() + 100;
    answer.Ping.emplace().HandShake = true;
    peer->SendFrame(PacketType::Ping, answer);
    ASSERT_TRUE(PumpUntil([&] { return handler->GetPingTime() == 30; }));
    EXPECT_EQ(handler->GetAveragePingTime(), 30);
    EXPECT_EQ(handler->GetAverageServerGapTimeTicks(), 100 * 10'000);
    EXPECT_EQ(handler->GetTotalAveragePingTime(), 0) << "one sample";
}

// Needs no fixture, as the conversion is a static function. Each host keeps its name and address
// family and gets the one port given; a null list becomes nullopt, the value that ConnectServer
// treats as a failure.
TEST(PVPNetHandlerHosts, MatchmakingHostsBecomeHostRecordsOnTheOnePort) {
    std::vector<MatchmakingProtocol::HostInfo> hosts(2);
    hosts[0].Host = "a.example";
    hosts[0].AddressFamily = 1;
    hosts[1].Host = "2001:db8::1";
    hosts[1].AddressFamily = 2;
    EXPECT_EQ(PVPNetHandler_Clone::ConvertHostInfoToHostInfoDataList(&hosts, 7001),
              (std::vector<HostInfoData>{{"a.example", 7001, 1}, {"2001:db8::1", 7001, 2}}));
    EXPECT_EQ(PVPNetHandler_Clone::ConvertHostInfoToHostInfoDataList(nullptr, 7001), std::nullopt);
}

}  // namespace
