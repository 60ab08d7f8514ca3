/*
 * Drives the battle requests against a signed-in test account and checks three things for each
 * reply: the body that went out, the arguments the callback got, and what the account or the
 * shared stores hold afterwards. A test sends a request, which the fixture records and parks, then
 * passes JSON to Answer, which runs the parked reply handler at once, so the lines after Answer
 * see the final state. Several replies leave out a list or name something unknown, to pin down how
 * far a handler gets before it stops. Handlers write to singletons as well as to the account.
 */
#include <gmock/gmock.h>

#include <limits>

#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "net/http/BattleRequests.h"
#include "net/http/GameApiFixture.h"
#include "net/http/GameServerBattleRules.h"
#include "net/http/HTTPHandlerBase.h"
#include "state/DeckRecords.h"
#include "state/StorageShop.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/shop/ShopItemPackData.h"

namespace {

using testing::ElementsAre;

// Adds just the battle API to the fixture. The account, the recorded bodies and the parked reply
// handlers are all inherited, so a test here needs no setup of its own before its first request.
class BattleEndpointsTest : public testsupport::GameApiFixture {
protected:
    krov::BattleRequests& api = krov::BattleRequests::instance();
};

// The order inside the start handler is products, then wealth, then callback. The first reply has
// no wealth list, so its candy is granted and the handler then ends in a decode error without
// reaching the callback.
TEST_F(BattleEndpointsTest, BattleStartWithoutWealthAppliesTheProductsAndStops) {
    int calls = 0;
    api.RequestSingleBattleStart(krov::BattleModeType{18}, 7, [&](const std::string&, int, int, int) { ++calls; });
    // Only expects exactly one recorded request, so this has to run before the second start
    // request below.
    EXPECT_EQ(Only().path, "battle/start");
    // OwnFields drops key and userNo, and ElementsAre compares position by position, so this fixes
    // the written order of the fields as well as their names.
    EXPECT_THAT(OwnFields(), ElementsAre("battleType", "battleRule"));
    Answer(R"({"products": [{"no": 0, "wealthType": 2, "deltaQuantity": 4}], "token": "t"})");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(user.candy(), 4u);
    EXPECT_TRUE(DecodeFailed());

    std::string token;
    int ai = 0, rule = 0, stage = 0;
    // The gold check sits inside the callback because after Answer returns it could no longer tell
    // whether the wealth was applied before or after the call.
    api.RequestSingleBattleStart(krov::BattleModeType{18}, 7, [&](const std::string& t, int a, int r, int s) {
        token = t, ai = a, rule = r, stage = s;
        EXPECT_EQ(user.gold(), 50u) << "the wealth is applied before the callback";
    });
    // A wealth entry carries the new total, not a change. The products list is empty but present,
    // so the gold of 50 can come from the wealth entry alone.
    Answer(R"({"products": [], "wealth": [{"tableNo": 1, "quantity": 50}], "token": "tok", "aiTableNo": 3,
              "battleRule": 7, "stageNo": 2})");
    EXPECT_EQ(token, "tok");
    EXPECT_EQ(ai, 3);
    EXPECT_EQ(rule, 7);
    EXPECT_EQ(stage, 2);
}

// Collects the thirteen arguments of the single battle result callback plus a call count.
// Everything starts at zero, so a zero sum proves nothing by itself; the tests check calls first
// to know that the callback ran.
struct BattleResult {
    krov::BattleModeType mode{};
    int pack = 0, tile = 0, gold = 0, additionalGold = 0, ladder = 0, additionalPoint = 0, destroyed = 0;
    int64_t remaining = 0;
    int arenaCoin = 0, totalScore = 0, worldRaidPoint = 0, crystal = 0;
    int calls = 0;
    // The returned callback captures this, so the BattleResult must stay alive and at the same
    // address until the request is answered. A copy of the struct would not receive the values.
    krov::BattleRequests::ReceiverSingleBattleResult Receiver() {
        // Nearly all parameters are plain int, so two swapped ones would still compile. Their
        // order has to match the order in which the reply handler passes them.
        return [this](krov::BattleModeType m, int p, int t, int g, int ag, int l, int ap, int d, int64_t r, int ac,
                      int ts, int wr, int c) {
            mode = m, pack = p, tile = t, gold = g, additionalGold = ag, ladder = l, additionalPoint = ap;
            destroyed = d, remaining = r, arenaCoin = ac, totalScore = ts, worldRaidPoint = wr, crystal = c;
            ++calls;
        };
    }
};

