/*
 * Drives SocketManager against a live SocketIOPeer server and checks both ends: what the manager
 * hands to its callbacks and what the server records. Callbacks run from Dispatch, so the tests
 * loop through PumpUntil, which alternates Dispatch, a check and a bounded wait. The fixtures
 * start a server first, then a manager registers its handlers, opens, and collects packets into a
 * vector the test inspects. Separate tests cover bad addresses, ping replies, the packet text
 * format and TLS verification.
 */
#include "net/socket/SocketIOClient.h"

#include <gtest/gtest.h>

#include "support/SelfSignedCertificate.h"
#include "SocketIOPeer.h"
#include "support/TempDir.h"

namespace krov::socketio {
namespace {

using json = nlohmann::json;
using testsupport::SocketIOPeer;

// Delivers what arrived until `done` holds; false after five seconds.
template <class Done>
bool PumpUntil(SocketManager& manager, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        // Dispatch comes before the check because callbacks are what make `done` true. It also
        // gives packets that arrived during the last wait one more delivery before the timeout is
        // tested.
        manager.Dispatch();
        if (done()) return true;
        // The wait is cut to the time remaining, so a stream of unrelated packets can't stretch
        // the total beyond the deadline by restarting a full wait each round.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        manager.WaitForPacket(left);
    }
}

// Gives each test its own server and packet list. The callbacks set up in Connect capture the
// fixture, so a manager must not outlive it; the tests hold theirs in a local variable, which goes
// first.
class SocketIOClientTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so a server that didn't start shows its
    // own error instead of a string of timeouts.
    void SetUp() override { ASSERT_TRUE(peer.started()) << peer.error(); }

    std::unique_ptr<SocketManager> Connect(const std::string& nsp = "") {
        Options options;
        // The space and the ampersand need escaping in a URL: sent raw, "a b&c" would be cut at
        // the & and the server would see a different key.
        options.query = {{"userno", "42"}, {"key", "a b&c"}};
        auto manager = std::make_unique<SocketManager>(peer.url(nsp), options);
        // Handlers are registered before Open so that the first packets find them. All five kinds
        // append to one vector, which keeps the order of delivery across kinds.
        manager->On(Packet::Kind::Connect, [this](const Packet& p) { packets.push_back(p); });
        manager->On(Packet::Kind::Event, [this](const Packet& p) { packets.push_back(p); });
        manager->On(Packet::Kind::BinaryEvent, [this](const Packet& p) { packets.push_back(p); });
        manager->On(Packet::Kind::Disconnect, [this](const Packet& p) { packets.push_back(p); });
        manager->On(Packet::Kind::Error, [this](const Packet& p) { packets.push_back(p); });
        manager->Open();
        return manager;
    }

    // An empty name matches any packet of the kind, which suits kinds such as Disconnect that are
    // looked up without a name.
    bool Received(Packet::Kind kind, const std::string& name = "") const {
        for (const Packet& p : packets)
            if (p.kind == kind && (name.empty() || p.name == name)) return true;
        return false;
    }

    SocketIOPeer peer;
    std::vector<Packet> packets;
};

TEST_F(SocketIOClientTest, ConnectsWithItsQueryAndDeliversOnlyOnDispatch) {
    auto manager = Connect();
    const json connection = peer.WaitForEvent("connection");
    ASSERT_TRUE(connection.is_object());
    EXPECT_EQ(connection["nsp"], "/");
    EXPECT_EQ(connection["query"]["userno"], "42");
    EXPECT_EQ(connection["query"]["key"], "a b&c");
    EXPECT_EQ(connection["query"]["transport"], "websocket");
    // Returns once something is waiting but runs no callbacks, so the list must still be empty on
    // the next line.
    ASSERT_TRUE(manager->WaitForPacket(std::chrono::seconds(5)));
    EXPECT_TRUE(packets.empty()) << "nothing is delivered outside Dispatch";
    ASSERT_TRUE(PumpUntil(*manager, [&] { return Received(Packet::Kind::Event, "connectSuccess"); }));
    EXPECT_EQ(packets.front().kind, Packet::Kind::Connect);
    EXPECT_EQ(manager->state(), SocketManagerState::Open);
}

