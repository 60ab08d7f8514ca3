/*
 * Runs the matchmaking server manager, its net handler and MatchmakingManager together against a
 * scripted socket peer. A test signs a user in, starts the connection, and then pushes answers or
 * emits events from the peer and pumps the handler until their effect shows. Outgoing requests are
 * read back in the order they left, so a known request sent last can prove that nothing went
 * before it. Sign-in comes before the start, because the joins sent on "connectSuccess" use the
 * kingdom number. Frame steps drive the join repeats, the timer clock drives the heartbeat, and
 * the wall clock decides latencies and send times.
 */
#include "net/socket/MatchmakingServerManager.h"
#include "support/CountingRuleSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <utility>

#include "FakeBattleLink.h"
#include "SocketManagerFixture.h"
#include "engine/Resources.h"
#include "framework/BackButton.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServiceEnums.h"
#include "net/battle/BattleLinkServices.h"
#include "net/socket/MatchmakingManager.h"
#include "net/socket/MatchmakingNetHandler.h"
#include "net/socket/SocketChatMessages.h"
#include "framework/enums/ServerType.h"
#include "state/SmallRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageChatMessage.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"
#include "wire/protocol/SocketTime.h"

namespace matchmaking_server_manager_test {

namespace MP = MatchmakingProtocol;
using krov::BattleModeType;
using krov::ChatServerType;
using krov::MatchmakingManager;
using krov::proto::MakeEnvelope;
using MP::PacketType;
using MP::Target;

// The channel methods of the manager and of the chat storage take the target as an int.
constexpr int kKingdom = static_cast<int>(Target::KINGDOM);

MP::GroupInfo Group(Target target, uint64_t no) {
    MP::GroupInfo g;
    g.Target = target;
    g.No = no;
    return g;
}

// A join answer can carry earlier matchmaking answers as records, which the manager replays when
// it applies the join.
MP::Response JoinAnswer(Target target, uint64_t no, std::vector<MP::Response> records = {}) {
    MP::Response::Join join;
    join.JoinGroup = Group(target, no);
    join.MatchmakingRecordList = std::move(records);
    return MakeEnvelope<MP::Response>(std::move(join));
}

// Builds the server's notice of an invitation in kingdom room 77. The signed-in user is number 42:
// an invitation opened by 42 also becomes the current matching, while one opened by another user
// only fills the chat. The entry count is the attendance at which the invitation is full, 2 unless
// a test says otherwise.
MP::Response Invitation(uint64_t sequence, uint64_t openUserNo, const std::string& token, uint32_t entries = 2) {
    MP::Response::OpenCustomizeMatch open;
    open.BattleModeType = static_cast<uint32_t>(BattleModeType::KingdomFriendshipBattle);
    open.ReceiveGroup = Group(Target::KINGDOM, 77);
    open.Message = "730";
    open.Sequence = sequence;
    open.OpenUserNo = openUserNo;
    open.OpenUserNick = "nick" + std::to_string(sequence);
    open.OpenUserId = "id";
    open.EntryUserCount = entries;
    open.MatchmakingToken = token;
    open.TimeStamp = 1000;
    return MakeEnvelope<MP::Response>(std::move(open));
}

class MatchmakingServerManagerTest : public sockettest::SocketManagerFixture {
protected:
    // A fatal check in SetUp skips the test body, so a peer that did not start is reported once
    // with its own error and not as a series of timeouts.
    void SetUp() override { ASSERT_TRUE(peer.started()) << peer.error(); }

    krov::MatchmakingServerManager_Clone& server() { return *krov::MatchmakingServerManager::instance(); }
    krov::MatchmakingNetHandler_Clone& handler() { return *krov::MatchmakingNetHandler::instance(); }

    // Connects; true once "connectSuccess" has started the joins and the heartbeat.
    bool Start() {
        server().Initialize(peer.url());
        // The heartbeat is started by the handling of "connectSuccess", so seeing it run shows
        // more than an open socket would.
        return PumpUntil(handler(), [&] { return server().isHeartbeatRunning(); });
    }
    // Joins the kingdom room 77 and answers the join.
    void JoinKingdom(std::vector<MP::Response> records = {}) {
        // The kingdom number has to be known before the connection starts, since the join for room
        // 77 leaves on "connectSuccess".
        SignIn(77);
        ASSERT_TRUE(Start());
        // Takes the join request off the peer's queue, so the next request a test reads is one it
        // caused itself.
        ASSERT_TRUE(NextRequest<MP::Request>().has_value());
        Push(JoinAnswer(Target::KINGDOM, 77, std::move(records)));
        ASSERT_TRUE(PumpUntil(handler(), [&] { return server().IsJoinedChannel(kKingdom); }));
    }
    // The condition has to be false before the push. If it already holds, the wait can end before
    // the answer has been handled and the test proves nothing.
    bool PushAndWait(const MP::Response& response, const std::function<bool()>& done) {
        Push(response);
        return PumpUntil(handler(), done);
    }

    // Captures from the fixture's construction on, so lines written during the connection can be
    // checked afterwards.
    engine::LogCapture log;
};

TEST_F(MatchmakingServerManagerTest, JoinsTheKingdomRoomAndRepeatsTheJoinEveryFiveSeconds) {
    SignIn(77);
    ASSERT_TRUE(Start());
    const auto join = NextRequest<MP::Request>();
    ASSERT_TRUE(join.has_value());
    ASSERT_EQ(join->PacketType, PacketType::join);
    EXPECT_EQ(join->JoinField->JoinGroup, Group(Target::KINGDOM, 77));
    EXPECT_FALSE(join->JoinField->ChannelAutoAssign);
    EXPECT_TRUE(server().IsJoinRequestChannel(kKingdom));
    // The waiting join holds one level of the input blocker, which the answer must give back.
    EXPECT_EQ(handler().blockerSettingCount(), 1);

    // 4.9 s is just short of the repeat, and the further 0.2 s brings the total to 5.1 s, past the
    // 5 s mark.
    Step(4.9);
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(100)).has_value());
    Step(0.2);
    EXPECT_TRUE(NextRequest<MP::Request>().has_value()) << "re-sent after 5 s of frame time";

    // The answer's records are replayed in ascending unsigned sequence, 2^63 after the small ones, and a
    // record without a sequence first: each of the account's own invitations becomes its matching in turn,
    // so the last one replayed is the one kept, and the cancel replayed first clears nothing of them. Each
    // invitation logs its entry count, here its sequence (8 for 2^63).
    constexpr uint64_t kHigh = 1ull << 63;
    Push(JoinAnswer(Target::KINGDOM, 77, {Invitation(7, 42, "t7", 7), Invitation(kHigh, 42, "high", 8),
                                          Invitation(3, 42, "t3", 3), Invitation(5, 42, "t5", 5),
                                          MakeEnvelope<MP::Response>(MP::Response::CancelOfficialMatch{})}));
    ASSERT_TRUE(PumpUntil(handler(), [&] { return server().IsJoinedChannel(kKingdom); }));
    EXPECT_EQ(MatchmakingManager::instance()->GetCurrentMatchingBattleToken(), "high");
    std::vector<std::string> replayed;
    // The log keeps the order in which the records were handled, so the replay order can be
    // rebuilt from two kinds of line: the one for a cancel and the one that names an entry count.
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text.find("PacketType.cancelOfficialMatch") != std::string::npos) replayed.push_back("cancel");
        // The text searched for is 18 characters long, so the number starts at that offset behind
        // the match.
        if (const auto at = line.text.find("EnteryUserCount : "); at != std::string::npos)
            replayed.push_back(line.text.substr(at + 18));
    }
    EXPECT_EQ(replayed, (std::vector<std::string>{"cancel", "3", "5", "7", "8"}));
    EXPECT_EQ(handler().blockerSettingCount(), 0) << "a join answer lowers every level";
    EXPECT_EQ(krov::StorageChatMessage::instance().GetChannelRoomIndex(kKingdom, ChatServerType::kMatchmaking), 77);
    // The chat list holds the four invitations in the same ascending order. The cancel record adds
    // no chat entry.
    std::vector<uint64_t> order;
    for (const auto& message : krov::StorageChatMessage::instance().GetChatMessageDataList(kKingdom))
        order.push_back(message->sequence());
    EXPECT_EQ(order, (std::vector<uint64_t>{3, 5, 7, kHigh}));
    // Joined: another join of the room sends nothing.
    server().JoinKingdomChannel(77);
    // More than 5 s pass here, so a pending join would have been repeated and noticed.
    Step(6);
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(100)).has_value());
    // Nor does a join of another room while this one is joined: the next request to leave is the matching.
    server().JoinKingdomChannel(78);
    Step(6);
    ASSERT_TRUE(server().RequestMatching(BattleModeType::Trophy, 9));
    const auto next = NextRequest<MP::Request>();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->PacketType, PacketType::requestOfficialMatch);
    EXPECT_EQ(krov::StorageChatMessage::instance().GetChannelRoomIndex(kKingdom, ChatServerType::kMatchmaking), 77);
}

