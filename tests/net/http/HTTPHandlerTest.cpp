/*
 * Drives HTTPHandlerBase against a loopback server, frame by frame, and checks what the caller,
 * the player and the log get to see. Send() starts a request whose callback and failure handler
 * only count; RunUntil() steps frames until the outcome is there. A request is answered, dropped,
 * ended with a popup, or held for a retry, and a held one keeps the handler busy. The tests tell
 * these apart by the waiting flag, the blocker key, the popup's texts and the two counters.
 * Scenes, popups, blocker and network state are global, so loops close their popup before the next
 * round.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "LoopbackHandler.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Network.h"
#include "engine/ui/Widgets.h"
#include "engine/web/WebRequest.h"
#include "framework/ContentsUIBase.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/SceneChanger.h"
#include "framework/ViewFixture.h"
#include "framework/enums/EventBlockType.h"
#include "net/http/GzipText.h"
#include "net/http/HTTPHandlerBase.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "support/CountingRuleSource.h"
#include "support/HttpTestServer.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::HTTPHandlerBase;
using krov::HTTPRequest;
using krov::HTTPResponse;
using krov::MessagePopup;
using testsupport::HttpTestServer;
using testsupport::LoopbackHandler;
using PopupType = krov::GlobalMessagePopup::PopupType;

// Packs text the way a server would. Adding 16 to the window bits makes zlib write a gzip header
// and trailer in place of its own. compressBound() is meant for the smaller zlib wrapping, hence
// the 32 spare bytes. With that much room one deflate call with Z_FINISH is enough, and the string
// is then cut to total_out, the bytes really written.
std::string Gzip(const std::string& text) {
    z_stream s{};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(compressBound(text.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

HttpTestServer::Response Reply(int status, std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpTestServer::Response r;
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

// Stands in for a contents view that can be refreshed. It counts the calls, so a test can tell one
// refresh from none or from two.
class StandInView : public krov::ContentsUIBase, public krov::ContentsRefreshView {
public:
    void RefreshView() override { ++refreshes; }
    int refreshes = 0;

protected:
    void OnInitialize() override {}
};

// Owns the server and sets up a handler, the popup prefabs and a small error table. Send() always
// uses the method name "Count" and the same two counters, so a test with several requests has to
// reason about their sums or reset them.
class HTTPHandlerTest : public viewtest::ViewFixture {
protected:
    HTTPHandlerTest() {
        UseShippedData("UIPrefab/MessagePopup.json");
        UseShippedData("UIPrefab/MessagePopupWithDescription.json");
        UseShippedData("UIPrefab/GlobalUIBlocker.json");
        // The handler and the popups' root outlive the scene changes of the error paths.
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        engine().DontDestroyOnLoad(root);
        for (krov::SceneList scene : {krov::SceneList::Loading, krov::SceneList::Lobby})
            engine().RegisterScene({krov::ToInt(scene), std::string(krov::EnumName(scene)), {}, {}});
        // Tables already loaded would hide the file written next, so they are dropped first. The
        // destructor drops them again to keep these messages out of other tests.
        testsupport::DropTablesAndIndexes();
        // Tab-separated rows of number, code and message. A code without a row, such as 12345 in a
        // later test, counts as an unreadable error.
        dataDir().Write("tabledata/1003_MainServerError.txt",
                        "no\tcode\tmessage\n1\t1\tunknown\n1012\t1012\tbad nick\n4802\t4802\tcards\n"
                        "7014\t7014\tbad rule\n9999\t9999\tsomething else\n");
        engine::GameObject* holder = engine::GameObject::Create("handler");
        engine().DontDestroyOnLoad(holder);
        handler = holder->AddComponent<LoopbackHandler>();
        handler->url = server.Url("/");
    }
    ~HTTPHandlerTest() override {
        // Reachability is global. Restoring it here covers a test that stops early while it is
        // offline.
        engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        testsupport::DropTablesAndIndexes();
    }

    // Sends `path` and counts the callbacks and failures, keeping the last reply.
    std::shared_ptr<engine::WebRequest> Send(const std::string& path, HTTPHandlerBase::Param param = {}) {
        // The field n gives the body some content that can be recognised on the server and
        // compared after a retry. The returned pointer is null when nothing was sent, which covers
        // both a dropped request and one held for lack of a network.
        HTTPRequest request(path);
        request.EncodeInt("n", 7);
        return handler->SendRequest(std::move(request), [this](const HTTPResponse& res, const HTTPHandlerBase::Param& p) {
            ++calls;
            // This is the client's document written out again, not the bytes that arrived.
            lastReply = res.Dump();
            lastParam = p;
        }, std::move(param), "Count", [this] { ++failures; });
    }
    // Runs frames, waiting on the sockets between them, until `done`.
    template <class Pred>
    void RunUntil(Pred done) {
        // Bounded to 500 rounds, so a reply that never comes fails the assertion below and does
        // not block the run.
        for (int i = 0; i < 500 && !done(); ++i) {
            engine().web().WaitForActivity(10);
            Step();
        }
        ASSERT_TRUE(done());
    }
    void RunUntilAnswered() {
        // Waiting for the flag alone would not do: a held request stays "waiting" for as long as
        // its popup is open, so the popup counts as an outcome too.
        RunUntil([&] { return !handler->isWaitingForResponse() || MessagePopup::currentMessagePopup(); });
    }
    bool BlockerHeld() const {
        // Looks for the handler's own key. The blocker can be up for another reason, which
        // isBlocked() would not tell apart.
        const auto& keys = krov::GlobalUIEventBlocker::instance()->blockKeyList();
        return std::count(keys.begin(), keys.end(), HTTPHandlerBase::HTTP_BLOCK_KEY) > 0;
    }
    static std::string Text(MessagePopup* popup, const char* part) {
        // Neither lookup is checked, so part must name a child of the popup that carries a label.
        return popup->gameObject().Find(part)->GetComponent<engine::UILabel>()->text();
    }
    // The open popup's type, title, message and OK label.
    // The current message popup, else the one on screen: a popup opened by
    // the OK action of another is no longer current once that one closes.
    static MessagePopup* OnScreen() {
        if (MessagePopup* current = MessagePopup::currentMessagePopup()) return current;
        return engine::Engine::Current().FindObjectOfType<MessagePopup>();
    }
    static std::tuple<PopupType, std::string, std::string, std::string> Shown() {
        MessagePopup* p = OnScreen();
        // Without a popup the tuple is empty, so a comparison fails with readable values and no
        // null pointer is followed.
        if (!p) return {};
        return {p->type(), Text(p, "1_Title"), Text(p, "2_Message"), p->okLabel()->text()};
    }

    HttpTestServer server;
    LoopbackHandler* handler = nullptr;
    int calls = 0;
    int failures = 0;
    std::string lastReply;
    HTTPHandlerBase::Param lastParam;
};

TEST_F(HTTPHandlerTest, ASuccessfulReplyReachesTheCallbackOnceWithItsParameters) {
    server.Route("/user/wealth", [](const HttpTestServer::Request&) { return Reply(200, R"({"gold":5})"); });
    // The parameter is wrapped as std::string on purpose. The any_cast below needs the exact
    // stored type, and a bare literal would be stored as a const char*.
    ASSERT_NE(Send("user/wealth", {std::string("tag")}), nullptr);
    EXPECT_TRUE(handler->isWaitingForResponse());
    EXPECT_TRUE(BlockerHeld());
    EXPECT_EQ(krov::GlobalUIEventBlocker::instance()->currentEventBlockType(), krov::EventBlockType::PoorNetwork);
    RunUntilAnswered();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastReply, R"({"gold":5})");
    ASSERT_EQ(lastParam.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(lastParam[0]), "tag");
    EXPECT_FALSE(handler->isWaitingForResponse());
    EXPECT_FALSE(BlockerHeld());
    const auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    // Compared as parsed JSON, so the order of the members does not matter in this check.
    EXPECT_EQ(nlohmann::json::parse(seen.body), nlohmann::json::parse(R"({"n":7,"GameVersion":"1.0.0"})"));
    EXPECT_EQ(seen.headers.at("content-type"), "application/json");
    EXPECT_EQ(seen.headers.at("accept-encoding"), "gzip");
    // One more second of frames, to catch a callback that would run a second time.
    RunFor(1);
    EXPECT_EQ(calls, 1);
}

// A sign-in whose replies and error bodies echo the key, at the top and
// nested, in JSON and in plain text: no log line shows it.
TEST_F(HTTPHandlerTest, NoLogLineShowsTheLoginKey) {
    const std::string key = "s3cret-login-key";
    engine::LogCapture log;
    server.Route("/login", [&](const HttpTestServer::Request&) {
        // The key occurs four times. In note it stands inside ordinary text and not under a "key"
        // member, so masking by member name alone would let it through.
        return Reply(200, R"({"key":")" + key + R"(","userNo":5,"session":{"key":")" + key +
                              R"(","note":"issued )" + key + R"("},"list":[{"key":")" + key + R"("}]})");
    });
    server.Route("/user/info", [&](const HttpTestServer::Request& r) {
        // The request's kind field comes back in the body the server sees and picks the form of
        // the error, so one route serves both rounds.
        return r.body.find("plain") != std::string::npos ? Reply(500, "refused " + key)
                                                         : Reply(500, R"({"code":9999,"detail":{"key":")" + key + R"("}})");
    });
    Send("login");
    RunUntilAnswered();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(lastReply.find(key), std::string::npos) << "the caller still gets the key";
    EXPECT_TRUE(log.Contains(R"("key":"***")"));

    // The requests after the sign-in carry the key; their error replies echo it.
    for (const char* kind : {"json", "plain"}) {
        SCOPED_TRACE(kind);
        HTTPRequest request("user/info");
        request.EncodeStr("key", key);
        request.EncodeStr("kind", kind);
        // No callback is given: both replies are errors, and only the log matters here.
        handler->SendRequest(std::move(request), nullptr);
        RunUntilAnswered();
        krov::GlobalMessagePopup::CurrentMessagePopupClose();
        // Gives up whatever may still be held. A busy handler would drop the next round's request,
        // and its error would never be logged.
        handler->RetryCurrentRequestCancel();
    }
    EXPECT_TRUE(log.Contains("[HTTPHandlerBase] Error text= refused ***"));
    EXPECT_TRUE(log.Contains(R"([HTTPHandlerBase] Error text= {"code":9999,"detail":{"key":"***"}})"));
    // Goes through the complete log, so a line added to the handler later is covered without a
    // change here.
    for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

// A reply of megabytes logged whole would hold the main thread for as long as
// the log takes: the reporter shows its start and its length, and the
// caller still gets all of it.
TEST_F(HTTPHandlerTest, TheReporterLogsALongReplyByItsStartAndLength) {
    // 3 << 20 is 3145728 characters. The opening {"note":" adds 9 and the closing "} adds 2, which
    // gives the 3145739 bytes named in the log line. Of these the log shows the first 4096: the 9
    // opening characters and 4087 times x.
    const std::string note(3u << 20, 'x');
    server.Route("/user/wealth", [&](const HttpTestServer::Request&) { return Reply(200, R"({"note":")" + note + R"("})"); });
    engine::LogCapture log;
    Send("user/wealth");
    RunUntilAnswered();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(lastReply.size(), note.size() + 11);
    const auto lines = log.Lines();
    const auto logged = std::find_if(lines.begin(), lines.end(),
                                     [](const engine::LogLine& line) { return line.text.starts_with(R"({"note":"xxx)"); });
    ASSERT_NE(logged, lines.end());
    EXPECT_EQ(logged->text, R"({"note":")" + std::string(4096 - 9, 'x') + "\u2026 (3145739 bytes in all)");
}

// The reporter shows the reply as the server wrote it, its members in the
// server's order, not as the client's document holds them.
TEST_F(HTTPHandlerTest, TheReporterLogsTheReplyInTheServersOrder) {
    // The names are chosen against the alphabet: a document that sorts its members would log alpha
    // first and fail the check.
    server.Route("/user/wealth", [](const HttpTestServer::Request&) { return Reply(200, R"({"zeta":1,"alpha":[2,3]})"); });
    engine::LogCapture log;
    Send("user/wealth");
    RunUntilAnswered();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(R"({"zeta":1,"alpha":[2,3]})"));
}

// A redirect is never followed: the body, which may carry the login key,
// reaches no other server, and the request fails as an error status does.
TEST_F(HTTPHandlerTest, ARedirectFailsTheRequestAndTheOtherServerHearsNothing) {
    HttpTestServer elsewhere;
    elsewhere.Route("/user/wealth", [](const HttpTestServer::Request&) { return Reply(200, R"({"gold":1})"); });
    // 307 and 308 ask a client to repeat the same method and body at the new place, so they would
    // carry the body along. For 301 and 302 clients commonly switch to a GET, which would still
    // reach the other server.
    for (int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        server.Route("/user/wealth", [&](const HttpTestServer::Request&) {
            return Reply(status, "", {{"Location", elsewhere.Url("/user/wealth")}});
        });
        Send("user/wealth");
        RunUntilAnswered();
        // The same popup as for an error status with an empty body. It offers a retry, so the
        // request is held behind it.
        EXPECT_EQ(Shown(), std::make_tuple(PopupType::YesNo, std::string("UI405"), std::string("UI735"), std::string("UI311")));
        EXPECT_EQ(calls, 0);
        krov::GlobalMessagePopup::CurrentMessagePopupClose();
        handler->RetryCurrentRequestCancel();
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

// The wait's first step runs in the frame that sends and counts that
// frame's time: with one-second frames the time-out comes with the fifteenth
// frame after the send.
TEST_F(HTTPHandlerTest, TheTimeOutCountsTheSendingFrame) {
    server.Route("/slow", [](const HttpTestServer::Request&) {
        auto r = Reply(200, "{}");
        r.hang = true;
        return r;
    });
    // Gives the sending frame a length of one second, which the wait counts. The sum is 1 at the
    // send and 15 after fourteen more frames, still without a popup; the next frame makes it 16
    // and brings the popup.
    Step(1);
    Send("slow");
    for (int frame = 1; frame <= 14; ++frame) Step(1);
    EXPECT_EQ(MessagePopup::currentMessagePopup(), nullptr);
    Step(1);
    EXPECT_NE(MessagePopup::currentMessagePopup(), nullptr);
}

TEST_F(HTTPHandlerTest, OnlyRepliesMarkedGzipAreInflated) {
    // readable says whether the reply should reach the callback as JSON or end in the popup for
    // unreadable replies.
    struct Case {
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool readable;
    };
    // Two headers can mark a packed reply, and the value must be exactly gzip: "gzip, br" is not
    // taken as a mark, so its plain body is read as it is. The fifth body is cut to 8 bytes, less
    // than the 10 of a gzip header. The last one is packed but unmarked, so its bytes go to the
    // JSON reader as they are and fail there.
    const std::vector<Case> cases = {
        {{{"Content-Encoding", "gzip"}}, Gzip(R"({"a":1})"), true},
        {{{"X-Packed", "gzip"}}, Gzip(R"({"a":1})"), true},
        {{}, R"({"a":1})", true},
        {{{"Content-Encoding", "gzip, br"}}, R"({"a":1})", true},
        {{{"Content-Encoding", "gzip"}}, Gzip(R"({"a":1})").substr(0, 8), false},
        {{}, Gzip(R"({"a":1})"), false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        engine::LogCapture log;
        calls = 0;
        server.Route("/p", [&](const HttpTestServer::Request&) { return Reply(200, cases[i].body, cases[i].headers); });
        Send("p");
        RunUntilAnswered();
        EXPECT_EQ(calls, cases[i].readable ? 1 : 0);
        EXPECT_FALSE(handler->isWaitingForResponse());
        if (cases[i].readable) {
            EXPECT_EQ(lastReply, R"({"a":1})");
        } else {
            EXPECT_EQ(Shown(), std::make_tuple(PopupType::Yes, std::string("UI405"), std::string("UI470"), std::string("UI311")));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HTTPHandlerBase] WaitForRequest, URL= " + server.Url("/p")));
            // A popup left open would end the next row's RunUntilAnswered() at once, before its
            // reply has arrived.
            MessagePopup::currentMessagePopup()->ClosePopup();
            Step();
        }
    }
}

TEST_F(HTTPHandlerTest, ASecondRequestWhileOneWaitsIsDroppedAndACallbackMaySendTheNext) {
    server.Route("/a", [](const HttpTestServer::Request&) { return Reply(200, "{}"); });
    server.Route("/b", [](const HttpTestServer::Request&) { return Reply(200, R"({"b":2})"); });
    engine::LogCapture log;
    std::shared_ptr<engine::WebRequest> next;
    // The first callback sends the next request itself. This works only if the handler has cleared
    // its waiting state before it calls back; otherwise "b" would be dropped like the ones below
    // and next would stay null.
    handler->SendRequest(
        HTTPRequest("a"), [&](const HTTPResponse&, const HTTPHandlerBase::Param&) { next = Send("b"); }, {}, "ReceiveA");
    int dropped = 0, droppedFailures = 0;
    EXPECT_EQ(handler->SendRequest(
                  HTTPRequest("b"), [&](const HTTPResponse&, const HTTPHandlerBase::Param&) { ++dropped; }, {},
                  "ReceiveDropped"),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[HTTPHandlerBase] Already requesting for=ReceiveA RequestCallback failed!=ReceiveDropped"));
    handler->SendRequest(HTTPRequest("c"), [&](const HTTPResponse&, const HTTPHandlerBase::Param&) { ++dropped; });
    EXPECT_TRUE(log.Lines().back().text.ends_with("Already requesting for=ReceiveA RequestCallback failed!="))
        << "an unnamed delegate names no method";
    EXPECT_EQ(handler->SendRequest(
                  HTTPRequest("b"), [&](const HTTPResponse&, const HTTPHandlerBase::Param&) { ++dropped; }, {},
                  "ResponseBinding", [&] { ++droppedFailures; }),
              nullptr);
    EXPECT_EQ(droppedFailures, 1) << "a caller that asked to hear of it hears at once";
    // Only Send() raises calls, so 1 means that "b" has been answered. The callback of "a" does
    // not count here.
    RunUntil([&] { return calls == 1; });
    EXPECT_NE(next, nullptr) << "the handler is free while the callback runs";
    EXPECT_EQ(lastReply, R"({"b":2})");
    EXPECT_EQ(dropped, 0);
    const auto seen = server.requests();
    // Five requests were made and two arrived: the three dropped ones never reached the server.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/a");
    EXPECT_EQ(seen[0].body, R"({"GameVersion":"1.0.0"})") << "the dropped request leaves the first untouched";
    EXPECT_EQ(seen[1].target, "/b");
    EXPECT_EQ(failures, 0);
}

TEST_F(HTTPHandlerTest, ATimedOutRequestIsHeldUntilRetriedWithTheSameBodyAndCallback) {
    engine::LogCapture log;
    int served = 0;
    // The first answer comes only when the test lets it go, after the time-out.
    auto late = std::make_shared<HttpTestServer::Trickle>(std::vector<std::string>{R"({"late":true})"});
    server.Route("/slow", [&](const HttpTestServer::Request&) {
        auto r = Reply(200, R"({"late":false})");
        if (served++ == 0) r.trickle = late;
        return r;
    });
    Send("slow", {42});
    // Frames of a tenth of a second bring the wait close to its limit at 14.9, and 0.3 more carry
    // it to 15.2, past the limit.
    RunFor(14.9, 0.1);
    EXPECT_EQ(MessagePopup::currentMessagePopup(), nullptr);
    RunFor(0.3, 0.1);
    EXPECT_EQ(Shown(), std::make_tuple(PopupType::YesNo, std::string("UI405"), std::string("UI735"), std::string("UI311")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HTTPHandlerBase] WaitForRequest, Wait time out= " + server.Url("/slow")));
    EXPECT_TRUE(handler->isWaitingForResponse());
    EXPECT_TRUE(BlockerHeld()) << "the popup is answered over it";
    EXPECT_EQ(Send("other"), nullptr) << "held requests keep the handler busy";
    EXPECT_EQ(failures, 1) << "only the dropped one failed; the held one waits for the retry";

    // The abandoned request is not cancelled, and its late reply is read by no one.
    ASSERT_EQ(engine().web().pendingCount(), 1u);
    late->Release();
    // Lets the late reply arrive completely. The checks after it would prove nothing while the old
    // request was still on its way.
    RunUntil([&] { return engine().web().pendingCount() == 0; });
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(handler->isWaitingForResponse());
    EXPECT_TRUE(BlockerHeld());
    ASSERT_NE(MessagePopup::currentMessagePopup(), nullptr) << "the time-out popup still asks";

    MessagePopup::currentMessagePopup()->OkButtonClick();
    EXPECT_TRUE(BlockerHeld());
    RunUntil([&] { return calls == 1; });
    EXPECT_EQ(lastReply, R"({"late":false})");
    EXPECT_EQ(std::any_cast<int>(lastParam.at(0)), 42);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    // The retry must repeat the body exactly, and the parameter 42 must come back with it, so the
    // held request keeps its text, callback and parameters together.
    EXPECT_EQ(seen[1].body, seen[0].body);
    EXPECT_FALSE(BlockerHeld());
    // Still the 1 from the dropped "other": a request that succeeds on its retry reports no
    // failure.
    EXPECT_EQ(failures, 1);
}

// The time-out popup is answered over the raised blocker, which keeps the
// screen beneath from starting anything while the request is held; a retry
// raises it again with the request it sends, and that request's reply lowers it.
TEST_F(HTTPHandlerTest, TheTimeOutPopupIsAnsweredOverItsRaisedBlockerUntilTheRetrysReply) {
    int served = 0;
    server.Route("/slow", [&](const HttpTestServer::Request&) {
        auto r = Reply(200, R"({"late":false})");
        // True for the first request only; the retry gets its reply at once.
        r.hang = served++ == 0;
        return r;
    });
    Send("slow");
    RunFor(15.5, 0.5);
    ASSERT_NE(MessagePopup::currentMessagePopup(), nullptr);
    EXPECT_TRUE(handler->isWaitingForResponse()) << "the request is held for the player's choice";
    EXPECT_TRUE(krov::GlobalUIEventBlocker::instance()->isBlocked());
    MessagePopup::currentMessagePopup()->OkButtonClick();
    EXPECT_TRUE(BlockerHeld()) << "the re-send waits behind the blocker";
    RunUntil([&] { return calls == 1; });
    EXPECT_FALSE(krov::GlobalUIEventBlocker::instance()->isBlocked());
}

TEST_F(HTTPHandlerTest, TheBackKeyOnTheTimeOutPopupGoesBackToLogin) {
    server.Route("/slow", [](const HttpTestServer::Request&) {
        auto r = Reply(200, "{}");
        r.hang = true;
        return r;
    });
    Send("slow");
    RunFor(15.5, 0.5);
    // Closing the popup without OK counts as giving up. The held request is released, its failure
    // is reported and the way leads to the login.
    krov::GlobalMessagePopup::CurrentMessagePopupClose();
    EXPECT_FALSE(handler->isWaitingForResponse());
    EXPECT_FALSE(BlockerHeld());
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 1) << "given up";
}

TEST_F(HTTPHandlerTest, AnErrorStatusWithAnEmptyBodyOffersARetry) {
    int served = 0;
    server.Route("/e", [&](const HttpTestServer::Request&) { return served++ == 0 ? Reply(500, "") : Reply(200, "{}"); });
    Send("e");
    RunUntilAnswered();
    EXPECT_EQ(Shown(), std::make_tuple(PopupType::YesNo, std::string("UI405"), std::string("UI735"), std::string("UI311")));
    EXPECT_TRUE(handler->isWaitingForResponse());
    // Unlike after a time-out, the blocker is already down while the request is held, because a
    // reply did come in.
    EXPECT_FALSE(BlockerHeld());
    MessagePopup::currentMessagePopup()->OkButtonClick();
    RunUntil([&] { return calls == 1; });
    EXPECT_EQ(failures, 0);
}

TEST_F(HTTPHandlerTest, AnUnreachableServerOffersARetry) {
    // Port 1 of this machine, where no server is expected, so connecting is refused quickly and
    // the test need not wait for the time-out.
    handler->url = "http://127.0.0.1:1/";
    Send("x");
    RunUntilAnswered();
    EXPECT_EQ(std::get<2>(Shown()), "UI735");
    EXPECT_TRUE(handler->isWaitingForResponse());
}

TEST_F(HTTPHandlerTest, ErrorCodesOpenTheirPopupsAndTellTheCallerOnlyOfTheFailure) {
    // The expected popup for one server code, and whether closing it leads to the login.
    struct Case {
        int code;
        std::string title, message, ok;
        bool toLogin;
    };
    // Four rows show the message from the error table. 4802 ignores its table text "cards" and
    // shows its own message and button label. Only 1 and 1012 lead to the login, and 1012 alone
    // moves to another title.
    const std::vector<Case> cases = {
        {1, "UI405", "unknown", "UI311", true},
        {1012, "UI404", "bad nick", "UI311", true},
        {4802, "UI405", "UI651", "UI652", false},
        {7014, "UI405", "bad rule", "UI311", false},
        {9999, "UI405", "something else", "UI311", false},
    };
    const auto rules = testsupport::CountingRuleSource::Install(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine::LogCapture log;
        // Sets the next scene back to the lobby. Without this the login asked for by one code
        // would still stand when the following code is checked.
        krov::SceneChanger::ChangeScene(krov::SceneList::Lobby, false);
        server.Route("/e", [&](const HttpTestServer::Request&) {
            return Reply(400, R"({"code":)" + std::to_string(c.code) + "}");
        });
        // The counter runs on through the loop, so each round compares with its own starting
        // value. The sum at the end then catches a failure that is reported late, after a popup
        // has been closed.
        const int failuresBefore = failures;
        Send("e");
        RunUntilAnswered();
        EXPECT_EQ(Shown(), std::make_tuple(PopupType::Yes, c.title, c.message, c.ok));
        EXPECT_FALSE(handler->isWaitingForResponse());
        EXPECT_EQ(failures, failuresBefore + 1) << "once, whatever the popup leads to";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HTTPHandlerBase] WaitForRequest, errorCode= " + std::to_string(c.code)));
        if (c.code == 1012) {
            EXPECT_EQ(Text(MessagePopup::currentMessagePopup(), "10_Description"), "UI1057");
        }
        krov::GlobalMessagePopup::CurrentMessagePopupClose();
        EXPECT_EQ(krov::SceneChanger::nextScene() == krov::SceneList::Login, c.toLogin);
        Step();
    }
    // The five codes together ask for the battle rules exactly once.
    EXPECT_EQ(rules->requests, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, static_cast<int>(cases.size())) << "closing a back-to-login popup adds no second failure";
}

// A view that raised the blocker without a key for its reply is not called
// back when the request fails, and is not left blocked: lowering the
// handler's key leaves no key, which takes the whole blocker down.
TEST_F(HTTPHandlerTest, AFailedReplyTakesDownAViewsUnkeyedBlockerWithItsOwn) {
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    // One readable error and one that is not JSON, since the two end on different paths and both
    // have to lower the blocker.
    for (const std::string body : {R"({"code":9999})", "<html>busy</html>"}) {
        SCOPED_TRACE(body);
        server.Route("/e", [&](const HttpTestServer::Request&) { return Reply(400, body); });
        // Raised without a key, as a view would do it. Only the handler's key is ever added and
        // removed after this.
        blocker->SetEventBlocker(true);
        Send("e");
        RunUntilAnswered();
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(blocker->isBlocked());
        krov::GlobalMessagePopup::CurrentMessagePopupClose();
        Step();
    }
}

TEST_F(HTTPHandlerTest, TheCardTableCodeRefreshesTheShopOnlyWhenItIsOpen) {
    engine::GameObject* views = engine::GameObject::Create("Views");
    engine::GameObject* shop = engine::GameObject::Create("51_ShopView");
    // The order matters: the view has to hang under Views before InitializeAllView() looks for it,
    // and it has to be open before the error arrives. GetView() is used unchecked, so a view that
    // was not found would crash here.
    shop->SetParent(views);
    auto* shopView = shop->AddComponent<StandInView>();
    krov::ContentsUIBase::InitializeAllView(views);
    krov::ContentsUIBase::GetView(krov::UIViewNo::kShopView)->OpenView();
    server.Route("/e", [](const HttpTestServer::Request&) { return Reply(400, R"({"code":4802})"); });
    Send("e");
    RunUntilAnswered();
    MessagePopup::currentMessagePopup()->OkButtonClick();
    EXPECT_EQ(shopView->refreshes, 1);
}

TEST_F(HTTPHandlerTest, AnUnreadableErrorReplyOffersOnlyTheWayBackToLogin) {
    // The last nests past what the client reads, also in the reporter's log line of it.
    const std::string deep = R"({"code":12345,"a":)" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}";
    // Four ways to be unreadable: no JSON at all, a code without a row in the error table, a code
    // given as text, and valid JSON nested a million levels deep. A reader that calls itself for
    // each level would run out of stack on the last, so it has to stop earlier.
    for (const std::string& body : {std::string("<html>busy</html>"), std::string(R"({"code":12345})"),
                                   std::string(R"({"code":"1"})"), deep}) {
        // Cut short, because the last body is two megabytes long.
        SCOPED_TRACE(body.substr(0, 20));
        engine::LogCapture log;
        server.Route("/e", [&](const HttpTestServer::Request&) { return Reply(503, body); });
        Send("e");
        RunUntilAnswered();
        EXPECT_EQ(Shown(), std::make_tuple(PopupType::Yes, std::string("UI405"), std::string("UI470"), std::string("UI311")));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Json Parse Error= "));
        EXPECT_FALSE(handler->isWaitingForResponse());
        EXPECT_EQ(failures, 1);
        // Set back so that the check above can expect 1 in each round.
        failures = 0;
        MessagePopup::currentMessagePopup()->OkButtonClick();
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
        Step();
    }
}

TEST_F(HTTPHandlerTest, WithoutNetworkTheRequestIsHeldAndEachRetryChecksAgain) {
    server.Route("/x", [](const HttpTestServer::Request&) { return Reply(200, "{}"); });
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    // Null does not mean dropped here. The request is held although nothing was sent, and no
    // failure is reported for it.
    EXPECT_EQ(Send("x"), nullptr);
    EXPECT_EQ(Shown(), std::make_tuple(PopupType::Yes, std::string("UI405"), std::string("UI734"), std::string("UI311")));
    EXPECT_FALSE(BlockerHeld());
    EXPECT_TRUE(handler->isWaitingForResponse());
    MessagePopup::currentMessagePopup()->OkButtonClick();
    Step();
    // Read through OnScreen(): this popup was opened from the OK action of the one before, so it
    // need not be the current one.
    EXPECT_EQ(std::get<2>(Shown()), "UI734") << "still offline";
    engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    ASSERT_NE(OnScreen(), nullptr);
    OnScreen()->OkButtonClick();
    RunUntil([&] { return calls == 1; });
    // Only the last attempt reached the server; the first try and the retry made offline were
    // stopped before sending.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(failures, 0);
}

// A reply past the cap of an inflated one is a transport failure: logged,
// with the retry popup; a request the wait gave up on runs on unread until
// its own time limit ends it.
TEST_F(HTTPHandlerTest, AnEndlessReplyOffersARetryAndAnAbandonedRequestEnds) {
    engine::LogCapture log;
    server.Route("/endless", [](const HttpTestServer::Request&) {
        auto r = Reply(200, std::string(64 * 1024, ' '));
        r.endless = true;
        return r;
    });
    Send("endless");
    RunUntilAnswered();
    EXPECT_EQ(std::get<2>(Shown()), "UI735");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Reply body refused past " + std::to_string(krov::kMaxGunzipBytes) + " bytes"));
    // Replaced before the retry, so the repeated request meets a server that never answers and
    // runs into the wait's limit.
    server.Route("/endless", [](const HttpTestServer::Request&) { return HttpTestServer::Response::Hanging(); });
    MessagePopup::currentMessagePopup()->OkButtonClick();
    RunFor(15.5, 0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HTTPHandlerBase] WaitForRequest, Wait time out= " + server.Url("/endless")));
    EXPECT_EQ(engine().web().pendingCount(), 1u) << "the abandoned request is not cancelled";
    // The request has already run for 15.5 seconds. Adding its own limit less 15 takes it half a
    // second past that limit, whatever the constant is.
    RunFor(engine::WebRequest::kDefaultTimeoutSeconds - 15, 0.5);
    EXPECT_EQ(engine().web().pendingCount(), 0u) << "its own time limit ends it";
}

TEST_F(HTTPHandlerTest, RetryWithoutARequestLogsAndLowersTheBlocker) {
    engine::LogCapture log;
    // Raised by hand under the handler's key. With no request to send, no reply would ever lower
    // it, so the retry itself has to do so or the screen would stay blocked.
    krov::GlobalUIEventBlocker::instance()->SetBlocker(true, krov::EventBlockType::PoorNetwork,
                                                       HTTPHandlerBase::HTTP_BLOCK_KEY);
    handler->RetryCurrentRequest();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HTTPHandlerBase] RetryCurrentRequest, _currentRequest is null"));
    EXPECT_FALSE(BlockerHeld());
}

}  // namespace

namespace {

// The limit is inclusive: 4096 bytes pass at a limit of 4096, and at 4095 there is no result at
// all, not a shortened text.
TEST(GunzipTextTest, InflationStopsAtItsLimit) {
    const std::string big(4096, 'x');
    EXPECT_EQ(krov::GunzipText(Gzip(big), big.size()), big);
    EXPECT_FALSE(krov::GunzipText(Gzip(big), big.size() - 1).has_value()) << "a reply that inflates beyond the limit";
}

}  // namespace
