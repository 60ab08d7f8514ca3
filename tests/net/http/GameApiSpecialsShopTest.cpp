/*
 * Exercises the costume and slot requests and the shop and item requests against canned server
 * replies. A test prepares the signed-in user's state, calls a request method and feeds a JSON
 * reply through Answer, and by the time that returns the state is updated and the callback has
 * run. The checks then read the user, the shop cache, the log and the reported spends. StorageShop
 * and the request objects are singletons, so a test that depends on cached packs seeds them
 * itself. A reply that lacks a list its request needs ends without the callback.
 */
#include <gmock/gmock.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "GameApiFixture.h"
#include "framework/PlatformGameHooks.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/WealthType.h"
#include "net/http/ShopItemRequests.h"
#include "net/http/SpecialRequests.h"
#include "state/SmallRecords.h"
#include "state/StorageShop.h"
#include "state/records/events/QuestData.h"
#include "state/records/shop/PackRecords.h"
#include "support/PlatformGameStub.h"

namespace {

using krov::QVConst;
using krov::QVPlayerPrefs;
using krov::WealthType;
using nlohmann::json;

class GameApiSpecialsTest : public testsupport::GameApiFixture {
protected:
    krov::SpecialRequests& api = krov::SpecialRequests::instance();
    // GoogleTest builds a new fixture object for each test, so the count starts at 0 without a
    // reset.
    int calls = 0;
};

// The sample special row 101 dresses card row 101; its costume card is row 115.
TEST_F(GameApiSpecialsTest, ACostumeDressesTheCardAndTheBaseRecordUndressesIt) {
    // The returned pointer is kept so that the later checks watch one record change in place: its
    // row goes from 101 to 115 and back to 101.
    const auto card = OwnCard(5001, 101);
    api.RequestUseUserSpecial(5001, 115, [&] {
        EXPECT_EQ(card->tableNo(), 115) << "applied before the callback";
        ++calls;
    });
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "cardNo", "cardTableNo"));
    Answer(R"({"costumes":[{"no":1,"tableNo":101,"cardTableNo":115,"slotIdx":0,"used":true}]})");
    EXPECT_EQ(calls, 1);

    api.RequestUseUserSpecial(5001, 101, [&] { ++calls; });
    // Both entries belong to row 101 and the second is the one in use. The card must end on that
    // entry's cardTableNo, 101, and not on the 115 of the entry whose "used" is false.
    Answer(R"({"costumes":[{"no":1,"tableNo":101,"cardTableNo":115,"used":false},
                           {"no":2,"tableNo":101,"cardTableNo":101,"used":true}]})");
    EXPECT_EQ(card->tableNo(), 101) << "the origin row is back";

    api.RequestUseUserSpecial(5001, 101, [&] { ++calls; });
    Answer("{}");
    EXPECT_EQ(calls, 2) << "no costume list: no callback";
}

TEST_F(GameApiSpecialsTest, EquippedSlotsAreStoredAndEmptyOrUnknownOnesAreLeftAlone) {
    OwnCard(1, 101);
    OwnCard(2, 102);
    OwnCard(3, 103);
    // Slot 3 is filled beforehand, with card 3 as the base and card 1 as the equipped one. Without
    // this entry the equipedCardNo 0 below could not show whether an empty slot is skipped or
    // clears what was stored.
    user.AddCardSlotSpecialData(
        3, std::make_shared<krov::CardSlotData>(krov::CardDataList{user.GetCardData(3), user.GetCardData(1)}));
    api.RequestEquipCardSlotSpecial(1, 2, [&] { ++calls; });
    EXPECT_EQ(LastBody()["targetCardNo"], 2);
    // The four rows are four cases: 1 with 2 is stored, 3 with 0 is skipped, 9 is a base card the
    // user does not own, and 8 is an equipped card the user does not own. The bad rows do not stop
    // the reply, so the callback still runs once.
    Answer(R"({"cardSlots":[{"baseCardNo":1,"equipedCardNo":2},{"baseCardNo":3,"equipedCardNo":0},
                            {"baseCardNo":9,"equipedCardNo":2},{"baseCardNo":2,"equipedCardNo":8}]})");
    EXPECT_EQ(calls, 1);
    ASSERT_NE(user.GetCardSlotSpecialData(1), nullptr);
    EXPECT_EQ(user.GetCardSlotSpecialData(1)->subCardNo(), 2u);
    ASSERT_NE(user.GetCardSlotSpecialData(3), nullptr) << "an empty slot leaves the entry as it was";
    EXPECT_EQ(user.GetCardSlotSpecialData(3)->subCardNo(), 1u);
    EXPECT_EQ(user.GetCardSlotSpecialData(9), nullptr);
    EXPECT_EQ(user.GetCardSlotSpecialData(2), nullptr);
    // The first message comes from base card 9, the second from equipped card 8.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageUser] SetUserData, CardSlot baseCardNo to CardData not found... baseCardNo : "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageUser] SetUserData, CardSlot equipedCardNo to CardData not found... equipedCardNo : "));
}