// A record's sort key is the sequence of the open, attend or close body its packet type names: another body,
// a missing one or another type counts as 0, and the comparison is unsigned.
TEST(MatchmakingServerManagerSequenceTest, OnlyTheNamedOpenAttendOrCloseBodyGivesASequence) {
    using Server = krov::MatchmakingServerManager_Clone;
    MP::Response::AttendCustomizeMatch attend;
    attend.Sequence = 1ull << 63;
    MP::Response::CloseCustomizeMatch close;
    close.Sequence = 3;
    EXPECT_EQ(Server::GetSequence(Invitation(7, 42, "t")), 7u);
    EXPECT_EQ(Server::GetSequence(MakeEnvelope<MP::Response>(attend)), 1ull << 63);
    EXPECT_EQ(Server::GetSequence(MakeEnvelope<MP::Response>(close)), 3u);
    // Its type says close but its only body is an open one. The sequence 9 in the open body must
    // not be used, so the key is 0.
    MP::Response mislabelled = Invitation(9, 42, "t");
    mislabelled.PacketType = PacketType::closeCustomizeMatch;
    EXPECT_EQ(Server::GetSequence(mislabelled), 0u);
    EXPECT_EQ(Server::GetSequence(MakeEnvelope<MP::Response>(MP::Response::CancelOfficialMatch{})), 0u);
    // 3 against 2^63 gives -1, and the swapped call below gives 1. Two records without a usable
    // sequence compare as equal, 0 against 0.
    EXPECT_EQ(Server::SortPastChatBySequence(Invitation(3, 42, "t"), MakeEnvelope<MP::Response>(attend)), -1);
    EXPECT_EQ(Server::SortPastChatBySequence(MakeEnvelope<MP::Response>(attend), Invitation(3, 42, "t")), 1);
    EXPECT_EQ(Server::SortPastChatBySequence(mislabelled, MakeEnvelope<MP::Response>(MP::Response::Latency{})), 0);
}

// Kingdom number 0 means that there is no room to join. The 6 s step also passes the repeat
// interval, so neither a first join nor a repeated one has left.
TEST_F(MatchmakingServerManagerTest, AUserWithoutAKingdomJoinsNothing) {
    SignIn(0);
    ASSERT_TRUE(Start());
    Step(6);
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(200)).has_value());
    // With a channel given, the answer depends on that channel having been joined. Without one,
    // the open connection is enough.
    EXPECT_FALSE(server().IsRequestAble(kKingdom));
    EXPECT_TRUE(server().IsRequestAble());
}

TEST_F(MatchmakingServerManagerTest, TheHeartbeatCarriesTheDeviceClockAndItsEchoSetsTheLatency) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // The timer clock starts at 1'000'000 ms and the first beat is due after 1000 ms, so it
    // carries 1'001'000 ms, converted to ticks and counted from the tick value of the unix epoch.
    timerClock->Advance(1000);
    const auto beat = NextRequest<MP::Request>();
    ASSERT_TRUE(beat.has_value());
    ASSERT_EQ(beat->PacketType, PacketType::latency);
    const int64_t sent = beat->LatencyField->SendTime;
    EXPECT_EQ(sent, krov::proto::kUnixEpochTicks + 1'001'000 * krov::proto::kTicksPerMillisecond);
    EXPECT_EQ(handler().blockerSettingCount(), 0) << "heartbeats never block the input";
    EXPECT_FALSE(log.Contains("SendBinaryData, requestData.PacketType= latency"));

    // The echo returns the send time 1'001'000 and the wall clock now reads 1'001'250, so the
    // latency is 250 ms.
    wallClock().SetUtcMs(1'001'250);
    MP::Response::Latency echo;
    echo.SendTime = sent;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(echo), [&] { return server().currentLatency() != 0; }));
    EXPECT_EQ(server().currentLatency(), 250);

    // An echo from the future gives a negative latency; requests carry its absolute value.
    wallClock().SetUtcMs(1'000'900);
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(echo), [&] { return server().currentLatency() < 0; }));
    EXPECT_EQ(server().currentLatency(), -100);
    ASSERT_TRUE(server().RequestMatching(BattleModeType::Trophy, 9));
    const auto request = NextRequest<MP::Request>();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->RequestOfficialMatchField->CurrentLatency, 100u);
    EXPECT_EQ(request->RequestOfficialMatchField->BattleRule, 9u);

    // An echo of a time long before the connection (a server that returns 0) is a latency beyond the
    // field's range: requests carry its top, not a value wrapped round or left undefined.
    echo.SendTime = 0;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(echo), [&] { return server().currentLatency() > 100; }));
    ASSERT_TRUE(server().RequestMatchingCancel(BattleModeType::Trophy, Target::CHANNEL, "", 0));
    // Reads the cancel off the queue, so the next request read is the new matching with the
    // clamped latency.
    ASSERT_TRUE(NextRequest<MP::Request>().has_value());
    ASSERT_TRUE(server().RequestMatching(BattleModeType::Trophy, 9));
    const auto far = NextRequest<MP::Request>();
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->RequestOfficialMatchField->CurrentLatency, UINT32_MAX);
}

// The interval is the init table's when the timer is first made; a later
// Initialize reads the table again, but the timer keeps its interval.
TEST_F(MatchmakingServerManagerTest, TheHeartbeatIntervalIsTheInitTablesWhenItsTimerIsFirstMade) {
    // Written before Start, because Initialize is what reads the interval from the table.
    WriteHeartbeatTime(3000);
    SignIn(0);
    ASSERT_TRUE(Start());
    EXPECT_EQ(server().heartbeatTableTime(), 3000);
    // Each beat carries the timer clock's time when it left: the first one leaves at 3 s.
    const auto nextBeatAfter = [&](int64_t ms) {
        timerClock->Advance(ms - 1);
        timerClock->Advance(1);
        const auto beat = NextRequest<MP::Request>();
        return beat && beat->LatencyField ? (beat->LatencyField->SendTime - krov::proto::kUnixEpochTicks) /
                                                krov::proto::kTicksPerMillisecond
                                          : int64_t{-1};
    };
    // The clock starts at 1'000'000, so the first beat of a 3000 ms timer carries 1'003'000.
    EXPECT_EQ(nextBeatAfter(3000), 1'003'000);

    WriteHeartbeatTime(500);
    server().Initialize(peer.url());
    // The manager has taken the new table value, yet the beat below still comes 3000 ms after the
    // previous one, at 1'006'000. The table time and the running timer's interval are two separate
    // things.
    EXPECT_EQ(server().heartbeatTableTime(), 500);
    ASSERT_TRUE(PumpUntil(handler(), [&] { return handler().IsSocketOpen() && server().isHeartbeatRunning(); }));
    EXPECT_EQ(nextBeatAfter(3000), 1'006'000) << "the running timer keeps 3 s";
}

// An init-table interval of 0 ms or less is refused with an error and the
// interval in force is kept, so the heartbeat beats at its pace, not back to back.
struct HeartbeatTableCase {
    // The value written to the init table for this case.
    int tableTime;
    // The interval expected to be in force: the table's value if it is accepted, otherwise the
    // 1000 ms already held.
    int interval;
    bool refused;
};

class HeartbeatTableTimeTest : public MatchmakingServerManagerTest,
                               public testing::WithParamInterface<HeartbeatTableCase> {};

TEST_P(HeartbeatTableTimeTest, AnIntervalOfZeroOrLessIsRefusedAndTheOneInForceKept) {
    const HeartbeatTableCase& c = GetParam();
    WriteHeartbeatTime(c.tableTime);
    SignIn(0);
    // Initialize is called directly and not through Start, because the interval has to be checked
    // before the connection is pumped.
    server().Initialize(peer.url());
    // Checked before the connection makes the timer, which would otherwise spin.
    ASSERT_EQ(server().heartbeatTableTime(), c.interval);
    // Compares in both directions: the error must appear for 0 and -1 and must be absent for 2500.
    // The text gives the refused value and the 1000 ms that stay in force.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[SocketIOServerManagerBase] URL= " + handler().connectServerURL() +
                                                         ",\tInitialize, heartBeatTime is not positive. heartBeatTime= " +
                                                         std::to_string(c.tableTime) + ", interval kept= 1000"),
              c.refused);
    ASSERT_TRUE(PumpUntil(handler(), [&] { return server().isHeartbeatRunning(); }));
    timerClock->Advance(c.interval - 1);
    timerClock->Advance(1);
    const auto beat = NextRequest<MP::Request>();
    ASSERT_TRUE(beat && beat->LatencyField);
    // With an interval of 2500 the beat carries 1'002'500 ms. For the refused values it carries
    // 1'001'000.
    EXPECT_EQ(beat->LatencyField->SendTime,
              krov::proto::kUnixEpochTicks + (1'000'000 + c.interval) * krov::proto::kTicksPerMillisecond)
        << "the first beat leaves one interval after the connection";
}

// 0 and -1 lie on and just below the limit, and 2500 is an accepted value that differs from the
// default, so it cannot pass by chance.
INSTANTIATE_TEST_SUITE_P(TableValues, HeartbeatTableTimeTest,
                         testing::Values(HeartbeatTableCase{0, 1000, true}, HeartbeatTableCase{-1, 1000, true},
                                         HeartbeatTableCase{2500, 2500, false}));