TEST_F(SocketIOClientTest, BinaryEventsTravelAsAttachmentsBothWays) {
    peer.Command({{"cmd", "set"}, {"echoBinary", true}});
    auto manager = Connect();
    // Includes 0x00, which would end a C string, and 0xff, which never occurs in UTF-8, so a text
    // path would damage the payload.
    const Bytes payload{0x08, 0xe8, 0x07, 0x00, 0xff};
    manager->Emit("binaryEvent", {payload});  // queued until the namespace is connected
    // The default in value() lets records without a name be passed over instead of throwing.
    const json event = peer.WaitFor([](const json& r) { return r.value("name", "") == "binaryEvent"; });
    ASSERT_TRUE(event.is_object());
    EXPECT_EQ(event["args"][0]["hex"], SocketIOPeer::Hex(payload));
    ASSERT_TRUE(PumpUntil(*manager, [&] { return Received(Packet::Kind::BinaryEvent, "binaryEvent"); }));
    // The reference points into the vector and would dangle if a later Dispatch appended to it;
    // nothing is dispatched after this point.
    const Packet& echoed = packets.back();
    ASSERT_EQ(echoed.attachments.size(), 1u);
    EXPECT_EQ(echoed.attachments[0], payload);
    // The arguments keep the placeholder object; the bytes are found in `attachments` and aren't
    // substituted back.
    EXPECT_EQ(echoed.args[0]["_placeholder"], true);
}

TEST_F(SocketIOClientTest, AcknowledgementsRunBothWays) {
    auto manager = Connect();
    ASSERT_TRUE(PumpUntil(*manager, [&] { return manager->state() == SocketManagerState::Open; }));
    // Starts as JSON null, which serves as the "not answered yet" mark for the loop below.
    json answer;
    manager->Emit("hello", {json("x"), Bytes{1, 2}}, [&](const json& args, const std::vector<Bytes>& attachments) {
        answer = args;
        EXPECT_EQ(attachments, std::vector<Bytes>{Bytes({1, 2})});
    });
    ASSERT_TRUE(PumpUntil(*manager, [&] { return !answer.is_null(); }));
    EXPECT_EQ(answer[0], "ack:hello");
    EXPECT_EQ(answer[1], "x");

    peer.Command({{"cmd", "emitWithAck"}, {"event", "question"}, {"args", {7}}});
    ASSERT_TRUE(PumpUntil(*manager, [&] { return Received(Packet::Kind::Event, "question"); }));
    const Packet& question = packets.back();
    // Zero is a valid id; a negative one stands for no acknowledgement requested, as with -1 in
    // the encoding cases below.
    ASSERT_GE(question.ackId, 0);
    manager->Acknowledge(question.ackId, {json(8), Bytes{9}});
    const json ack = peer.WaitForEvent("ack");
    ASSERT_TRUE(ack.is_object());
    EXPECT_EQ(ack["error"], nullptr);
    EXPECT_EQ(ack["args"][0], 8);
    EXPECT_EQ(ack["args"][1]["hex"], "09");
}

TEST_F(SocketIOClientTest, AServerDisconnectIsDeliveredAndClosesTheManager) {
    auto manager = Connect();
    ASSERT_TRUE(PumpUntil(*manager, [&] { return manager->state() == SocketManagerState::Open; }));
    peer.Command({{"cmd", "disconnectAll"}});
    ASSERT_TRUE(PumpUntil(*manager, [&] { return Received(Packet::Kind::Disconnect); }));
    EXPECT_EQ(manager->state(), SocketManagerState::Closed);
    EXPECT_FALSE(Received(Packet::Kind::Error));
}

