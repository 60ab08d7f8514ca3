/*
 * Sends reward, quest, coupon and ad requests, feeds back hand-written JSON replies and checks
 * what they change in the user's state. A typical test issues a request, inspects the recorded
 * body, passes a reply to Answer, then reads the user record and a callback counter. Replies are
 * applied step by step, so the tests pin which parts take effect when a list is missing and that
 * the state is up to date when the callback runs. Tests that inspect a second request empty sent
 * first.
 */
#include <gmock/gmock.h>

#include <functional>

#include "framework/QVPlayerPrefs.h"
#include "net/http/GameApiFixture.h"
#include "net/http/RewardRequests.h"
#include "state/SmallRecords.h"
#include "state/records/events/ConnectionRewardData.h"
#include "state/records/events/QuestData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"

namespace {

using testing::ElementsAre;
using testsupport::HasBaseFields;

class RewardEndpointsTest : public testsupport::GameApiFixture {
protected:
    krov::RewardRequests& api = krov::RewardRequests::instance();
};

// The third argument becomes shopCardIdx and the fourth questType. An argument left out produces
// no field at all, not a null one, which is why the exact field list is compared.
TEST_F(RewardEndpointsTest, AdsStartWritesTheOptionalFieldsOnlyWhenGiven) {
    int calls = 0;
    api.RequestAdsStart(72, [&] { ++calls; });
    EXPECT_EQ(Only().path, "ads/start");
    EXPECT_THAT(Only().body, HasBaseFields());
    EXPECT_THAT(OwnFields(), ElementsAre("adsTableNo"));
    // An empty object is a complete reply for this operation: it has no required member, so the
    // callback runs.
    Answer("{}");
    EXPECT_EQ(calls, 1);

    sent.clear();
    api.RequestAdsStart(72, nullptr, 3);
    EXPECT_THAT(OwnFields(), ElementsAre("adsTableNo", "shopCardIdx"));
    EXPECT_EQ(Only().body["shopCardIdx"], 3);

    sent.clear();
    // The explicit nullopt skips shopCardIdx so that the quest type can be given alone. The enum
    // travels as its number, here 5.
    api.RequestAdsStart(79, nullptr, std::nullopt, krov::QuestTargetType{5});
    EXPECT_THAT(OwnFields(), ElementsAre("adsTableNo", "questType"));
    EXPECT_EQ(Only().body["questType"], 5);
}

TEST_F(RewardEndpointsTest, AdsRewardStoresTheSlotStateUnlessAListIsMissing) {
    int calls = 0;
    // Slot 1 starts open so that the first reply's "closed": true would show if it were applied.
    user.SetAdsSlotState(1, true);
    api.RequestAdsReward(71, [&] { ++calls; });
    Answer(R"({"products": [], "adsPacks": [{"idx": 1, "closed": true}]})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(user.IsOpenAdsSlotByIdx(1)) << "the handler stopped at the missing productsFromPack";
    EXPECT_TRUE(DecodeFailed());

    api.RequestAdsReward(71, [&] { ++calls; });
    // Both product lists are present now, though empty, so the handler reaches adsPacks. Slot 1
    // closes, and slot 2, whose entry has no "closed" member, reads as open.
    Answer(R"({"products": [], "productsFromPack": [], "adsPacks": [{"idx": 1, "closed": true}, {"idx": 2}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(user.IsOpenAdsSlotByIdx(1));
    EXPECT_TRUE(user.IsOpenAdsSlotByIdx(2));
}

TEST_F(RewardEndpointsTest, QuestRewardAppliesEverythingBeforeTheCallbackAndReadsLevelEvenWhenAbsent) {
    // A level other than 0 is needed for the check that a reply without one resets it.
    me()->SetLevel(12);
    std::vector<int> shopItems;
    // Starting at -1 makes a callback that never ran fail the checks for 900 and 0.
    int goldSeen = -1, levelSeen = -1;
    // The user is read inside the callback on purpose: a page refreshed from here must already see
    // the new gold and level.
    api.RequestQuestReward(3, [&](const std::vector<int>& items, const auto& products, const auto& fromPack) {
        shopItems = items;
        EXPECT_EQ(products.size(), 1u);
        EXPECT_TRUE(fromPack.empty());
        goldSeen = static_cast<int>(user.gold());
        levelSeen = me()->level();
    });
    EXPECT_THAT(OwnFields(), ElementsAre("tableNo"));
    Answer(R"({"shopItemTableNos": [501, 502],
              "products": [{"no": 0, "wealthType": 2, "directionType": 0, "subValue": 0, "deltaQuantity": 5}],
              "productsFromPack": [], "wealth": [{"tableNo": 1, "quantity": 900}],
              "quests": [{"tableNo": 4, "detailTableNo": 9, "count": 2, "isComplete": true, "nextRefreshTime": "1000"}]})");
    EXPECT_THAT(shopItems, ElementsAre(501, 502));
    EXPECT_EQ(goldSeen, 900);
    EXPECT_EQ(levelSeen, 0) << "a reply without a level sets 0";
    ASSERT_NE(user.GetQuestData(4), nullptr);
    EXPECT_EQ(user.GetQuestData(4)->detailTableNo(), 9);
    // The refresh time arrives as the string "1000" and is held as a number.
    EXPECT_DOUBLE_EQ(user.GetQuestData(4)->nextRefreshTime(), 1000.0);
    // The candy comes from the product entry, wealthType 2 with deltaQuantity 5; the wealth list
    // carries just row 1, the 900 gold.
    EXPECT_EQ(user.candy(), 5u);
}

TEST_F(RewardEndpointsTest, AUsedCouponIsCollectedWithItsOwnPrefixAndType) {
    api.RequestCouponUse("CODE-1", [] {});
    EXPECT_THAT(OwnFields(), ElementsAre("code"));
    Answer(R"({"prefix": "A", "type": "B"})");
    // An ASSERT, since the coupon pointer is dereferenced below.
    ASSERT_EQ(user.GetUsedCouponCount(), 1);

    sent.clear();
    int calls = 0;
    api.RequestCouponReward(*user.GetUsedCouponData(), [&](const auto&, const auto&, const auto&) {
        // The coupon has already been removed when the callback runs, so a caller that goes on to
        // the next held coupon does not meet this one again.
        EXPECT_EQ(user.GetUsedCouponCount(), 0);
        ++calls;
    });
    EXPECT_THAT(OwnFields(), ElementsAre("prefix", "type"));
    EXPECT_EQ(Only().body["prefix"], "A");
    EXPECT_EQ(Only().body["type"], "B");
    Answer(R"({"products": [], "productsFromPack": [], "shopItemTableNos": [], "wealth": []})");
    EXPECT_EQ(calls, 1);

    // A type the use left out goes back as none, and the answer removes that coupon.
    api.RequestCouponUse("CODE-2", [] {});
    Answer(R"({"prefix": "C"})");
    sent.clear();
    api.RequestCouponReward(*user.GetUsedCouponData(), [](const auto&, const auto&, const auto&) {});
    // The absent type is kept as absent and sent as JSON null, not as an empty string. The removal
    // below must therefore also match a coupon that has no type.
    EXPECT_TRUE(Only().body["type"].is_null());
    Answer(R"({"products": [], "productsFromPack": [], "shopItemTableNos": [], "wealth": []})");
    EXPECT_EQ(user.GetUsedCouponCount(), 0);
}

// Additions are not merged: with X/1 already held, a reply of X/1 and Y/2 gives X, X, Y. Each
// removal takes out one match, so the head is X after the first and Y after the second.
TEST_F(RewardEndpointsTest, UnprovidedCouponsAreAddedInArrayOrderEvenWhenRepeated) {
    user.AddUseCouponData(std::make_shared<krov::UseCouponData>("X", "1"));
    api.RequestUnprovidedCoupon([] {});
    Answer(R"({"couponInfos": [{"prefix": "X", "type": "1"}, {"prefix": "Y", "type": "2"}]})");
    ASSERT_EQ(user.GetUsedCouponCount(), 3);
    user.RemoveUseCouponData("X", "1");
    EXPECT_EQ(user.GetUsedCouponData()->prefix(), "X");
    user.RemoveUseCouponData("X", "1");
    EXPECT_EQ(user.GetUsedCouponData()->prefix(), "Y");
}

// A null entry is no coupon: held at the head of the list it would stop every
// reward process, which collects the first coupon until the list is empty.
TEST_F(RewardEndpointsTest, ANullUnprovidedCouponIsNotHeld) {
    int calls = 0;
    api.RequestUnprovidedCoupon([&] { ++calls; });
    Answer(R"({"couponInfos": [null, {"prefix": "Y", "type": "2"}]})");
    // The null entry is skipped and does not fail the reply, so the caller is still told.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(user.GetUsedCouponCount(), 1);
    ASSERT_NE(user.GetUsedCouponData(), nullptr);
    EXPECT_EQ(user.GetUsedCouponData()->prefix(), "Y");
}

// A reply lacking a required list stops its handler there: what came before
// stays applied, nothing after it is, and the caller hears nothing. A coupon
// that was not collected stays held, to be offered again.
TEST_F(RewardEndpointsTest, ARewardReplyLackingARequiredListKeepsWhatFollowsItUntouched) {
    // The text is left without its closing brace so that each case can append its own members
    // before closing the object. The absent list is "wealth", which the handlers read after the
    // products.
    const char* grantWithoutWealth =
        R"({"products": [{"no": 0, "wealthType": 2, "directionType": 0, "subValue": 0, "deltaQuantity": 5}],
            "productsFromPack": [], "shopItemTableNos": [])";
    struct Case {
        const char* name;
        // The counter is passed in because it belongs to the loop below; the callback keeps a
        // reference to it, which stays valid until the reply is answered in the same pass.
        std::function<void(int& calls)> send;
        std::string reply;
        std::function<void()> expectUntouched;
    } cases[] = {
        {"coupon/reward",
         [&](int& calls) {
             user.AddUseCouponData(std::make_shared<krov::UseCouponData>("A", "B"));
             api.RequestCouponReward(*user.GetUsedCouponData(),
                                     [&calls](const auto&, const auto&, const auto&) { ++calls; });
         },
         std::string(grantWithoutWealth) + "}",
         [&] {
             // An ASSERT inside a lambda returns from the lambda only, so the loop still goes on
             // to the next case.
             ASSERT_EQ(user.GetUsedCouponCount(), 1);
             EXPECT_EQ(user.GetUsedCouponData()->prefix(), "A");
         }},
        {"login/reward", [&](int& calls) { api.RequestLoginReward([&calls](int, const auto&, const auto&) { ++calls; }); },
         std::string(grantWithoutWealth) +
             R"(, "loginReward": {"tableNo": 3, "hasReceivedAllRewards": false, "rewardTime": 1, "nextResetTime": 2}})",
         [&] { EXPECT_EQ(user.connectionRewardData(), nullptr); }},
        {"patchnote/reward",
         [&](int& calls) { api.RequestPatchNoteReward([&calls](const auto&, const auto&, const auto&) { ++calls; }); },
         std::string(grantWithoutWealth) + R"(, "lastRewardPatchNoteNo": 14})",
         [&] { EXPECT_EQ(user.lastRewardPatchNoteNo(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because each reply adds 5 candy that is never rolled back: the
        // total grows by 15 over the three cases.
        const uint64_t candyBefore = user.candy();
        int calls = 0;
        c.send(calls);
        Answer(c.reply);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(user.candy(), candyBefore + 5) << "the products before the missing list stay applied";
        c.expectUntouched();
    }
    EXPECT_TRUE(DecodeFailed());
}

TEST_F(RewardEndpointsTest, LoginRewardWithRowZeroLeavesNoConnectionReward) {
    int shopItemPack = -1;
    api.RequestLoginReward([&](int tableNo, const auto&, const auto&) { shopItemPack = tableNo; });
    // Two row numbers are in play: the outer tableNo, 40, goes to the callback, while the one
    // inside loginReward decides whether a connection reward is held. Row 0 there means none.
    Answer(R"({"tableNo": 40, "products": [], "productsFromPack": [], "wealth": [],
              "loginReward": {"tableNo": 0, "hasReceivedAllRewards": false, "rewardTime": 1, "nextResetTime": 2}})");
    EXPECT_EQ(shopItemPack, 40);
    EXPECT_EQ(user.connectionRewardData(), nullptr);

    api.RequestLoginReward(nullptr);
    // With row 3 the record is created, and it is stored even though no callback was given.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": [],
              "loginReward": {"tableNo": 3, "hasReceivedAllRewards": true, "rewardTime": 1, "nextResetTime": 2}})");
    ASSERT_NE(user.connectionRewardData(), nullptr);
    EXPECT_EQ(user.connectionRewardData()->tableNo(), 3);
}

TEST_F(RewardEndpointsTest, RenewalRewardsOfOneTypeKeepTheLastEntry) {
    int calls = 0;
    api.RequestRenewalReward([&] { ++calls; });
    // Both entries have rewardType 1, which is the lookup key, so the later quantity, 20, replaces
    // 10.
    Answer(R"({"products": [], "wealth": [], "renewalRewards": [
              {"rewardType": 1, "wealthType": 1, "quantity": 10, "hasAcquired": false},
              {"rewardType": 1, "wealthType": 2, "quantity": 20, "hasAcquired": true}]})");
    EXPECT_EQ(calls, 1);
    auto reward = user.GetPastRecordTypeToRenewalRewardData(krov::PastRecordType{1});
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->qty(), 20);

    api.RequestRenewalReward([&] { ++calls; });
    Answer(R"({"products": [], "wealth": []})");
    // The count stays at 1 from the first reply: an absent list is not taken as an empty one.
    EXPECT_EQ(calls, 1) << "renewalRewards is required";
}

