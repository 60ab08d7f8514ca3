/*
 * Checks the request body format of AssetBundleNetwork byte by byte, then sends real requests to a
 * local HTTP server and looks at the callback, the log and the waiting state. The body test works
 * on BuildBody alone. The fixture tests start a request and then pump the web layer, the engine
 * frame and UpdateRequestStatus in turn until IsWaitResponse turns false. The class is used
 * through static calls and holds one request at a time, so a test must run a request to its end
 * before starting the next.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "framework/AssetBundleNetwork.h"
#include "support/EngineFixture.h"
#include "support/HttpTestServer.h"

namespace {

using krov::AssetBundleNetwork;
using testsupport::HttpTestServer;
using ::testing::HasSubstr;

TEST(AssetBundleNetworkBody, LengthPrefixedStringsWithRawBinaryData) {
    AssetBundleNetwork::DataDictionary data;
    data.Add("key", std::string("value"));
    // The explicit length keeps all three bytes; built from the bare literal, the string would end
    // at the leading zero.
    data.Add("bin", AssetBundleNetwork::BinaryData{std::string("\0\1\2", 3)});
    // Each text is preceded by its length, and the separator is itself such a text: length 1, then
    // a slash. Binary data is written as the text "BinaryData", its size as decimal text ("3"),
    // then the raw bytes with no length in front. The literals are split where a hex escape is
    // followed by a character that is also a hex digit, such as the b of "bin", which the escape
    // would otherwise swallow.
    const std::string expected = std::string("\x0D" "BundleNetwork" "\x01/" "\x04Ping" "\x01/") +
                                 "\x03key\x01/\x05value\x01/" + "\x03" "bin\x01/\x0A" "BinaryData\x01/\x01" "3\x01/" +
                                 std::string("\0\1\2", 3) + "\x01/";
    EXPECT_EQ(AssetBundleNetwork::BuildBody("Ping", &data), expected);
    // Without a dictionary only the two leading texts and their separators remain.
    EXPECT_EQ(AssetBundleNetwork::BuildBody("Ping", nullptr), std::string("\x0D" "BundleNetwork" "\x01/\x04Ping\x01/"));

    AssetBundleNetwork::DataDictionary longKey;
    longKey.Add(std::string(200, 'k'), std::string());
    const std::string body = AssetBundleNetwork::BuildBody("T", &longKey);
    // The key's length starts at offset 20: 1 + 13 for "BundleNetwork", 2 for a separator, 2 for
    // "T" and 2 for another separator. 200 is 1 * 128 + 72, so the first byte is 72 with the
    // continuation bit set (0xC8) and the second is 1.
    EXPECT_EQ(body.substr(20, 2), "\xC8\x01") << "200 takes two 7-bit groups, lowest first";
}

class AssetBundleNetworkTest : public testsupport::EngineFixture {
protected:
    // The loop is bounded, so a reply that never comes shows up as a failed expectation after it
    // and not as a hanging test.
    void RunUntilAnswered() {
        for (int i = 0; i < 500 && AssetBundleNetwork::IsWaitResponse(); ++i) {
            engine().web().WaitForActivity(5);
            Step();
            AssetBundleNetwork::UpdateRequestStatus();
        }
    }
    HttpTestServer server;
};

TEST_F(AssetBundleNetworkTest, PostsOneRequestAtATimeAndHandsOverTheJsonReply) {
    server.Route("/service", [](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.body = R"({"result":7})";
        return out;
    });
    std::vector<std::shared_ptr<const nlohmann::json>> replies;
    AssetBundleNetwork::DataDictionary data;
    data.Add("name", std::string("tabledata"));
    AssetBundleNetwork::Request(server.Url("/service"), "Check", &data, [&](const auto& r) { replies.push_back(r); });
    EXPECT_TRUE(AssetBundleNetwork::IsWaitResponse());
    engine::LogCapture log;
    // Nothing has been pumped since the first request, so that one is still outstanding here.
    AssetBundleNetwork::Request(server.Url("/service"), "Other", nullptr, [&](const auto& r) { replies.push_back(r); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AssetBundleNetwork] Request, Alreay request something. Please Wait."));
    RunUntilAnswered();
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_TRUE(replies[0]);
    EXPECT_EQ((*replies[0])["result"], 7);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << "the second request was dropped";
    const auto& sent = requests[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_THAT(sent.headers.at("content-type"), HasSubstr("multipart/form-data"));
    // The multipart framing surrounds the body, so it is looked for as a substring, rebuilt from
    // the same dictionary.
    EXPECT_THAT(sent.body, HasSubstr(AssetBundleNetwork::BuildBody("Check", &data)));
}

TEST_F(AssetBundleNetworkTest, FailuresAreLoggedAndTheRequestIsForgotten) {
    int calls = 0;
    // Starts as a non-null value, so that finding null later proves the callback handed over null.
    std::shared_ptr<const nlohmann::json> last = std::make_shared<const nlohmann::json>(1);
    auto action = [&](const auto& r) {
        ++calls;
        last = r;
    };
    server.Route("/empty", [](const HttpTestServer::Request&) { return HttpTestServer::Response{}; });
    server.Route("/missing", [](const HttpTestServer::Request&) { return HttpTestServer::Response::Status(404, "no"); });
    server.Route("/garbled", [](const HttpTestServer::Request&) { return HttpTestServer::Response::Status(200, "{oops"); });
    engine::LogCapture log;

    AssetBundleNetwork::Request(server.Url("/empty"), "T", nullptr, action);
    RunUntilAnswered();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, nullptr) << "an empty body gives no reply object";

    AssetBundleNetwork::Request(server.Url("/missing"), "T", nullptr, action);
    RunUntilAnswered();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AssetBundleNetwork] UpdateRequestStatus, responseCode is not 200"))
        << "a plain log line: only a network error goes to the error log";
    AssetBundleNetwork::Request(server.Url("/garbled"), "T", nullptr, action);
    RunUntilAnswered();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AssetBundleNetwork] UpdateRequestStatus, the reply is not JSON"));
    // Nothing is expected to listen on this loopback port, so the connection itself fails and no
    // response code arrives.
    AssetBundleNetwork::Request("http://127.0.0.1:1/", "T", nullptr, action);
    RunUntilAnswered();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AssetBundleNetwork] UpdateRequestStatus, Request Error= "));
    // Only the empty reply reached the callback; the 404, the garbled text and the network error
    // did not. Each of them still ended the wait, or the request after it would have been refused.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(AssetBundleNetwork::IsWaitResponse());
}

}  // namespace
