/*
 * Runs the battle TCP client against a loopback server and checks the bytes it sends, the events
 * it reports, its clock figures and how it connects, fails and reconnects. Network work happens on
 * an I/O thread, while the tests advance the client by hand, one frame at a time, so a test mostly
 * scripts the server peer and then pumps frames until a condition holds. What the client reports
 * lands in a mutex-guarded recorder, and the frames it hands out land in a stub receiver. The
 * frame step reads the recorder too: it tells the client it is connected only after a join and
 * before any leave. The plain tests near the middle call the static header check directly and need
 * no connection.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Network.h"
#include "engine/Object.h"
#include "framework/QVConfigHandler.h"
#include "net/battle/BattleLinkFixture.h"
#include "net/battle/TCPClient.h"
#include "wire/protocol/BattleResponses.h"
#include "wire/protocol/ProtocolError.h"

namespace {

using battletest::Bytes;
using krov::ConnectionState;
using krov::HostInfoData;
using krov::TCPClient;
using Protocol::PacketType;

// Records what the client reports; the join notification arrives on the I/O thread.
class RecordingEvents : public krov::INetClientEvent {
public:
    // A join carries no text, so an empty string is stored and only the length of the list means
    // anything.
    void OnJoinServerComplete(Protocol::ErrorCode) override { Add(joins); }
    void OnLeaveServer(const std::string& text) override { Add(leaves, text); }
    void OnReconnect(std::vector<krov::UnsentRequest> unsent) override {
        std::lock_guard lock(mutex);
        reconnects.push_back(std::move(unsent));
    }
    void OnError(const std::string& text) override { Add(errors, text); }
    // Warnings go into the same list as errors, so a test reading `errors` cannot tell the two
    // apart.
    void OnWarning(const std::string& text) override { Add(errors, text); }
    void OnInfomation(const std::string& text) override { Add(infos, text); }
    void OnException(const std::string& text) override { Add(exceptions, text); }
    // Gets the types of frames that found no receiver: a frame the stub consumed, or threw on, is
    // not expected in this list.
    void OnPacketProcessed(PacketType type) override {
        std::lock_guard lock(mutex);
        unprocessed.push_back(type);
    }

    // Returns a copy made under the lock, so the caller can go through it while the I/O thread
    // keeps adding. The mutex is not recursive: calling this with `mutex` already held would
    // deadlock.
    std::vector<std::string> Get(const std::vector<std::string>& list) const {
        std::lock_guard lock(mutex);
        return list;
    }
    int JoinCount() const {
        std::lock_guard lock(mutex);
        return static_cast<int>(joins.size());
    }
    // Counts the received frames announced so far, whether or not a frame step has handled them
    // yet. Searching backwards from position 0 can match only at the start, so rfind serves as a
    // prefix test here.
    int ReceiveInfoCount() const {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& info : infos) count += info.rfind("[Receive] ", 0) == 0;
        return count;
    }

    // Mutable so that the const readers can lock it, and public so that a test can hold it while
    // it looks into `reconnects`, which Get cannot copy.
    mutable std::mutex mutex;
    std::vector<std::string> joins, leaves, errors, infos, exceptions;
    std::vector<PacketType> unprocessed;
    std::vector<std::vector<krov::UnsentRequest>> reconnects;

private:
    void Add(std::vector<std::string>& list, const std::string& text = {}) {
        std::lock_guard lock(mutex);
        list.push_back(text);
    }
};

// A receiver that keeps every frame offered to it.
struct RecordingStub : krov::IRmiStub {
    bool ProcessReceivedMessage(const krov::ReceivedMessage& message, const Protocol::Response& response) override {
        // The frame is stored before the hook runs, so a hook sees a size of 1 during the first
        // frame, and a frame whose hook throws is still on record.
        received.emplace_back(message.packet_type, response);
        if (onReceive) onReceive();
        return consume;
    }
    std::vector<std::pair<PacketType, Protocol::Response>> received;
    std::function<void()> onReceive;
    // What the stub answers for each frame; true claims the frame as handled.
    bool consume = true;
};

// Builds an answer with two values a test can recognise: `seq` tells which frame arrived, `index`
// shows that the body was decoded.
Protocol::Response EmoticonAnswer(uint64_t seq, int index) {
    Protocol::Response response;
    response.Seq = seq;
    response.Emoticon.emplace().EmoticonIdx = index;
    return response;
}

// A listener that accepts nothing, with its queue filled: connects to it hang.
struct SilentHost {
    // Declared before the fillers because they need its port. Members are built in this order and
    // destroyed in reverse, so the filling connects go away before the listener does.
    battletest::BattleTestServer listener{false, 0};
    battletest::PendingConnects fillers{listener.port(), 2};
    uint16_t port() const { return listener.port(); }
};

// Holds one client, its recorder, its stub and a log capture for each test. Frame replaces the
// fixture's frame step, so that pumping also drives the client and not just the engine.
class TCPClientTest : public battletest::BattleLinkFixture {
protected:
    TCPClientTest() {
        engine::GameObject* holder = engine::GameObject::Create("Link");
        client = holder->AddComponent<TCPClient>();
        client->SetEventInterface(&events);
    }
    // The I/O thread reports to `events`, which goes before the engine that owns the client.
    ~TCPClientTest() override { client->Shutdown(); }

    // The handler's per-frame work, with the handler connected once the client joined.
    void Frame(double seconds) override {
        Step(seconds);
        // Errors are looked at before the frame's packets. One test below calls these two in the
        // opposite order on purpose.
        client->UpdateException();
        // The flag turns true with the first join and false again with the first leave. It stays
        // false after that, so a test that goes on with a new client must clear `leaves` and
        // `joins`.
        client->FrameMove(events.JoinCount() > 0 && events.Get(events.leaves).empty());
    }

    // Connects to the loopback server and takes the first round-trip ping off the wire.
    std::shared_ptr<battletest::BattleTestPeer> ConnectToServer() {
        client->Connect(std::vector<HostInfoData>{LoopbackHost(server.port())});
        // The client's state can change before the server has accepted and before the log line is
        // written, so both of those are waited for separately below. Tests can then use peer 0 and
        // the log at once.
        EXPECT_TRUE(PumpUntil([&] { return client->currentConnectionState() == ConnectionState::kConnected; }));
        client->AttachStub(&stub);
        EXPECT_TRUE(PumpUntil([&] { return server.peer(0) != nullptr && log.Contains("[TCPClient] OnConnect, Address="); }));
        // Heartbeats are sent by hand where a test wants them.
        client->SetHeartBeatActive(false);
        return server.peer(0);
    }

    // Counts the pings of both kinds received since the link began, so callers pass a running
    // total and not the number of new ones.
    bool WaitPings(const std::shared_ptr<battletest::BattleTestPeer>& peer, std::size_t count) {
        return PumpUntil([&] { return peer->frames(PacketType::Ping).size() >= count; });
    }

    // `handShake` picks how the client takes the answer: true completes a round trip and gives a
    // ping time as well as a clock gap, false gives a clock gap only.
    void AnswerPing(const std::shared_ptr<battletest::BattleTestPeer>& peer, bool handShake, int64_t serverTimeMs) {
        Protocol::Response answer;
        answer.Time = serverTimeMs;
        answer.Ping.emplace().HandShake = handShake;
        peer->SendFrame(PacketType::Ping, answer);
    }

    // Runs frames until the client has failed and reported it.
    // Frames of no time, unless the client must wait between hosts (no silence counts before a join).
    std::string WaitFailure(double frameSeconds = 0) {
        EXPECT_TRUE(PumpUntil([&] { return !events.Get(events.exceptions).empty(); }, frameSeconds));
        // Returns the first exception on record, so a test with several cases must clear the list
        // between them. If the wait runs out, the result is an empty string and the test carries
        // on with a failed expectation.
        auto exceptions = events.Get(events.exceptions);
        return exceptions.empty() ? std::string{} : exceptions.front();
    }

    RecordingEvents events;
    RecordingStub stub;
    TCPClient* client = nullptr;
    engine::LogCapture log;
};

TEST_F(TCPClientTest, ConnectsAnnouncesTheJoinAndSendsTheFirstRoundTripPing) {
    auto peer = ConnectToServer();
    ASSERT_TRUE(WaitPings(peer, 1));

    EXPECT_EQ(events.JoinCount(), 1);
    EXPECT_EQ(events.Get(events.infos).front(), "Connected");
    ASSERT_TRUE(client->connectedHost());
    // The port tells which host of a list was joined, since the hosts in these tests mostly share
    // one address.
    EXPECT_EQ(client->connectedHost()->port, server.port());
    EXPECT_TRUE(log.Contains("[TCPClient] OnConnect, Address= 127.0.0.1"));

    const battletest::ReceivedFrame ping = peer->frames().front();
    // Header: type 128, the body length, padding to 10 bytes; body: Seq 0, Time, Ping{HandShake true}.
    const Bytes header(ping.raw.begin(), ping.raw.begin() + 10);
    // The length takes a single byte in the header only while it is below 128, which holds for a
    // ping this small.
    const auto bodyLength = static_cast<uint8_t>(ping.raw.size() - 10);
    // Each number follows a key byte: 0x08 is field 1 and 0x10 is field 2, both varints. The type
    // 128 needs two bytes, 0x80 0x01, because a varint byte carries seven bits: 0 + (1 << 7) =
    // 128.
    EXPECT_EQ(header, (Bytes{0x08, 0x80, 0x01, 0x10, bodyLength, 0x61, 0x61, 0x61, 0x61, 0x61}));
    EXPECT_EQ(ping.request.Seq, 0u);
    // Equality holds because the fixture's wall clock has not moved between the send and this
    // check.
    EXPECT_EQ(ping.request.Time, wallClock().UtcNowMs());
    const Bytes tail(ping.raw.end() - 4, ping.raw.end());
    // 0x1A is field 3 with a length, (3 << 3) | 2 = 26. It is followed by 2 bytes of content: key
    // 0x08 and the value 1 for true.
    EXPECT_EQ(tail, (Bytes{0x1A, 0x02, 0x08, 0x01}));
}

TEST_F(TCPClientTest, FramesAreSplitExactlyWhateverPiecesTheyArriveIn) {
    auto peer = ConnectToServer();
    const Bytes first = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(1, 5));
    const Bytes second = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(2, 6));
    const Bytes third = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(3, 7));

    // Header as 3 then 7 bytes, the body in two pieces, then two whole frames in one write.
    peer->SendBytes(Bytes(first.begin(), first.begin() + 3));
    // The counter lets about twenty polls pass so that the client can read this piece on its own.
    // Without the pause the pieces could merge in the socket buffer and the split would not be
    // tested.
    ASSERT_TRUE(PumpUntil([&, n = 0]() mutable { return ++n > 20; }));
    peer->SendBytes(Bytes(first.begin() + 3, first.begin() + 10));
    ASSERT_TRUE(PumpUntil([&, n = 0]() mutable { return ++n > 20; }));
    peer->SendBytes(Bytes(first.begin() + 10, first.begin() + 12));
    ASSERT_TRUE(PumpUntil([&, n = 0]() mutable { return ++n > 20; }));
    // This write starts in the middle of one body and holds two complete frames after it. A client
    // that read past the end of a body would lose the start of the next header.
    Bytes rest(first.begin() + 12, first.end());
    rest.insert(rest.end(), second.begin(), second.end());
    rest.insert(rest.end(), third.begin(), third.end());
    peer->SendBytes(rest);

    ASSERT_TRUE(PumpUntil([&] { return stub.received.size() >= 3; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stub.received[i].first, PacketType::Emoticon);
        EXPECT_EQ(stub.received[i].second.Seq, static_cast<uint64_t>(i + 1));
        EXPECT_EQ(stub.received[i].second.Emoticon->EmoticonIdx, 5 + i);
    }
    EXPECT_TRUE(events.Get(events.exceptions).empty());
}

TEST_F(TCPClientTest, RoundTripPingsGiveThePingAndTheServerClockGap) {
    auto peer = ConnectToServer();
    // Neighbouring delays differ, so waiting for the current ping to equal a delay really waits
    // for the new answer. The mean of the last three is (10 + 20 + 60) / 3 = 30, and of all four
    // 130 / 4 = 32.5.
    const std::vector<int64_t> delays = {40, 10, 20, 60};
    for (std::size_t i = 0; i < delays.size(); ++i) {
        // The client sends its next round-trip ping only after the last one was answered, so round
        // i has to see i + 1 pings in all.
        ASSERT_TRUE(WaitPings(peer, i + 1));
        // The clock moves between the ping's departure and its answer, and that difference is what
        // the client measures as the ping time.
        wallClock().AdvanceMs(delays[i]);
        // The server time is taken after the advance. The gap then comes out as exactly 5000 ms
        // for every delay, so no share of the round trip is added to it.
        AnswerPing(peer, true, wallClock().UtcNowMs() + 5000);
        ASSERT_TRUE(PumpUntil([&] { return client->currentServerPingTime() == static_cast<double>(delays[i]); }));
        if (i == 0) {
            EXPECT_DOUBLE_EQ(client->averageServerPingTime(), 40);
        }
    }
    EXPECT_DOUBLE_EQ(client->averageServerPingTime(), 30) << "the mean of the last three";
    EXPECT_DOUBLE_EQ(client->GetTotalAverageServerPingTime(), 32.5);
    // Gaps are kept in ticks of 100 ns, which makes 10,000 to a millisecond: 5000 ms is 50,000,000
    // ticks.
    EXPECT_EQ(client->averageServerGapTimeTicks(), 5000 * 10'000LL);

    // A heartbeat answer moves the clock gap only.
    ASSERT_TRUE(WaitPings(peer, 5));
    // The fifth ping on the wire is a round-trip one, but it is answered as a heartbeat, so it
    // stays open.
    AnswerPing(peer, false, wallClock().UtcNowMs() + 16'000);
    ASSERT_TRUE(PumpUntil([&] { return client->currentServerGapTimeTicks() == 16'000 * 10'000LL; }));
    EXPECT_DOUBLE_EQ(client->currentServerPingTime(), 60);
    // Four gaps of 5000 ms and one of 16,000 ms add up to 36,000 ms; over five samples that is
    // 7200 ms, or 72,000,000 ticks.
    EXPECT_EQ(client->averageServerGapTimeTicks(), (4 * 5000 + 16'000) * 10'000LL / 5);
    // The round-trip ping is still outstanding, so no further one has left.
    for (int i = 0; i < 10; ++i) Frame(0);
    EXPECT_EQ(peer->frames(PacketType::Ping).size(), 5u);
}

TEST_F(TCPClientTest, TheGapAverageKeepsTheLastTenSamples) {
    auto peer = ConnectToServer();
    // Eleven heartbeat answers with gaps of 1 s to 11 s.
    for (int i = 1; i <= 11; ++i) {
        // No heartbeat was sent for these answers: the client takes a gap from each one that
        // arrives, asked for or not.
        AnswerPing(peer, false, wallClock().UtcNowMs() + i * 1000);
        ASSERT_TRUE(PumpUntil([&] { return client->currentServerGapTimeTicks() == i * 1000 * 10'000LL; }));
        if (i == 1) {
            EXPECT_EQ(client->averageServerGapTimeTicks(), 10'000'000);
        }
    }
    // With the 1 s sample pushed out, 2 + 3 + ... + 11 = 65 s over ten samples gives 6.5 s. Had
    // all eleven stayed, the mean would be 6 s.
    EXPECT_EQ(client->averageServerGapTimeTicks(), 6'500 * 10'000LL) << "2 s to 11 s";
}

// The battle-wide average is kept only while the reporter is on, and it takes two round trips.
TEST_F(TCPClientTest, TheBattleWideAverageNeedsTwoSamplesAndTheReporter) {
    using Mode = krov::QVConfigHandler::DEV_MODE;
    // An empty `mode` leaves the configured mode as it was. `delays` holds one entry for each
    // round trip to answer, in milliseconds.
    struct Case {
        const char* name;
        std::optional<Mode> mode;
        std::vector<int64_t> delays;
        double average;
    };
    const std::vector<Case> cases = {
        {"no sample", std::nullopt, {}, 0},
        {"one sample", std::nullopt, {40}, 0},
        {"two samples", std::nullopt, {40, 20}, 30},
        {"two samples, reporter off", Mode::LIVE, {40, 20}, 0},
    };
    int32_t& devMode = krov::QVConfigHandler::instance().configData().devMode;
    // The configuration belongs to a singleton and is written through the reference above, so the
    // starting value is kept for the cases without a mode and for putting it back at the end.
    const int32_t savedMode = devMode;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        devMode = c.mode ? static_cast<int32_t>(*c.mode) : savedMode;
        client->Connect(std::vector<HostInfoData>{LoopbackHost(server.port())});
        // The heartbeat may send too; only the round trips are answered here.
        ASSERT_TRUE(PumpUntil([&] {
            return server.peer(n) != nullptr && client->currentConnectionState() == ConnectionState::kConnected;
        }));
        // Each Connect opens a new link on the same server, so case n talks to peer n.
        const auto peer = server.peer(n);
        for (std::size_t i = 0; i < c.delays.size(); ++i) {
            // Heartbeats are left running here, so the total number of pings says nothing; only
            // those marked HandShake are counted as round trips.
            ASSERT_TRUE(PumpUntil([&] {
                std::size_t roundTrips = 0;
                for (const auto& ping : peer->frames(PacketType::Ping)) roundTrips += ping.request.Ping->HandShake;
                return roundTrips > i;
            }));
            wallClock().AdvanceMs(c.delays[i]);
            AnswerPing(peer, true, wallClock().UtcNowMs());
            ASSERT_TRUE(PumpUntil([&] { return client->currentServerPingTime() == static_cast<double>(c.delays[i]); }));
        }
        // The battle-wide figure starts over with each Connect. The third case expects (40 + 20) /
        // 2 = 30; with the 40 of the second case still in, it would be 33.3.
        EXPECT_DOUBLE_EQ(client->GetTotalAverageServerPingTime(), c.average);
    }
    devMode = savedMode;
}

// A new connection starts its ping lists over, but the battle clock keeps the
// last gap and average until the new link's first answer.
TEST_F(TCPClientTest, AConnectEmptiesThePingListsAndKeepsTheAveragesUntilTheFirstAnswer) {
    auto peer = ConnectToServer();
    AnswerPing(peer, false, wallClock().UtcNowMs() + 3000);
    ASSERT_TRUE(PumpUntil([&] { return client->currentServerGapTimeTicks() == 3000 * 10'000LL; }));
    // Connect is called on a live link, with no Disconnect before it. The old link is replaced,
    // and the second join marks the new one as ready.
    client->Connect(std::vector<HostInfoData>{LoopbackHost(server.port())});
    ASSERT_TRUE(PumpUntil([&] { return server.peer(1) != nullptr && events.JoinCount() == 2; }));
    EXPECT_DOUBLE_EQ(client->currentServerPingTime(), 0);
    EXPECT_EQ(client->currentServerGapTimeTicks(), 3000 * 10'000LL);
    EXPECT_EQ(client->averageServerGapTimeTicks(), 3000 * 10'000LL);
    AnswerPing(server.peer(1), false, wallClock().UtcNowMs() + 7000);
    ASSERT_TRUE(PumpUntil([&] { return client->currentServerGapTimeTicks() == 7000 * 10'000LL; }));
    // If the 3000 ms sample had survived the reconnect, the average would be 5000 ms.
    EXPECT_EQ(client->averageServerGapTimeTicks(), 7000 * 10'000LL) << "the old link's samples are gone";
}

TEST_F(TCPClientTest, AServerTimeThatOverflowsTheGapIsDropped) {
    auto peer = ConnectToServer();
    AnswerPing(peer, false, wallClock().UtcNowMs() + 3000);
    ASSERT_TRUE(PumpUntil([&] { return client->currentServerGapTimeTicks() == 3000 * 10'000LL; }));
    // The last value is the largest millisecond count whose ticks still fit 64 bits, and it has to
    // be dropped as well. A check on the multiplication by 10,000 alone would therefore let it
    // through.
    for (int64_t serverTimeMs : {INT64_MAX, INT64_MIN, INT64_MAX / 10'000}) {
        AnswerPing(peer, false, serverTimeMs);
        ASSERT_TRUE(PumpUntil([&] {
            // The log line holds the refused number, so each round waits for its own message and
            // not for an earlier one.
            return log.Contains("[TCPClient] RecordServerGap, server time out of range: " + std::to_string(serverTimeMs));
        }));
    }
    EXPECT_EQ(client->currentServerGapTimeTicks(), 3000 * 10'000LL);
    EXPECT_EQ(client->averageServerGapTimeTicks(), 3000 * 10'000LL);
}

// The join notification runs on the I/O thread: what it throws ends the link, not the process.
TEST_F(TCPClientTest, AnExceptionOnTheIoThreadEndsTheConnectionWithItsText) {
    // Only the join is replaced; the other events are still recorded, so the failure can be read
    // back from `throwing` itself. Frame asks `events` about joins, which sees none here, so
    // FrameMove is given false throughout this test.
    struct ThrowingEvents : RecordingEvents {
        void OnJoinServerComplete(Protocol::ErrorCode) override { throw std::runtime_error("handler failed"); }
    } throwing;
    client->SetEventInterface(&throwing);
    client->Connect(std::vector<HostInfoData>{LoopbackHost(server.port())});
    ASSERT_TRUE(PumpUntil([&] { return !throwing.Get(throwing.exceptions).empty(); }));
    EXPECT_EQ(throwing.Get(throwing.exceptions).front(), "SocketErrorReservationDisconnect, handler failed");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TCPClient] I/O thread, Exception= handler failed"));
    EXPECT_EQ(client->currentConnectionState(), ConnectionState::kDisconnected);
    // `throwing` is gone when this body ends, while the client lives until the fixture's
    // destructor shuts it down and must have a valid recorder until then.
    client->SetEventInterface(&events);
}

TEST_F(TCPClientTest, TheHeartbeatSendsAnUntimedPingOnlyOnceConnected) {
    client->SetHeartBeatActive(true);
    EXPECT_FALSE(client->isHeartBeatActive()) << "no heartbeat before the first connection";
    // Must do nothing harmful without a link: no connection exists yet to carry a ping.
    client->HandleHeartBeat();
    EXPECT_EQ(client->heartBeatIntervalMilliseconds(), 1000) << "no init table";

    auto peer = ConnectToServer();
    ASSERT_TRUE(WaitPings(peer, 1));
    // ConnectToServer has switched the timer off and the first round trip is unanswered, so the
    // second ping can come only from this call.
    client->HandleHeartBeat();
    ASSERT_TRUE(WaitPings(peer, 2));
    const auto pings = peer->frames(PacketType::Ping);
    EXPECT_TRUE(pings[0].request.Ping->HandShake);
    EXPECT_FALSE(pings[1].request.Ping->HandShake);
    const Bytes tail(pings[1].raw.end() - 4, pings[1].raw.end());
    // The false value is written out as 0x08 0x00 and not left off, so the body keeps its inner
    // length of 2.
    EXPECT_EQ(tail, (Bytes{0x1A, 0x02, 0x08, 0x00}));
}

TEST_F(TCPClientTest, TheHeartbeatTimerRunsAtThreeQuartersOfTheInitTablesInterval) {
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/902_InitTable.txt", sheet));
    std::vector<std::string> lines;
    // `start <= size` is intended: a text ending in a newline gives one last empty line. A find
    // without a match is cut down to the size, which makes `start` one past it and ends the loop.
    for (std::size_t start = 0; start <= sheet.size();) {
        const std::size_t end = std::min(sheet.find('\n', start), sheet.size());
        lines.push_back(sheet.substr(start, end - start));
        start = end + 1;
    }
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        for (std::size_t start = 0; start <= line.size();) {
            const std::size_t end = std::min(line.find('\t', start), line.size());
            out.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        return out;
    };
    const auto names = cells(lines[0]);
    // The column is looked up by its heading, so the test does not depend on where the sheet
    // places it.
    const auto column = std::find(names.begin(), names.end(), "heartBeatTime") - names.begin();
    std::string rewritten;
    for (auto& line : lines) {
        auto row = cells(line);
        // Changes only the row whose first cell is 1; the others are written back as read. An
        // interval of 40 makes the client's timer run at 40 * 3 / 4 = 30.
        if (!row.empty() && row[0] == "1") row[static_cast<std::size_t>(column)] = "40";
        for (std::size_t i = 0; i < row.size(); ++i) rewritten += (i ? "\t" : "") + row[i];
        rewritten += "\n";
    }
    WriteSheet("tabledata/902_InitTable", rewritten);

    auto peer = ConnectToServer();
    EXPECT_EQ(client->heartBeatIntervalMilliseconds(), 30);
    // Needed again because ConnectToServer turned the heartbeat off.
    client->SetHeartBeatActive(true);
    // The round-trip ping is no proof of the timer, so this waits for a ping without HandShake.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& ping : peer->frames(PacketType::Ping))
            if (!ping.request.Ping->HandShake) return true;
        return false;
    }));
}

TEST_F(TCPClientTest, AReceiverThatFailsDoesNotHoldUpTheNextFrames) {
    auto peer = ConnectToServer();
    stub.onReceive = [&] {
        // The stub has already stored the frame at this point, so a size of 1 means the first
        // frame is being handled; the second passes.
        if (stub.received.size() == 1) throw std::out_of_range("no such row");
    };
    Bytes two = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(1, 1));
    const Bytes second = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(2, 2));
    two.insert(two.end(), second.begin(), second.end());
    // Both frames leave in one write, so the second is likely to be waiting when the first one
    // throws.
    peer->SendBytes(two);
    ASSERT_TRUE(PumpUntil([&] { return stub.received.size() == 2; }));
    EXPECT_TRUE(log.Contains("[TCPClient] FrameMove, Exception while processing packetType= Emoticon, no such row"));
    // A receiver that throws has still been found, so its frame is not reported as one without a
    // receiver.
    EXPECT_TRUE(events.unprocessed.empty());
}

TEST_F(TCPClientTest, ASilentServerEndsTheConnectionOnceAfterFiveSeconds) {
    auto peer = ConnectToServer();
    for (int i = 0; i < 4; ++i) Frame(1.0);
    // The silence is counted in frame time: 4 * 1.0 + 0.5 = 4.5 s stays below the limit, and the
    // next 0.5 s reaches 5 s exactly.
    Frame(0.5);
    EXPECT_TRUE(events.Get(events.exceptions).empty()) << "4.5 s of silence";
    Frame(0.5);
    // One more frame after the failure gives a repeated report the chance to show up. The lists
    // below are compared whole, so a second entry would fail them.
    Frame(0);
    EXPECT_EQ(events.Get(events.leaves), std::vector<std::string>{"No response disconnect"});
    EXPECT_EQ(events.Get(events.exceptions),
              std::vector<std::string>{"SocketErrorReservationDisconnect, No response disconnect"});
    EXPECT_EQ(client->currentConnectionState(), ConnectionState::kDisconnected);
    EXPECT_TRUE(PumpUntil([&] { return peer->isClosedByClient(); }));
}

TEST_F(TCPClientTest, AServerThatAnswersPingsIsNeverSilent) {
    auto peer = ConnectToServer();
    ASSERT_TRUE(WaitPings(peer, 1));
    peer->AnswerPings(wallClock().UtcNowMs());
    // Answers the ping that had already arrived; the peer's automatic answers are for those that
    // follow.
    AnswerPing(peer, true, wallClock().UtcNowMs());
    // Twenty frames of 0.5 s make 10 s, twice the silence that ends a link. Each round also waits
    // for one more ping, which shows that the exchange goes on.
    for (std::size_t i = 0; i < 20; ++i) {
        Frame(0.5);
        ASSERT_TRUE(WaitPings(peer, i + 2));
    }
    EXPECT_TRUE(events.Get(events.exceptions).empty());
}

// The read loop's header check: what each header area announces, or the text the connection ends with.
TEST(TCPClientHeaderTest, HeaderAreasAreReadOrRefusedWithTheConnectionsError) {
    // `type` and `size` are what was read before the verdict, so a refused area can still have
    // both. An empty `error` means the area is accepted.
    struct Case {
        const char* name;
        Bytes area;
        PacketType type;
        int32_t size;
        std::string error;
    };
    // Sizes are varints with seven bits a byte, lowest first: 0x80 0x80 0x80 0x08 is 8 << 21 =
    // 16,777,216, and the limit itself is allowed. Five bytes FF FF FF FF 0F set all 32 bits and
    // read as -1. In the area without a size, the padding 0x61 reads as a key for field 12, so the
    // size stays 0.
    const std::vector<Case> cases = {
        {"a summon of 40 bytes", {0x08, 0x85, 0x01, 0x10, 0x28, 0x61, 0x61, 0x61, 0x61, 0x61}, PacketType::UnitSummon, 40, ""},
        // The largest body the client allocates takes four size bytes and leaves two padding bytes.
        {"the largest body", {0x08, 0x85, 0x01, 0x10, 0x80, 0x80, 0x80, 0x08, 0x61, 0x61}, PacketType::UnitSummon,
         16 * 1024 * 1024, ""},
        {"one byte more", {0x08, 0x85, 0x01, 0x10, 0x81, 0x80, 0x80, 0x08, 0x61, 0x61}, PacketType::UnitSummon,
         16 * 1024 * 1024 + 1, "ReadHeaderSuccess, body size 16777217 exceeds the limit"},
        // The largest encoded header (a size of 2^28) decodes with its one padding byte, but its
        // body is never allocated.
        {"the largest header", {0x08, 0x85, 0x01, 0x10, 0x80, 0x80, 0x80, 0x80, 0x01, 0x61}, PacketType::UnitSummon,
         1 << 28, "ReadHeaderSuccess, body size 268435456 exceeds the limit"},
        {"field number 0", {0x00, 0x85, 0x01, 0x10, 0x28, 0x61, 0x61, 0x61, 0x61, 0x61}, PacketType::None, 0,
         "Invalid field id: 0, something went wrong in the stream"},
        {"no size", {0x08, 0x85, 0x01, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61}, PacketType::UnitSummon, 0,
         "ReadBodySuccess, readBufferSize is 0"},
        {"a negative size", {0x08, 0x85, 0x01, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x61}, PacketType::UnitSummon, -1,
         "ReadBodySuccess, readBufferSize lower than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCPClient::HeaderAreaRead read = TCPClient::ReadHeaderArea(c.area);
        EXPECT_EQ(read.error, c.error);
        // After a refused field number only the text is compared; the type and size are not part
        // of what this test fixes.
        if (c.error.rfind("Invalid field id", 0) == 0) continue;
        EXPECT_EQ(read.type, c.type);
        EXPECT_EQ(read.size, c.size);
    }
}

// Whatever a server sends, the header check answers and a body either decodes or fails with a protocol error.
TEST(TCPClientHeaderTest, RandomHeaderAreasAndBodiesAreReadCleanly) {
    // A fixed seed gives the same bytes on every run with the same library, so a failing round can
    // be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    int decoded = 0;
    for (int round = 0; round < 20'000; ++round) {
        // Body sizes cycle through 1 to 40.
        const std::size_t bodySize = round % 40 + 1;
        Bytes received(TCPClient::NORMAL_HEADER_PACKET_SIZE + bodySize);
        for (auto& b : received) b = static_cast<std::uint8_t>(byte(random));
        // Keep a plausible header now and then, so that bodies get decoded too.
        if (round % 2) {
            const Bytes header = krov::proto::EncodeFrame(PacketType::GameStart, Bytes(bodySize, 0));
            // Only the header is copied over. The body stays random, so the decoder gets noise
            // behind a header that announces the right length.
            std::copy(header.begin(), header.begin() + TCPClient::NORMAL_HEADER_PACKET_SIZE, received.begin());
        }
        const krov::proto::ByteView stream(received);
        const auto read = TCPClient::ReadHeaderArea(stream.first(TCPClient::NORMAL_HEADER_PACKET_SIZE));
        // The error is tested first, so a negative size never reaches the cast to an unsigned
        // type. An accepted size larger than the received bytes is skipped, since the subspan
        // below must stay inside the buffer.
        if (!read.error.empty() || static_cast<std::size_t>(read.size) > bodySize) continue;
        try {
            // Only a ProtocolError is caught. Any other exception leaves the test body and fails
            // the test.
            Protocol::Response::Deserialize(
                stream.subspan(TCPClient::NORMAL_HEADER_PACKET_SIZE, static_cast<std::size_t>(read.size)));
            ++decoded;
        } catch (const krov::proto::ProtocolError&) {
        }
    }
    // Without this, the test would pass even if no body had ever been decoded.
    EXPECT_GT(decoded, 0);
}

// A bad frame from the server ends the connection with a clear error, never a crash.
TEST_F(TCPClientTest, BadFramesEndTheConnectionWithTheirError) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"field number 0", Bytes{0x00, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61},
         "Invalid field id: 0, something went wrong in the stream"},
        {"size 0", Bytes{0x08, 0x86, 0x01, 0x10, 0x00, 0x61, 0x61, 0x61, 0x61, 0x61}, "ReadBodySuccess, readBufferSize is 0"},
        {"negative size", Bytes{0x08, 0x86, 0x01, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x61},
         "ReadBodySuccess, readBufferSize lower than 0"},
        {"size above the limit", Bytes{0x08, 0x86, 0x01, 0x10, 0x80, 0x80, 0x80, 0x80, 0x01, 0x61},
         "ReadHeaderSuccess, body size 268435456 exceeds the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a client that has not failed yet, so the engine is started anew and a
        // new client is created in it.
        RestartEngine();
        // The recorder outlives the restart. An old leave would keep Frame's connected flag at
        // false, an old exception would satisfy WaitFailure at once, and an old join would count
        // for the new client.
        events.leaves.clear();
        events.exceptions.clear();
        events.joins.clear();
        client = engine::GameObject::Create("Link")->AddComponent<TCPClient>();
        client->SetEventInterface(&events);
        // A server of its own makes peer 0 this case's link, whatever came before.
        battletest::BattleTestServer fresh;
        client->Connect(std::vector<HostInfoData>{LoopbackHost(fresh.port())});
        ASSERT_TRUE(PumpUntil([&] { return fresh.peer(0) != nullptr; }));
        fresh.peer(0)->SendBytes(c.bytes);
        EXPECT_EQ(WaitFailure(), "SocketErrorReservationDisconnect, " + c.error);
        // The leave event carries the bare reason, while the exception text has the prefix in
        // front of it.
        EXPECT_EQ(events.Get(events.leaves), std::vector<std::string>{c.error});
    }
}

TEST_F(TCPClientTest, TheServerClosingTheStreamEndsTheConnection) {
    auto peer = ConnectToServer();
    const Bytes frame = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(1, 5));
    // Twelve bytes are the complete header and the first two of the body, so the close hits the
    // client while it is waiting for the rest.
    peer->SendBytes(Bytes(frame.begin(), frame.begin() + 12));
    peer->Close();
    // A stream that ends inside a body is reported with the same words as a header that announces
    // size 0.
    EXPECT_EQ(WaitFailure(), "SocketErrorReservationDisconnect, ReadBodySuccess, readBufferSize is 0");
}

TEST_F(TCPClientTest, AnUndecodableBodyIsDroppedAndTheNextFrameStillArrives) {
    auto peer = ConnectToServer();
    // A body whose only key has the group wire type, which no record can read.
    Bytes bad = krov::proto::EncodeFrame(PacketType::Emoticon, Bytes{0x0B, 0x00});
    const Bytes good = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(9, 1));
    bad.insert(bad.end(), good.begin(), good.end());
    peer->SendBytes(bad);
    ASSERT_TRUE(PumpUntil([&] { return !stub.received.empty(); }));
    // The bad frame came first, so a Seq of 9 at the front shows that it never reached the
    // receiver.
    EXPECT_EQ(stub.received.front().second.Seq, 9u);
    EXPECT_EQ(stub.received.size(), 1u);
    EXPECT_TRUE(log.Contains("[TCPClient] FrameMove, Can't decode packet. packetType= Emoticon"));
    // A bad body costs one frame and not the link: the header gave its length, so the client still
    // knows where the next frame starts. A bad header, as tested above, ends the connection.
    EXPECT_TRUE(events.Get(events.exceptions).empty());
}

TEST_F(TCPClientTest, FramesWithoutAReceiverAreReportedEvenAfterTheListWasEmptied) {
    auto peer = ConnectToServer();
    // The first receiver call empties the list, as a disconnect does.
    stub.onReceive = [&] { client->DetachStubAll(); };
    Bytes two = battletest::ResponseFrame(PacketType::Emoticon, EmoticonAnswer(1, 1));
    const Bytes second = battletest::ResponseFrame(PacketType::TileChange, Protocol::Response{});
    two.insert(two.end(), second.begin(), second.end());
    peer->SendBytes(two);
    // Both frames are queued before the main thread looks at them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (events.ReceiveInfoCount() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // One frame has to deal with both packets. The wait above runs no frames and relies on the I/O
    // thread's receive reports, so the detaching happens with the second packet already queued.
    Frame(0);
    EXPECT_EQ(stub.received.size(), 1u);
    // The first frame is not listed, because the stub consumed it before the list counted as
    // empty.
    EXPECT_EQ(events.unprocessed, std::vector<PacketType>{PacketType::TileChange});
}

TEST_F(TCPClientTest, HostsAreTriedInOrderAndUnusableOnesSkipped) {
    const std::vector<HostInfoData> hosts = {
        {"127.0.0.1", server.port(), 0},
        LoopbackHost(battletest::ClosedPort()),
        LoopbackHost(server.port()),
    };
    client->Connect(hosts);
    // Frames of 0.05 s are needed here, since the client waits between hosts in frame time and
    // frames of no time would never get past the refused one.
    ASSERT_TRUE(PumpUntil([&] { return client->currentConnectionState() == ConnectionState::kConnected; }, 0.05));
    EXPECT_TRUE(log.Contains("[TCPClient] ConnectRoutine, hostInfoData.addressFamily is not available"));
    EXPECT_TRUE(log.Contains("[TCPClient] SocketConnect, Connection timed out!")) << "the refused host";
    EXPECT_EQ(client->connectedHost(), hosts[2]);
}

// A host that no socket family fits is passed over at once, without the wait
// between hosts: frames of no time still reach the next one.
TEST_F(TCPClientTest, UnusableHostsArePassedOverInTheSameFrame) {
    client->Connect(std::vector<HostInfoData>{
        {"127.0.0.1", server.port(), 0}, {"127.0.0.1", server.port(), 7}, LoopbackHost(server.port())});
    ASSERT_TRUE(PumpUntil([&] { return client->currentConnectionState() == ConnectionState::kConnected; }));
    EXPECT_EQ(log.Count("[TCPClient] ConnectRoutine, hostInfoData.addressFamily is not available"), 2);
    // Passing over a host by its family is no connection attempt, so nothing is logged as timed
    // out.
    EXPECT_FALSE(log.Contains("[TCPClient] SocketConnect, Connection timed out!"));
}

// A host's family chooses the socket: an address of the other family cannot
// be reached through it, and the same address under its own family connects.
TEST_F(TCPClientTest, TheHostsFamilyChoosesAnIPv4OrAnIPv6Socket) {
    using krov::AddressFamily;
    struct Case {
        boost::asio::ip::address listenOn;
        const char* host;
        AddressFamily wrong, right;
    };
    namespace ip = boost::asio::ip;
    for (const Case& c : {Case{ip::address_v4::loopback(), "127.0.0.1", AddressFamily::IPv6, AddressFamily::IPv4},
                          Case{ip::address_v6::loopback(), "::1", AddressFamily::IPv4, AddressFamily::IPv6}}) {
        SCOPED_TRACE(c.host);
        // Built inside the try because opening the listener throws where the machine has no such
        // loopback address, IPv6 above all.
        std::optional<battletest::BattleTestServer> listener;
        try {
            listener.emplace(true, int{boost::asio::socket_base::max_listen_connections}, c.listenOn);
        } catch (const boost::system::system_error& e) {
            // Skipping leaves the whole test and not just this round. IPv4 comes first in the
            // list, so it has been checked by the time IPv6 turns out to be missing.
            GTEST_SKIP() << "no loopback for " << c.host << ": " << e.what();
        }
        // The wrong family stands first, so ending up on the second entry shows that the first was
        // tried and did not connect.
        const std::vector<HostInfoData> hosts = {{c.host, listener->port(), static_cast<int32_t>(c.wrong)},
                                                 {c.host, listener->port(), static_cast<int32_t>(c.right)}};
        client->Connect(hosts);
        ASSERT_TRUE(PumpUntil([&] { return client->currentConnectionState() == ConnectionState::kConnected; }, 0.05));
        EXPECT_EQ(client->connectedHost(), hosts[1]);
        // Ends the link before its listener goes out of scope, so the wait in the next round
        // cannot be met by this connection.
        client->Disconnect("next case");
    }
}

TEST_F(TCPClientTest, MissingEmptyAndUnreachableHostListsFail) {
    // A missing list and an empty one have texts of their own. The third list has one host that
    // refuses and one whose family fits no socket, so it is used up without a connection.
    const std::vector<std::pair<std::optional<std::vector<HostInfoData>>, std::string>> cases = {
        {std::nullopt, "NoHostInfoDataList(NULL)"},
        {std::vector<HostInfoData>{}, "NoHostInfoDataList(Count)"},
        {std::vector<HostInfoData>{LoopbackHost(battletest::ClosedPort()), {"::1", 1, 7}}, "Can not connect all host."},
    };
    for (const auto& [hosts, error] : cases) {
        SCOPED_TRACE(error);
        // WaitFailure returns the oldest entry, which would otherwise be that of the case before.
        events.exceptions.clear();
        client->Connect(hosts);
        EXPECT_EQ(WaitFailure(0.05), "SocketErrorReservationDisconnect, " + error);
    }
    EXPECT_TRUE(log.Contains("[TCPClient] ConnectRoutine, Can't connect all host."));
}

TEST_F(TCPClientTest, AHostThatDoesNotAnswerIsAbandonedAfterMoreThanTwoSeconds) {
    const SilentHost silent;
    client->Connect(std::vector<HostInfoData>{LoopbackHost(silent.port()), LoopbackHost(server.port())});
    // Frames of no time leave the attempt pending: how many frames pass has no bearing on the
    // time-out.
    for (int i = 0; i < 20; ++i) Frame(0);
    ASSERT_EQ(client->currentConnectionState(), ConnectionState::kConnecting);

    // The time-out runs on the wall clock and not on frame time: 2000 ms keeps the attempt alive,
    // 2001 ms ends it.
    wallClock().AdvanceMs(2000);
    Frame(0);
    EXPECT_EQ(client->currentConnectionState(), ConnectionState::kConnecting) << "exactly 2 s is not yet a time-out";
    wallClock().AdvanceMs(1);
    Frame(0);
    EXPECT_TRUE(log.Contains("[TCPClient] SocketConnect, Connection timed out!"));
    // Half of the 0.1 s pause between hosts, so the second host must not have been contacted yet.
    Frame(0.05);
    EXPECT_TRUE(server.peers().empty()) << "the next host waits 0.1 s";
    ASSERT_TRUE(PumpUntil([&] { return client->currentConnectionState() == ConnectionState::kConnected; }, 0.05));
    EXPECT_EQ(client->connectedHost()->port, server.port());
}

// A disconnect while the hosts are still being tried ends the trying: the
// next host is never joined behind the caller's back.
TEST_F(TCPClientTest, ADisconnectWhileConnectingTriesNoFurtherHost) {
    const SilentHost silent;
    client->Connect(std::vector<HostInfoData>{LoopbackHost(silent.port()), LoopbackHost(server.port())});
    for (int i = 0; i < 5; ++i) Frame(0);
    ASSERT_EQ(client->currentConnectionState(), ConnectionState::kConnecting);
    client->Disconnect("left");
    // Moves past the 2 s limit, at which the pending attempt would be given up and the next host
    // become due.
    wallClock().AdvanceMs(2001);
    // Twenty frames of 0.05 s make 1 s, well beyond the 0.1 s pause, so a next attempt would have
    // had time to reach the server.
    for (int i = 0; i < 20; ++i) Frame(0.05);
    EXPECT_TRUE(server.peers().empty());
    EXPECT_EQ(client->currentConnectionState(), ConnectionState::kDisconnected);
    EXPECT_EQ(events.JoinCount(), 0);
}

TEST_F(TCPClientTest, AResetConnectionIsJoinedAgainOverTheSameHosts) {
    auto peer = ConnectToServer();
    // The first ping has landed, so no write of the old link is in flight.
    ASSERT_TRUE(WaitPings(peer, 1));
    peer->Reset();
    // The test calls Connect only once, so a second join can come only from the client's own
    // reconnect.
    ASSERT_TRUE(PumpUntil([&] { return server.peer(1) != nullptr && events.JoinCount() == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return client->currentConnectionState() == ConnectionState::kConnected; }));
    // A reset that is joined again counts neither as a leave nor as an error, so the handler's
    // connected flag stays true throughout.
    EXPECT_TRUE(events.Get(events.leaves).empty());
    EXPECT_TRUE(events.Get(events.exceptions).empty());
    EXPECT_TRUE(WaitPings(server.peer(1), 1)) << "the new connection pings at once";
}

// Waits, without running frames, until the client has noticed that its peer reset the connection.
bool WaitResetNoticed(const engine::LogCapture& log, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // `count` is the total since the log capture began, not the number of new resets. Yielding
    // without a frame matters: the reconnect is only reserved now, and the next frame would carry
    // it out.
    while (log.Count("[TCPClient] ReadCallback, Connection reset. Reconnect reserved.") < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST_F(TCPClientTest, RequestsAcceptedOnAResetLinkAreHandedBackInOrder) {
    auto peer = ConnectToServer();
    ASSERT_TRUE(WaitPings(peer, 1));
    peer->Reset();
    ASSERT_TRUE(WaitResetNoticed(log, 1));
    // Until the next frame the link still counts as connected: these are
    // accepted, and their writes fail on the reset socket.
    for (int index : {7, 8}) {
        Protocol::Request request;
        request.Emoticon.emplace().EmoticonIdx = index;
        EXPECT_TRUE(client->SendProtobuf(PacketType::Emoticon, request));
    }
    // Adds a ping to the writes that fail, so the check below can show that it is left out of the
    // returned list.
    client->HandleHeartBeat();
    // This frame carries out the reserved reconnect and hands back what was not sent.
    Frame(0);
    {
        // `reconnects` is no list of strings, so it is read under the lock directly. The block
        // ends before the pumping starts, because Frame takes the same mutex through JoinCount and
        // Get.
        std::lock_guard lock(events.mutex);
        ASSERT_EQ(events.reconnects.size(), 1u);
        const auto& unsent = events.reconnects[0];
        ASSERT_EQ(unsent.size(), 2u) << "pings are the client's own and are not handed back";
        EXPECT_EQ(unsent[0].type, PacketType::Emoticon);
        EXPECT_EQ(unsent[0].request->Emoticon->EmoticonIdx, 7);
        EXPECT_EQ(unsent[1].request->Emoticon->EmoticonIdx, 8);
    }
    ASSERT_TRUE(PumpUntil([&] {
        return client->currentConnectionState() == ConnectionState::kConnected && server.peer(1) != nullptr;
    }));
    // A few more frames give a late write failure of the old link time to surface before the lists
    // are checked.
    for (int i = 0; i < 3; ++i) Frame(0);
    EXPECT_TRUE(events.Get(events.exceptions).empty()) << "a write failing on the reset is no error of its own";
    EXPECT_TRUE(events.Get(events.leaves).empty());
    EXPECT_TRUE(server.peer(1)->frames(PacketType::Emoticon).empty()) << "sending them again is the handler's";
}

TEST_F(TCPClientTest, AResetIsJoinedAgainEvenWhenAnErrorLandsInTheSameFrame) {
    auto peer = ConnectToServer();
    // The peer holds the link once a ping has landed; a reset before that may find none.
    ASSERT_TRUE(WaitPings(peer, 1));
    peer->Reset();
    ASSERT_TRUE(WaitResetNoticed(log, 1));
    // Only the engine's time moves here, without the client calls that Frame would add. The
    // silence limit and the reserved reconnect then fall due together in the one FrameMove that
    // follows.
    Step(TCPClient::EXCEPTION_TIME);
    client->FrameMove(true);
    client->UpdateException();
    EXPECT_EQ(events.Get(events.exceptions),
              std::vector<std::string>{"SocketErrorReservationDisconnect, No response disconnect"});
    // The failure has been reported, but it must not cancel the reconnect that was already
    // reserved.
    EXPECT_TRUE(PumpUntil([&] { return events.JoinCount() == 2; })) << "the reset is carried out as well";
}

TEST_F(TCPClientTest, SendingNeedsAConnectionAndANetwork) {
    Protocol::Request request;
    request.Freeze.emplace().Freeze = true;
    // Before any Connect a send is refused with a return value and a log line; the client does not
    // queue it for later.
    EXPECT_FALSE(client->SendProtobuf(PacketType::Freeze, request));
    EXPECT_TRUE(log.Contains("[TCPClient] SendProtoBuf, _tcpClient is null"));

    auto peer = ConnectToServer();
    EXPECT_TRUE(client->SendProtobuf(PacketType::Freeze, request));
    ASSERT_TRUE(PumpUntil([&] { return !peer->frames(PacketType::Freeze).empty(); }));

    // Reachability is a global setting of the engine, so it is kept and put back. The check in
    // between is an EXPECT, which lets the test go on to the restoring line even when it fails.
    const engine::NetworkReachability reachable = engine::Network::reachability();
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(client->SendProtobuf(PacketType::Freeze, request));
    engine::Network::SetReachability(reachable);
    // Sending without a network does more than return false: it also ends the connection, even
    // though the link to the server itself was up.
    EXPECT_EQ(WaitFailure(), "SocketErrorReservationDisconnect, NotConnectingServer");
}

}  // namespace
