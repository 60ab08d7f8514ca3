/*
 * Checks the typed requests of the game API on two levels. The first fixture answers by hand: a
 * test sends through a request singleton, looks at the path and the ordered body, then passes a
 * reply text to Answer() and reads the callback counts, the stored user data and the log. The
 * second fixture installs a sender that goes through a real HTTP handler to a loopback server, so
 * frames must be stepped until the reply arrives. There the tests follow drops, retries and
 * unreadable replies up to the popup the player sees. Both levels work on process-wide singletons,
 * the installed sender among them.
 */
#include <gmock/gmock.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "GameApiFixture.h"
#include "LoopbackHandler.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "engine/web/WebRequest.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/SceneChanger.h"
#include "framework/PlatformGameHooks.h"
#include "framework/ViewFixture.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/WealthType.h"
#include "net/http/BattleRequests.h"
#include "net/http/CardRequests.h"
#include "net/http/GameRequestSender.h"
#include "net/http/HTTPHandlerBase.h"
#include "net/http/ReplayRequests.h"
#include "net/http/ShopItemRequests.h"
#include "net/http/SpecialRequests.h"
#include "net/http/UserRequests.h"
#include "state/records/modes/WaveDeckData.h"
#include "support/HttpTestServer.h"

namespace {

using krov::CardRequests;
using krov::GameInfoNetManager;
using krov::ShopItemRequests;
using krov::UserRequests;
using krov::WealthType;
using testsupport::HttpTestServer;

// Shortens access to the request singletons. They are references to shared objects, so whatever a
// test changes in them is not undone by this class.
class GameInfoNetManagerTest : public testsupport::GameApiFixture {
protected:
    CardRequests& cards = CardRequests::instance();
    ShopItemRequests& shopItems = ShopItemRequests::instance();
    UserRequests& users = UserRequests::instance();
};

TEST_F(GameInfoNetManagerTest, BodiesStartWithTheLoginKeyAndUserThenTheOperationsFieldsInOrder) {
    // The card number needs more than 32 bits, so a narrower field anywhere on the way would
    // change the value compared below.
    cards.RequestSetCardInDeck(2, 3, 12345678901234ULL, {});
    EXPECT_EQ(Paths().back(), "set_card");
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "deckIdx", "cardIdx", "cardNo"));
    EXPECT_EQ(LastBody()["key"], "login-key");
    EXPECT_EQ(LastBody()["userNo"], kUserNo);
    EXPECT_EQ(LastBody()["cardNo"], 12345678901234ULL);

    users.RequestMyInfo("sign-in-key", 5, {});
    EXPECT_EQ(Paths().back(), "get_user");
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "tableHashKey"));
    EXPECT_EQ(LastBody()["key"], "sign-in-key") << "the sign-in request names its own account";
    EXPECT_EQ(LastBody()["userNo"], 5);
}

TEST_F(GameInfoNetManagerTest, WealthIsAppliedBeforeTheCallback) {
    int calls = 0;
    users.RequestUserWealthInfo([&] {
        // 12345678901 does not fit into 32 bits either. The amounts are looked up by table number:
        // 1 ends up as gold and 2 as candy.
        EXPECT_EQ(user.GetUserWealthQuantity(WealthType::Candy), 12345678901u) << "applied first";
        ++calls;
    });
    ASSERT_EQ(Paths(), std::vector<std::string>{"user/wealth"});
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo"));
    Answer(R"({"wealth":[{"tableNo":1,"quantity":500},{"tableNo":2,"quantity":12345678901}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.gold(), 500u);
}

TEST_F(GameInfoNetManagerTest, AReplyWithoutARequiredListAppliesNothingAndCallsNothing) {
    int calls = 0;
    users.RequestUserWealthInfo([&] { ++calls; });
    // The list is absent here, which is a decode failure. A list that is present but empty is a
    // valid reply and does reach the callback, as the wealth hook's test shows with "wealth":[].
    Answer(R"({"other":1})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestUserWealthInfo, Decode failed."));
}