// Without a handler the manager logs its error with the bare prefix and connects nothing.
TEST_F(MatchmakingServerManagerTest, InitializeWithoutAHandlerConnectsNothing) {
    // The base class version is named explicitly because it takes the handler as an argument and
    // so lets the test pass null.
    server().SocketIOServerManagerBase::Initialize(peer.url(), nullptr, ChatServerType::kMatchmaking, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[SocketIOServerManagerBase]Initialize, _socketIONetHandlerBase is null"));
    EXPECT_EQ(server().socketIONetHandlerBase(), nullptr);
    // Leaves time for a connection to come up, so that the closed socket below means more than
    // that none has opened yet.
    RunFor(0.2);
    EXPECT_FALSE(handler().IsSocketOpen());
    EXPECT_FALSE(server().isHeartbeatRunning());
}

// The channels go in before Initialize stores the debug flag; their lines are written all the same.
TEST_F(MatchmakingServerManagerTest, TheFirstInitializeLogsEachChannelItPutsIn) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // These five are the channels that get flags. NATION is checked as one that gets none.
    for (const char* name : {"SYSTEM", "CHANNEL", "KINGDOM", "FRIENDS", "USER"})
        EXPECT_TRUE(log.Contains(std::string("AllocateRequestChannelDictionary, channel= ") + name)) << name;
    EXPECT_FALSE(log.Contains("AllocateRequestChannelDictionary, channel= NATION"));
}

// The heartbeat threads alive on the fake clock.
class CountingTimerClock : public krov::TimerClock {
public:
    int64_t UtcNowMs() const override { return inner.UtcNowMs(); }
    bool SleepUntil(int64_t untilMs, std::stop_token stop) override { return inner.SleepUntil(untilMs, stop); }
    void ThreadStarting() override {
        ++live;
        inner.ThreadStarting();
    }
    void ThreadEnded() override {
        --live;
        inner.ThreadEnded();
    }
    // Starts at the same time as the usual timer clock of these tests, 1'000'000 ms.
    krov::FakeTimerClock inner{1'000'000};
    // Atomic, because a heartbeat thread may change the count while the test reads it.
    std::atomic<int> live{0};
};

// Sees, as its object is destroyed, whether a heartbeat thread still runs:
// it is destroyed after the manager before it, and before anything is deleted.
struct HeartbeatProbe : engine::Component {
    void OnDestroy() override { *liveAtDestroy = clock->live.load(); }
    std::shared_ptr<CountingTimerClock> clock;
    // Points at a variable of the test, which has to outlive this component, and must be set
    // before the object is destroyed since OnDestroy writes through it without a check.
    int* liveAtDestroy = nullptr;
};

// The engine calls OnDestroy on every component of what it destroys before
// it deletes any of them: the manager's heartbeat ends there, so no tick
// reaches a handler deleted beside it.
TEST_F(MatchmakingServerManagerTest, DestroyingTheManagerEndsItsHeartbeatBeforeAnythingIsDeleted) {
    auto counting = std::make_shared<CountingTimerClock>();
    // Set before Start, because the heartbeat timer is made during the connection and has to run
    // on this clock to be counted.
    krov::SocketIOServerManagerBase::SetHeartbeatTimerClock(counting);
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_EQ(counting->live.load(), 1);
    // -1 is a value the thread count does not take here, so if the probe's OnDestroy did not run
    // the check below fails instead of passing on a leftover 0.
    int liveAtDestroy = -1;
    // Added to the manager's own object after the manager, so its OnDestroy runs second and sees
    // the state the manager's OnDestroy has left.
    auto* probe = server().gameObject().AddComponent<HeartbeatProbe>();
    probe->clock = counting;
    probe->liveAtDestroy = &liveAtDestroy;
    engine().DestroyImmediate(&server().gameObject());
    EXPECT_EQ(liveAtDestroy, 0);
}

// Follows one matching from request to cancel. The request raises the blocker and records nothing;
// the server's answer lowers the blocker and records the matching; the cancel request leaves it in
// place until the server's cancel answer clears it.
TEST_F(MatchmakingServerManagerTest, AnOfficialMatchingIsRecordedByTheServersAnswerAndClearedByItsCancel) {
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    ASSERT_TRUE(server().RequestMatching(BattleModeType::League, 4));
    EXPECT_EQ(HeldKeys(krov::SocketIONetHandlerBase::BLOCKER_KEY), 1);
    EXPECT_FALSE(matchmaking.IsCurrentMatchingDataUsable()) << "nothing is recorded when the request leaves";
    MP::Response::RequestOfficialMatch answer;
    answer.BattleModeType = static_cast<uint32_t>(BattleModeType::League);
    // The waiting time is kept in the unit it arrives in: 30000 is read back as 30000.0, with no
    // conversion to seconds.
    answer.WaitingTime = 30000;
    answer.ActiveAICancel = true;
    ASSERT_TRUE(
        PushAndWait(MakeEnvelope<MP::Response>(answer), [&] { return matchmaking.IsCurrentMatchingDataUsable(); }));
    EXPECT_EQ(HeldKeys(krov::SocketIONetHandlerBase::BLOCKER_KEY), 0);
    EXPECT_EQ(matchmaking.currentMatchingData().channel(), Target::CHANNEL);
    EXPECT_FLOAT_EQ(matchmaking.currentMatchingData().matchingEstimatedTime(), 30000.f);
    EXPECT_TRUE(matchmaking.currentMatchingData().isActivateNoAIButton());

    // A matching under way refuses another request without a toast.
    EXPECT_FALSE(matchmaking.RequestMatching(BattleModeType::Trophy));
    EXPECT_TRUE(krov::ToastMessage::requests().empty());
    EXPECT_TRUE(log.Contains("Already has usable matchingdata"));

    ASSERT_TRUE(matchmaking.RequestCurrentMatchingCancel());
    const auto cancel = NextRequest<MP::Request>();
    NextRequest<MP::Request>();  // the official-match request itself came first
    ASSERT_TRUE(cancel.has_value());
    MP::Response::CancelOfficialMatch cancelled;
    ASSERT_TRUE(
        PushAndWait(MakeEnvelope<MP::Response>(cancelled), [&] { return !matchmaking.IsCurrentMatchingDataUsable(); }));
}

// Follows an invitation of the player's own. Its chat entry and the matching it creates are
// separate: full attendance removes the entry, while the matching lasts until a close brings its
// token.
TEST_F(MatchmakingServerManagerTest, KingdomInvitationsFillTheChatAndTheirAttendanceRemovesThem) {
    JoinKingdom();
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    auto& chat = krov::StorageChatMessage::instance();
    ASSERT_TRUE(PushAndWait(Invitation(9, 42, "mine"), [&] { return matchmaking.IsCurrentMatchingDataUsable(); }));
    EXPECT_EQ(matchmaking.currentMatchingData().channel(), Target::KINGDOM);
    EXPECT_EQ(matchmaking.currentMatchingData().channelRoomIndex(), 77u);
    EXPECT_EQ(matchmaking.GetCurrentMatchingBattleToken(), "mine");
    // The chat list holds entries of a general type, so the cast also proves that this one was
    // stored as a battle invitation. The shared pointer keeps it readable after the list has
    // dropped it.
    auto invitation = std::dynamic_pointer_cast<krov::RequestBattleMessageData>(chat.GetChatMessageData(kKingdom, 9));
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(invitation->battleEntryCount(), 2);

    MP::Response::AttendCustomizeMatch attend;
    attend.BattleModeType = static_cast<uint32_t>(BattleModeType::KingdomFriendshipBattle);
    attend.ReceiveGroup = Group(Target::KINGDOM, 77);
    attend.Sequence = 9;
    attend.OpenUserNick = "n";
    attend.MatchmakingToken = "mine";
    // One of two entries: the count goes up but the invitation stays. The second attendance brings
    // 2 of 2, which marks the entry as removed and takes it off the list.
    attend.EntryUserCount = 1;
    attend.SenderUserNo = 5;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(attend), [&] { return invitation->currentCount() == 1; }));
    EXPECT_FALSE(invitation->isRemoveData());
    attend.EntryUserCount = 2;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(attend), [&] { return invitation->isRemoveData(); }));
    EXPECT_EQ(chat.GetChatMessageData(kKingdom, 9), nullptr);

    // A close with the matching's token clears the matching.
    MP::Response::CloseCustomizeMatch close;
    // The chat entry is gone by now, so what ends the matching is the token alone. The close must
    // not depend on finding an entry with sequence 9.
    close.ReceiveGroup = Group(Target::KINGDOM, 77);
    close.Sequence = 9;
    close.MatchmakingToken = "mine";
    ASSERT_TRUE(
        PushAndWait(MakeEnvelope<MP::Response>(close), [&] { return !matchmaking.IsCurrentMatchingDataUsable(); }));

    // A close takes an invitation away even when nobody attended it.
    ASSERT_TRUE(PushAndWait(Invitation(10, 5, "theirs"), [&] { return chat.GetChatMessageData(kKingdom, 10) != nullptr; }));
    close.Sequence = 10;
    close.MatchmakingToken = "theirs";
    ASSERT_TRUE(
        PushAndWait(MakeEnvelope<MP::Response>(close), [&] { return chat.GetChatMessageData(kKingdom, 10) == nullptr; }));
}