TEST_F(SocketIOClientTest, ANamespaceFromTheAddressPathIsJoined) {
    auto manager = Connect("/chat");
    const json connection = peer.WaitForEvent("connection");
    ASSERT_TRUE(connection.is_object());
    EXPECT_EQ(connection["nsp"], "/chat");
    ASSERT_TRUE(PumpUntil(*manager, [&] { return Received(Packet::Kind::Event, "connectSuccess"); }));
}

TEST_F(SocketIOClientTest, CloseEndsTheConnectionWithoutFurtherCallbacks) {
    auto manager = Connect();
    ASSERT_TRUE(PumpUntil(*manager, [&] { return manager->state() == SocketManagerState::Open; }));
    // Drops the packets from connecting, so anything found later must have been delivered after
    // Close.
    packets.clear();
    manager->Close();
    EXPECT_TRUE(peer.WaitForEvent("disconnect").is_object());
    manager->Dispatch();
    EXPECT_TRUE(packets.empty());
    EXPECT_EQ(manager->state(), SocketManagerState::Closed);
}

TEST_F(SocketIOClientTest, EventsEmittedBeforeACloseStillLeave) {
    auto manager = Connect();
    ASSERT_TRUE(PumpUntil(*manager, [&] { return manager->state() == SocketManagerState::Open; }));
    const Bytes payload{0x08, 0xf6, 0x04};
    manager->Emit("binaryEvent", {payload});
    // Called straight after Emit with no wait or Dispatch between, so the close itself has to let
    // the pending event out first. The state reads Closed at once.
    manager->Close();
    EXPECT_EQ(manager->state(), SocketManagerState::Closed);
    const json event = peer.WaitFor([](const json& r) { return r.value("name", "") == "binaryEvent"; });
    ASSERT_TRUE(event.is_object()) << "the event emitted while open reaches the server";
    EXPECT_EQ(event["args"][0]["hex"], SocketIOPeer::Hex(payload));
    EXPECT_TRUE(peer.WaitForEvent("disconnect").is_object());
}

TEST(SocketIOClientFailureTest, AnUnreachableOrInvalidAddressReportsAnError) {
    // A port that refuses, an unsupported scheme, a missing host and a port that isn't a number.
    // Each must surface as an Error packet through Dispatch, not as an exception from the
    // constructor or Open.
    for (const std::string url : {"http://127.0.0.1:1", "ftp://127.0.0.1:80", "http://", "http://host:port"}) {
        // Declared before the manager so that it is destroyed after it, since the callback holds a
        // reference to it.
        std::vector<Packet> errors;
        SocketManager manager(url, {});
        manager.On(Packet::Kind::Error, [&](const Packet& p) { errors.push_back(p); });
        manager.Open();
        ASSERT_TRUE(PumpUntil(manager, [&] { return !errors.empty(); })) << url;
        EXPECT_EQ(manager.state(), SocketManagerState::Closed) << url;
    }
}

TEST(SocketIOClientPingTest, PingsAreAnsweredSoTheServerKeepsTheConnection) {
    SocketIOPeer::Settings settings;
    // With a ping every 50 ms and 100 ms to answer, a client that ignored pings would be dropped
    // after roughly 150 ms.
    settings.pingIntervalMs = 50;
    settings.pingTimeoutMs = 100;
    SocketIOPeer peer(settings);
    ASSERT_TRUE(peer.started()) << peer.error();
    SocketManager manager(peer.url(), {});
    manager.Open();
    // No Dispatch runs in this loop, so the pongs must be sent without help from the dispatching
    // thread.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(peer.WaitForEvent("pong").is_object()) << "pong " << i;
    manager.Dispatch();
    EXPECT_EQ(manager.state(), SocketManagerState::Open);
    // A zero timeout looks at what has been recorded so far without waiting for a disconnect.
    EXPECT_FALSE(peer.WaitForEvent("disconnect", std::chrono::milliseconds(0)).is_object());
}