TEST_F(GameInfoNetManagerTest, WithoutAGameHandlerNothingIsSentAndTheMissingLinkIsLogged) {
    // Takes the sender away after the fixture has set it up, so the request has nowhere to go and
    // must return without a crash or a callback.
    krov::GameRequestSender::Install(nullptr);
    int calls = 0;
    shopItems.RequestShopInfo([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestShopInfo, no game handler"));
}

// A caller that waits on its request hears when it ends without calling
// back: a reply the records cannot take, or no game handler to send on.
TEST_F(GameInfoNetManagerTest, ARequestEndingWithoutItsCallbackIsHeardAsEnded) {
    int replies = 0, ended = 0;
    krov::ReplayRequests::instance().RequestReplayShare(
        krov::ReplayShareType::Kingdom, "room-1", "hi", 0, [&](bool, bool, bool, bool, const std::string&) { ++replies; },
        [&] { ++ended; });
    // prohibitedWords is an object, which the share reply's record refuses. The share has two ways
    // to finish, and just one of them may run: the reply callback or the ended callback.
    Answer(R"({"prohibitedWords": {}})");
    EXPECT_TRUE(DecodeFailed());
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(ended, 1);

    krov::ReplayRequests::instance().RequestReplayView(krov::ReplayType::User, "room-1", [&] { ++replies; }, [&] { ++ended; });
    // An empty object is enough for the view request, which has no required field in its reply.
    // The ended count therefore stays at the 1 left by the share above.
    Answer("{}");
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(ended, 1) << "answered: nothing more";

    krov::GameRequestSender::Install(nullptr);
    krov::ReplayRequests::instance().RequestReplayView(krov::ReplayType::User, "room-1", [&] { ++replies; }, [&] { ++ended; });
    // Counted straight after the call, with no answer in between: a request that cannot be sent
    // ends inside the request call itself.
    EXPECT_EQ(ended, 2);
}

TEST_F(GameInfoNetManagerTest, TheInstalledHookLetsTheFrameworkRequestTheWealth) {
    int applied = 0;
    krov::WealthRequestOfGameApi().RequestUserWealthInfo([&] { ++applied; });
    Answer(R"({"wealth":[]})");
    EXPECT_EQ(applied, 1);
}

// Each record is written under its fields' names, in the order its fields stand (the texts are
// compared, so a record written in another order fails).
TEST_F(GameInfoNetManagerTest, RequestRecordsTravelUnderTheirFieldNames) {
    // Middle is written as 2 in this record, while the wave record below writes Bottom as 2. The
    // deck slot sends the lane's own value, counted from 1, and the wave's lineIdx counts from 0,
    // so Bottom is 3 - 1 = 2. Mixing up the two bases would move units by one lane.
    const krov::PlacementDeckSlotData placement(kUserNo, krov::LineType::Middle, krov::UnitSummonType{2}, 105);
    EXPECT_EQ(CardRequests::LineDeckSlotData(placement).ToJson().dump(),
              R"({"userNo":77,"lineType":2,"unitType":2,"tableNo":105})");
    EXPECT_EQ(GameInfoNetManager::QuestDoneData(4, 10, 3).ToJson().dump(),
              R"({"questTargetType":4,"value":10,"subValue":3})");
    const krov::WaveDeckData bottom(900, 2, krov::LineType::Bottom, 4, krov::UnitSummonType{1});
    const auto wave = CardRequests::MakeWaveData(kUserNo, 3, bottom);
    EXPECT_EQ(wave.ToJson().dump(),
              R"({"userNo":77,"slotIdx":3,"waveNo":2,"idx":0,"lineIdx":2,"tileIdx":4,"cardNo":900,"unitSummonType":1})");
    // The way back has to add the 1 again: lineIdx 2 becomes lane 3, Bottom. Without it the deck
    // would come back with its units in the middle lane.
    EXPECT_EQ(krov::WaveDeckData(wave).line(), krov::LineType::Bottom) << "and back, lanes counted from Top 1";
}

// The whole road over a loopback game server: the transport appends
// "GameVersion" last and the reply is applied before the callback.
using testsupport::LoopbackHandler;

// Runs requests through a real handler, with sockets and frames. The user number and key come from
// StorageUser here, and the prefabs loaded in the constructor are the blocker and the popup that
// the handler's paths open.
class GameInfoNetManagerLoopbackTest : public viewtest::ViewFixture {
protected:
    GameInfoNetManagerLoopbackTest() {
        UseShippedData("UIPrefab/GlobalUIBlocker.json");
        UseShippedData("UIPrefab/MessagePopup.json");
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        krov::StorageUser::instance().SetUserNo(77);
        krov::StorageUser::instance().SetKey("login-key");
        engine::GameObject* holder = engine::GameObject::Create("handler");
        handler = holder->AddComponent<LoopbackHandler>();
        handler->url = server.Url("/");
        // As the shipped game handler's link does.
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameReply reply) {
            // The reply object is copied into the callback and not moved, because method() and
            // onFailure() are read from it in the same call and the order in which arguments are
            // evaluated is not fixed. Passing onFailure() on is what lets a caller hear of a
            // dropped or unreadable request.
            handler->SendRequest(
                std::move(request), [reply](const krov::HTTPResponse& res, const krov::HTTPHandlerBase::Param&) { reply(res); },
                {}, reply.method(), reply.onFailure());
        });
    }
    // Alternates between waiting for socket activity and running one frame, since a reply is only
    // taken up in a frame. It gives up after 500 rounds, so a request that never finishes fails
    // the test and does not hang it.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            engine().web().WaitForActivity(10);
            Step();
        }
        // A fatal assertion leaves only this helper; the test that called it carries on with its
        // next line.
        ASSERT_TRUE(done());
    }

    HttpTestServer server;
    // Not owned: the component belongs to the game object created in the constructor.
    LoopbackHandler* handler = nullptr;
};

