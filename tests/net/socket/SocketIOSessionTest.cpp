// The session's reading of what a server sends, without a network: values
// out of range keep their defaults, and no frame ends the process.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/socket/SocketIOSession.h"

namespace {

using krov::SocketManagerState;
using krov::socketio::Delivery;
using krov::socketio::Packet;
using krov::socketio::Session;
using namespace std::chrono_literals;

// Takes the place of the network: what the session would send, deliver, arm or close is recorded
// for the test to compare. The binary flag of a sent frame is not kept.
struct RecordingLink : Session::Link {
    void SendFrame(std::string data, bool) override { sent.push_back(std::move(data)); }
    void Deliver(Delivery delivery) override { delivered.push_back(std::move(delivery)); }
    void ArmWatchdog(std::chrono::milliseconds timeout) override { watchdog.push_back(timeout); }
    void CancelWatchdog() override {}
    void CloseTransport() override { ++closes; }

    std::vector<std::string> sent;
    std::vector<Delivery> delivered;
    std::vector<std::chrono::milliseconds> watchdog;
    int closes = 0;
};

class SocketIOSessionTest : public ::testing::Test {
protected:
    // Declared before the session, which is constructed with it; members are built in this order
    // and destroyed in reverse.
    RecordingLink link;
    Session session{"/", link};
    engine::LogCapture log;
};

TEST_F(SocketIOSessionTest, HandshakeTimingsOutOfRangeKeepTheirDefaults) {
    struct Case {
        const char* frame;
        std::chrono::milliseconds watchdog;
        bool warned;
    };
    // The watchdog is interval plus timeout: 1000 + 500 gives 1500 ms, and the defaults add up to
    // 45000 ms. Strings, negatives and fractions are refused. 2147483647 is the largest value
    // accepted, and twice that is 4294967294, so the sum needs more than 32 signed bits. A
    // handshake that is not JSON falls back without the range warning.
    for (const Case& c : {Case{R"(0{"pingInterval":1000,"pingTimeout":500})", 1500ms, false},
                          Case{R"(0{"pingInterval":"25000"})", 45000ms, true},
                          Case{R"(0{"pingInterval":-1,"pingTimeout":1.5})", 45000ms, true},
                          Case{R"(0{"pingInterval":2147483647,"pingTimeout":2147483647})", 4294967294ms, false},
                          Case{R"(0{"pingInterval":2147483648})", 45000ms, true},
                          Case{"0[not json", 45000ms, false}}) {
        SCOPED_TRACE(c.frame);
        RecordingLink fresh;
        Session opened("/", fresh);
        log.Clear();
        opened.OnFrame(c.frame, false);
        ASSERT_EQ(fresh.watchdog.size(), 1u);
        EXPECT_EQ(fresh.watchdog[0], c.watchdog);
        EXPECT_EQ(fresh.sent, std::vector<std::string>{"40"}) << "the namespace is joined either way";
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "handshake value out of range, kept the default"), c.warned);
    }
}

TEST_F(SocketIOSessionTest, AConnectErrorWithoutATextReasonEndsWithTheDefaultReason) {
    // The reason is a number, null, missing because the payload is an array, or missing with the
    // whole payload.
    for (const char* frame : {R"(44{"message":7})", R"(44{"message":null})", "44[1]", "44"}) {
        SCOPED_TRACE(frame);
        RecordingLink fresh;
        Session opening("/", fresh);
        opening.OnFrame(frame, false);
        ASSERT_EQ(fresh.delivered.size(), 1u);
        EXPECT_EQ(fresh.delivered[0].packet.kind, Packet::Kind::Error);
        EXPECT_EQ(fresh.delivered[0].packet.reason, "connect error");
        EXPECT_EQ(fresh.closes, 1);
        EXPECT_EQ(opening.state(), SocketManagerState::Closed);
    }
    // The fixture's own session is still unused here, so it can show the opposite case: a reason
    // that is text is passed on.
    session.OnFrame(R"(44{"message":"not allowed"})", false);
    ASSERT_EQ(link.delivered.size(), 1u);
    EXPECT_EQ(link.delivered[0].packet.reason, "not allowed");
}

TEST_F(SocketIOSessionTest, EventsWaitForTheNamespaceAndAttachmentsComplete) {
    // Emitted before the namespace is joined, so it is held back and goes out when "40" arrives.
    session.Emit("42[\"early\"]", {});
    EXPECT_TRUE(link.sent.empty());
    session.OnFrame("40", false);
    EXPECT_EQ(session.state(), SocketManagerState::Open);
    EXPECT_EQ(link.sent, std::vector<std::string>{"42[\"early\"]"});
    // Announces one attachment, so the event is kept until the binary frame after it completes it.
    session.OnFrame(R"(451-["pic",{"_placeholder":true,"num":0}])", false);
    session.OnFrame("not json, but an attachment", true);
    // A payload that is not an array is dropped, and the probe is only answered. Neither adds a
    // delivery, so the count stays at two: one from joining and one for "pic".
    session.OnFrame("42\"not an array\"", false);
    session.OnFrame("2probe", false);
    ASSERT_EQ(link.delivered.size(), 2u);
    EXPECT_EQ(link.delivered[1].packet.kind, Packet::Kind::BinaryEvent);
    EXPECT_EQ(link.delivered[1].packet.name, "pic");
    ASSERT_EQ(link.delivered[1].packet.attachments.size(), 1u);
    EXPECT_EQ(link.sent.back(), "3probe");
    session.OnFrame("41", false);
    EXPECT_EQ(link.delivered.back().packet.kind, Packet::Kind::Disconnect);
    EXPECT_EQ(link.delivered.back().packet.reason, "io server disconnect");
}

}  // namespace