// An invitation to another room than the kingdom's is handled and changes nothing, even the player's own; a
// close ends the matching whose token equals its own: a close without a token ends only a matching that has
// none, not an official matching, whose token is the empty one.
TEST_F(MatchmakingServerManagerTest, AnInvitationOutsideTheKingdomChangesNothingAndATokenlessCloseEndsOnlyATokenlessMatching) {
    SignIn(77);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    auto& chat = krov::StorageChatMessage::instance();
    MP::Response open = Invitation(4, 42, "mine");
    open.OpenCustomizeMatchField->ReceiveGroup = Group(Target::USER, 42);
    // Handed straight to the manager and not sent through the peer, so the effects can be checked
    // as soon as the call returns. The result is true because the answer counts as handled even
    // though nothing changes.
    EXPECT_TRUE(server().ProcessResponseData(open, false));
    EXPECT_TRUE(chat.GetChatMessageDataList(kKingdom).empty());
    EXPECT_TRUE(chat.GetChatMessageDataList(static_cast<int>(Target::USER)).empty());
    EXPECT_FALSE(matchmaking.IsCurrentMatchingDataUsable());

    struct Case {
        const char* name;
        // An optional, because an unset token and an empty one are different values here: the two
        // match only themselves.
        std::optional<std::string> matchingToken;
        std::optional<std::string> closeToken;
        bool ends;
    };
    // The five cases compare the two optionals. Unset against unset and empty against empty end
    // the matching. Empty against unset, in either order, does not, and neither does "mine"
    // against "theirs".
    for (const Case& c : {Case{"official matching, close without a token", std::string(), std::nullopt, false},
                          Case{"official matching, close with the empty token", std::string(), std::string(), true},
                          Case{"tokenless invitation, close without a token", std::nullopt, std::nullopt, true},
                          Case{"tokenless invitation, close with the empty token", std::nullopt, std::string(), false},
                          Case{"invitation, close with another token", std::string("mine"), std::string("theirs"), false}}) {
        SCOPED_TRACE(c.name);
        matchmaking.SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, c.matchingToken, 0, 0, false);
        MP::Response::CloseCustomizeMatch close;
        close.ReceiveGroup = Group(Target::KINGDOM, 77);
        close.Sequence = 4;
        close.MatchmakingToken = c.closeToken;
        EXPECT_TRUE(server().ProcessResponseData(MakeEnvelope<MP::Response>(close), false));
        EXPECT_EQ(matchmaking.IsCurrentMatchingDataUsable(), !c.ends);
        // Clears what a case that must not end the matching has left, so the next case starts from
        // the same state.
        matchmaking.ClearCurrentMatchingData();
    }
}

// An invitation keeps its token as it came: one that came without a token is neither accepted nor withdrawn
// (the request cannot be written and nothing is sent), while the empty token is a token and is sent.
TEST_F(MatchmakingServerManagerTest, AnInvitationWithoutATokenIsNeitherAcceptedNorWithdrawn) {
    JoinKingdom();
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    auto& chat = krov::StorageChatMessage::instance();
    MP::Response tokenless = Invitation(11, 5, "");
    // Invitation fills the token in even when given an empty text, so it has to be reset to stand
    // for a token that never came.
    tokenless.OpenCustomizeMatchField->MatchmakingToken.reset();
    ASSERT_TRUE(PushAndWait(tokenless, [&] { return chat.GetChatMessageData(kKingdom, 11) != nullptr; }));
    ASSERT_TRUE(PushAndWait(Invitation(12, 5, ""), [&] { return chat.GetChatMessageData(kKingdom, 12) != nullptr; }));
    // Looks the entry up anew on each call and gives null if the sequence is not in the chat or
    // belongs to another kind of entry.
    auto entry = [&](uint64_t sequence) {
        return std::dynamic_pointer_cast<krov::RequestBattleMessageData>(chat.GetChatMessageData(kKingdom, sequence));
    };
    ASSERT_NE(entry(11), nullptr);
    EXPECT_FALSE(entry(11)->battleToken().has_value());

    // Both invitations are accepted in turn. The first cannot be written for lack of a token, so
    // the first request the peer sees is the one for sequence 12.
    matchmaking.RequestCustomizedKingdomMatchAccept(entry(11)->battleModeType(), Target::KINGDOM,
                                                    entry(11)->battleToken(), entry(11)->sequence());
    matchmaking.RequestCustomizedKingdomMatchAccept(entry(12)->battleModeType(), Target::KINGDOM,
                                                    entry(12)->battleToken(), entry(12)->sequence());
    const auto accepted = NextRequest<MP::Request>();
    ASSERT_TRUE(accepted.has_value());
    ASSERT_EQ(accepted->PacketType, PacketType::attendCustomizeMatch);
    EXPECT_EQ(accepted->AttendCustomizeMatchField->Sequence, 12u) << "the tokenless invitation sent nothing";
    EXPECT_EQ(accepted->AttendCustomizeMatchField->MatchmakingToken, std::optional<std::string>(""));

    // The player's own invitation without a token becomes the matching, and withdrawing it sends nothing.
    MP::Response own = Invitation(13, 42, "");
    own.OpenCustomizeMatchField->MatchmakingToken.reset();
    ASSERT_TRUE(PushAndWait(own, [&] { return matchmaking.IsCurrentMatchingDataUsable(); }));
    EXPECT_FALSE(matchmaking.GetCurrentMatchingBattleToken().has_value());
    EXPECT_FALSE(matchmaking.RequestCurrentMatchingCancel());
    // An official cancel needs no room and no token of an invitation, so it serves as a marker: if
    // the withdrawal had sent a close, that would be read first.
    ASSERT_TRUE(server().RequestMatchingCancel(BattleModeType::Trophy, Target::CHANNEL, "", 0));
    const auto next = NextRequest<MP::Request>();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->PacketType, PacketType::cancelOfficialMatch) << "nothing left before it";
}

// With no room joined the kingdom's room index is -1, which refuses both opening and cancelling a
// custom match. An official cancel is not bound to a room and still leaves. A kingdom battle is
// refused by a different check, the user's kingdom number of 0.
TEST_F(MatchmakingServerManagerTest, CustomRequestsNeedAJoinedRoom) {
    SignIn(0);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(
        server().RequestCustomizeKingdomMatchOpen(BattleModeType::KingdomFriendshipBattle, 3, Target::KINGDOM, "730"));
    EXPECT_FALSE(server().RequestMatchingCancel(BattleModeType::KingdomFriendshipBattle, Target::KINGDOM, "t", 1));
    EXPECT_TRUE(log.Contains("RequestMatchingCancel, Room Index is -1. channel= KINGDOM"));
    EXPECT_TRUE(server().RequestMatchingCancel(BattleModeType::Trophy, Target::CHANNEL, "", 0));
    const auto cancel = NextRequest<MP::Request>();
    ASSERT_TRUE(cancel.has_value());
    EXPECT_EQ(cancel->PacketType, PacketType::cancelOfficialMatch);
    EXPECT_FALSE(server().RequestMatching(BattleModeType::KingdomBattle, 1));
    EXPECT_TRUE(log.Contains("RequestMatching, Mode is kingdom. But user kingdomNo is 0"));
}

TEST_F(MatchmakingServerManagerTest, AFoundMatchGoesToTheBattleLinkAndItsAnswerEntersTheBattle) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // Installed before the server's answer is pushed, because the manager hands the found match to
    // whichever link is in place at that moment.
    const std::shared_ptr<sockettest::FakeBattleLink> link = sockettest::FakeBattleLink::Install();
    MP::Response::SuccessMatchmaking found;
    found.BattleModeType = static_cast<uint32_t>(BattleModeType::Wave);
    found.BattleRule = 12;
    // The list below is filled, so this single host must not appear among the hosts handed to the
    // link. The port does count: both entries of the list are given 7000.
    found.PvpHost = "unused";
    found.PvpPort = 7000;
    found.PvpAuthToken = "battle-token";
    MP::HostInfo v4, v6;
    v4.Host = "10.0.0.1";
    v4.AddressFamily = 1;
    v6.Host = "::1";
    v6.AddressFamily = 2;
    found.PvpHosts = {v4, v6};
    // The fake link stores the delegate last, after the hosts and the token, so once it is set the
    // other two can be read.
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(found), [&] { return static_cast<bool>(link->onMatching); }));
    EXPECT_EQ(link->startedTokens, std::vector<std::string>{"battle-token"});
    EXPECT_EQ(link->hosts, (std::vector<krov::HostInfoData>{{"10.0.0.1", 7000, 1}, {"::1", 7000, 2}}));
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), BattleModeType::Wave);
    EXPECT_EQ(krov::StorageBattle::instance().battleRuleTableNo(), 12);

    Protocol::Response answer;
    answer.Matching.emplace();
    answer.Matching->Status = Protocol::GameStatus::SUCCEED;
    answer.Matching->BattleType = static_cast<int>(BattleModeType::Wave);
    // Plays the battle server's answer. The delegate leads back into MatchmakingManager, which
    // picks the scene from the battle type.
    link->onMatching(answer);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::WaveInGame);
}

