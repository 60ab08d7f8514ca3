/*
 * Runs a recording subclass of the socket handler against a live socket.io server and checks
 * connecting, event dispatch, server errors, reconnection, forced disconnects, sending and the
 * input blocker. The delegates write what they receive into one list of strings, and events arrive
 * asynchronously, so tests pump the handler until an expected entry or log text appears and only
 * then assert. Commands tell the peer what to emit or drop, and its reports show what the client
 * really sent. Reconnect waits are passed with Step and RunFor, so the order and length of those
 * steps is part of what is tested.
 */
#include "net/socket/SocketIONetHandlerBase.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "SocketFixture.h"
#include "widgets/ToastMessage.h"
#include "framework/enums/EventBlockType.h"

namespace {

using krov::SocketIONetHandlerBase;
using json = nlohmann::json;

// Records calls in the order they happen. The prefix of an entry names the delegate that ran, so
// comparing the whole list proves both who got an event and who did not.
class TestHandler : public SocketIONetHandlerBase {
public:
    void ConnectToServer(const std::string& serverUrl) override {
        // The tag given here is the value the first test expects back from the server as the
        // query's protocolVersion.
        SocketIONetHandlerBase::ConnectToServer(serverUrl, "version-tag", true, true);
    }
    bool First(const std::string& name, const json&) {
        seen.push_back("first:" + name);
        // Takes one event name only. For other names it returns false, which passes the event on
        // to the next delegate.
        return name == "taken";
    }
    bool Second(const std::string& name, const json&) {
        seen.push_back("second:" + name);
        // Takes whatever reaches it, so with this delegate registered no JSON event ends up as
        // unhandled.
        return true;
    }
    bool Binary(const std::string& name, const krov::socketio::Bytes& bytes) {
        // The byte count goes into the entry: the two bytes of hex "0102" give
        // "binary:binaryEvent:2".
        seen.push_back("binary:" + name + ":" + std::to_string(bytes.size()));
        return true;
    }
    void Disconnected() { seen.push_back("disconnected"); }
    // A listener that forces the connection down from inside a disconnect.
    void ForceDisconnect() {
        // The flag is cleared before the call, not after it: if the forced disconnect runs the
        // disconnect delegates again, the nested call finds false and does nothing instead of
        // recursing.
        if (std::exchange(forceOnDisconnect, false)) DisconnectFromServer(true);
    }
    bool forceOnDisconnect = false;

    std::vector<std::string> seen;
    std::vector<std::pair<int, std::string>> errors;
    // The answer ProcessServerError gives. With false the error counts as unhandled and the
    // handler opens its generic popup.
    bool handleErrors = false;

protected:
    bool ProcessServerError(int code, const std::string& message) override {
        errors.emplace_back(code, message);
        return handleErrors;
    }
};

class SocketIONetHandlerBaseTest : public sockettest::SocketFixture {
protected:
    SocketIONetHandlerBaseTest() {
        engine::GameObject* holder = engine::GameObject::Create("handler");
        engine().DontDestroyOnLoad(holder);
        // The handler is a component of the holder object, so the fixture keeps a plain pointer
        // and does not delete it.
        handler = holder->AddComponent<TestHandler>();
    }
    // A fatal failure in SetUp skips the test body, so a machine without node shows the peer's
    // reason instead of a timeout in each test.
    void SetUp() override { ASSERT_TRUE(peer.started()) << peer.error(); }

    // Registers First before Second, an order the dispatch tests depend on. Returning only after
    // Second has seen connectSuccess means that the connection is up and that First has already
    // declined that event.
    void ConnectWithDelegates() {
        handler->ConnectToServer(peer.url());
        handler->AddResponseDelegate(TestHandler::ResponseFromServer::Bind<&TestHandler::First>(handler));
        handler->AddResponseDelegate(TestHandler::ResponseFromServer::Bind<&TestHandler::Second>(handler));
        handler->AddBinaryResponseDelegate(TestHandler::ResponseBinaryFromServer::Bind<&TestHandler::Binary>(handler));
        handler->AddDisconnectServerDelegate(TestHandler::DisconnectServer::Bind<&TestHandler::Disconnected>(handler));
        ASSERT_TRUE(PumpUntil(*handler, [&] { return SeenContains("second:connectSuccess"); }));
    }
    bool SeenContains(const std::string& entry) const {
        return std::find(handler->seen.begin(), handler->seen.end(), entry) != handler->seen.end();
    }

