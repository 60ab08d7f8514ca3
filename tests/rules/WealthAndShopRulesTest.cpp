/*
 * Checks the rules for wealth limits, balances, shop packs, booster contents, sold-out states,
 * opening costs and reward texts. The fixture writes small shop sheets that link to each other: a
 * pack names shop items, a booster item names a tier pack for the user's tier, and the tier pack
 * holds the ranges. Everything about the account comes through a state source whose callbacks read
 * the fixture's own members, so a test changes a balance or a purchase by assigning to a map. The
 * last test removes that source and goes through the client's real stores instead.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/Log.h"
#include "framework/OrderedMap.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "rules/DeviceChoices.h"
#include "rules/RuleSupport.h"
#include "rules/RulesFixture.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "state/records/events/EventData.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/economy/TableTierPack.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

namespace KROVUtil = krov::KROVUtil;
using krov::WealthType;
using testsupport::SheetRow;

// The gold limit the fixture's source reports; other kinds get UINT64_MAX, which stands for no
// limit.
constexpr uint64_t kGoldLimit = 1000;

// Shop item rows: 1 gold 500, 2 a booster pack (kind 101) opening tier pack
// 7 for tier 1 and 8 for tier 2, 3 candy 20. Packs: 10 a pack of two
// booster packs and 300 gold, 11 a pack whose counts run short, 12 needs 10
// bought first, 13 an item box pack, 14 of an unknown repeat type. Tier packs 7 and 8.
class WealthAndShopRulesTest : public testsupport::RulesFixture {
protected:
    // Writes the sheets first and then installs the state source, adding a limit callback to the
    // one from sourceWithoutLimits. Tests that want limits read from the table install the plain
    // source again.
    WealthAndShopRulesTest() {
        WriteUIStrings({{143, "Gold"}, {144, "Candy"}, {702, "Not enough {0}"}, {30001, "Chest"}});
        // Shop item cells: 1 kind, 2 amount, 8-9 picture, then (tier, tier pack) pairs from 12.
        WriteRows("tabledata/801_ShopItem", 68,
                  {SheetRow(1, 68).Set(1, 1).Set(2, 500).Set(8, "Tex/").Set(9, "gold").Line(),
                   SheetRow(2, 68).Set(1, 101).Set(2, 1).Run(12, {"1", "7", "2", "8"}).Line(),
                   SheetRow(3, 68).Set(1, 2).Set(2, 1234).Line()});
        // Pack cells: 2 previous pack, 5 repeat type, 6 repeat count, 8-9 price, then
        // (kind, link, count) triples from 22.
        const auto pack = [](int no, int previous, int repeat, int count, std::initializer_list<const char*> contents) {
            // Each pack gets the same price cells, so rows differ only in previous pack, repeat
            // rule and contents. A previous pack of -1 means nothing has to be bought first.
            return SheetRow(no, 96).Set(2, previous).Set(5, repeat).Set(6, count).Set(8, 1).Set(9, 50).Run(22, contents).Line();
        };
        // Reading pack 10: kind 1, link 2, count 2 is shop item 2 twice, and kind 1, link 1, count
        // 300 is shop item 1 three hundred times. Kind 2 in pack 13 links to item box 5 instead of
        // a shop item.
        WriteRows("tabledata/802_ShopItemPack", 96,
                  {pack(10, -1, 1, -1, {"1", "2", "2", "1", "1", "300"}),
                   pack(11, -1, 2, 1, {"1", "1", "1", "1", "2", "1", "1", "3", "-1"}),
                   pack(12, 10, 2, 0, {"1", "1", "1"}), pack(13, -1, 1, 3, {"1", "1", "1", "2", "5", "1"}),
                   pack(14, -1, 3, 0, {"1", "1", "1"})});
        // Tier pack cells: 1-2 candy, 3-4 gold, 6 cards, then per rarity (count, min, max) from 8.
        WriteRows("tabledata/402_TierPack", 25,
                  {SheetRow(7, 25).Run(1, {"1", "2", "10", "40", "0", "5", "0"}).Run(8, {"3", "0", "0", "2", "0", "0", "0", "0", "0"}).Line(),
                   SheetRow(8, 25).Run(1, {"0", "0", "20", "80", "0", "6", "0"}).Run(8, {"4", "0", "0", "1", "0", "0", "1", "0", "0"}).Line()});
        WriteRows("tabledata/806_ItemBox", 50, {SheetRow(5, 50).Set(1, 30001).Line()});

        auto source = sourceWithoutLimits();
        source.wealthLimit = [](WealthType type) -> std::optional<uint64_t> {
            return type == WealthType::Gold ? kGoldLimit : UINT64_MAX;
        };
        krov::rules::SetStateSource(std::move(source));
    }
    // The installed callbacks hold this fixture's address, so the source has to be replaced before
    // the fixture goes away. The derived table index is cleared too, so that rows from one test
    // don't reach the next.
    ~WealthAndShopRulesTest() override {
        krov::rules::SetStateSource({});
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }

    // Builds a source that reads the members at call time, so later changes to them count without
    // installing it again. It sets no limit callback, which leaves limits to the table index.
    krov::rules::StateSource sourceWithoutLimits() {
        krov::rules::StateSource source;
        source.signedInUser = [this] { return user; };
        // A kind that was never set reads as 0, because the map's operator[] creates a zero entry.
        source.heldWealth = [this](WealthType type) { return held[type]; };
        // A pack without an entry answers null, meaning no purchase record, which is different
        // from a record with a count of 0.
        source.shopPurchase = [this](int no, bool isEvent) -> std::shared_ptr<const krov::ShopItemPackData> {
            auto& records = isEvent ? eventPurchases : purchases;
            const auto it = records.find(no);
            if (it == records.end()) return nullptr;
            auto record = std::make_shared<krov::ShopItemPackData>();
            // The one number in the map serves as both the period count and the total.
            record->UpdateBuyCount(it->second, it->second);
            return record;
        };
        return source;
    }

    // The Prologue tier leads booster item 2 to tier pack 7. Setting this to nullopt stands for
    // nobody being signed in.
    std::optional<krov::rules::SignedInUserFacts> user = krov::rules::SignedInUserFacts{10, krov::LadderTier::Prologue, 0};
    std::map<WealthType, uint64_t> held;
    std::map<int, int> purchases;
    std::map<int, int> eventPurchases;
};

TEST_F(WealthAndShopRulesTest, LimitsCompareWithoutWrapping) {
    EXPECT_TRUE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, kGoldLimit, 0)) << "at the limit counts as over";
    // Landing exactly on the limit is allowed when something is added: 990 + 10 fits and 990 + 11
    // does not. Only a balance already at the limit counts as over with nothing added.
    EXPECT_FALSE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, kGoldLimit - 10, 10));
    EXPECT_TRUE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, kGoldLimit - 10, 11));
    // Candy has no limit (the largest quantity): a huge amount must not wrap into "fits".
    EXPECT_FALSE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, 5, 10));
    // Added as plain 64-bit numbers, UINT64_MAX - 5 plus 10 would wrap round to 4 and seem to fit.
    EXPECT_TRUE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, UINT64_MAX - 5, 10));
    // The same trap from the other side: 5 + UINT64_MAX wraps to 4, far below the gold limit of
    // 1000.
    EXPECT_TRUE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, 5, UINT64_MAX));

    // The client's own limits come from the wealth-limit index (-1: no limit).
    auto source = sourceWithoutLimits();
    krov::rules::SetStateSource(source);
    EXPECT_EQ(KROVUtil::GetWealthLimitValue(WealthType::Gold), 0u) << "without the limit sheet the limit is 0";
    // Cells are row number, wealth type and limit: gold gets 5000 and candy -1.
    WriteRows("tabledata/807_WealthTypeLimit", 3, {"1\t1\t5000\n", "2\t2\t-1\n"});
    Reset();  // the missing sheet was cached
    // The limit index is held apart from the sheet it is built from, so resetting the sheets is
    // not enough.
    krov::TableCustomDataManager::ClearTableCustomDataList();
    EXPECT_EQ(KROVUtil::GetWealthLimitValue(WealthType::Gold), 5000u);
    // Adding 1 lands exactly on the largest quantity and fits; adding 2 would pass it.
    EXPECT_FALSE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, UINT64_MAX - 1, 1));
    EXPECT_TRUE(KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, UINT64_MAX - 1, 2));
}

TEST_F(WealthAndShopRulesTest, WealthNamesAndBalances) {
    EXPECT_EQ(KROVUtil::GetWealthName(WealthType::Gold), "Gold");
    // No string for this kind is written by the fixture, so the name doesn't come from the strings
    // above.
    EXPECT_EQ(KROVUtil::GetWealthName(WealthType::WorldRaidPoint), "RP");
    EXPECT_EQ(KROVUtil::GetWealthName(WealthType::Card), "");
    held[WealthType::Gold] = 100;
    EXPECT_TRUE(KROVUtil::IsWealthEnough(WealthType::Gold, 100));
    EXPECT_FALSE(KROVUtil::IsWealthEnough(WealthType::Gold, 101));
    EXPECT_TRUE(KROVUtil::IsWealthEnough(WealthType::Card, 101)) << "other kinds are not held as balances";
    EXPECT_TRUE(KROVUtil::IsPack(static_cast<WealthType>(100)));
    // The pack kinds run from 100 to 198 inclusive; 199 is already outside.
    EXPECT_TRUE(KROVUtil::IsPack(static_cast<WealthType>(198)));
    EXPECT_FALSE(KROVUtil::IsPack(static_cast<WealthType>(199)));
}

TEST_F(WealthAndShopRulesTest, BuyingNeedsThePreviousPackAndTheBalanceAndSaysWhyNot) {
    // Pack 99 has no row and is refused, while pack 10 has a row that asks for no earlier pack and
    // passes.
    EXPECT_FALSE(KROVUtil::IsPrevShopItemPackPurchased(99, false));
    EXPECT_TRUE(KROVUtil::IsPrevShopItemPackPurchased(10, false));
    EXPECT_FALSE(KROVUtil::IsPrevShopItemPackPurchased(12, false));
    purchases[10] = 1;
    EXPECT_TRUE(KROVUtil::IsPrevShopItemPackPurchased(12, false));
    EXPECT_FALSE(KROVUtil::IsPrevShopItemPackPurchased(12, true)) << "the event shop keeps its own records";

    // Pack 12's condition is already met by the purchase of pack 10 above, so from here on the
    // balance alone decides.
    const krov::ShopBuyItemData price(12, "", WealthType::Gold, 600);
    held[WealthType::Gold] = 600;
    EXPECT_TRUE(KROVUtil::IsAbleToBuyItem(price, false));
    held[WealthType::Gold] = 599;
    EXPECT_FALSE(KROVUtil::IsAbleToBuyItem(price, false));
    // One toast after two calls shows that the successful one stayed silent. The kind's name fills
    // the {0} of string 702.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, "Not enough Gold");
    EXPECT_TRUE(KROVUtil::IsAbleToBuyItem(krov::ShopBuyItemData(12, "", WealthType::Card, 600), false));
    EXPECT_TRUE(KROVUtil::IsAbleToBuyItem(krov::ShopBuyItemData(12, "", WealthType::Cash, 4), false))
        << "without a hand-over a price in money needs no balance";
    // A price of nothing or below is owed by nobody: compared as an unsigned
    // quantity it would read as a huge sum and refuse with a shortage toast.
    held[WealthType::Gold] = 0;
    // Emptied so that the check at the end covers just the two calls with no price to pay.
    toasts.clear();
    EXPECT_TRUE(KROVUtil::IsAbleToBuyItem(krov::ShopBuyItemData(12, "", WealthType::Gold, 0), false));
    EXPECT_TRUE(KROVUtil::IsAbleToBuyItem(krov::ShopBuyItemData(12, "", WealthType::Gold, -5), false));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(WealthAndShopRulesTest, APackSoldForMoneyIsHandedToTheStoreNeverBoughtInGame) {
    std::vector<int> handedOver;
    // Records the pack number of each item handed over, so the test can tell a hand-over from a
    // plain refusal.
    const KROVUtil::PurchaseAction store = [&](const krov::ShopBuyItemData& item) { handedOver.push_back(item.no()); };
    EXPECT_FALSE(KROVUtil::IsAbleToBuyItem(krov::ShopBuyItemData(12, "", WealthType::Cash, 4), store, false))
        << "the previous pack is not bought";
    EXPECT_TRUE(handedOver.empty());
    purchases[10] = 1;
    // False here does not mean the sale failed: the store has taken it over, and the caller must
    // not carry on with an in-game purchase as well.
    EXPECT_FALSE(KROVUtil::IsAbleToBuyItem(krov::ShopBuyItemData(12, "", WealthType::Cash, 4), store, false));
    EXPECT_EQ(handedOver, std::vector<int>{12});
    held[WealthType::Gold] = 600;
    // With a price in gold the action is left alone and the balance check answers, so the list
    // still holds one entry.
    EXPECT_TRUE(KROVUtil::IsAbleToBuyItem(krov::ShopBuyItemData(12, "", WealthType::Gold, 600), store, false));
    EXPECT_EQ(handedOver.size(), 1u);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(WealthAndShopRulesTest, PackContentsCountEveryBoosterPackAndGoldOnce) {
    std::vector<int> items;
    std::vector<int> tierPacks;
    // The booster item is listed once although the pack holds two, while its tier pack is listed
    // once per copy. The gold item appears in neither list.
    KROVUtil::SetShopItemPackTableNoList(10, items, tierPacks);
    EXPECT_THAT(items, ::testing::ElementsAre(2));
    EXPECT_THAT(tierPacks, ::testing::ElementsAre(7, 7));

    // The outputs start at -1 so that a result added to the old value, and not written over it,
    // would show.
    int minGold = -1, maxGold = -1, minCandy = -1, maxCandy = -1, cards = -1;
    KROVUtil::RarityCountDictionary rarities;
    // Pack 7 counts twice and 99, which has no row, adds nothing. Minimum gold is 10 + 10 + 20 =
    // 40, maximum gold 40 + 40 + 80 = 160, and cards 5 + 5 + 6 = 16.
    KROVUtil::GetPacksContainInfo({7, 7, 8, 99}, minGold, maxGold, minCandy, maxCandy, cards, rarities);
    EXPECT_EQ(minGold, 40);
    EXPECT_EQ(maxGold, 160);
    EXPECT_EQ(minCandy, 2);
    EXPECT_EQ(maxCandy, 4);
    EXPECT_EQ(cards, 16);
    ASSERT_EQ(rarities.size(), 3u);
    // Normal cards are 3 + 3 + 4 = 10 and rare ones 2 + 2 + 1 = 5; the single unique comes from
    // pack 8.
    EXPECT_EQ(*rarities.Find(krov::CardRarity::Normal), 10);
    EXPECT_EQ(*rarities.Find(krov::CardRarity::Rare), 5);
    EXPECT_EQ(*rarities.Find(krov::CardRarity::Unique), 1);

    KROVUtil::WealthDictionary totals;
    int packMaxGold = -1;
    KROVUtil::GetShopItemPackTotalContainWealthInfoDictionary(*krov::TableShopItemPack::GetData(10), totals, packMaxGold);
    // Shop item 1 gives 500 gold and is granted 300 times, which makes 150,000. Gold from inside
    // the boosters is kept out of this total and reported apart, as 2 x 40 = 80 at most.
    EXPECT_EQ(*totals.Find(WealthType::Gold), 150000);
    EXPECT_EQ(*totals.Find(static_cast<WealthType>(101)), 2);
    EXPECT_EQ(packMaxGold, 80);

    // 150,000 gold granted directly passes the gold limit whatever the packs add.
    EXPECT_FALSE(KROVUtil::IsEnoughCapacityToBuySpecialItem(nullptr, totals, packMaxGold));
    // No gold is held at this point, so the 900 in the dictionary and the possible pack gold are
    // all that counts against 1000.
    KROVUtil::WealthDictionary small;
    small.Add(WealthType::Gold, 900);
    EXPECT_TRUE(KROVUtil::IsEnoughCapacityToBuySpecialItem(nullptr, small, 0)) << "no packs: the dictionary alone";
    EXPECT_TRUE(KROVUtil::IsEnoughCapacityToBuySpecialItem(nullptr, small, 100)) << "900 + 100 lands on the limit";
    EXPECT_FALSE(KROVUtil::IsEnoughCapacityToBuySpecialItem(nullptr, small, 101)) << "both golds tested as one sum";

    // A pack that takes something away grants nothing to hold: its negative total
    // must not turn into a huge unsigned amount that refuses the purchase.
    held[WealthType::Gold] = 900;
    KROVUtil::WealthDictionary takesAway;
    takesAway.Add(WealthType::Candy, -5);
    takesAway.Add(WealthType::Gold, -100);
    EXPECT_TRUE(KROVUtil::IsEnoughCapacityToBuySpecialItem(nullptr, takesAway, 0));
    EXPECT_TRUE(KROVUtil::IsEnoughCapacityToBuySpecialItem(nullptr, takesAway, 100)) << "900 + 100 lands on the limit";
    // The -100 is skipped, not credited: 900 + 101 is over the limit, whereas taking the 100 off
    // first would leave 901 and let it through.
    EXPECT_FALSE(KROVUtil::IsEnoughCapacityToBuySpecialItem(nullptr, takesAway, 101));
}

TEST_F(WealthAndShopRulesTest, ShortListsStopAfterTheirLogAndKeepWhatWasGathered) {
    engine::LogCapture log;
    // Both lists start with a stray 42, which has to be gone afterwards because the call clears
    // them before filling.
    std::vector<int> items{42};
    std::vector<int> tierPacks{42};
    // Pack 11 names three items but its last count is -1. The first two are handled before the
    // shortage is met, so booster item 2 and tier pack 7 remain.
    KROVUtil::SetShopItemPackTableNoList(11, items, tierPacks);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KROVUtil] SetShopItemPackTableNoList, shopItemCountList is not enough"));
    EXPECT_THAT(items, ::testing::ElementsAre(2));
    EXPECT_THAT(tierPacks, ::testing::ElementsAre(7));

    // Show3 gives a tier order of 3, but booster item 2 has links for just two tiers, so no tier
    // pack can be chosen and the 7 from the call before must not linger.
    user = krov::rules::SignedInUserFacts{10, krov::LadderTier::Show3, 0};
    KROVUtil::SetShopItemPackTableNoList(10, items, tierPacks);
    EXPECT_TRUE(tierPacks.empty());
    EXPECT_TRUE(log.Contains("shopItemTierLink is Not Enough userTierOrder = 3. ShopItemData TableNo = \t additionalData= 2"));

    // Without a signed-in user the tier order is -1: no tier link may be read.
    user = std::nullopt;
    KROVUtil::SetShopItemPackTableNoList(10, items, tierPacks);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(tierPacks.empty());
    EXPECT_TRUE(log.Contains("shopItemTierLink is Not Enough userTierOrder = -1. ShopItemData TableNo = \t additionalData= 2"));
}

TEST_F(WealthAndShopRulesTest, SoldOutFollowsTheRepeatRule) {
    // Packs: 10 Repeat -1, 11 NotRepeat 1, 12 NotRepeat 0, 13 Repeat 3, 14 repeat type 3.
    // A buy count of -1 stands for no record; the total never decides.
    struct Case {
        int pack;
        int buyCount;
        bool soldOut;
    };
    const Case cases[] = {
        {10, -1, false}, {10, 0, false}, {10, 99, false},                  // unlimited
        {13, -1, false}, {13, 2, false}, {13, 3, true}, {13, 4, true},     // Repeat: the period count
        {11, -1, false}, {11, 0, false}, {11, 1, true},                    // NotRepeat
        {12, -1, true},  {12, 0, true},                                    // NotRepeat 0: never on sale
        {14, -1, false}, {14, 0, false}, {14, 5, false},                   // unknown type
    };
    // Each row runs against the real pack rows, and the message names the pack and count, since a
    // failure would otherwise point at the same line for every case.
    for (const Case& c : cases) {
        const auto& row = *krov::TableShopItemPack::GetData(c.pack);
        krov::ShopItemPackData record;
        // The total of 100 is above every finite limit in the table, so a rule that read it would
        // call pack 13 sold out at a count of 2.
        record.UpdateBuyCount(c.buyCount, 100);
        EXPECT_EQ(KROVUtil::IsSoldOutShopItemPack(c.buyCount < 0 ? nullptr : &record, row), c.soldOut)
            << "pack " << c.pack << ", buy count " << c.buyCount;
    }
}

TEST_F(WealthAndShopRulesTest, EventShopsOfferSomethingUntilEveryPackIsSoldOut) {
    // The event shop's packs are cells 11 on.
    WriteRows("tabledata/1106_EventShop", 33, {SheetRow(1, 33).Run(11, {"11", "12"}).Line()});
    // The increase value is what links an event to its row in the event shop sheet.
    const auto event = [](int increase) {
        return std::make_shared<krov::EventData>(krov::EventType::NONE, 0.0, 0.0, increase);
    };
    // The null entry and event 9, which has no shop row, must be passed over so that the search
    // still reaches event 1.
    const std::vector<std::shared_ptr<krov::EventData>> events{nullptr, event(9), event(1)};
    EXPECT_TRUE(KROVUtil::IsAbleToBuyAnyEventShopItem(&events));
    // Pack 12 is never on sale, so pack 11 is the only offer, and one purchase in the event
    // records uses it up.
    eventPurchases[11] = 1;
    EXPECT_FALSE(KROVUtil::IsAbleToBuyAnyEventShopItem(&events));
    EXPECT_FALSE(KROVUtil::IsAbleToBuyAnyEventShopItem(nullptr));
}

TEST_F(WealthAndShopRulesTest, ImmediateOpeningCostsWholeStepsOfTruncatedCandy) {
    WriteRows("tabledata/902_InitTable", 92, {SheetRow(1, 92).Set(60, "30").Set(61, "6.7").Set(36, 5).Line()});
    // Candy per step is 6.7 cut to 6, and a started step counts as a whole one. 95 over 30 makes 4
    // steps, so 24; multiplying before cutting would give 26.
    EXPECT_EQ(KROVUtil::GetPackImmediatelyOpenCost(95), 24);
    // Exactly 3 steps, so nothing is rounded up: 3 x 6 = 18.
    EXPECT_EQ(KROVUtil::GetPackImmediatelyOpenCost(90), 18);
    EXPECT_EQ(KROVUtil::GetPackImmediatelyOpenCost(0.5), 6);
    EXPECT_EQ(KROVUtil::LimitLadderTier(), krov::LadderTier::Show4);
}

// Row 1 missing, its accessors log it and answer a step of 0; a step of no
// time would divide into an infinite price that no integer holds.
TEST_F(WealthAndShopRulesTest, ImmediateOpeningWithoutAStepCostsNothing) {
    struct Case {
        const char* what;
        std::string row;
        const char* line;
    } cases[] = {
        {"no row 1", SheetRow(2, 92).Set(60, "30").Set(61, "6").Line(), "The key is not valid : 1"},
        {"a step of 0", SheetRow(1, 92).Set(60, "0").Set(61, "6").Line(),
         "[KROVUtil] GetPackImmediatelyOpenCost, boosterRightOffOpenTime is not above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRows("tabledata/902_InitTable", 92, {c.row});
        // Drops the sheet loaded by the previous case, so that the row just written is the one
        // read.
        Reset();
        engine::LogCapture log;
        EXPECT_EQ(KROVUtil::GetPackImmediatelyOpenCost(95), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
    }
}

TEST_F(WealthAndShopRulesTest, ItemBoxesProductsAndPriceTexts) {
    // Pack 13 has a content of kind 2 whose link is box 5. Pack 10 holds shop items alone and
    // answers null.
    EXPECT_EQ(KROVUtil::GetItemBoxTableDataInShopItemPack(krov::TableShopItemPack::GetData(13)),
              krov::TableItemBox::GetData(5));
    EXPECT_EQ(KROVUtil::GetItemBoxTableDataInShopItemPack(krov::TableShopItemPack::GetData(10)), nullptr);
    EXPECT_EQ(KROVUtil::ConvertItemBoxToString(5, 1), "Chest");
    EXPECT_EQ(KROVUtil::ConvertItemBoxToString(5, 1200), "Chest x1,200");
    EXPECT_EQ(KROVUtil::ConvertItemBoxToString(5, 0), "");
    const std::vector<int> links{5, 5, 6};
    const std::vector<int> counts{2, 0};
    // The first box has count 2; the second has count 0 and the third no count at all, so both
    // give empty texts. Their separators are still written, which keeps one place per link.
    EXPECT_EQ(KROVUtil::ConvertReward806TableToString(&links, &counts), "Chest x2, , ");
    EXPECT_EQ(KROVUtil::ConvertReward806TableToString(nullptr, &counts), "");
    EXPECT_EQ(KROVUtil::Convert801TableWealthToString(3, true), "1,234Candy");
    EXPECT_EQ(KROVUtil::Convert801TableWealthToString(3, false), "1,234");
    engine::LogCapture log;
    EXPECT_EQ(KROVUtil::Convert801TableWealthToString(77, true), "");
    EXPECT_TRUE(log.Contains("[KROVUtil] ConvertWealthToString, tableShopItemData is null. table801Link= 77"));

    auto product = [](WealthType type, int64_t delta) {
        return std::make_shared<krov::ProductData>(0, type, krov::DirectionType::NONE, 0, static_cast<int32_t>(delta));
    };
    const std::vector<std::shared_ptr<krov::ProductData>> products{
        product(WealthType::Gold, -100), product(WealthType::Card, 1), product(WealthType::Candy, 0),
        product(WealthType::Exp, 10), product(WealthType::KingdomCard, 2)};
    // Gold with a negative change and Exp are left out, while candy with a change of 0 stays. The
    // order is kept, and the results are the same shared objects, as the pointer comparisons show.
    const auto shown = KROVUtil::ConvertProductDataListToItemBoxDirectingProductDataList(&products);
    ASSERT_TRUE(shown.has_value());
    ASSERT_EQ(shown->size(), 3u);
    EXPECT_EQ((*shown)[0], products[1]);
    EXPECT_EQ((*shown)[1], products[2]);
    EXPECT_EQ((*shown)[2], products[4]);
    EXPECT_EQ(products.size(), 5u);
    // A null list gives no value at all, so callers can tell it from a list in which nothing was
    // worth showing.
    EXPECT_FALSE(KROVUtil::ConvertProductDataListToItemBoxDirectingProductDataList(nullptr).has_value());
}

}  // namespace

#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPResponse.h"

namespace {

// The client's own source: the account's stores.
TEST_F(WealthAndShopRulesTest, TheRulesReadTheAccountsStores) {
    // An empty source takes the fixture's callbacks out, so the maps above no longer have a say.
    krov::rules::SetStateSource({});
    // This local name hides the fixture's user member, which nothing reads any more in this test.
    auto& user = krov::StorageUser::instance();
    user.SetUserNo(42);
    user.SetUserWealth(WealthType::Gold, 300);
    EXPECT_TRUE(KROVUtil::IsWealthEnough(WealthType::Gold, 300));
    EXPECT_FALSE(KROVUtil::IsWealthEnough(WealthType::Gold, 301));
    // The key carries the user number set above, so two accounts on one device don't share a saved
    // deck.
    EXPECT_EQ(KROVUtil::GetDeckSavedKey(1), "Deck1_42");

    EXPECT_FALSE(KROVUtil::IsPrevShopItemPackPurchased(12, false));
    // Decoded from a reply so that the record carries its table number; UpdateBuyCount, as used in
    // the fixture, sets counts only.
    auto bought = std::make_shared<krov::ShopItemPackData>(
        krov::ShopItemPackData::Decode(krov::HTTPResponse::Parse(R"({"tableNo":10,"buyCount":1})")));
    ASSERT_EQ(bought->tableNo(), 10);
    krov::StorageShop::instance().AddShopItemPack(bought);
    EXPECT_TRUE(KROVUtil::IsPrevShopItemPackPurchased(12, false));
    // The record was added to the ordinary shop, so the event shop still finds no purchase of pack
    // 10.
    EXPECT_FALSE(KROVUtil::IsPrevShopItemPackPurchased(12, true));
}

}  // namespace