TEST_F(MatchmakingServerManagerTest, ARecommendedComputerBattleStartsOnceAndIsEnteredEveryTime) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    constexpr int64_t kLobbyAheadMs = 2'500;
    // The wall clock is set first, because the gap is worked out from the server's time against
    // the local one: here the lobby runs 2500 ms ahead.
    wallClock().SetUtcMs(kNowMs);
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby,
                                                                     std::to_string(kNowMs + kLobbyAheadMs)));
    SignIn(0);
    ASSERT_TRUE(Start());
    MP::Response::AiBattleRecommend recommend;
    recommend.BattleModeType = static_cast<uint32_t>(BattleModeType::LadderAI);
    recommend.AiBattleToken = "ai-1";
    recommend.AiTableNo = 4;
    recommend.BattleRule = 2;
    recommend.AlertAIBattle = true;
    // The first recommendation with this token stores the opponent table number and the rule,
    // loads the scene and answers with an enter request.
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(recommend),
                            [&] { return log.Contains("Start Loading Scene : SingleInGame"); }));
    EXPECT_TRUE(log.Contains("[StorageBattle] SetAIData, AI TableNo= 4"));
    EXPECT_TRUE(log.Contains("[StorageBattle] SetBattleModeAndRule, Mode= LadderAI, BattleRule= 2"));
    EXPECT_TRUE(krov::StorageBattle::instance().hasTrophy()) << "the warning: the battle counts trophies";
    auto enter = NextRequest<MP::Request>();
    ASSERT_TRUE(enter.has_value());
    EXPECT_EQ(enter->PacketType, PacketType::enterAiBattle);
    // 1'800'000'000'000 plus 2'500 gives 1'800'000'002'500. The raw wall clock would be 2500 ms
    // short.
    EXPECT_EQ(enter->EnterAiBattleField->SendTime, kNowMs + kLobbyAheadMs) << "the lobby clock in unix milliseconds";

    // The token is still "ai-1", so the manager takes this as a repeat and logs it. It must answer
    // again all the same, since the repeat suggests that the first enter request did not arrive.
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(recommend),
                            [&] { return log.Contains("StartAIGame, Maybe Matchmaking Socket has problem"); }));
    enter = NextRequest<MP::Request>();
    ASSERT_TRUE(enter.has_value()) << "a repeat is entered again";

    // A new token counts as a new battle, so the stored data is replaced and the trophy setting
    // follows the changed flag.
    recommend.AiBattleToken = "ai-2";
    recommend.AlertAIBattle = false;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(recommend),
                            [&] { return krov::StorageBattle::instance().aiBattleToken() == "ai-2"; }));
    EXPECT_FALSE(krov::StorageBattle::instance().hasTrophy()) << "no warning";
}

TEST_F(MatchmakingServerManagerTest, AnExpiredKeyForcesTheLogout) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // Code 1006 arrives as a server error event and not as a decoded answer, so it goes through
    // the handler's error path. That path marks the disconnect as forced, drops the response
    // delegates and stops the heartbeat.
    peer.Command({{"cmd", "emit"}, {"event", "serverError"}, {"args", {{{"code", 1006}}}}});
    ASSERT_TRUE(PumpUntil(handler(), [&] { return handler().isForceDisconnect(); }));
    EXPECT_TRUE(krov::GlobalMobileMessagePopup::isServerKeyExceptionPopupOpen());
    EXPECT_EQ(handler().responseDelegateCount(), 0u);
    EXPECT_FALSE(server().isHeartbeatRunning());
    // Ten seconds leave a reconnection time to begin. The socket manager must still be null after
    // them.
    RunFor(10);
    EXPECT_EQ(handler().SocketManager(), nullptr) << "no reconnection after a forced logout";
}

// Each code lowers the one blocker level its request raised and shows its text; only a forced logout in a
// computer ladder battle ends that battle's timer.
TEST_F(MatchmakingServerManagerTest, ServerErrorsByCode) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // Sends a matching request to raise one blocker level, lets the peer report the given code,
    // and waits until it has been handled. The marker event is emitted after the error, so its log
    // line shows that the error came through first. A forced logout ends the wait by itself,
    // because the marker is then no longer heard.
    auto error = [&](int code) {
        // A marker line left by the previous code would end the wait at once.
        log.Clear();
        EXPECT_TRUE(server().RequestMatching(BattleModeType::Trophy, 9));
        peer.Command({{"cmd", "emit"}, {"event", "serverError"}, {"args", {{{"code", code}}}}});
        peer.Command({{"cmd", "emit"}, {"event", "marker"}});
        return PumpUntil(handler(), [&] { return log.Contains("eventName=marker") || handler().isForceDisconnect(); });
    };
    struct Popup { int code; std::string title, message; std::vector<std::string> buttons; };
    // Both codes open a popup. An empty button list means that this case does not check the
    // buttons.
    for (const Popup& expected : {Popup{1008, "UI405", "contents off", {"UI311"}}, Popup{4200, "UI405", "UI1180", {}}}) {
        ASSERT_TRUE(error(expected.code)) << expected.code;
        EXPECT_EQ(handler().blockerSettingCount(), 0) << expected.code;
        const krov::MessagePopup* popup = krov::MessagePopup::currentMessagePopup();
        ASSERT_NE(popup, nullptr) << expected.code;
        EXPECT_EQ(popup->titleText(), expected.title);
        EXPECT_EQ(popup->messageText(), expected.message);
        if (!expected.buttons.empty()) {
            EXPECT_EQ(popup->buttonTexts(), expected.buttons);
        }
    }
    // These two codes show a toast and no new popup is expected of them. The count is compared
    // with the one before, since the toasts of earlier codes are still in the list.
    for (const auto& [code, text] : {std::pair{53003, "in progress"}, std::pair{53004, "bad network"}}) {
        const std::size_t before = krov::ToastMessage::requests().size();
        ASSERT_TRUE(error(code)) << code;
        EXPECT_EQ(handler().blockerSettingCount(), 0) << code;
        ASSERT_EQ(krov::ToastMessage::requests().size(), before + 1) << code;
        EXPECT_EQ(krov::ToastMessage::requests().back().message, text);
        EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
    }

    const auto battle = std::make_shared<sockettest::EndingBattle>();
    krov::RunningBattle::Install(battle);
    // Three things have to be in place for the logout to end the timer: an installed battle, the
    // LadderAI mode and the loaded SingleInGame scene. The step gives the scene load a frame to
    // take effect.
    krov::StorageBattle::instance().SetBattleModeAndRule(BattleModeType::LadderAI, 1);
    engine().LoadScene(krov::ToInt(krov::SceneList::SingleInGame));
    Step();
    // Comes last because it logs the user out, after which no further request could be sent.
    ASSERT_TRUE(error(1006));
    EXPECT_TRUE(handler().isForceDisconnect());
    EXPECT_EQ(battle->timerEnds, 1);
}

// A lost connection makes the server forget the rooms and the matching, so the client drops its
// own record of them: both join flags, the room index, which returns to -1, the matching and the
// heartbeat.
TEST_F(MatchmakingServerManagerTest, ADisconnectResetsTheRoomsAndForgetsTheMatching) {
    JoinKingdom();
    // Recorded locally without a request. The disconnect has to clear it whatever way it came
    // about.
    MatchmakingManager::instance()->SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    peer.Command({{"cmd", "disconnectAll"}});
    ASSERT_TRUE(PumpUntil(handler(), [&] { return !server().IsJoinedChannel(kKingdom); }));
    EXPECT_FALSE(server().IsJoinRequestChannel(kKingdom));
    EXPECT_EQ(krov::StorageChatMessage::instance().GetChannelRoomIndex(kKingdom, ChatServerType::kMatchmaking), -1);
    EXPECT_FALSE(MatchmakingManager::instance()->IsCurrentMatchingDataUsable());
    EXPECT_FALSE(server().isHeartbeatRunning());
    // The reconnection joins again on the next "connectSuccess".
    Step(0.5);
    ASSERT_TRUE(PumpUntil(handler(), [&] { return server().IsJoinRequestChannel(kKingdom); }));
}

// A request that cannot be written is not sent, and the blocker level raised for it is lowered again.
TEST_F(MatchmakingServerManagerTest, ARequestThatCannotBeWrittenIsNotSent) {
    SignIn(0);
    ASSERT_TRUE(Start());
    MP::Request unwritable;
    unwritable.PacketType = PacketType::join;
    // The body is there but its room is unset, and a join cannot be written without its room.
    unwritable.JoinField.emplace();
    EXPECT_FALSE(handler().SendBinaryData("binaryEvent", unwritable));
    // The line naming the packet type is logged before the writing fails, so it does not mean that
    // the request went out.
    EXPECT_TRUE(log.Contains("[MatchmakingNetHandler] SendBinaryData, requestData.PacketType= join"));
    EXPECT_EQ(handler().blockerSettingCount(), 0);
    EXPECT_EQ(HeldKeys(krov::SocketIONetHandlerBase::BLOCKER_KEY), 0);
    ASSERT_TRUE(server().RequestMatching(BattleModeType::Trophy, 9));
    const auto next = NextRequest<MP::Request>();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->PacketType, PacketType::requestOfficialMatch) << "nothing left before it";
}