    TestHandler* handler = nullptr;
    engine::LogCapture log;
};

TEST_F(SocketIONetHandlerBaseTest, ConnectsWithTheAccountQueryAndBlocksInputUntilConnected) {
    handler->ConnectToServer(peer.url());
    // Checked before the test pumps a frame: the key must be held by the connect call itself, not
    // by a later update. It drops back to 0 once the connection is open.
    EXPECT_EQ(HeldKeys(SocketIONetHandlerBase::SOCKET_IO_EVENT_BLOCKER_KEY), 1);
    EXPECT_EQ(krov::GlobalUIEventBlocker::instance()->currentEventBlockType(), krov::EventBlockType::PoorNetwork);
    const json connection = peer.WaitForEvent("connection");
    ASSERT_TRUE(connection.is_object());
    EXPECT_EQ(connection["query"]["userno"], "42");
    EXPECT_EQ(connection["query"]["key"], "login-key");
    EXPECT_EQ(connection["query"]["protocolVersion"], "version-tag");
    EXPECT_TRUE(connection["query"].contains("localizeNo"));
    ASSERT_TRUE(ConnectAndWait(*handler));
    EXPECT_EQ(HeldKeys(SocketIONetHandlerBase::SOCKET_IO_EVENT_BLOCKER_KEY), 0);
    EXPECT_TRUE(log.Contains("[SocketIONetHandlerBase] URL= " + peer.url() + ",\tSocketOpened"));
    // The key does travel in the query, as checked above, but the logged address must leave it
    // out.
    EXPECT_FALSE(log.Contains("login-key"));
}

TEST_F(SocketIONetHandlerBaseTest, AnEmptyAddressChangesNothing) {
    handler->ConnectToServer(peer.url());
    const auto* opened = handler->SocketManager();
    handler->ConnectToServer("");
    // The same pointer shows that the running connection was neither closed nor replaced.
    EXPECT_EQ(handler->SocketManager(), opened);
    EXPECT_TRUE(log.Contains("serverUrl is null or empty"));
}

TEST_F(SocketIONetHandlerBaseTest, EventsGoToTheFirstDelegateThatTakesThem) {
    ConnectWithDelegates();
    // The same method of the same target is registered once.
    handler->AddResponseDelegate(TestHandler::ResponseFromServer::Bind<&TestHandler::First>(handler));
    handler->AddResponseDelegate({});
    EXPECT_EQ(handler->responseDelegateCount(), 2u);
    // Drops the entries left by connecting, so that the list can be compared as a whole below.
    handler->seen.clear();
    peer.Command({{"cmd", "emit"}, {"event", "taken"}, {"args", {1}}});
    // Sent second on purpose. Once its entry has arrived, the earlier event has been dispatched
    // too, and a wrong "second:taken" would already stand in the list.
    peer.Command({{"cmd", "emit"}, {"event", "binaryEvent"}, {"args", {{{"hex", "0102"}}}}});
    ASSERT_TRUE(PumpUntil(*handler, [&] { return SeenContains("binary:binaryEvent:2"); }));
    EXPECT_EQ(handler->seen, (std::vector<std::string>{"first:taken", "binary:binaryEvent:2"}));
}

TEST_F(SocketIONetHandlerBaseTest, AnEventNobodyTakesIsLoggedWithItsArguments) {
    handler->ConnectToServer(peer.url());
    ASSERT_TRUE(ConnectAndWait(*handler));
    peer.Command({{"cmd", "emit"}, {"event", "stray"}, {"args", {"a", 2}}});
    ASSERT_TRUE(PumpUntil(*handler, [&] { return log.Contains("eventName=stray"); }));
    EXPECT_EQ(log.Count("RunSocketResponseDelegate, No Action in Response Delegates - eventName=stray"), 1);
    // Each argument is followed by a comma and a space, the last one included, so "a" and 2 are
    // logged as "a, 2, ".
    EXPECT_TRUE(log.Contains("a, 2, "));
}

TEST_F(SocketIONetHandlerBaseTest, ServerErrorsReachTheSubclassOrTheGenericPopup) {
    // A row with `passed` set expects exactly that code and text in ProcessServerError. A row
    // without it expects no call at all and the text in `log` instead.
    struct Case {
        json args;
        bool handled;
        std::optional<std::pair<int, std::string>> passed;
        std::string log;
    };
    // The code may come as a number or as digits in a string: "1006" must arrive as the int 1006.
    // The packets carry no message, so the expected texts are looked up by the handler. 123456 is
    // a well-formed number and is still refused because no such code is defined.
    const std::vector<Case> cases = {
        {json::array({{{"code", 53004}}}), true, std::pair<int, std::string>{53004, "bad network"}, ""},
        {json::array({{{"code", "1006"}}}), true, std::pair<int, std::string>{1006, "key expired"}, ""},
        {json::array({{{"code", 123456}}}), false, std::nullopt, "ServerError, errorCode not defined. Code="},
        {json::array({json("text")}), false, std::nullopt, "ServerError, packetArgDictionary is null"},
        {json::array({{{"other", 1}}}), false, std::nullopt, "ServerError, packetArgDictionary not ContainsKey [code]"},
        {json::array(), false, std::nullopt, "ServerError, packet.DecodedArgs.Length <= 0"},
        // A defined code without a row in the table passes an empty text; unhandled, it opens the popup.
        {json::array({{{"code", 4324}}}), false, std::pair<int, std::string>{4324, ""}, ""},
    };
    handler->ConnectToServer(peer.url());
    ASSERT_TRUE(ConnectAndWait(*handler));
    for (const Case& c : cases) {
        handler->errors.clear();
        handler->handleErrors = c.handled;
        log.Clear();
        // The name is matched whatever its letter case.
        peer.Command({{"cmd", "emit"}, {"event", "SERVERERROR"}, {"args", c.args}});
        // No delegate is registered here, so the marker is logged as an event nobody took. It
        // follows the error on the same connection, and its log line therefore shows that the
        // error has been processed, which is the only signal for rows where nothing else may
        // happen.
        peer.Command({{"cmd", "emit"}, {"event", "marker"}});
        ASSERT_TRUE(PumpUntil(*handler, [&] { return log.Contains("eventName=marker"); })) << c.args.dump();
        if (c.passed) {
            ASSERT_EQ(handler->errors.size(), 1u) << c.args.dump();
            EXPECT_EQ(handler->errors[0], *c.passed);
        } else {
            EXPECT_TRUE(handler->errors.empty()) << c.args.dump();
            EXPECT_TRUE(log.Contains(c.log)) << c.args.dump();
        }
        // A popup is due only if the code got through and the subclass declined it. Nothing in the
        // loop closes a popup, so the single row that opens one has to stay last.
        EXPECT_EQ(krov::MessagePopup::currentMessagePopup() != nullptr, c.passed && !c.handled) << c.args.dump();
    }
}

TEST_F(SocketIONetHandlerBaseTest, ALostConnectionReconnectsWithItsDelegates) {
    ConnectWithDelegates();
    // Takes the first connection report out of the peer's queue. Left there, it would satisfy the
    // wait further down and hide a reconnect that never reached the server.
    ASSERT_TRUE(peer.WaitForEvent("connection").is_object());
    peer.Command({{"cmd", "disconnectAll"}});
    ASSERT_TRUE(PumpUntil(*handler, [&] { return handler->isReconnecting(); }));
    EXPECT_TRUE(SeenContains("disconnected"));
    EXPECT_EQ(handler->SocketManager(), nullptr);
    // A second trigger while the flow runs starts nothing new.
    handler->ReconnectToServer();
    // Passes the half second the flow waits before it connects. The empty step after it gives the
    // flow one more frame to act in.
    Step(0.5);
    Step(0);
    ASSERT_NE(handler->SocketManager(), nullptr);
    ASSERT_TRUE(peer.WaitForEvent("connection").is_object());
    ASSERT_TRUE(ConnectAndWait(*handler));
    EXPECT_FALSE(handler->isReconnecting());
    // An unforced drop keeps the delegates, so the new connection serves them without registering
    // again. The emit below proves it with a real event.
    EXPECT_EQ(handler->responseDelegateCount(), 2u);
    handler->seen.clear();
    peer.Command({{"cmd", "emit"}, {"event", "taken"}});
    ASSERT_TRUE(PumpUntil(*handler, [&] { return SeenContains("first:taken"); }));
}

TEST_F(SocketIONetHandlerBaseTest, AFailedAttemptIsRetriedEverySevenAndAHalfSecondsPlusOne) {
    // Nothing is expected to listen on port 1, so the attempt fails without help from the peer.
    handler->ConnectToServer("http://127.0.0.1:1");
    ASSERT_TRUE(PumpUntil(*handler, [&] { return handler->isReconnecting(); }));
    Step(0.5);
    ASSERT_NE(handler->SocketManager(), nullptr);
    const auto* first = handler->SocketManager();
    // Stops just short of the limit: 7.9 s after the attempt the same manager must still be in
    // place, and the following 0.1 s completes the 8 s.
    Step(7.9);
    EXPECT_EQ(handler->SocketManager(), first) << "no new attempt before 8 s";
    Step(0.1);
    Step(0.5);
    Step(0);
    EXPECT_NE(handler->SocketManager(), nullptr);
    EXPECT_TRUE(handler->isReconnecting());
}

TEST_F(SocketIONetHandlerBaseTest, AForcedDisconnectEndsReconnectionAndEmptiesTheDelegates) {
    ConnectWithDelegates();
    // Raises one blocker level, so that the zero counts below show a release and not merely an
    // untouched start value.
    handler->SetBlockerOn();
    handler->DisconnectFromServer(true);
    EXPECT_TRUE(SeenContains("disconnected"));
    EXPECT_EQ(handler->responseDelegateCount() + handler->binaryResponseDelegateCount() +
                  handler->disconnectServerDelegateCount(),
              0u);
    EXPECT_EQ(handler->blockerSettingCount(), 0);
    EXPECT_EQ(HeldKeys(SocketIONetHandlerBase::BLOCKER_KEY), 0);
    // Ten seconds is longer than both the 0.5 s wait and the 8 s retry interval, so a flow that
    // survived the disconnect would have opened a manager by now.
    RunFor(10);
    EXPECT_EQ(handler->SocketManager(), nullptr);
    EXPECT_FALSE(handler->isReconnecting());
    // The next explicit connect lifts it.
    handler->ConnectToServer(peer.url());
    // Explicit connecting clears the forced state at once, before the connection is open.
    EXPECT_FALSE(handler->isForceDisconnect());
    ASSERT_TRUE(ConnectAndWait(*handler));
}

// A forced disconnect in the middle of a reconnect flow ends the flow's claim
// too: left standing, it would refuse every later reconnection, and a
// connect that then fails would never be retried.
TEST_F(SocketIONetHandlerBaseTest, AForcedDisconnectDuringReconnectionLeavesTheNextConnectFreeToRetry) {
    handler->ConnectToServer("http://127.0.0.1:1");
    ASSERT_TRUE(PumpUntil(*handler, [&] { return handler->isReconnecting(); }));
    handler->DisconnectFromServer(true);
    EXPECT_FALSE(handler->isReconnecting());

    // The earlier connect must not count towards the total of 2 checked at the end: one explicit
    // connect and one retry.
    log.Clear();
    handler->ConnectToServer("http://127.0.0.1:1");
    // A failed connect may be reported as an error or as a close, so either text is accepted.
    ASSERT_TRUE(PumpUntil(*handler, [&] { return log.Contains("Socket has error!") || log.Contains("SocketConnectionClosed"); }));
    EXPECT_TRUE(handler->isReconnecting());
    Step(0.5);
    Step(0);
    EXPECT_EQ(log.Count("\tConnectToServer"), 2) << "the failed connect is tried again after 0.5 s";
}

// A forced disconnect made while the reconnect flow is itself disconnecting
// ends that flow at once: left to finish its wait, it would connect again over
// the connection opened next, which is still on its way up, and drop it.
TEST_F(SocketIONetHandlerBaseTest, AForcedDisconnectInsideTheFlowsOwnStepEndsTheFlow) {
    // A server that takes the connection and never answers keeps the next connect opening.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    // Zero-initialised, so the port is 0 and the system picks a free one at bind. getsockname
    // reads back which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Listening is enough: the system completes TCP connections into the backlog without an
    // accept. The client therefore connects, sends its request and waits for a reply that does not
    // come.
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    handler->ConnectToServer("http://127.0.0.1:1");
    handler->AddDisconnectServerDelegate(TestHandler::DisconnectServer::Bind<&TestHandler::ForceDisconnect>(handler));
    handler->forceOnDisconnect = true;
    // The cleared flag is the sign that the delegate has run, and so that the forced disconnect
    // happened inside the handler's own disconnect.
    ASSERT_TRUE(PumpUntil(*handler, [&] { return !handler->forceOnDisconnect; }));
    EXPECT_TRUE(handler->isForceDisconnect());

    handler->ConnectToServer(silentUrl);
    // Cleared after the explicit connect, so a "ConnectToServer" line counted below could only
    // come from the old flow.
    log.Clear();
    // Covers the 0.5 s the old flow would have waited. The count of 0 and the manager still being
    // there show that it no longer acts.
    Step(0.5);
    Step(0);
    EXPECT_NE(handler->SocketManager(), nullptr);
    EXPECT_EQ(log.Count("\tConnectToServer"), 0);
    handler->DisconnectFromServer(true);
    ::close(silent);
}

TEST_F(SocketIONetHandlerBaseTest, SendingWithoutAnOpenConnectionWarnsAndReconnects) {
    handler->ConnectToServer(peer.url());
    ASSERT_TRUE(ConnectAndWait(*handler));
    // An unforced disconnect removes the manager but does not bar reconnection, so the send below
    // is free to start the flow.
    handler->DisconnectFromServer(false);
    handler->Send("binaryEvent", {krov::socketio::Bytes{1}});
    EXPECT_TRUE(log.Contains("SendToServer, _socketManager is NULL"));
    EXPECT_TRUE(handler->isReconnecting());
    ASSERT_EQ(krov::ToastMessage::requests().size(), 1u);
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests()[0].time, 0.75f);

