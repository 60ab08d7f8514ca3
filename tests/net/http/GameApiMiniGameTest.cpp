/*
 * Checks the two requests of a mini game, its start and its end, by reading the body that was sent
 * and then feeding in a reply by hand. A start reply changes the user's wealth and quests before
 * the token reaches the callback, while an end reply yields just the previous best score.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "framework/enums/MiniGameEnums.h"
#include "framework/enums/WealthType.h"
#include "net/http/GameApiFixture.h"
#include "net/http/MiniGameRequests.h"
#include "state/StorageUser.h"
#include "state/records/events/QuestData.h"

namespace {

using krov::WealthType;

class MiniGameEndpointTest : public testsupport::GameApiFixture {
protected:
    krov::MiniGameRequests& api = krov::MiniGameRequests::instance();
    uint64_t Coins() const { return user.GetUserWealthQuantity(WealthType::ZorpGameCoin); }
};

TEST_F(MiniGameEndpointTest, TheStartSendsTheGameTypeAndAppliesWealthAndQuestsBeforeTheToken) {
    user.SetUserWealth(WealthType::ZorpGameCoin, 5);
    std::vector<std::string> tokens;
    uint64_t coinsAtCallback = 0;
    api.RequestZorpGameStart(krov::ZorpGameType::GlimmerfallPang, [&](const std::string& t) {
        // The balance is read inside the callback, since a check made after Answer() could not
        // tell whether wealth was applied before or after the token was handed over.
        tokens.push_back(t);
        coinsAtCallback = Coins();
    });
    ASSERT_EQ(Paths(), std::vector<std::string>{"zorp_game/start"});
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "zorpGameType"));
    EXPECT_EQ(LastBody()["zorpGameType"], 1);
    // Table number 303 is the coin that Coins() reads, so the balance goes from 5 to 4. The
    // refresh time arrives as a string and is read as a number.
    Answer(R"({"wealth":[{"tableNo":303,"quantity":4}],"token":"play-1",
               "quests":[{"tableNo":9,"detailTableNo":2,"count":3,"isComplete":true,"nextRefreshTime":"1700000000000"}]})");
    EXPECT_EQ(tokens, std::vector<std::string>{"play-1"});
    EXPECT_EQ(coinsAtCallback, 4u);
    auto quest = user.GetQuestData(9);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->count(), 3);
    EXPECT_TRUE(quest->isComplete());
    EXPECT_DOUBLE_EQ(quest->nextRefreshTime(), 1700000000000.0);
}

TEST_F(MiniGameEndpointTest, AStartReplyWithoutATokenSpendsTheCoinButStartsNothing) {
    user.SetUserWealth(WealthType::ZorpGameCoin, 5);
    int calls = 0;
    api.RequestZorpGameStart(krov::ZorpGameType::GlimmerfallPang, [&](const std::string&) { ++calls; });
    // Wealth is applied even though the token is missing: the balance drops to 4 and the callback
    // stays silent.
    Answer(R"({"wealth":[{"tableNo":303,"quantity":4}]})");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Coins(), 4u);
}

TEST_F(MiniGameEndpointTest, AMalformedStartReplyIsLoggedAndCallsNothing) {
    engine::LogCapture log;
    int calls = 0;
    api.RequestZorpGameStart(krov::ZorpGameType::GlimmerfallPang, [&](const std::string&) { ++calls; });
    // The quests value is an object where a list is expected. The token beside it is well formed,
    // yet the callback is not reached.
    Answer(R"({"quests":{"tableNo":1},"token":"t"})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestZorpGameStart, Decode failed."));
}

TEST_F(MiniGameEndpointTest, TheEndSendsTokenAndScoreAndAnswersThePreviousBest) {
    std::vector<int> previous;
    api.RequestZorpGameEnd("play-1", 1234, [&](int p) { previous.push_back(p); });
    EXPECT_EQ(Paths().back(), "zorp_game/end");
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "token", "score"));
    EXPECT_EQ(LastBody()["token"], "play-1");
    EXPECT_EQ(LastBody()["score"], 1234);
    Answer(R"({"prevScore":900})");
    api.RequestZorpGameEnd("play-2", 5, [&](int p) { previous.push_back(p); });
    // A reply without prevScore still calls back and reads as 0, hence the second entry in the
    // expected list.
    Answer("{}");
    EXPECT_EQ(previous, (std::vector<int>{900, 0}));
}

}  // namespace
