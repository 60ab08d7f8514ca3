/*
 * Checks the two mini-game requests of GameInfoNetManager without a transport or a server. The
 * fixture puts its own sender into the manager's link, so a request stops in three parallel
 * vectors: its path, its JSON text and the handler for its reply. A test sends, compares the body
 * as text, then feeds an answer through Reply(), which runs the handler before it returns. Results
 * are read from the callback and from the StorageUser singleton.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "events/records/QuestData.h"
#include "framework/PlatformGameHooks.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/core/HTTPRequest.h"
#include "net/http/core/HTTPResponse.h"
#include "state/StorageUser.h"
#include "support/EngineFixture.h"

namespace {

using krov::GameInfoNetManager;
using krov::HTTPResponse;
using krov::WealthType;

// A game handler that keeps each request until the test answers it.
class MiniGameEndpointTest : public testsupport::EngineFixture {
protected:
    MiniGameEndpointTest() {
        krov::PlatformGameHooks::instance().signedInUserNo = [] { return uint64_t{77}; };
        auto& link = GameInfoNetManager::instance().link;
        link.loginKey = [] { return std::string("login-key"); };
        // The lambda keeps this fixture's address inside a singleton, so the destructor has to
        // empty the link before the three vectors are gone; a later request would otherwise write
        // into a dead object.
        link.sendGameRequest = [this](krov::HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            paths_.push_back(request.Type());
            bodies_.push_back(request.ToJsonText());
            pending_.push_back(std::move(onReply));
        };
    }
    ~MiniGameEndpointTest() override { GameInfoNetManager::instance().link = {}; }
    // Answers the newest request and leaves its handler in the vector, so a second call answers
    // the same request again. A test must have sent something first: back() on an empty vector is
    // undefined.
    void Reply(const std::string& body) { pending_.back()(HTTPResponse::Parse(body)); }
    static uint64_t Coins() { return krov::StorageUser::instance().GetUserWealthQuantity(WealthType::ZorpGameCoin); }

    std::vector<std::string> paths_;
    std::vector<std::string> bodies_;  // in the order written
    std::vector<GameInfoNetManager::ReplyHandler> pending_;
};

TEST_F(MiniGameEndpointTest, TheStartSendsTheGameTypeAndAppliesWealthAndQuestsBeforeTheToken) {
    krov::StorageUser::instance().SetUserWealth(WealthType::ZorpGameCoin, 5);
    std::vector<std::string> tokens;
    uint64_t coinsAtCallback = 0;
    GameInfoNetManager::instance().RequestZorpGameStart(krov::ZorpGameType::GlimmerfallPang, [&](const std::string& t) {
        tokens.push_back(t);
        // Read inside the callback to catch the order: 5 coins are stored beforehand and the reply
        // says 4, so a 5 here would mean the token was handed out before the wealth was applied.
        coinsAtCallback = Coins();
    });
    ASSERT_EQ(paths_, std::vector<std::string>{"zorp_game/start"});
    EXPECT_EQ(bodies_[0], R"({"key":"login-key","userNo":77,"zorpGameType":1})");
    // The refresh time travels as quoted text and is expected back as a number.
    Reply(R"({"wealth":[{"tableNo":303,"quantity":4}],"token":"play-1",
              "quests":[{"tableNo":9,"detailTableNo":2,"count":3,"isComplete":true,"nextRefreshTime":"1700000000000"}]})");
    EXPECT_EQ(tokens, std::vector<std::string>{"play-1"});
    EXPECT_EQ(coinsAtCallback, 4u);
    auto quest = krov::StorageUser::instance().GetQuestData(9);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->count(), 3);
    EXPECT_TRUE(quest->isComplete());
    EXPECT_DOUBLE_EQ(quest->nextRefreshTime(), 1700000000000.0);
}

TEST_F(MiniGameEndpointTest, AStartReplyWithoutATokenSpendsTheCoinButStartsNothing) {
    krov::StorageUser::instance().SetUserWealth(WealthType::ZorpGameCoin, 5);
    int calls = 0;
    GameInfoNetManager::instance().RequestZorpGameStart(krov::ZorpGameType::GlimmerfallPang,
                                                        [&](const std::string&) { ++calls; });
    Reply(R"({"wealth":[{"tableNo":303,"quantity":4}]})");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Coins(), 4u);
}

TEST_F(MiniGameEndpointTest, AMalformedStartReplyIsLoggedAndCallsNothing) {
    engine::LogCapture log;
    int calls = 0;
    GameInfoNetManager::instance().RequestZorpGameStart(krov::ZorpGameType::GlimmerfallPang,
                                                        [&](const std::string&) { ++calls; });
    // quests is an object where a list belongs. The token beside it is readable, yet it must not
    // be handed out.
    Reply(R"({"quests":{"tableNo":1},"token":"t"})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestZorpGameStart, Decode failed."));
}

TEST_F(MiniGameEndpointTest, TheEndSendsTokenAndScoreAndAnswersThePreviousBest) {
    std::vector<int> previous;
    auto& manager = GameInfoNetManager::instance();
    manager.RequestZorpGameEnd("play-1", 1234, [&](int p) { previous.push_back(p); });
    EXPECT_EQ(paths_.back(), "zorp_game/end");
    EXPECT_EQ(bodies_.back(), R"({"key":"login-key","userNo":77,"token":"play-1","score":1234})");
    Reply(R"({"prevScore":900})");
    manager.RequestZorpGameEnd("play-2", 5, [&](int p) { previous.push_back(p); });
    // Without prevScore the callback still runs and gets 0.
    Reply("{}");
    EXPECT_EQ(previous, (std::vector<int>{900, 0}));
}

}  // namespace