    // While opening the event is left to the client, which sends it once connected.
    Step(0.5);
    ASSERT_NE(handler->SocketManager(), nullptr);
    handler->Send("binaryEvent", {krov::socketio::Bytes{7}});
    EXPECT_TRUE(log.Contains("Current State= Opening"));
    EXPECT_EQ(krov::ToastMessage::requests().size(), 2u);
    const json event = peer.WaitFor([](const json& r) { return r.value("name", "") == "binaryEvent"; });
    ASSERT_TRUE(event.is_object());
    // The payload tells the two sends apart: 07 was sent while opening. Reports are matched in
    // order of arrival, so an 01 kept from the send without a manager would have been found first.
    EXPECT_EQ(event["args"][0]["hex"], "07");
}

TEST_F(SocketIONetHandlerBaseTest, TheHeartbeatSendGivesUpSilentlyWhenNotOpen) {
    // Nothing has been connected yet. Unlike Send, this call reports false and leaves no trace: no
    // reconnect flow and no toast.
    EXPECT_FALSE(handler->SendIfOpen("binaryEvent", {krov::socketio::Bytes{1}}));
    EXPECT_FALSE(handler->isReconnecting());
    EXPECT_TRUE(krov::ToastMessage::requests().empty());
    handler->ConnectToServer(peer.url());
    ASSERT_TRUE(ConnectAndWait(*handler));
    EXPECT_TRUE(handler->SendIfOpen("binaryEvent", {krov::socketio::Bytes{1}}));
}