TEST_F(GameApiSpecialsTest, ASlotExtensionWithoutCardsStillAppliesTheWealthAndReportsTheSpend) {
    CaptureAnalytics();
    // The reply carries the new balance and not a difference, so the reported spend is the old
    // balance less the new one: 50 - 20 = 30. Without a starting balance there would be no fall to
    // report.
    user.SetUserWealth(WealthType::CostumeCoin, 50);
    api.RequestUserSpecialSlotExtend(101, [&] { ++calls; });
    EXPECT_EQ(LastBody()["cardTableNo"], 101);
    Answer(R"({"wealth":[{"tableNo":3001,"quantity":20}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(SpendReports(), testing::ElementsAre("card/slot/extend:CostumeCoin:30"));

    api.RequestUserSpecialSlotExtend(101, [&] { ++calls; });
    // An empty wealth list still counts as present, so decoding goes on to the cards and stores
    // 6001.
    Answer(R"({"wealth":[],"cards":[{"no":6001,"tableNo":104,"level":1,"quantity":1}]})");
    EXPECT_NE(user.GetCardData(6001), nullptr);
}

// The slot list of an equip and the wealth list of an extension must be there: without them the reply
// stops, the cards after the wealth stay unstored, and the caller is not told of a success.
TEST_F(GameApiSpecialsTest, AReplyWithoutItsSlotOrWealthListStopsWithoutTheCallback) {
    OwnCard(1, 101);
    OwnCard(2, 102);
    // Each reply holds usable data but lacks the list its request needs: the equip reply has its
    // slot under "slots" instead of "cardSlots", and the extend reply has cards but no "wealth".
    // The name labels a failed check.
    const struct {
        const char* name;
        std::function<void()> send;
        const char* reply;
    } cases[] = {
        {"equip", [&] { api.RequestEquipCardSlotSpecial(1, 2, [&] { ++calls; }); },
         R"({"slots":[{"baseCardNo":1,"equipedCardNo":2}]})"},
        {"extend", [&] { api.RequestUserSpecialSlotExtend(101, [&] { ++calls; }); },
         R"({"cards":[{"no":6001,"tableNo":104,"level":1,"quantity":1}]})"},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that a callback in one case is not blamed on the next.
        calls = 0;
        c.send();
        Answer(c.reply);
        EXPECT_EQ(calls, 0) << c.name;
    }
    EXPECT_EQ(user.GetCardSlotSpecialData(1), nullptr);
    EXPECT_EQ(user.GetCardData(6001), nullptr);
}

class GameApiShopTest : public testsupport::GameApiFixture {
protected:
    krov::ShopItemRequests& api = krov::ShopItemRequests::instance();
    // Builds the smallest shop object, with a single item pack. Shop(1) and Shop(2) differ in the
    // pack's row number, which lets a test tell a merge (both packs found) from a reload (just the
    // new one).
    static json Shop(int itemPackTableNo) {
        return {{"itemPacks", json::array({{{"tableNo", itemPackTableNo}, {"buyCount", 1}}})}};
    }
    // The stored flag is kept per user, so the key has to be built with the signed-in user's
    // number.
    std::string newEmoticonKey() const { return QVConst::UserKey(QVConst::NEW_EMOTICON, kUserNo); }
};

TEST_F(GameApiShopTest, ABuySendsItsCountOnlyWhenGiven) {
    // -1 stands for "no count given" and leaves the field out of the body, while 0 is an ordinary
    // count and must be sent.
    for (int count : {-1, 0, 3}) {
        api.RequestShopBuy(7, {}, {}, count);
        if (count == -1)
            EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "tableNo"));
        else
            EXPECT_EQ(LastBody()["count"], count);
        Answer("{}");
    }
}

TEST_F(GameApiShopTest, ADisabledPackGoesToTheHookAloneAndIsDisabledFalseIsAnOrdinaryReply) {
    int hooked = 0, bought = 0;
    auto hook = [&](int tableNo) { hooked = tableNo; };
    api.RequestShopBuy(7, hook, [&](const auto&, const auto&) { ++bought; });
    // The wealth row is there on purpose: if a disabled reply were applied, gold would become 1
    // and the check for 0 would fail.
    Answer(R"({"isDisabled":true,"products":[],"productsFromPack":[],"wealth":[{"tableNo":1,"quantity":1}]})");
    EXPECT_EQ(hooked, 7);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(user.gold(), 0u) << "nothing is applied";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GameInfoNetManager] RequestShopBuy, This shop item is disabled by server. shopItemPackTableNo= 7"));

    // A different pack number is used, so hooked staying at 7 proves that the hook was not called
    // again.
    api.RequestShopBuy(8, hook, [&](const auto&, const auto&) { ++bought; });
    Answer(R"({"isDisabled":false,"products":[],"productsFromPack":[],"wealth":[{"tableNo":1,"quantity":1}]})");
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(hooked, 7);
    EXPECT_EQ(user.gold(), 1u);
}