TEST(SocketIOPacketTest, EventsAreEncodedWithPlaceholdersNamespaceAndAckId) {
    struct Case {
        std::string nsp;
        std::vector<EmitArgument> args;
        int64_t ackId;
        bool isAck;
        std::string text;
        size_t attachments;
    };
    // The leading digit is the packet type: 2 event, 3 acknowledgement, 5 and 6 their binary
    // forms. So "52-/chat,12[" reads as binary event, two attachments, namespace /chat, id 12. The
    // "/" namespace and an id of -1 are left out, acknowledgements omit the event name, and an
    // empty byte array still counts as an attachment.
    const std::vector<Case> cases = {
        {"/", {json(1)}, -1, false, R"(2["ev",1])", 0},
        {"/", {Bytes{1}}, -1, false, R"(51-["ev",{"_placeholder":true,"num":0}])", 1},
        {"/chat",
         {json("a"), Bytes{1}, Bytes{2}},
         12,
         false,
         R"(52-/chat,12["ev","a",{"_placeholder":true,"num":0},{"_placeholder":true,"num":1}])",
         2},
        {"/", {json(true)}, 3, true, R"(33[true])", 0},
        {"/", {Bytes{}}, 4, true, R"(61-4[{"_placeholder":true,"num":0}])", 1},
    };
    for (const Case& c : cases) {
        std::vector<Bytes> attachments;
        EXPECT_EQ(EncodeEventPacket(c.nsp, "ev", c.args, c.ackId, c.isAck, attachments), c.text);
        EXPECT_EQ(attachments.size(), c.attachments);
    }
}

}  // namespace
}  // namespace krov::socketio

namespace krov::socketio {
namespace {

// wss with peer verification on: an untrusted certificate is refused, a trusted one carries events.
class SocketIOClientTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files must exist before the server is built, because its settings carry just their
        // paths.
        ASSERT_TRUE(testsupport::WriteSelfSignedCertificate(certificate(), key()));
        peer = std::make_unique<SocketIOPeer>(SocketIOPeer::Settings{.tlsCertificate = certificate(), .tlsKey = key()});
        ASSERT_TRUE(peer->started()) << peer->error();
    }
    std::string certificate() const { return folder.path() + "/cert.pem"; }
    std::string key() const { return folder.path() + "/key.pem"; }

    // Declared before `peer`, so the server is destroyed before the folder holding its certificate
    // and key.
    testsupport::TempDir folder;
    std::unique_ptr<SocketIOPeer> peer;
};

TEST_F(SocketIOClientTlsTest, AnUntrustedCertificateIsRefused) {
    std::vector<Packet> packets;
    SocketManager manager(peer->secureUrl(), {});
    manager.On(Packet::Kind::Error, [&](const Packet& p) { packets.push_back(p); });
    // Connect shares the list with Error, so a connection that got through would come first and
    // fail the kind check.
    manager.On(Packet::Kind::Connect, [&](const Packet& p) { packets.push_back(p); });
    manager.Open();
    ASSERT_TRUE(PumpUntil(manager, [&] { return !packets.empty(); }));
    EXPECT_EQ(packets[0].kind, Packet::Kind::Error);
    // Looking for "tls" in the reason tells a refused certificate from an ordinary connection
    // failure.
    EXPECT_NE(packets[0].reason.find("tls"), std::string::npos) << packets[0].reason;
}

TEST_F(SocketIOClientTlsTest, ATrustedCertificateCarriesEvents) {
    Options options;
    // A self-signed certificate is its own issuer, so adding it to the trusted set is enough for
    // verification to pass.
    options.extraTrustedCertificates = certificate();
    std::vector<Packet> packets;
    SocketManager manager(peer->secureUrl(), options);
    manager.On(Packet::Kind::Event, [&](const Packet& p) { packets.push_back(p); });
    manager.Open();
    ASSERT_TRUE(PumpUntil(manager, [&] { return !packets.empty(); }));
    EXPECT_EQ(packets[0].name, "connectSuccess");
}

}  // namespace
}  // namespace krov::socketio