TEST_F(GameInfoNetManagerLoopbackTest, TheBodyEndsWithTheGameVersionAndASecondRequestWhileWaitingIsDropped) {
    server.Route("/shop/buy", [](const HttpTestServer::Request&) {
        HttpTestServer::Response r;
        r.body = R"({"products":[],"productsFromPack":[],"wealth":[{"tableNo":1,"quantity":40}]})";
        return r;
    });
    int bought = 0, dropped = 0;
    ShopItemRequests::instance().RequestShopBuy(7, {}, [&](const auto&, const auto&) {
        EXPECT_EQ(krov::StorageUser::instance().gold(), 40u);
        ++bought;
    }, 2);
    // Sent in the same frame as the purchase, so the handler is certainly still busy. The drop
    // shows twice below: the callback stays at 0 and the server has seen one request.
    ShopItemRequests::instance().RequestShopInfo([&] { ++dropped; });
    RunUntil([&] { return !handler->isWaitingForResponse(); });
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(dropped, 0);
    ASSERT_EQ(server.requests().size(), 1u);
    // Compared in order, because the version is added by the transport after the request has
    // written its own fields.
    EXPECT_THAT(testsupport::BodyKeys(server.requests()[0].body), testing::ElementsAre("key", "userNo", "tableNo", "count", "GameVersion"));
}

// The handler ends a request without a reply when it is dropped behind
// another or when the reply cannot be read; the caller hears both.
TEST_F(GameInfoNetManagerLoopbackTest, ADroppedOrUnreadableRequestIsHeardAsEnded) {
    server.Route("/quest/replay/view", [](const HttpTestServer::Request&) {
        HttpTestServer::Response r;
        r.body = "not json";
        return r;
    });
    int viewed = 0, first = 0, second = 0;
    auto& replays = krov::ReplayRequests::instance();
    replays.RequestReplayView(krov::ReplayType::User, "room-1", [&] { ++viewed; }, [&] { ++first; });
    // No frame runs between the two requests, so the second one's end must be reported from inside
    // this call, while the first one is still open.
    replays.RequestReplayView(krov::ReplayType::User, "room-2", [&] { ++viewed; }, [&] { ++second; });
    EXPECT_EQ(second, 1) << "dropped while the first waits";
    EXPECT_EQ(first, 0);
    RunUntil([&] { return !handler->isWaitingForResponse(); });
    EXPECT_EQ(first, 1) << "the unreadable reply ends it";
    EXPECT_EQ(viewed, 0);
}

TEST_F(GameInfoNetManagerLoopbackTest, ARetriedRequestSendsItsListsAgainAfterTheOperationReturned) {
    int served = 0;
    server.Route("/product/select", [&](const HttpTestServer::Request&) {
        HttpTestServer::Response r;
        // served++ yields the old count, so the first request gets status 500. By the next line
        // served is already 1, which gives that same reply its empty body; the second request
        // finds 0 replaced by 1 here and 2 there, and gets status 200 with the full JSON.
        r.status = served++ == 0 ? 500 : 200;
        r.body = served == 1 ? "" : R"({"products":[],"cards":[],"costumes":[],"emoticons":[],"decks":[],"selectedRewards":[2]})";
        return r;
    });
    int selected = 0;
    CardRequests::instance().RequestTutorialCardSelect(4, {3, 1, 2}, [&] { ++selected; });
    RunUntil([&] { return served == 1 && !server.requests().empty(); });
    // The server having answered does not mean that the client has read it. These frames let the
    // handler take up the error and hold the request.
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_TRUE(handler->isWaitingForResponse()) << "held for the retry";
    handler->RetryCurrentRequest();
    RunUntil([&] { return selected == 1; });
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    // The list was a temporary that is gone by the time of the retry, so equal bodies prove that
    // the held request owns its data. The order 3, 1, 2 must survive as well; sorting would change
    // which reward stands first.
    EXPECT_EQ(seen[1].body, seen[0].body);
    EXPECT_EQ(nlohmann::json::parse(seen[1].body)["rewardTableNos"], nlohmann::json::parse("[3,1,2]"));
    EXPECT_TRUE(krov::StorageUser::instance().hasTutorialSelectedRewardCard());
}