// Covers one full result reply. It has no wealth list and the callback still comes, unlike the
// start request, where a missing wealth list ends the handler.
TEST_F(BattleEndpointsTest, BattleEndWithoutQuestTrackingSendsNullAndSumsTheRewardProducts) {
    BattleResult result;
    api.RequestSingleBattleResult(krov::BattleModeType{14}, "tok", 0, 3, krov::GameResult::Win, 12, 4, 65000,
                                    std::nullopt, result.Receiver());
    EXPECT_THAT(OwnFields(), ElementsAre("token", "score", "tileScore", "battleType", "gameResult", "aiLadderPoint",
                                         "destroyedCount", "remainingTime", "questTargetTypes"));
    // With no quest tracking the field is still written, as null, instead of being left out of the
    // body.
    EXPECT_TRUE(Only().body["questTargetTypes"].is_null());
    EXPECT_EQ(Only().body["remainingTime"], 65000);
    // Traced through the sums: the two products of type 300 give 2 + 3 = 5 arena coins, type 1
    // with directionType 4 gives 10 additional gold, type 3000 gives 40 raid points and type 11
    // gives 6 crystal. The type 1 product with directionType 0 is granted as gold but stays out of
    // additionalGold.
    Answer(R"({"shopItemNo": 9, "goldRewardQty": 30, "tilePoint": 2, "remainingTime": 64000, "products": [
        {"no": 0, "wealthType": 300, "directionType": 0, "subValue": 0, "deltaQuantity": 2},
        {"no": 0, "wealthType": 300, "directionType": 0, "subValue": 0, "deltaQuantity": 3},
        {"no": 0, "wealthType": 1, "directionType": 4, "subValue": 0, "deltaQuantity": 10},
        {"no": 0, "wealthType": 1, "directionType": 0, "subValue": 0, "deltaQuantity": 7},
        {"no": 0, "wealthType": 3000, "directionType": 0, "subValue": 0, "deltaQuantity": 40},
        {"no": 0, "wealthType": 11, "directionType": 0, "subValue": 0, "deltaQuantity": 6}],
        "subStorys": [{"userNo": 77, "storyNo": 5, "firstCond": true}]})");
    ASSERT_EQ(result.calls, 1);
    // The request sent mode 14 and this reply has no battleType, so a handler that echoed the sent
    // mode would fail here.
    EXPECT_EQ(result.mode, krov::BattleModeType::NONE) << "the mode the reply names, not the one sent";
    EXPECT_EQ(result.pack, 9);
    EXPECT_EQ(result.gold, 30);
    EXPECT_EQ(result.tile, 2);
    EXPECT_EQ(result.remaining, 64000);
    EXPECT_EQ(result.arenaCoin, 5);
    EXPECT_EQ(result.additionalGold, 10);
    EXPECT_EQ(result.worldRaidPoint, 40);
    EXPECT_EQ(result.crystal, 6);
    // Both gold products reach the account whatever their directionType: 10 + 7 = 17. The
    // goldRewardQty of 30 is passed to the callback and is not added to the balance.
    EXPECT_EQ(user.gold(), 17u);
    EXPECT_EQ(user.winCardCoupon(), 5u);
    ASSERT_NE(user.GetSubStoryData(5), nullptr);
}

// The products after one of a type the account does not hold are not granted, yet they count in the sums
// and the reply handler goes on to the callback.
TEST_F(BattleEndpointsTest, BattleEndGrantsTheProductsUpToOneTheAccountDoesNotHold) {
    BattleResult result;
    // Taken before the request, so the last check compares against the starting amount instead of
    // assuming one.
    const uint64_t coins = user.winCardCoupon();
    api.RequestSingleBattleResult(krov::BattleModeType{14}, "tok", 0, 0, krov::GameResult::Win, 0, 0, 0, std::nullopt,
                                    result.Receiver());
    // The order of the elements matters: the gold stands before the type 301 product and the coins
    // behind it. So 7 gold arrive and the 2 coins appear in the reported sum alone.
    Answer(R"({"products": [
        {"no": 0, "wealthType": 1, "directionType": 0, "subValue": 0, "deltaQuantity": 7},
        {"no": 0, "wealthType": 301, "directionType": 0, "subValue": 0, "deltaQuantity": 1},
        {"no": 0, "wealthType": 300, "directionType": 0, "subValue": 0, "deltaQuantity": 2}]})");
    ASSERT_EQ(result.calls, 1);
    EXPECT_EQ(result.arenaCoin, 2);
    EXPECT_EQ(user.gold(), 7u);
    EXPECT_EQ(user.winCardCoupon(), coins) << "the coins after the kingdom battle ticket";
}