TEST_F(GameApiShopTest, ABuyAppliesItsGrantsMergesTheShopAndHandsBothProductLists) {
    CaptureAnalytics();
    const auto hooks = testsupport::PlatformGameStub::Install();
    // Whatever pack is asked for, its price is 40 Candy, which agrees with the balance falling
    // from 100 to 60 in the reply.
    hooks->shopItemPack = [](int32_t) {
        return std::optional<krov::ShopItemPackPrice>(krov::ShopItemPackPrice{WealthType::Candy, 40, ""});
    };
    user.SetUserWealth(WealthType::Candy, 100);
    krov::StorageShop::instance().SetShopData(krov::HTTPResponse(Shop(1)), true);
    std::vector<size_t> sizes;
    api.RequestShopBuy(7, {}, [&](const auto& products, const auto& fromPack) {
        // Checked inside the callback, because a check after Answer could not tell whether the
        // grant was stored before or after the call.
        EXPECT_TRUE(user.HasEmoticon(6)) << "applied before the callback";
        sizes = {products.size(), fromPack.size()};
    });
    // The wealth list names only row 2, Candy, so the 10 gold expected below can come only from
    // the product's deltaQuantity. The empty productsFromPack reaches the callback as a list of
    // size 0.
    json reply = {{"products", json::array({{{"no", 0}, {"wealthType", 1}, {"deltaQuantity", 10}}})},
                  {"productsFromPack", json::array()},
                  {"wealth", json::array({{{"tableNo", 2}, {"quantity", 60}}})},
                  {"emoticons", json::array({{{"tableNo", 6}, {"used", false}}, {{"tableNo", 7}, {"used", false}}})},
                  {"quests", json::array({{{"tableNo", 2}, {"detailTableNo", 4}}})},
                  {"shop", Shop(2)}};
    Answer(reply.dump());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(user.gold(), 10u);
    EXPECT_TRUE(user.HasEmoticon(7));
    EXPECT_TRUE(QVPlayerPrefs::GetBool(newEmoticonKey()));
    EXPECT_EQ(user.GetQuestData(2)->detailTableNo(), 4);
    EXPECT_NE(krov::StorageShop::instance().GetShopItemPackData(1), nullptr) << "never emptied first";
    EXPECT_NE(krov::StorageShop::instance().GetShopItemPackData(2), nullptr);
    EXPECT_THAT(SpendReports(), testing::ElementsAre("shop/buy:Candy:40"));
    int buyLogs = 0;
    // Adds one for each event parameter under either key that holds "7". count is tested first
    // because at throws when the key is missing.
    for (const auto& e : Analytics())
        for (const char* key : {"ShopItemPackTableNo", "tableNo"})
            buyLogs += e.parameters.count(key) && e.parameters.at(key) == "7";
    EXPECT_EQ(buyLogs, 2) << "the purchase is reported twice";
}

TEST_F(GameApiShopTest, TheShopReloadEmptiesTheCacheOnlyWhenTheReplyHoldsAShop) {
    auto& shop = krov::StorageShop::instance();
    shop.SetShopData(krov::HTTPResponse(Shop(1)), true);
    int calls = 0;
    api.RequestShopInfo([&] { ++calls; });
    Answer(R"({"shopItemLimits":[{"tableNo":500,"count":2}]})");
    EXPECT_NE(shop.GetShopItemPackData(1), nullptr) << "no shop: the cache stays";
    EXPECT_EQ(user.GetShopItemLimitData(500)->count(), 2);

    api.RequestShopInfo([&] { ++calls; });
    // This reply does hold a shop, so pack 1 from the seeded cache must go and pack 2 take its
    // place.
    Answer(json{{"shop", Shop(2)}}.dump());
    EXPECT_EQ(shop.GetShopItemPackData(1), nullptr) << "emptied first";
    EXPECT_NE(shop.GetShopItemPackData(2), nullptr);

    // The refresh goes to its own path but stores limits the same way: the record for row 500
    // moves from 2 to 4.
    api.RequestShopItemRefreshed([&] { ++calls; });
    EXPECT_EQ(Paths().back(), "user/item/refreshed");
    Answer(R"({"shopItemLimits":[{"tableNo":500,"count":4}]})");
    EXPECT_EQ(user.GetShopItemLimitData(500)->count(), 4);
    EXPECT_EQ(calls, 3);
}

TEST_F(GameApiShopTest, UsingAnItemNeedsItsWealthListAndStoresWhatElseItGrants) {
    int calls = 0;
    api.RequestItemUse(40, [&] { ++calls; });
    EXPECT_EQ(LastBody()["tableNo"], 40);
    Answer(R"({"wealth":[{"tableNo":1,"quantity":70}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.gold(), 70u);

    api.RequestItemUse(40, [&] { ++calls; });
    // With an empty wealth list present, the item and the card are both stored and the callback
    // runs.
    Answer(R"({"wealth":[],"items":[{"no":3,"tableNo":40,"quantity":1,"expireTime":"0"}],
               "cards":[{"no":6001,"tableNo":104,"level":1,"quantity":1}]})");
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(user.GetItemDataListEnumerator().size(), 1u);
    EXPECT_NE(user.GetCardData(6001), nullptr);

    api.RequestItemUse(40, [&] { ++calls; });
    Answer(R"({"items":[]})");
    EXPECT_EQ(calls, 2) << "no wealth list: no callback";
}

}  // namespace