// A request that cannot be written is dropped with an error line naming the
// field it lacks; with both a custom match's room and token unset, the room.
TEST_F(MatchmakingServerManagerTest, ARequestThatCannotBeWrittenIsLoggedWithTheFieldItLacks) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // Has its room and lacks only the token, so the error must name the token. The close request
    // in the table lacks both, and there the room is named first.
    MP::Request::AttendCustomizeMatch tokenless;
    tokenless.ReceiveGroup = Group(Target::KINGDOM, 77);
    struct Case {
        MP::Request request;
        const char* packetType;
        const char* field;
    };
    for (const Case& c : {Case{MakeEnvelope<MP::Request>(MP::Request::Join{}), "join", "JoinGroup"},
                          Case{MakeEnvelope<MP::Request>(tokenless), "attendCustomizeMatch", "MatchmakingToken"},
                          Case{MakeEnvelope<MP::Request>(MP::Request::CloseCustomizeMatch{}), "closeCustomizeMatch",
                               "ReceiveGroup"}}) {
        SCOPED_TRACE(c.packetType);
        EXPECT_FALSE(handler().SendBinaryData("binaryEvent", c.request));
        // The line ends with the text of the exception for the same field, so the test builds that
        // part from the exception and does not repeat its wording.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("SendBinaryData, requestData is not written. PacketType= ") +
                                                              c.packetType + ", field= " + c.field + ", " +
                                                              krov::proto::MissingFieldError(c.field).what()));
    }
}

TEST_F(MatchmakingServerManagerTest, AnUndecodableAnswerIsDroppedWithALog) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // These bytes cannot be decoded, so the answer must be dropped before it reaches the response
    // delegates. The second check shows that it did not get that far.
    PushBytes({0x0a, 0xff});
    ASSERT_TRUE(PumpUntil(handler(), [&] { return log.Contains("undecodable attachment"); }));
    EXPECT_FALSE(log.Contains("No Action in Response Delegates"));
}

TEST_F(MatchmakingServerManagerTest, AnAnswerWithoutTheBodyItsTypeNamesIsDroppedWithALog) {
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    // Gives the broken answers something to damage. An answer taken for a cancel would clear this
    // matching, and one taken for a new matching would replace its mode.
    matchmaking.SetCurrentMatchingData(BattleModeType::League, Target::CHANNEL, 0, "", 0, 0, false);
    // A value other than 0, so a latency answer without a body that reset or recomputed the field
    // would show.
    server().SetCurrentLatency(12);
    // A join without its body is not in this list, because it is reported with a line of its own,
    // which another test checks.
    for (PacketType type : {PacketType::requestOfficialMatch, PacketType::cancelOfficialMatch,
                            PacketType::exceptAiBattle, PacketType::openCustomizeMatch,
                            PacketType::attendCustomizeMatch, PacketType::closeCustomizeMatch,
                            PacketType::successMatchmaking, PacketType::aiBattleRecommend, PacketType::latency}) {
        SCOPED_TRACE(krov::EnumName(type));
        // Only the type is set and each body stays unset, so a handler that trusted the type would
        // read an empty optional.
        MP::Response bodiless;
        bodiless.PacketType = type;
        const std::string line = "ProcessResponseData, " + krov::EnumName(type) + " without its body";
        ASSERT_TRUE(PushAndWait(bodiless, [&] { return log.Contains(engine::LogLevel::Error, line); }));
        EXPECT_TRUE(matchmaking.IsCurrentMatchingDataUsable()) << "the matching under way stays";
        EXPECT_EQ(matchmaking.GetCurrentMatchingBattleModeType(), BattleModeType::League);
    }
    EXPECT_EQ(server().currentLatency(), 12);
    EXPECT_TRUE(krov::ToastMessage::requests().empty());
}

}  // namespace matchmaking_server_manager_test

namespace matchmaking_server_manager_test {

// RequestMatching needs a rule for the mode before it can send. Without one it shows a toast and
// asks the rule source for new rules, once for each refused mode, so two modes give two requests.
TEST_F(MatchmakingServerManagerTest, WithoutAValidBattleRuleNothingIsSentAndFreshRulesAreAsked) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // The connection is already up, so the missing rule is the reason for the refusal and not the
    // network.
    const auto rules = testsupport::CountingRuleSource::Install(false);
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    for (BattleModeType mode : {BattleModeType::Trophy, BattleModeType::Wave}) {
        toasts.clear();
        EXPECT_FALSE(matchmaking.RequestMatching(mode)) << krov::EnumName(mode);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], "UI1256");
    }
    EXPECT_EQ(rules->requests, 2);
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(100)).has_value());
}

}  // namespace matchmaking_server_manager_test

namespace matchmaking_server_manager_test {

// An official matching recorded as the server's answer records it.
void RecordOfficialMatching(BattleModeType mode) {
    MatchmakingManager::instance()->SetCurrentMatchingData(mode, Target::CHANNEL, 0, "", 0, 5000, true);
}

TEST_F(MatchmakingServerManagerTest, PausingSendsACancelOnlyForAMatchingUnderWayAndForgetsItAtOnce) {
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    // The first pause comes without a matching and must send nothing. The same pause after a
    // matching is recorded sends exactly the cancel read below.
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(200)).has_value()) << "no matching, no cancel";

    RecordOfficialMatching(BattleModeType::League);
    ASSERT_TRUE(krov::BackButton::instance()->isLock());
    engine().SetPaused(true);
    // Unlike a cancel by the player, which waits for the server's answer, the pause clears the
    // matching as soon as its request has left.
    EXPECT_FALSE(matchmaking.IsCurrentMatchingDataUsable()) << "forgotten before the server answers";
    EXPECT_FALSE(krov::BackButton::instance()->isLock()) << "the wait is over at once";
    const auto cancel = NextRequest<MP::Request>();
    ASSERT_TRUE(cancel.has_value());
    ASSERT_EQ(cancel->PacketType, PacketType::cancelOfficialMatch);
    // The cancel names the mode of the matching that was dropped, so the mode has to be read
    // before the matching is cleared.
    EXPECT_EQ(cancel->CancelOfficialMatchField->BattleModeType, static_cast<uint32_t>(BattleModeType::League));
    engine().SetPaused(false);
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(200)).has_value()) << "resuming sends nothing";
}

TEST_F(MatchmakingServerManagerTest, TheApplicationsEndingCancelsTheMatchingBeforeTheConnectionCloses) {
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    RecordOfficialMatching(BattleModeType::Trophy);
    // The application pauses and quits in one frame; quitting closes the connection.
    engine().SetPaused(true);
    // No frame runs between the pause and the quit. The cancel must therefore be handed to the
    // socket during the pause itself, because a send put off to the next frame would find the
    // connection closed.
    engine().Quit();
    EXPECT_FALSE(handler().IsSocketOpen());
    const auto cancel = NextRequest<MP::Request>();
    ASSERT_TRUE(cancel.has_value()) << "the cancel sent while open reaches the server";
    EXPECT_EQ(cancel->PacketType, PacketType::cancelOfficialMatch);
    // With the server manager and the back key gone after the quit, nothing reaches for them.
    EXPECT_FALSE(matchmaking.RequestCurrentMatchingCancel());
    EXPECT_FALSE(matchmaking.RequestMatching(BattleModeType::Trophy));
    // A matching can still be recorded and cleared after the quit, although the back key it would
    // lock is gone.
    matchmaking.SetCurrentMatchingData(BattleModeType::Trophy, Target::CHANNEL, 0, "", 0, 0, false);
    EXPECT_TRUE(matchmaking.IsCurrentMatchingDataUsable());
    matchmaking.ClearCurrentMatchingData();
    EXPECT_FALSE(matchmaking.IsCurrentMatchingDataUsable());
}

TEST_F(MatchmakingServerManagerTest, AKingdomBattleWithoutAKingdomIsRefusedWithoutAToast) {
    // A rule for the kingdom battle is supplied, with an end time far ahead, so the refusal comes
    // from the kingdom number and not from a missing rule.
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(
        krov::HTTPResponse::Parse(R"([{"battleMode": 3, "battleRule": 2, "endTime": "4000000000000"}])"));
    SignIn(0);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(MatchmakingManager::instance()->RequestMatching(BattleModeType::KingdomBattle));
    EXPECT_TRUE(log.Contains("RequestMatching, Mode is kingdom. But user kingdomNo is 0"));
    // Toasts are checked in both places where these tests see them, the fixture's list and the
    // toast widget's own requests.
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(krov::ToastMessage::requests().empty());
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(200)).has_value());
}