TEST_F(BattleEndpointsTest, BattleEndWithoutProductsReportsZeroSumsAndSendsTheQuestTargets) {
    BattleResult result;
    api.RequestSingleBattleResult(krov::BattleModeType{18}, "tok", 5, 0, krov::GameResult::Lose, 0, 0, 0,
                                    std::vector<krov::BattleRequests::QuestDoneData>{{12, 1, 3}}, result.Receiver());
    // Dumping and parsing again turns the ordered body into plain json, whose objects compare
    // without regard to member order. The check therefore covers names and values, not the order
    // in which they were written.
    EXPECT_EQ(nlohmann::json::parse(Only().body["questTargetTypes"].dump()),
              nlohmann::json::parse(R"([{"questTargetType": 12, "value": 1, "subValue": 3}])"));
    // There is no products list here at all. Unlike in the start handler this is no error: the
    // four sums are reported as 0 and the callback runs.
    Answer(R"({"battleType": 18, "totalScore": 900})");
    ASSERT_EQ(result.calls, 1);
    EXPECT_EQ(result.mode, krov::BattleModeType{18});
    EXPECT_EQ(result.totalScore, 900);
    EXPECT_EQ(result.arenaCoin + result.additionalGold + result.worldRaidPoint + result.crystal, 0);
}

