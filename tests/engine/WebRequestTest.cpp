/*
 * Sends requests through the engine's web service to an HTTP server run by the test and checks
 * what comes back. A request is built, given its headers, limits or completion, and sent; its
 * reply is taken in while frames run, so a test steps the engine before it reads the result. Step
 * takes engine seconds: frames of no time let the sockets work while the clock stands, and larger
 * steps then bring a time limit to its exact moment. The requests the server recorded show what
 * was really sent.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/HttpTestServer.h"
#include "support/SelfSignedCertificate.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;
using testsupport::HttpTestServer;

// GoogleTest builds a new fixture for each test, so routes and recorded requests do not carry
// over. The thread that builds it also runs the test body, which is why its id can stand for the
// main thread.
class WebRequestTest : public testsupport::EngineFixture {
protected:
    // Runs frames until the request is done, waiting on the sockets (not
    // sleeping) between frames.
    void RunUntilDone(const std::shared_ptr<WebRequest>& request) {
        // The count bounds the wait: a request that never ends fails the check below after 500
        // frames and does not hang the run.
        for (int i = 0; i < 500 && !request->isDone(); ++i) {
            engine().web().WaitForActivity(10);
            Step();
        }
        // A fatal assertion needs a void function and leaves just this helper when it fails; the
        // calling test goes on to its own checks.
        ASSERT_TRUE(request->isDone());
    }
    std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> r) { return engine().web().Send(std::move(r)); }

    HttpTestServer server;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(WebRequestTest, GetReturnsStatusBodyAndHeadersOnTheMainThreadDuringTick) {
    server.Route("/version/bundle", [](const HttpTestServer::Request& r) {
        HttpTestServer::Response out;
        out.headers.emplace_back("X-Bundle-Hash", "abc123");
        // The reply echoes the header it received, so the body proves that the request header was
        // sent: token=t0k here, token=none had it been lost.
        out.body = "token=" + (r.headers.count("x-token") ? r.headers.at("x-token") : std::string("none"));
        return out;
    });
    auto request = WebRequest::Get(server.Url("/version/bundle?v=1"));
    request->SetRequestHeader("X-Token", "t0k");
    int calls = 0;
    bool onMainThread = false;
    long frame = -1;
    request->SetCompletion([&](WebRequest& r) {
        ++calls;
        onMainThread = std::this_thread::get_id() == mainThread;
        frame = engine().frameCount();
        EXPECT_TRUE(r.isDone());
    });
    Send(request);
    EXPECT_FALSE(request->isDone()) << "a reply never arrives before a frame runs";
    RunUntilDone(request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->responseBody(), "token=t0k");
    EXPECT_EQ(request->GetResponseHeader("x-bundle-hash"), "abc123") << "header names ignore case";
    EXPECT_FLOAT_EQ(request->progress(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);
    // RunUntilDone stops after the frame that finished the request, so equal counts show that the
    // completion ran within that same frame.
    EXPECT_EQ(frame, engine().frameCount());
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/version/bundle?v=1");
    EXPECT_EQ(seen[0].headers.count("accept-encoding"), 0u) << "no automatic content decoding is asked for";
}

TEST_F(WebRequestTest, PostSendsItsBodyAndCompressedRepliesStayAsSent) {
    // The explicit length keeps the zero bytes: built from the pointer alone, the string would end
    // before its fourth byte.
    const std::string gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);
    server.Route("/api", [&](const HttpTestServer::Request& r) {
        HttpTestServer::Response out;
        out.headers.emplace_back("Content-Encoding", "gzip");
        // The server checks method and body itself and answers "wrong" on a mismatch, so comparing
        // the reply covers both directions.
        out.body = r.method == "POST" && r.body == "{\"a\":1}" ? gzipped : "wrong";
        return out;
    });
    auto request = Send(WebRequest::Post(server.Url("/api"), "{\"a\":1}", "application/json"));
    RunUntilDone(request);
    EXPECT_EQ(request->responseBody(), gzipped) << "the caller inflates when it wants to";
    EXPECT_EQ(server.requests().at(0).headers.at("content-type"), "application/json");
}

TEST_F(WebRequestTest, FormPostCarriesItsSectionsBetweenBoundaries) {
    server.Route("/bundle-service", [](const HttpTestServer::Request&) { return HttpTestServer::Response{}; });
    // The literal is split after \x0d because a hex escape takes in every hex digit that follows,
    // and B is one. The length 16 (1 + 13 + 1 + 1) keeps the zero byte and the slash behind it.
    std::string binary("\x0d" "BundleNetwork\x00/", 16);
    auto request = Send(WebRequest::PostForm(server.Url("/bundle-service"), {{"", binary}}));
    RunUntilDone(request);
    auto seen = server.requests().at(0);
    const std::string& type = seen.headers.at("content-type");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // It is fatal because the boundary is cut from the same text next.
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u);
    std::string boundary = type.substr(type.find('=') + 1);
    EXPECT_EQ(seen.body, "--" + boundary + "\r\nContent-Disposition: form-data\r\nContent-Type: application/octet-stream\r\n\r\n" +
                             binary + "\r\n--" + boundary + "--\r\n");
}

TEST_F(WebRequestTest, RangeRequestReturnsThePartialBody) {
    std::string bundle(2048, 'x');
    bundle[0] = 'A';
    bundle[1] = 'B';
    server.ServeBody("/AssetBundle", bundle);
    auto probe = WebRequest::Get(server.Url("/AssetBundle?hash=00"));
    // Both ends of a byte range count, so 0-1 asks for two bytes, the marked A and B; the full
    // size, 2048, is what follows the slash in Content-Range.
    probe->SetRequestHeader("Range", "bytes= 0-1");
    Send(probe);
    RunUntilDone(probe);
    EXPECT_EQ(probe->responseCode(), 206);
    EXPECT_EQ(probe->responseBody(), "AB");
    EXPECT_EQ(probe->GetResponseHeader("CONTENT-RANGE"), "bytes 0-1/2048");
    EXPECT_EQ(probe->GetResponseHeader("X-Missing"), "");
}

TEST_F(WebRequestTest, HttpErrorIsAReplyNotANetworkError) {
    // No route has this path, so the server answers 404. Success means that a reply arrived,
    // whatever its status: a caller has to look at the response code as well.
    auto request = Send(WebRequest::Get(server.Url("/nothing-here")));
    RunUntilDone(request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->responseCode(), 404);
}

TEST_F(WebRequestTest, TimeOutIsReportedOnTheEngineClock) {
    server.Route("/slow", [](const HttpTestServer::Request&) { return HttpTestServer::Response::Hanging(); });
    auto request = WebRequest::Get(server.Url("/slow"));
    request->SetTimeout(3);
    int calls = 0;
    request->SetCompletion([&](WebRequest&) { ++calls; });
    Send(request);
    // Frames of no time pass until the server holds the request, so connecting costs nothing of
    // the 3 seconds. The clock then goes to 2.5, still waiting, and to 3.0, where the request
    // ends: reaching the limit is enough.
    for (int i = 0; i < 200 && server.requests().empty(); ++i) {
        engine().web().WaitForActivity(10);
        Step(0);
    }
    Step(2.5);
    EXPECT_FALSE(request->isDone());
    Step(0.5);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::Timeout);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request timeout");
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine().web().pendingCount(), 0u);
}

TEST_F(WebRequestTest, AbortedRequestCompletesOnceAndCannotBeResent) {
    server.Route("/slow", [](const HttpTestServer::Request&) { return HttpTestServer::Response::Hanging(); });
    auto request = WebRequest::Get(server.Url("/slow"));
    int calls = 0;
    request->SetCompletion([&](WebRequest&) { ++calls; });
    Send(request);
    Step();
    engine().web().Abort(request);
    EXPECT_EQ(request->result(), WebRequestResult::Aborted);
    engine::LogCapture log;
    Send(request);
    EXPECT_TRUE(log.Contains("was sent twice"));
    // A second of frames gives a late or repeated completion time to show itself before the calls
    // are counted.
    RunFor(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine().web().pendingCount(), 0u);
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkError) {
    std::string url;
    {
        // This server lives only inside the braces. Its destructor has run before the request is
        // sent, so the address kept in url no longer has it listening.
        HttpTestServer closed;
        url = closed.Url("/gone");
    }
    auto request = Send(WebRequest::Get(url));
    RunUntilDone(request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request->error().empty());
}

// A reply is held only up to its request's cap: a declared length past it is
// refused before the body, a body that runs past it (an endless one) when the
// excess arrives; nothing of the refused body is kept.
TEST_F(WebRequestTest, RepliesPastTheirCapAreRefusedAsTheyArrive) {
    const std::string chunk(64 * 1024, 'x');
    server.Route("/endless", [&](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.body = chunk;
        out.endless = true;
        return out;
    });
    server.Route("/declared", [](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.body = "small";
        // Declares 1 << 30 = 1073741824 bytes but has five to send, so the refusal has to come
        // from the declared length.
        out.declaredLength = std::size_t{1} << 30;
        return out;
    });
    // Exactly as large as its cap, 1 << 20 = 1048576 bytes: a body that just reaches the cap is
    // accepted.
    server.ServeBody("/exact", std::string(1 << 20, 'y'));
    struct Case {
        const char* path;
        uint64_t cap;  // 0: the default
        std::string error;
    };
    const Case cases[] = {
        {"/endless", 1 << 20, "Reply body refused past 1048576 bytes"},
        {"/endless", 0, "Reply body refused past " + std::to_string(WebRequest::kDefaultMaxBodyBytes) + " bytes"},
        {"/declared", 1 << 20, "Reply of 1073741824 bytes refused: more than the 1048576 bytes allowed"},
        {"/exact", 1 << 20, ""},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(server.Url(c.path));
        // A cap of 0 is not passed on: the request stays as created, which puts the default cap to
        // the test.
        if (c.cap) request->SetMaxBodyBytes(c.cap);
        RunUntilDone(Send(request));
        EXPECT_EQ(request->error(), c.error) << c.path;
        if (c.error.empty()) {
            EXPECT_EQ(request->responseBody().size(), c.cap) << c.path;
        } else {
            EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << c.path;
            EXPECT_TRUE(request->isNetworkError()) << c.path;
            EXPECT_EQ(request->responseBody(), "") << c.path;
        }
    }
}

// A body that stops coming ends with the request's time-out, the default one
// when the request sets none, and keeps nothing of what had arrived.
TEST_F(WebRequestTest, ASlowBodyEndsWithTheTimeOut) {
    server.Route("/slow-body", [](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.body = "the first bytes";
        // The body has 15 bytes of the 1000 declared, so it begins but cannot complete.
        out.declaredLength = 1000;
        return out;
    });
    auto request = Send(WebRequest::Get(server.Url("/slow-body")));
    for (int i = 0; i < 200 && request->downloadedBytes() == 0; ++i) {
        engine().web().WaitForActivity(10);
        Step(0);
    }
    ASSERT_GT(request->downloadedBytes(), 0u) << "the body has begun";
    // The clock has stood still so far, so these two steps add up to the default time-out: one
    // second short of it the request still waits, at the full length it ends.
    Step(WebRequest::kDefaultTimeoutSeconds - 1);
    EXPECT_FALSE(request->isDone());
    Step(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::Timeout);
    EXPECT_EQ(request->responseBody(), "");
}

// A stall limit ends a request that receives nothing for that long, however
// short its wait so far; a body that keeps moving outlives it many times over.
TEST_F(WebRequestTest, AStallLimitEndsOnlyARequestThatReceivesNothing) {
    auto trickle = std::make_shared<HttpTestServer::Trickle>(std::vector<std::string>(8, "piece"));
    server.Route("/moving", [&](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.trickle = trickle;
        return out;
    });
    server.Route("/stalled", [](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.body = "the first bytes";
        out.declaredLength = 1000;
        return out;
    });
    auto moving = WebRequest::Get(server.Url("/moving"));
    moving->SetTimeout(WebRequest::kNoTimeout);
    moving->SetStallTimeout(10);
    Send(moving);
    // Frames of no time: however long a loaded machine takes, no stall is counted.
    for (int i = 0; i < 3000 && server.requests().empty(); ++i) {
        engine().web().WaitForActivity(10);
        Step(0);
    }
    // Eight steps of 9 seconds take 72 seconds, over seven times the limit, yet no gap reaches 10
    // because a piece arrives in each step.
    for (std::size_t piece = 0; piece < trickle->size(); ++piece) {
        trickle->Release();
        // The piece must be written before the clock moves. Otherwise a frame could pass without
        // it, and two steps would make a gap of 18 seconds and end the request.
        ASSERT_TRUE(trickle->WaitUntilWritten(piece + 1));
        Step(9);  // the piece is read in this frame, nine seconds after the last one
        // The last piece may already complete the request, so being done is a failure here only
        // together with an error.
        EXPECT_FALSE(moving->isDone() && moving->isNetworkError()) << moving->error();
    }
    RunUntilDone(moving);
    EXPECT_EQ(moving->result(), WebRequestResult::Success) << moving->error();
    EXPECT_EQ(moving->responseBody(), "piecepiecepiecepiecepiecepiecepiecepiece");

    auto stalled = WebRequest::Get(server.Url("/stalled"));
    stalled->SetTimeout(WebRequest::kNoTimeout);
    stalled->SetStallTimeout(10);
    Send(stalled);
    // The server's list already holds the first request, so this wait watches the downloaded
    // bytes. They arrive while the clock stands; the silence is then checked at 9.5 and at 10
    // seconds.
    for (int i = 0; i < 3000 && stalled->downloadedBytes() == 0; ++i) {
        engine().web().WaitForActivity(10);
        Step(0);
    }
    ASSERT_GT(stalled->downloadedBytes(), 0u) << "the body has begun";
    Step(9.5);
    EXPECT_FALSE(stalled->isDone());
    Step(0.5);
    ASSERT_TRUE(stalled->isDone());
    EXPECT_EQ(stalled->result(), WebRequestResult::Timeout);
    EXPECT_EQ(stalled->error(), "Request stalled: nothing received for 10 s");
    EXPECT_EQ(stalled->responseBody(), "");
}

// From an https address, redirects lead to https addresses only, also further
// down a chain that began on http: nothing is sent to the plain address, and
// the failure names both.
TEST_F(WebRequestTest, ARedirectFromHttpsToPlainHttpIsRefused) {
    const std::string certificate = dataDir().path() + "/cert.pem", key = dataDir().path() + "/key.pem";
    ASSERT_TRUE(testsupport::WriteSelfSignedCertificate(certificate, key));
    ASSERT_TRUE(engine().web().TrustAlso(certificate));
    HttpTestServer secure(HttpTestServer::Tls{certificate, key});
    server.ServeBody("/plain", "sent in the clear");
    secure.ServeBody("/final", "over https");
    // Returns a handler with its own copy of the address, since the parameter is gone by the time
    // the server calls it.
    auto redirectTo = [](std::string location) {
        return [location](const HttpTestServer::Request&) { return HttpTestServer::Response::Redirect(location); };
    };
    secure.Route("/to-http", redirectTo(server.Url("/plain")));
    secure.Route("/to-https", redirectTo(secure.Url("/final")));
    server.Route("/to-https", redirectTo(secure.Url("/final")));
    // A chain of two hops: http leads to https, which is allowed, and /to-http then leads back to
    // http, which is refused.
    server.Route("/via-https", redirectTo(secure.Url("/to-http")));

    for (const std::string& url : {secure.Url("/to-http"), server.Url("/via-https")}) {
        auto downgraded = Send(WebRequest::Get(url));
        RunUntilDone(downgraded);
        EXPECT_EQ(downgraded->result(), WebRequestResult::ConnectionError) << url;
        // Both cases expect the same text: the error names the two ends of the refused hop, not
        // the address the request began with.
        EXPECT_EQ(downgraded->error(), "Redirect from " + secure.Url("/to-http") + " to " + server.Url("/plain") +
                                           " refused: an https address leads to https addresses only")
            << url;
        EXPECT_EQ(downgraded->responseBody(), "") << url;
    }
    for (const auto& seen : server.requests()) EXPECT_NE(seen.target, "/plain") << "nothing reached the plain address";

    for (const std::string& url : {secure.Url("/to-https"), server.Url("/to-https")}) {
        auto followed = Send(WebRequest::Get(url));
        RunUntilDone(followed);
        EXPECT_EQ(followed->responseBody(), "over https") << url;
    }
}

// Certificates trusted besides the system's come from a PEM file; a file
// that is missing or holds no certificate adds nothing and says so.
TEST_F(WebRequestTest, OnlyAFileOfPemCertificatesIsTrusted) {
    dataDir().Write("not-pem.txt", "a key, not a certificate\n");
    for (const std::string& file : {dataDir().path() + "/missing.pem", dataDir().path() + "/not-pem.txt"}) {
        // A new capture for each file, so the line logged for one cannot satisfy the check for the
        // other.
        engine::LogCapture log;
        EXPECT_FALSE(engine().web().TrustAlso(file)) << file;
        EXPECT_TRUE(log.Contains("'" + file + "' cannot be read as PEM certificates")) << file;
    }
    auto request = Send(WebRequest::Get(server.Url("/still")));
    RunUntilDone(request);
    EXPECT_EQ(request->result(), WebRequestResult::Success) << "plain requests go on as before";
}

// A routine that waits for a request the way the loaders do.
class Downloader : public engine::Component {
public:
    std::shared_ptr<WebRequest> request;
    std::string body;
    engine::Routine Fetch() {
        // Suspends the routine, not the thread: frames go on and finish the request, and the
        // routine resumes with the reply in place.
        co_await engine::WaitFor(request);
        body = request->responseBody();
    }
};

TEST_F(WebRequestTest, RoutineAwaitsTheRequest) {
    server.ServeBody("/key", "v42", "text/plain");
    auto* d = engine::GameObject::Create("loader")->AddComponent<Downloader>();
    d->request = Send(WebRequest::Get(server.Url("/key")));
    d->StartRoutine(d->Fetch(), "Fetch");
    RunUntilDone(d->request);
    // The routine may resume only in the frame after the one that finished the request, so one
    // more frame runs before its copy of the body is read.
    Step();
    EXPECT_EQ(d->body, "v42");
}

}  // namespace