// The server puts the player in its own USER room; a friend battle is opened to it with the chosen map tier.
TEST_F(MatchmakingServerManagerTest, AFriendBattleOpensToTheUsersOwnRoomTheServerJoined) {
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(
        krov::HTTPResponse::Parse(R"([{"battleMode": 5, "battleRule": 1, "endTime": "4000000000000"}])"));
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    // A rule exists and the connection is up, but the USER room has not been joined, so the
    // request ends in the bad-network toast.
    matchmaking.RequestCustomizeFriendMatchOpen(BattleModeType::FriendshipBattle, Target::USER, 3, "730");
    EXPECT_EQ(toasts, std::vector<std::string>{"bad network"}) << "not in the room yet";
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(200)).has_value());

    // The client asked for no such join. The answer alone marks the room as joined and gives it
    // the index 42.
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::USER, 42),
                            [&] { return server().IsJoinedChannel(static_cast<int>(Target::USER)); }));
    matchmaking.RequestCustomizeFriendMatchOpen(BattleModeType::FriendshipBattle, Target::USER, 3, "730");
    const auto open = NextRequest<MP::Request>();
    ASSERT_TRUE(open.has_value());
    ASSERT_EQ(open->PacketType, PacketType::openCustomizeMatch);
    EXPECT_EQ(open->OpenCustomizeMatchField->ReceiveGroup, Group(Target::USER, 42));
    // The 3 is the tier passed in the call above, and the rule 1 comes from the rule data set at
    // the start.
    EXPECT_EQ(open->OpenCustomizeMatchField->Tier, 3u);
    EXPECT_EQ(open->OpenCustomizeMatchField->BattleRule, 1u);
}

// A kingdom invitation goes to the kingdom's room with its text, the mode's rule, map tier 0 and the latency
// made non-negative; the player's own, once the server has confirmed it, is withdrawn by the sequence and the
// token that confirmation gave.
TEST_F(MatchmakingServerManagerTest, AKingdomInvitationIsPostedToTheKingdomRoomAndWithdrawnByItsSequenceAndToken) {
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(
        krov::HTTPResponse::Parse(R"([{"battleMode": 4, "battleRule": 401, "endTime": "4000000000000"}])"));
    JoinKingdom();
    // Set by hand to a negative value, as an echo from the future would leave it. The request
    // carries 35.
    server().SetCurrentLatency(-35);
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    matchmaking.RequestCustomizeKingdomMatchOpen(BattleModeType::KingdomFriendshipBattle, Target::KINGDOM, "730");
    const auto open = NextRequest<MP::Request>();
    ASSERT_TRUE(open.has_value());
    ASSERT_EQ(open->PacketType, PacketType::openCustomizeMatch);
    const MP::Request::OpenCustomizeMatch& posted = *open->OpenCustomizeMatchField;
    EXPECT_EQ(posted.BattleModeType, 4u);
    EXPECT_EQ(posted.ReceiveGroup, Group(Target::KINGDOM, 77));
    EXPECT_EQ(posted.Message, std::optional<std::string>("730"));
    EXPECT_EQ(posted.BattleRule, 401u);
    EXPECT_EQ(posted.Tier, 0u);
    EXPECT_EQ(posted.CurrentLatency, 35u);

    // Opening an invitation records no matching by itself. It takes the server's notice,
    // recognised as the player's own by user number 42, and that notice supplies sequence 9 and
    // the token for the withdrawal.
    ASSERT_TRUE(PushAndWait(Invitation(9, 42, "mine"), [&] { return matchmaking.IsCurrentMatchingDataUsable(); }));
    ASSERT_TRUE(matchmaking.RequestCurrentMatchingCancel());
    const auto close = NextRequest<MP::Request>();
    ASSERT_TRUE(close.has_value());
    ASSERT_EQ(close->PacketType, PacketType::closeCustomizeMatch);
    const MP::Request::CloseCustomizeMatch& withdrawn = *close->CloseCustomizeMatchField;
    EXPECT_EQ(withdrawn.BattleModeType, 4u);
    EXPECT_EQ(withdrawn.ReceiveGroup, Group(Target::KINGDOM, 77));
    EXPECT_EQ(withdrawn.Sequence, 9u);
    EXPECT_EQ(withdrawn.MatchmakingToken, std::optional<std::string>("mine"));
    EXPECT_EQ(withdrawn.Tier, 0u);
}

TEST_F(MatchmakingServerManagerTest, ComputerOpponentsAreSwitchedOffOnlyInATrophyMatching) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    wallClock().SetUtcMs(kNowMs);
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    // For a League matching the call returns true without a request, so the result alone does not
    // show whether anything was sent. The empty queue does.
    RecordOfficialMatching(BattleModeType::League);
    EXPECT_TRUE(matchmaking.RequestExceptAiBattle());
    EXPECT_FALSE(NextRequest<MP::Request>(std::chrono::milliseconds(200)).has_value()) << "nothing for a league matching";

    // Cleared first, so that the Trophy matching is recorded afresh and not on top of the League
    // one.
    matchmaking.ClearCurrentMatchingData();
    RecordOfficialMatching(BattleModeType::Trophy);
    ASSERT_TRUE(matchmaking.RequestExceptAiBattle());
    const auto except = NextRequest<MP::Request>();
    ASSERT_TRUE(except.has_value());
    ASSERT_EQ(except->PacketType, PacketType::exceptAiBattle);
    EXPECT_EQ(except->ExceptAiBattleField->SendTime, kNowMs) << "the lobby clock in unix milliseconds";
    MP::Response::ExceptAiBattle answer;
    answer.IsExcept = false;
    // The refusal is pushed without waiting, since it has no visible effect to wait for. The
    // peer's answers arrive in order, so once the toast for the second one appears the first has
    // been handled as well.
    Push(MakeEnvelope<MP::Response>(answer));
    answer.IsExcept = true;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(answer), [&] { return !krov::ToastMessage::requests().empty(); }));
    ASSERT_EQ(krov::ToastMessage::requests().size(), 1u) << "a refusal, answered first, shows nothing";
    EXPECT_EQ(krov::ToastMessage::requests().back().message, "UI1197");
}

TEST_F(MatchmakingServerManagerTest, AWaveMatchingTakesTheRuleOfTheLeagueTierNotOfTheLadderTier) {
    // Copies the full set of table sheets into the test's data folder, so that one sheet can be
    // replaced while the rest keep their real content.
    for (const char* folder : {"tabledata", "tabledatalocalize"})
        for (const auto& sheet : std::filesystem::directory_iterator(std::filesystem::path(KROV_SOURCE_DATA_DIR) / folder)) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(sheet.path().string(), text));
            dataDir().Write(std::string(folder) + "/" + sheet.path().filename().string(), text);
        }
    // The ladder tier of the signed-in user (Show4) plays rule 2, its league tier (League1) rule 3.
    dataDir().Write("tabledata/215_StageDifficulty.txt",
                    "no\tladderTier\tplunderNormalSetting\tplunderHardSetting\tplunderHellSetting\tplunderHeroSetting\t"
                    "plunderLegendSetting\tstoryNormal\tstoryHard\tbattleRuleChangeTier\n"
                    "1\t5\t-1\t-1\t-1\t-1\t-1\t0\t0\t2\n2\t100\t-1\t-1\t-1\t-1\t-1\t0\t0\t3\n");
    // Both table caches are dropped, or lookups would go on using sheets loaded before the files
    // were written.
    krov::TableSingletonManager::ClearAllTableSingleton();
    krov::TableCustomDataManager::ClearTableCustomDataList();
    SignIn(0);
    // The league tier 100 selects the second row and so rule 3.
    const krov::ReplyMembers arena = krov::HTTPResponse::Parse(
        R"({"leagueTier": 100, "currMaxLeagueTier": 100, "rank": 3, "seasonScore": 42, "prevLeagueTier": 99,
        "prevRank": 0, "achievedLeagueTier": 100, "maxLeagueTier": 100, "maxRank": 3, "maxSeasonScore": 10,
        "currLeagueNo": 2, "prevLeagueNo": 1, "lastRewardLeagueNo": 0, "ableToRequestReward": false,
        "winningStreakCount": 0, "maxWinningStreakCount": 0})").DecodeDic();
    krov::StorageUser::instance().userData()->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(&arena));
    // Both rules are offered for the mode, so neither tier can fail for want of a rule, and a
    // wrong choice would show as 2 in the request.
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(krov::HTTPResponse::Parse(
        R"([{"battleMode": 20, "battleRule": 2, "endTime": "4000000000000"},
            {"battleMode": 20, "battleRule": 3, "endTime": "4000000000000"}])"));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(MatchmakingManager::instance()->RequestMatching(BattleModeType::Wave));
    const auto request = NextRequest<MP::Request>();
    ASSERT_TRUE(request.has_value());
    ASSERT_EQ(request->PacketType, PacketType::requestOfficialMatch);
    EXPECT_EQ(request->RequestOfficialMatchField->BattleRule, 3u);
    // The custom data was built from this test's sheets, so it is cleared again to keep it from
    // later tests.
    krov::TableCustomDataManager::ClearTableCustomDataList();
}