// Each sum reports what its products add up to; one past an int's range stays at its end, never turning a
// large reward into a negative one.
TEST_F(BattleEndpointsTest, BattleEndRewardSumsPastAnIntStayAtItsEnd) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Every row is sent as two equal products. One delta fits an int but two do not: 2 x
    // 2,000,000,000 = 4,000,000,000 lies above 2,147,483,647, and the negative row reaches
    // -4,000,000,000, below -2,147,483,648.
    const struct {
        int wealthType, directionType, delta;
        // A pointer to member lets one loop check a different field per row. Each row fills one
        // kind of sum, chosen by its wealthType and, for gold, its directionType.
        int BattleResult::*sum;
        int expected;
    } cases[] = {
        {300, 0, 2'000'000'000, &BattleResult::arenaCoin, kMax},
        {1, 4, 2'000'000'000, &BattleResult::additionalGold, kMax},
        {3000, 0, 2'000'000'000, &BattleResult::worldRaidPoint, kMax},
        {11, 0, 2'000'000'000, &BattleResult::crystal, kMax},
        {11, 0, -2'000'000'000, &BattleResult::crystal, kMin},
    };
    for (const auto& c : cases) {
        const std::string product = R"({"no": 0, "wealthType": )" + std::to_string(c.wealthType) +
                                    R"(, "directionType": )" + std::to_string(c.directionType) +
                                    R"(, "subValue": 0, "deltaQuantity": )" + std::to_string(c.delta) + "}";
        // A new result per row, so that a sum or a call count from the row before cannot satisfy
        // the checks.
        BattleResult result;
        api.RequestSingleBattleResult(krov::BattleModeType{14}, "tok", 0, 0, krov::GameResult::Win, 0, 0, 0,
                                      std::nullopt, result.Receiver());
        Answer(R"({"products": [)" + product + "," + product + "]}");
        // Reaching the end of the range is no error: the callback still runs exactly once. The
        // product text names the failing row.
        ASSERT_EQ(result.calls, 1) << product;
        EXPECT_EQ(result.*c.sum, c.expected) << product;
    }
}

// The rules end up in a shared store keyed by battle mode, where GetRuleList returns null for a
// mode with nothing filed. The callback takes no arguments, so callers read the store afterwards.
TEST_F(BattleEndpointsTest, BattleRulesAreFiledByModeAndAMissingListStillCallsBack) {
    int calls = 0;
    api.RequestBattleRule([&] { ++calls; });
    Answer("{}");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(krov::BattleRuleDataManager::instance().GetRuleList(krov::BattleModeType{12}), nullptr);

    api.RequestBattleRule([&] { ++calls; });
    // Three entries give two rules, because the third repeats rule 2 of mode 12 and updates the
    // first record. That record keeps its place at index 0, and its end becomes 200,000 + 1,000 =
    // 201,000 ms.
    Answer(R"({"battleRuleList": [{"battleMode": 12, "battleRule": 2, "endTime": "100000"},
                                 {"battleMode": 12, "battleRule": 3, "endTime": ""},
                                 {"battleMode": 12, "battleRule": 2, "endTime": "200000"}]})");
    const auto* rules = krov::BattleRuleDataManager::instance().GetRuleList(krov::BattleModeType{12});
    // Both checks must end the test on failure, since the lines below dereference the list and
    // index its first two elements.
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->size(), 2u);
    EXPECT_EQ((*rules)[0]->endTime(), krov::DateTime::FromUnixMilliseconds(201'000)) << "updated in place, plus one second";
    EXPECT_FALSE((*rules)[1]->endTime().has_value());
}

TEST_F(BattleEndpointsTest, TutorialCompleteIgnoresATierOutsideTheLadderAndRaisesShopFlags) {
    // Both values lie outside the known tiers, one below and one above. The tier then stays what
    // it was instead of being cast to a value the enum does not name.
    for (int tier : {0, 120}) {
        // A null callback is allowed; the reply is still applied.
        api.RequestTutorialComplete(5, nullptr);
        Answer(R"({"player": {"tier": )" + std::to_string(tier) + R"(}, "wealth": []})");
        EXPECT_EQ(me()->tier(), krov::LadderTier::Prologue) << tier;
    }
    sent.clear();
    int calls = 0;
    api.RequestTutorialComplete(6, [&] { ++calls; });
    EXPECT_THAT(OwnFields(), ElementsAre("tableNo"));
    // Tier 3 is a valid one and is taken over. The isPromoted flag goes to the shop store, not to
    // the user record.
    Answer(R"({"player": {"tier": 3}, "wealth": [], "isPromoted": true})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(me()->tier(), krov::LadderTier{3});
    EXPECT_TRUE(krov::StorageShop::instance().isPromoted());
}

TEST_F(BattleEndpointsTest, TutorialResultReportsTheLastPackAndTheGoldChange) {
    // The reported gold is the new total minus the old one. With 100 here and a wealth total of 60
    // in the reply the callback gets -40.
    user.SetGoldInfo(100);
    // Pack and tile start at -1 so that the tile of 0, read from a reply without tilePoint, cannot
    // be mistaken for a callback that never ran.
    int pack = -1, tile = -1, gold = 0;
    api.RequestTutorialBattleResult(krov::GameResult::Win, 3, [&](int p, int t, int g) { pack = p, tile = t, gold = g; });
    EXPECT_THAT(OwnFields(), ElementsAre("type", "tilePoint"));
    // All three packs are added to the account, but the callback has room for one number and gets
    // the tableNo of the last one, 13.
    Answer(R"({"packs": [{"no": 1, "idx": 1, "tableNo": 11}, {"no": 2, "idx": 2, "tableNo": 12},
                        {"no": 3, "idx": 3, "tableNo": 13}], "wealth": [{"tableNo": 1, "quantity": 60}]})");
    EXPECT_EQ(pack, 13);
    EXPECT_EQ(tile, 0);
    EXPECT_EQ(gold, -40);
    EXPECT_EQ(user.GetBoosterPackCount(), 3);

    // A change of gold past an int's range is reported at its end, not wrapped into a loss or a gain.
    const struct {
        // Gold is a 64-bit unsigned total while the callback takes an int. In the last row a bare
        // unsigned subtraction, 5 minus the largest uint64_t, would wrap round to 6 and show a
        // huge loss as a small gain.
        uint64_t before, after;
        int expected;
    } changes[] = {{0, 3'000'000'000u, std::numeric_limits<int>::max()},
                   {3'000'000'000u, 0, std::numeric_limits<int>::min()},
                   {0, std::numeric_limits<uint64_t>::max(), std::numeric_limits<int>::max()},
                   {std::numeric_limits<uint64_t>::max(), 5, std::numeric_limits<int>::min()}};
    for (const auto& c : changes) {
        user.SetGoldInfo(c.before);
        // None of the rows expects 0, so a callback that does not come makes the row fail.
        gold = 0;
        api.RequestTutorialBattleResult(krov::GameResult::Win, 0, [&](int, int, int g) { gold = g; });
        Answer(R"({"wealth": [{"tableNo": 1, "quantity": )" + std::to_string(c.after) + "}]}");
        // The stored total keeps its full 64 bits; the limit applies to the reported change alone.
        EXPECT_EQ(user.gold(), c.after);
        EXPECT_EQ(gold, c.expected) << c.before << " to " << c.after;
    }
    // Starts at -1 so that the expected 0 has to come from the callback.
    gold = -1;
    api.RequestTutorialBattleResult(krov::GameResult::Lose, 0, [&](int, int, int g) { gold = g; });
    Answer("{}");
    EXPECT_EQ(gold, 0) << "no wealth list: no change of gold";
}

TEST_F(BattleEndpointsTest, StoryClearWritesDeckCardsAndRaisesTheEmoticonFlagPerEntry) {
    krov::DeckDataMap decks;
    // Deck 2 starts with cards 5 and 6, so that a write to one slot can be told apart from a
    // rewrite of the whole deck.
    decks.Add(2, std::make_shared<krov::OutGameDeckData>(2, std::vector<uint64_t>{5, 6}));
    // Replaces the private data the fixture linked, so decks 0 and 1 are gone and deck 2 is the
    // one deck held. The map is moved in and must not be used after this line.
    me()->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(2, std::move(decks), nullptr, ""));
    int shopItemPack = -1;
    api.RequestSubStoryClear(100, [&](int tableNo, const auto& products, const auto&) {
        shopItemPack = tableNo;
        EXPECT_EQ(products.size(), 1u);
    });
    EXPECT_THAT(OwnFields(), ElementsAre("storyNo"));
    // Card positions in the reply count from 1: idx 1 writes card 77 to element 0 and leaves the 6
    // in element 1 alone.
    Answer(R"({"tableNo": 8, "products": [{"no": 0, "wealthType": 1, "deltaQuantity": 5}], "productsFromPack": [],
              "wealth": [{"tableNo": 1, "quantity": 5}], "decks": [{"idx": 2, "cards": [{"idx": 1, "cardNo": 77}]}],
              "emoticons": [{"tableNo": 1, "used": false}, {"tableNo": 2, "used": true}],
              "mainStorys": [{"userNo": 77, "storyNo": 1}]})");
    EXPECT_EQ(shopItemPack, 8);
    EXPECT_THAT(user.GetDeckData(2)->cardUnitNoList(), ElementsAre(77u, 6u));
    // The flag ends up raised although one of the two emoticon entries is already used. The 77
    // that ends the key matches the signed-in user's number; the card number in the reply just
    // happens to be the same.
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool("newEmoticon77"));
    EXPECT_TRUE(user.IsMainStoryCleared(1));
}

TEST_F(BattleEndpointsTest, StoryClearNamingAnUnknownDeckStopsBeforeTheCallback) {
    int calls = 0;
    api.RequestSubStoryClear(100, [&](int, const auto&, const auto&) { ++calls; });
    // The fixture holds decks 0 and 1, so deck 4 is unknown. Decks are handled before the main
    // stories, which is why story 1 stays uncleared although the reply lists it.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": [], "decks": [{"idx": 4, "cards": []}],
              "mainStorys": [{"userNo": 77, "storyNo": 1}]})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(DecodeFailed());
    EXPECT_FALSE(user.IsMainStoryCleared(1));
}


TEST_F(BattleEndpointsTest, TheRuleStoreAndTheErrorPopupsFetchTheRulesThroughBattleRule) {
    // The rule store does not send anything itself; it asks the installed source. The source must
    // therefore be in place before RequestBattleRuleData is called, and this one goes through the
    // game API to battle/battlerule.
    krov::BattleRuleSource::Install(std::make_shared<krov::GameServerBattleRules>());
    auto& rules = krov::BattleRuleDataManager::instance();
    int stored = 0;
    rules.RequestBattleRuleData([&] { ++stored; });
    EXPECT_EQ(Only().path, "battle/battlerule");
    Answer(R"({"battleRuleList": [{"battleMode": 12, "battleRule": 4, "endTime": ""}]})");
    EXPECT_EQ(stored, 1) << "called back once the rules are stored";
    ASSERT_NE(rules.GetRuleList(krov::BattleModeType{12}), nullptr);
}

}  // namespace