TEST_F(RewardEndpointsTest, QuestListsApplyQuestsAndOnlyTheDailyViewMergesLimits) {
    const char* reply = R"({"quests": [{"tableNo": 8, "detailTableNo": 1, "count": 3, "isComplete": false}],
                            "shopItemLimits": [{"userNo": 77, "tableNo": 600, "count": 2, "resetTime": "5"}]})";
    // This request must come first. Both get the same reply, and once RequestUserQuest has merged
    // the limit for row 600, its absence could no longer be checked.
    api.RequestQuestDataInfo(nullptr);
    Answer(reply);
    EXPECT_EQ(user.GetShopItemLimitData(600), nullptr);
    ASSERT_NE(user.GetQuestData(8), nullptr);
    api.RequestUserQuest(nullptr);
    Answer(reply);
    ASSERT_NE(user.GetShopItemLimitData(600), nullptr);
    EXPECT_EQ(user.GetShopItemLimitData(600)->count(), 2);
}

TEST_F(RewardEndpointsTest, QuestDoneSendsItsTargetsAsObjects) {
    int calls = 0;
    api.RequestQuestDone({{69, 1, 0}}, [&] { ++calls; });
    // Both sides are parsed into nlohmann::json, which compares objects without regard to member
    // order. The check covers names and values, not the order in which they were written.
    EXPECT_EQ(nlohmann::json::parse(Only().body["questTargetTypes"].dump()),
              nlohmann::json::parse(R"([{"questTargetType": 69, "value": 1, "subValue": 0}])"));
    Answer("{}");
    EXPECT_EQ(calls, 1);
}

TEST_F(RewardEndpointsTest, PatchNoteRewardRaisesTheEmoticonFlagAndKeepsTheLastNote) {
    const std::string flag = "newEmoticon77";
    // No callback is given, yet the whole reply is still applied: the emoticon, its flag and the
    // note number.
    api.RequestPatchNoteReward(nullptr);
    Answer(R"({"products": [], "productsFromPack": [], "shopItemTableNos": [], "wealth": [],
              "emoticons": [{"tableNo": 2, "used": false}], "lastRewardPatchNoteNo": 14})");
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool(flag));
    EXPECT_TRUE(user.HasEmoticon(2));
    EXPECT_EQ(user.lastRewardPatchNoteNo(), 14);
}

}  // namespace