TEST_F(MatchmakingServerManagerTest, ChannelFlagsExistForSystemToUserAndASecondInitializeResetsThem) {
    JoinKingdom();
    EXPECT_FALSE(server().IsJoinedChannel(static_cast<int>(Target::NATION)));
    EXPECT_FALSE(server().IsJoinedChannel(static_cast<int>(Target::NONE_TG)));
    // Setting a flag for a channel without an entry logs an error and adds nothing, so the
    // dictionary keeps its five entries and NATION still reads as not joined.
    server().SetJoinedChannelData(static_cast<int>(Target::NATION), true);
    EXPECT_FALSE(server().IsJoinedChannel(static_cast<int>(Target::NATION)));
    EXPECT_TRUE(log.Contains("SetJoinedChannelData, _joinedChannelDictionary not contain channel. channel= 6"));
    EXPECT_EQ(server().joinedChannelDictionary().size(), 5u);

    // "connectSuccess" in another letter case starts the joins too; other names are not taken.
    EXPECT_FALSE(server().ResponseFromServer("connected", nullptr));

    // Stops the peer from sending "connectSuccess" by itself. The next connection then opens
    // without the event, and the test decides when it comes.
    peer.Command({{"cmd", "set"}, {"connectSuccess", false}});
    ASSERT_TRUE(peer.WaitForEvent("set").is_object());
    // The second Initialize finds the kingdom room joined. Its flags and its room index have to be
    // reset, or the join on the new connection would be skipped as already done.
    server().Initialize(peer.url());
    EXPECT_FALSE(server().IsJoinedChannel(kKingdom));
    EXPECT_FALSE(server().IsJoinRequestChannel(kKingdom));
    EXPECT_EQ(krov::StorageChatMessage::instance().GetChannelRoomIndex(kKingdom, ChatServerType::kMatchmaking), -1);
    EXPECT_EQ(server().joinedChannelDictionary().size(), 5u);
    ASSERT_TRUE(ConnectAndWait(handler()));
    Step(0);
    // The socket is open and a frame has run, yet no join was requested: the open connection alone
    // does not start the joins.
    EXPECT_FALSE(server().IsJoinRequestChannel(kKingdom));
    peer.Command({{"cmd", "emit"}, {"event", "CONNECTSUCCESS"}});
    ASSERT_TRUE(PumpUntil(handler(), [&] { return server().IsJoinRequestChannel(kKingdom); }));
}

// The latency is the echo's age in whole milliseconds, the remainder dropped toward zero.
TEST_F(MatchmakingServerManagerTest, TheLatencyDropsTheRemainderTowardZero) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    wallClock().SetUtcMs(kNowMs);
    SignIn(0);
    ASSERT_TRUE(Start());
    // The latency is measured in ticks and then divided, so the test works in ticks to reach
    // fractions of a millisecond.
    const int64_t nowTicks = krov::proto::kUnixEpochTicks + kNowMs * krov::proto::kTicksPerMillisecond;
    struct Case {
        int64_t ticksBefore;
        int64_t latency;
    };
    // With 10'000 ticks to the millisecond, 250'000 gives 25, 99'999 gives 9 and -99'999 gives -9,
    // where rounding down would give -10. Neighbouring cases expect different values, so each wait
    // has to see a new latency.
    for (const Case& c : {Case{250'000, 25}, Case{99'999, 9}, Case{-99'999, -9}, Case{10'000, 1}}) {
        SCOPED_TRACE(c.ticksBefore);
        MP::Response::Latency echo;
        echo.SendTime = nowTicks - c.ticksBefore;
        EXPECT_TRUE(PushAndWait(MakeEnvelope<MP::Response>(echo), [&] { return server().currentLatency() == c.latency; }))
            << "latency " << server().currentLatency();
    }
}

// The join answer gives the room index of a kingdom or user room; any other room is room 1.
TEST_F(MatchmakingServerManagerTest, AJoinAnswerGivesTheRoomOfAKingdomOrUserRoomAndRoomOneElsewhere) {
    SignIn(0);
    ASSERT_TRUE(Start());
    struct Case {
        Target target;
        uint64_t no;
        int64_t roomIndex;
    };
    // Kingdom 77 and user 42 keep their number as the index. Channel 9 and system 4 both become 1,
    // so the number in the answer is ignored for them.
    for (const Case& c : {Case{Target::KINGDOM, 77, 77}, Case{Target::USER, 42, 42}, Case{Target::CHANNEL, 9, 1},
                          Case{Target::SYSTEM, 4, 1}}) {
        SCOPED_TRACE(krov::EnumName(c.target));
        const int channel = static_cast<int>(c.target);
        ASSERT_TRUE(PushAndWait(JoinAnswer(c.target, c.no), [&] { return server().IsJoinedChannel(channel); }));
        EXPECT_EQ(krov::StorageChatMessage::instance().GetChannelRoomIndex(channel, ChatServerType::kMatchmaking),
                  c.roomIndex);
    }
}

// A join without its body or its room, and an invitation record without its room, are dropped with an error
// line: no room is joined, no chat line is added and the matching under way stays as it was.
TEST_F(MatchmakingServerManagerTest, AJoinOrAnInvitationRecordWithoutItsRoomIsDroppedWithALog) {
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    auto& chat = krov::StorageChatMessage::instance();
    MP::Response bodilessJoin;
    bodilessJoin.PacketType = PacketType::join;
    // The room is missing but the record list is not. The records must be dropped with the join,
    // or the invitation in them would become the matching.
    MP::Response roomlessJoin = JoinAnswer(Target::KINGDOM, 77, {Invitation(9, 42, "mine")});
    roomlessJoin.JoinField->JoinGroup.reset();
    MP::Response open = Invitation(9, 42, "mine");
    open.OpenCustomizeMatchField->ReceiveGroup.reset();
    // Has the sequence, the token and the player's own number, so the unset room is the one reason
    // to drop it.
    MP::Response::AttendCustomizeMatch attend;
    attend.Sequence = 9;
    attend.MatchmakingToken = "mine";
    attend.SenderUserNo = 42;
    MP::Response::CloseCustomizeMatch close;
    close.Sequence = 9;
    close.MatchmakingToken = "mine";
    struct Case {
        const char* name;
        MP::Response response;
        std::string line;
    };
    const std::string joinLine = "[MatchmakingServerManager] ApplyJoin, packetResponse.Join is NULL";
    for (const Case& c : {Case{"join without its body", bodilessJoin, joinLine},
                          Case{"join without its room", roomlessJoin, joinLine},
                          Case{"open record without its room", open, "openCustomizeMatch without its body"},
                          Case{"attend record without its room", MakeEnvelope<MP::Response>(attend),
                               "attendCustomizeMatch without its body"},
                          Case{"close record without its room", MakeEnvelope<MP::Response>(close),
                               "closeCustomizeMatch without its body"}}) {
        SCOPED_TRACE(c.name);
        // Two of the cases expect the same line, so the line from the first must not satisfy the
        // second.
        log.Clear();
        // The matching holds the token "mine", the same as the records. If the close were handled
        // despite its missing room, it would end this matching and the checks below would fail.
        matchmaking.SetCurrentMatchingData(BattleModeType::League, Target::CHANNEL, 0, "mine", 0, 0, false);
        EXPECT_TRUE(server().ProcessResponseData(c.response, false));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        EXPECT_FALSE(server().IsJoinedChannel(kKingdom));
        EXPECT_EQ(chat.GetChannelRoomIndex(kKingdom, ChatServerType::kMatchmaking), -1);
        EXPECT_TRUE(chat.GetChatMessageDataList(kKingdom).empty());
        EXPECT_EQ(matchmaking.GetCurrentMatchingBattleModeType(), BattleModeType::League);
        EXPECT_EQ(matchmaking.GetCurrentMatchingBattleToken(), std::optional<std::string>("mine"));
        EXPECT_EQ(matchmaking.currentMatchingData().channel(), Target::CHANNEL);
    }
}

// Notes only that it was called, which is enough to tell whether the manager still has it listed.
class BattleAnswerListener : public engine::Component {
public:
    void Heard(const Protocol::Response&) { heard = true; }
    bool heard = false;
};

// Before the first matching of the run the matching's token is the empty text, so a close record without a
// token ends nothing, and the battle-answer listener of a resumed battle stays.
TEST_F(MatchmakingServerManagerTest, ATokenlessCloseBeforeAnyMatchingKeepsTheBattleAnswerListeners) {
    SignIn(0);
    ASSERT_TRUE(Start());
    MatchmakingManager& matchmaking = *MatchmakingManager::instance();
    EXPECT_EQ(matchmaking.GetCurrentMatchingBattleToken(), std::optional<std::string>(""));
    auto* listener = engine::GameObject::Create("listener")->AddComponent<BattleAnswerListener>();
    // Registered without a matching, which is the state the listener of a resumed battle is in.
    matchmaking.AddPVPResponseAction(MatchmakingManager::PVPResponseAction::Bind<&BattleAnswerListener::Heard>(listener));
    MP::Response::CloseCustomizeMatch close;
    close.ReceiveGroup = Group(Target::KINGDOM, 77);
    close.Sequence = 4;
    // The close has no token and the matching's token is the empty text. The two differ, so the
    // matching is not cleared, and clearing it would have emptied the listener list as well.
    EXPECT_TRUE(server().ProcessResponseData(MakeEnvelope<MP::Response>(close), false));
    // Calls the listed listeners directly, so the listener hears this answer only if the close has
    // left it in the list.
    matchmaking.InvokePVPResponseAction(Protocol::Response{});
    EXPECT_TRUE(listener->heard);
}

}  // namespace matchmaking_server_manager_test