TEST_F(SocketIONetHandlerBaseTest, ANetworkSwitchOrLossWhileOpenReconnects) {
    using engine::NetworkReachability;
    handler->ConnectToServer(peer.url());
    ASSERT_TRUE(ConnectAndWait(*handler));
    // Lets the handler see the starting network, so that the change below is compared with a
    // reachable state.
    Step(0);
    EXPECT_FALSE(handler->isReconnecting()) << "the first frames compare against not reachable";
    engine::Network::SetReachability(NetworkReachability::ViaCarrierDataNetwork);
    Step(0);
    EXPECT_TRUE(handler->isReconnecting());

    Step(0.5);
    ASSERT_TRUE(ConnectAndWait(*handler));
    // Loss is tested from a reachable, open connection as well, which is why the test waits for
    // the reconnect to finish first.
    engine::Network::SetReachability(NetworkReachability::NotReachable);
    Step(0);
    EXPECT_TRUE(handler->isReconnecting());
}

TEST_F(SocketIONetHandlerBaseTest, BlockerLevelsNeverGoBelowZero) {
    handler->ConnectToServer(peer.url());
    ASSERT_TRUE(ConnectAndWait(*handler));
    // At 0 the count stays, and the blocker is still asked to lower the key.
    krov::GlobalUIEventBlocker::instance()->SetEventBlocker(true, SocketIONetHandlerBase::BLOCKER_KEY);
    handler->SetBlockerOff();
    EXPECT_EQ(handler->blockerSettingCount(), 0);
    EXPECT_EQ(HeldKeys(SocketIONetHandlerBase::BLOCKER_KEY), 0);
    handler->SetBlockerOn();
    handler->SetBlockerOn();
    // Levels add up: two calls hold the key twice, and SetAllBlockerOff has to release both in one
    // call.
    EXPECT_EQ(HeldKeys(SocketIONetHandlerBase::BLOCKER_KEY), 2);
    handler->SetAllBlockerOff();
    EXPECT_EQ(handler->blockerSettingCount(), 0);
    EXPECT_EQ(HeldKeys(SocketIONetHandlerBase::BLOCKER_KEY), 0);
}

}  // namespace
