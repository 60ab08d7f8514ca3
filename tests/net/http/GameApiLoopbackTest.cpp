/*
 * Sends requests through the facade, a live HTTP handler and a loopback server, then checks both
 * ends: the body the server received and the state the callback sees. The fixture installs a
 * sender that passes a request to its handler and gives the response back to the facade's reply
 * handler. A test registers its route first, makes the request, steps the engine until the handler
 * is free, and only then reads its counters.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "LoopbackHandler.h"
#include "engine/Engine.h"
#include "engine/ui/Widgets.h"
#include "engine/web/WebRequest.h"
#include "framework/ViewFixture.h"
#include "framework/enums/LadderTier.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "net/http/HTTPHandlerBase.h"
#include "net/http/RewardRequests.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "support/HttpTestServer.h"

namespace {

using testsupport::HttpTestServer;
using testsupport::LoopbackHandler;

// The facade over a real handler and a loopback game server: the whole road
// of one request, from the body on the wire to the callback.
class GameApiLoopbackTest : public viewtest::ViewFixture {
protected:
    GameApiLoopbackTest() {
        UseShippedData("UIPrefab/GlobalUIBlocker.json");
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        handler = engine::GameObject::Create("handler")->AddComponent<LoopbackHandler>();
        handler->url = server.Url("/");
        // The handler's second callback argument is dropped, because the facade's reply handler
        // takes the response alone. The lambda captures this, so it may be called only while the
        // fixture is alive.
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            handler->SendRequest(std::move(request),
                                 [onReply](const krov::HTTPResponse& res, const krov::HTTPHandlerBase::Param&) { onReply(res); });
        });
        krov::StorageUser::instance().SetUserNo(77);
        krov::StorageUser::instance().SetKey("login-key");
        // The record carries the same number, 77, as the signed-in user set above; keep the two in
        // step.
        krov::UserDataPoolManager::instance().AddUserData(std::make_shared<krov::UserData>(
            77, "me", "", 1, 0, krov::LadderTier::Prologue, 0, krov::LadderTier::Prologue, 0));
    }

    static krov::RewardRequests& api() { return krov::RewardRequests::instance(); }

    void RunUntilIdle() {
        // The limit of 500 rounds turns a reply that never arrives into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 500 && handler->isWaitingForResponse(); ++i) {
            engine().web().WaitForActivity(10);
            Step();
        }
        ASSERT_FALSE(handler->isWaitingForResponse());
    }

    HttpTestServer server;
    LoopbackHandler* handler = nullptr;
};

TEST_F(GameApiLoopbackTest, TheBodyEndsWithTheGameVersionAndTheCallbackReadsTheAppliedReply) {
    server.Route("/quest/reward", [](const HttpTestServer::Request&) {
        HttpTestServer::Response r;
        r.body = R"({"shopItemTableNos": [5], "products": [], "productsFromPack": [],
                     "wealth": [{"tableNo": 1, "quantity": 321}], "level": 4, "exp": 9})";
        return r;
    });
    int calls = 0;
    api().RequestQuestReward(12, [&](const std::vector<int>& items, const auto&, const auto&) {
        EXPECT_THAT(items, testing::ElementsAre(5));
        // Gold was not set by the test, so 321 can only come from the reply's wealth entry,
        // applied before the callback ran.
        EXPECT_EQ(krov::StorageUser::instance().gold(), 321u);
        EXPECT_EQ(krov::StorageUser::instance().exp(), 9);
        ++calls;
    });
    RunUntilIdle();
    EXPECT_EQ(calls, 1);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // Key order is what is tested, and ordered_json keeps it as sent. Plain json would sort the
    // keys and put GameVersion first.
    const auto body = nlohmann::ordered_json::parse(requests[0].body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_THAT(keys, testing::ElementsAre("key", "userNo", "tableNo", "GameVersion"));
}

TEST_F(GameApiLoopbackTest, AReplyMissingARequiredListLeavesTheHandlerFreeForTheNextRequest) {
    server.Route("/coupon/list/unprovided", [](const HttpTestServer::Request&) {
        HttpTestServer::Response r;
        r.body = "{}";
        return r;
    });
    int calls = 0;
    api().RequestUnprovidedCoupon([&] { ++calls; });
    RunUntilIdle();
    EXPECT_EQ(calls, 0);
    // The second request is the real check: it reaches the server only if the first one, whose
    // reply could not be decoded, released the handler.
    api().RequestUnprovidedCoupon([&] { ++calls; });
    RunUntilIdle();
    EXPECT_EQ(server.requests().size(), 2u) << "the failed decode did not hold the handler";
}

}  // namespace