// A battle's end waits for its result and has no way on without it: a result the client cannot read is told the
// player as any unreadable reply is, and the popup's OK leads back to the login.
TEST_F(GameInfoNetManagerLoopbackTest, AnUnreadableBattleResultTellsThePlayerAndLeadsBackToTheLogin) {
    bool first = true;
    // Three replies that are valid JSON but carry a wrong type: an object for a list, text for a
    // number, an object for a number. Each must end the same way, so one tolerant field would show
    // up here.
    for (const char* reply : {R"({"products":{}})", R"({"goldRewardQty":"not a number"})",
                              R"({"remainingTime":{}})"}) {
        SCOPED_TRACE(reply);
        server.Route("/battle/end", [reply](const HttpTestServer::Request&) {
            HttpTestServer::Response r;
            r.body = reply;
            return r;
        });
        int results = 0;
        krov::BattleRequests::instance().RequestSingleBattleResult(
            krov::BattleModeType{14}, "tok", 0, 3, krov::GameResult::Win, 0, 0, 0, std::nullopt,
            [&](krov::BattleModeType, int, int, int, int, int, int, int, int64_t, int, int, int, int) { ++results; });
        RunUntil([&] { return krov::MessagePopup::currentMessagePopup() != nullptr; });
        krov::MessagePopup* popup = krov::MessagePopup::currentMessagePopup();
        auto text = [popup](const char* part) {
            return popup->gameObject().Find(part)->GetComponent<engine::UILabel>()->text();
        };
        EXPECT_EQ(text("1_Title"), "UI405");
        EXPECT_EQ(text("2_Message"), "UI470");
        EXPECT_EQ(results, 0);
        // Only the first round can expect None. The later ones start with the change to Login that
        // the round before asked for.
        if (std::exchange(first, false)) {
            EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None) << "until the player reads it";
        }
        popup->OkButtonClick();
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
        Step();
    }
}

// A tutorial step waits behind its blocker for the deck view's set-card, level-up and costume replies, the
// costume shop's draw and the story panel's claim: a caller that waits (it asks to hear of no reply) is told a
// reply the client cannot read, and hears of it; one that does not wait is not told.
TEST_F(GameInfoNetManagerLoopbackTest, AnUnreadableReplyIsToldToACallerThatWaitsForIt) {
    // One request with its route. An empty onNoReply stands for a caller that does not wait, and
    // send passes it on unchanged.
    struct Case {
        const char* route;
        std::function<void(std::function<void()> onNoReply)> send;
    };
    const std::vector<Case> cases = {
        {"/set_card",
         [](std::function<void()> onNoReply) {
             CardRequests::instance().RequestSetCardInDeck(1, 1, 7, [](int, int, uint64_t) {}, std::move(onNoReply));
         }},
        {"/card_level_up",
         [](std::function<void()> onNoReply) {
             CardRequests::instance().RequestCardLevelUp(7, [](std::shared_ptr<krov::CardData>) {}, std::move(onNoReply));
         }},
        {"/costume/use",
         [](std::function<void()> onNoReply) {
             krov::SpecialRequests::instance().RequestUseUserSpecial(7, 526, [] {}, std::move(onNoReply));
         }},
        {"/shop/buy",
         [](std::function<void()> onNoReply) {
             krov::ShopItemRequests::instance().RequestShopBuy(
                 60, [](int) {}, [](const auto&, const auto&) {}, -1, std::move(onNoReply));
         }},
        {"/story/clear",
         [](std::function<void()> onNoReply) {
             krov::BattleRequests::instance().RequestSubStoryClear(
                 100, [](int, const auto&, const auto&) {}, std::move(onNoReply));
         }},
    };
    for (const Case& c : cases) {
        for (const bool waits : {true, false}) {
            SCOPED_TRACE(std::string(c.route) + (waits ? " awaited" : " not awaited"));
            server.Route(c.route, [](const HttpTestServer::Request&) {
                HttpTestServer::Response r;
                // One body serves the five cases: each operation finds at least one field of a
                // wrong type in it.
                r.body = R"({"deckIdx":"not a number","card":[],"costumes":"none","products":{}})";
                return r;
            });
            int noReplies = 0;
            // The empty function is the whole difference between the two rounds. The same request
            // and reply open a popup with the first form and pass silently with the second.
            c.send(waits ? std::function<void()>([&noReplies] { ++noReplies; }) : std::function<void()>());
            RunUntil([&] { return !handler->isWaitingForResponse(); });
            Step();
            EXPECT_EQ(krov::MessagePopup::currentMessagePopup() != nullptr, waits);
            EXPECT_EQ(noReplies, waits ? 1 : 0);
            if (krov::MessagePopup* popup = krov::MessagePopup::currentMessagePopup()) {
                EXPECT_EQ(popup->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(), "UI470");
                // Closed before the next round, which would otherwise find this popup still
                // current and take it for its own.
                popup->ClosePopup();
            }
        }
    }
}

}  // namespace
