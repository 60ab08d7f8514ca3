/*
 * Checks the shop's product slots by writing product rows into the sample sheet, building a slot
 * from JSON, feeding it a row and reading back its flags, labels and child objects. The first
 * fixture supplies the row writer, the slot layout and a controlled source of held wealth; two
 * others derive from it, add the card sheets and build their own slot. Control runs from the sheet
 * to SetItemData, which settles amounts and refusals, and then, for the wealth, booster and buff
 * slots, to SetUI, which draws them. A changed row or holding therefore needs another SetItemData
 * before the slot is read. Category panels and the view's static tables are checked last.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/WealthType.h"
#include "rules/RuleSupport.h"
#include "shop/ShopFixture.h"
#include "shop/ShopCardSlotItem.h"
#include "shop/ShopItemSlots.h"
#include "shop/ShopView.h"
#include "framework/LayoutMisses.h"
#include "state/BuffDataManager.h"
#include "state/CardRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/CommonWidgets.h"
#include "widgets/InGameCard.h"

using krov::ShopBoosterPackItem;
using krov::ShopSaleType;
using krov::ShopWealthItem;
using krov::TableShopItemPack;
using krov::WealthType;

namespace {

// Two sibling objects without enclosing brackets, because SlotLayout pastes them into an array it
// has already opened. The rate label sits inside the first-purchase group, so it is reached by the
// path 101_First/1_Rate.
constexpr const char* kWealthParts = R"({"name":"100_Value","components":[{"type":"UILabel"}]},
      {"name":"101_First","children":[{"name":"1_Rate","components":[{"type":"UILabel"}]}]})";

// Puts `type` on the root beside the button and appends `ownParts` as the last children. The
// shared children end in a comma, so `ownParts` has to hold at least one JSON object and no
// trailing comma, or the text stops being valid JSON. The numbered names are what Part and Label
// look up; renaming one here means renaming it in the tests too.
std::string SlotLayout(const char* type, const char* ownParts = kWealthParts) {
    return std::string(R"({"name":"Slot","components":[{"type":"UIButton"},{"type":")") + type + R"("}],"children":[
      {"name":"1_Price","components":[{"type":"UILabel"}]},{"name":"2_Icon","components":[{"type":"UISprite"}]},
      {"name":"3_Image","components":[{"type":"UITexture"}]},{"name":"4_Name","components":[{"type":"UILabel"}]},
      {"name":"5_Caption","components":[{"type":"UILabel"}]},{"name":"6_Description","components":[{"type":"UILabel"}]},
      {"name":"7_Time","components":[{"type":"UILabel"}]},
      {"name":"8_SoldOut","children":[{"name":"Picture","components":[{"type":"UITexture"}]}]},
      {"name":"9_CantBuy","children":[{"name":"Picture","components":[{"type":"UITexture"}]}]},
      {"name":"10_IP","components":[{"type":"UISprite"}]},{"name":"11_Discount","components":[{"type":"UILabel"}]},)" +
           ownParts + "]}";
}

// Product rows built from cells; each holds one shop-item entry (kind 1).
class ShopItemSlotsTest : public testsupport::ShopFixture {
protected:
    // The lambda captures the fixture and reads `gold` when it is called, so a test can change the
    // holding after construction. Gold is the one type with a holding, 0 is reported for the rest,
    // and the limit is 1,000 whatever the type.
    ShopItemSlotsTest() {
        krov::rules::StateSource source;
        source.heldWealth = [this](WealthType type) { return type == WealthType::Gold ? gold : 0; };
        source.wealthLimit = [](WealthType) { return std::optional<uint64_t>(1000); };
        krov::rules::SetStateSource(source);
    }
    // The installed source points into this fixture, so it is replaced before the object goes
    // away; otherwise a later lookup would read a destroyed `gold`.
    ~ShopItemSlotsTest() override { krov::rules::SetStateSource({}); }

    // Tests fill this by position, as in {1, WealthType::Gold, 100, 1, 1, 2, 0}, where the last
    // two are repeatType and repeatCount. Neighbouring fields are mostly ints, so reordering them
    // would still compile while changing what the rows say.
    struct Product {
        int no;
        WealthType wealthType;
        int price;
        int shopItem;
        int count;
        int repeatType = 1;
        int repeatCount = -1;
        std::vector<std::pair<int, std::string>> more = {};  // cells past the first entry
        int ipType = 0;
        std::optional<std::string> imagePackName = {};  // none: the sample row's
    };
    // Replaces the whole product sheet, so rows from an earlier call, such as one in a derived
    // constructor, are gone. Columns that are not set here keep the value of the sample's first
    // data row.
    void WriteProducts(const std::vector<Product>& products) {
        std::vector<std::vector<std::pair<int, std::string>>> rows;
        for (const Product& p : products) {
            std::vector<std::pair<int, std::string>> cells{
                {0, std::to_string(p.no)}, {5, std::to_string(p.repeatType)}, {6, std::to_string(p.repeatCount)},
                {8, std::to_string(static_cast<int>(p.wealthType))}, {9, std::to_string(p.price)}, {17, std::to_string(p.ipType)},
                {21, "21001"}, {22, "1"}, {23, std::to_string(p.shopItem)}, {24, std::to_string(p.count)},
                {94, "21002"}, {95, "21003"}};
            // Only an engaged optional overwrites cell 19. An empty string is still an engaged
            // value and gets written, which differs from leaving the field out.
            if (p.imagePackName) cells.emplace_back(19, *p.imagePackName);
            // Cells 25 to 93 are 69 cells, room for 23 more entries of three after the one in 22
            // to 24. Each is written, with -1 where the product gives nothing, so that entries of
            // the sample row cannot leak into the totals. Given {25,"1"} and {26,"1"}, cell 27
            // becomes -1 and the second entry has a shop item but no count. A pair in `more`
            // outside this range is ignored, and the first of two pairs for one cell wins.
            for (int cell = 25; cell < 94; ++cell) {
                const auto given = std::find_if(p.more.begin(), p.more.end(), [cell](const auto& c) { return c.first == cell; });
                cells.emplace_back(cell, given == p.more.end() ? "-1" : given->second);
            }
            rows.push_back(cells);
        }
        WriteRows("tabledata/802_ShopItemPack", rows);
    }
    // Builds a slot with the wealth parts and makes it the current root. `type` has to name the
    // same component as T, since the name goes into the layout and T is what gets looked up. A
    // second call moves Part and Label over to the new slot.
    template <class T>
    T* Make(const char* type) {
        root = Build(SlotLayout(type));
        return root->GetComponent<T>();
    }
    engine::GameObject* Part(const char* name) const { return root->Find(name); }
    // Takes a child's name or a slash-separated path below the current root. The result of Find is
    // used unchecked, so the object has to be in the layout.
    engine::UILabel* Label(const char* name) const { return Part(name)->GetComponent<engine::UILabel>(); }

    // Read through the state source while a slot takes its data, so set it before SetItemData;
    // changing it afterwards does not by itself refresh the slot.
    uint64_t gold = 500;
    engine::GameObject* root = nullptr;
};

// One slot is reused for all three rows, so each step also shows that the look of the row before
// is undone: the icon comes back after the free product, and the red of the second row is gone in
// the third.
TEST_F(ShopItemSlotsTest, PricesAndTheirColours) {
    WriteProducts({{1, WealthType::NONE, 0, 1, 1}, {2, WealthType::Gold, 600, 1, 1}, {3, WealthType::CostumeCoin, 10, 1, 1}});
    auto* slot = Make<ShopWealthItem>("ShopWealthItem");
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kGold);
    slot->SetUI();
    // A price drawn without an icon carries trailing spaces, and the comparison is exact. The 600
    // below, which has its icon, carries none.
    EXPECT_EQ(Label("1_Price")->text(), "무료     ");
    EXPECT_FALSE(Part("2_Icon")->activeSelf());

    slot->SetItemData(TableShopItemPack::GetData(2), ShopSaleType::kGold);
    slot->SetUI();
    EXPECT_EQ(Label("1_Price")->text(), "600");
    // Red because the price of 600 is above the 500 gold held.
    EXPECT_EQ(Label("1_Price")->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Part("2_Icon")->GetComponent<engine::UISprite>()->spriteName, "gold_icon");

    slot->SetItemData(TableShopItemPack::GetData(3), ShopSaleType::kGold);
    slot->SetUI();
    EXPECT_EQ(Label("1_Price")->color, engine::Color::White());  // costume coins never turn red
    EXPECT_EQ(Label("100_Value")->text(), "100");                 // shop item 1 grants 100 gold
}

TEST_F(ShopItemSlotsTest, ACardProductWithoutItsOwnPictureLeavesThePictureAndTheLogoFollowsTheIPType) {
    struct Case {
        int shopItem;  // 7 grants a card, 1 gold
        const char* imagePackName;
        int ipType;
        bool isPictureLoaded;
        const char* logo;  // none: hidden
    };
    const Case cases[] = {
        {7, "", 0, false, nullptr},
        {7, "card_pack", 2, true, "coravex_logo"},
        {1, "", 5, true, "tessivane_logo"},
    };
    // Products are numbered from 1 in the order of the cases, and the second loop counts `no` up
    // in the same order. Cases can be added or moved without touching either number.
    std::vector<Product> products;
    for (const Case& c : cases)
        products.push_back({static_cast<int>(products.size()) + 1, WealthType::Gold, 10, c.shopItem, 1, 1, -1, {}, c.ipType,
                            c.imagePackName});
    WriteProducts(products);
    int no = 0;
    for (const Case& c : cases) {
        auto* slot = Make<ShopBoosterPackItem>("ShopBoosterPackItem");
        // A marker texture is put in place first, so comparing pointers tells a picture that was
        // left alone from one that was loaded. The logo is switched on for the same reason:
        // finding it hidden then proves that the slot hid it.
        auto earlier = std::make_shared<engine::Texture>("earlier", 1, 1);
        Part("3_Image")->GetComponent<engine::UITexture>()->mainTexture = earlier;
        Part("10_IP")->SetActive(true);
        slot->SetItemData(TableShopItemPack::GetData(++no), ShopSaleType::kGold);
        slot->SetUI();
        const auto* logo = Part("10_IP")->GetComponent<engine::UISprite>();
        EXPECT_EQ(Part("3_Image")->GetComponent<engine::UITexture>()->mainTexture != earlier, c.isPictureLoaded)
            << "shop item " << c.shopItem << " picture '" << c.imagePackName << "'";
        EXPECT_EQ(logo->gameObject().activeSelf(), c.logo != nullptr) << "IP type " << c.ipType;
        if (c.logo) {
            EXPECT_EQ(logo->spriteName, c.logo);
        }
    }
}

TEST_F(ShopItemSlotsTest, GoodsOverTheHoldingLimitCannotBeBought) {
    // 950 held plus the 100 granted makes 1,050, which is past the limit of 1,000. The price plays
    // no part: no candy is held, yet the same product can be bought further down.
    gold = 950;
    // 100 gold more than 1,000 allows, and none at all
    WriteProducts({{1, WealthType::Candy, 10, 1, 1}, {2, WealthType::Candy, 10, 1, 0}});
    auto* slot = Make<ShopWealthItem>("ShopWealthItem");
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kGold);
    slot->SetUI();
    EXPECT_TRUE(slot->isCantBuy());
    EXPECT_TRUE(Part("9_CantBuy")->activeSelf());
    EXPECT_FALSE(Part("5_Caption")->activeSelf());
    EXPECT_FALSE(Part("11_Discount")->activeSelf());
    EXPECT_TRUE(Part("4_Name")->activeSelf());

    // 900 plus 100 lands exactly on 1,000, and reaching the limit is still allowed. The same slot
    // is used again, so the refused look has to be cleared and the caption brought back.
    gold = 900;
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kGold);
    slot->SetUI();
    EXPECT_FALSE(slot->isCantBuy());
    EXPECT_FALSE(Part("9_CantBuy")->activeSelf());
    EXPECT_TRUE(Part("5_Caption")->activeSelf());

    // Nothing more to add still refuses a holding already at its limit.
    gold = 1000;
    // SetUI is not called here: the refusal is already decided in SetItemData.
    slot->SetItemData(TableShopItemPack::GetData(2), ShopSaleType::kGold);
    EXPECT_EQ(slot->itemValue(), 0);
    EXPECT_TRUE(slot->isCantBuy());
}

// An unsupported currency is not fatal: the slot logs it, hides the icon and still draws the
// price, with the same trailing spaces as a free product.
TEST_F(ShopItemSlotsTest, APriceInACurrencyWithoutAnIconIsLoggedAndDrawnWithoutOne) {
    WriteProducts({{1, WealthType::Card, 5, 1, 1}});
    auto* slot = Make<ShopWealthItem>("ShopWealthItem");
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kGold);
    slot->SetUI();
    EXPECT_TRUE(log.Contains("[ShopItemBase] SetUI, Can't Find Wealth Type - Card"));
    EXPECT_FALSE(Part("2_Icon")->activeSelf());
    EXPECT_EQ(Label("1_Price")->text(), "5     ");
}

// Entries past the first: (item kind, shop item, count) from cell 25 on.
TEST_F(ShopItemSlotsTest, TheGoodsAmountCoversOnlyTheEntriesWithACount) {
    // With nothing held, the holding limit cannot be what decides the outcome.
    gold = 0;
    WriteProducts({{1, WealthType::Candy, 10, 1, 2, 1, -1, {{25, "1"}, {26, "1"}}},
                   // 2 x 100 gold less 5 x 100 gold: a bad sheet's negative total refuses nothing
                   {2, WealthType::Candy, 10, 1, 2, 1, -1, {{25, "1"}, {26, "1"}, {27, "-5"}}}});
    auto* slot = Make<ShopWealthItem>("ShopWealthItem");
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kGold);
    // The second entry's count cell is -1, so the row lists two shop items but one count. The
    // entry without a count adds nothing to the total, which stays at 2 x 100 = 200.
    ASSERT_EQ(TableShopItemPack::GetData(1)->shopItemLinkList().size(), 2u);
    ASSERT_EQ(TableShopItemPack::GetData(1)->shopItemCountList().size(), 1u);
    EXPECT_TRUE(log.Contains("[ShopWealthItem] SetItemData, shopItemCountList is not enough"));
    EXPECT_EQ(slot->itemValue(), 200);

    slot->SetItemData(TableShopItemPack::GetData(2), ShopSaleType::kGold);
    // 2 x 100 plus -5 x 100 gives -300; the amount is signed and is not clamped to 0.
    EXPECT_EQ(slot->itemValue(), -300);
    EXPECT_FALSE(slot->isCantBuy());
}

// The product row itself exists under key 1. The lookup that fails is that of the shop item it
// names, so the key in the log is 9999.
TEST_F(ShopItemSlotsTest, AProductOfAnUnknownShopItemFailsWithItsKey) {
    WriteProducts({{1, WealthType::Gold, 100, 9999, 1}});
    auto* slot = Make<ShopWealthItem>("ShopWealthItem");
    EXPECT_THROW(slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kGold), krov::TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 9999"));
}

TEST_F(ShopItemSlotsTest, SoldOutHidesThePriceAndTheOtherLooksEvenWhenDisabled) {
    // The trailing 2 and 0 are repeatType and repeatCount, a product that may be bought zero
    // times.
    WriteProducts({{1, WealthType::Gold, 100, 1, 1, 2, 0}});  // never sold: no record needed
    krov::StorageShop::instance().SetShopDisableItem(1);
    auto* slot = Make<ShopBoosterPackItem>("ShopBoosterPackItem");
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kPack);
    slot->SetUI();
    // Both flags hold at once, so the checks below show which look wins when a product is sold out
    // and disabled.
    EXPECT_TRUE(slot->isSoldOut());
    EXPECT_TRUE(slot->isDisable());
    EXPECT_TRUE(Part("8_SoldOut")->activeSelf());
    for (const char* hidden : {"1_Price", "2_Icon", "5_Caption", "9_CantBuy", "11_Discount"})
        EXPECT_FALSE(Part(hidden)->activeSelf()) << hidden;
}

// The first-purchase flag changes what is drawn, not what is granted: the amount stays 20 while
// its label is hidden. The second half passes false to the same slot to show that the look is
// reversible.
TEST_F(ShopItemSlotsTest, FirstPurchaseLookReplacesTheGoodsAmount) {
    WriteProducts({{1, WealthType::Gold, 100, 4, 2}});  // 2 x 10 candy
    auto* slot = Make<ShopWealthItem>("ShopWealthItem");
    slot->SetItemDataWithFirstPurchaseCondition(TableShopItemPack::GetData(1), ShopSaleType::kCandy, true);
    slot->SetUI();
    EXPECT_TRUE(Part("101_First")->activeSelf());
    EXPECT_FALSE(Part("100_Value")->activeSelf());
    EXPECT_EQ(Label("101_First/1_Rate")->text(), TableShopItemPack::GetData(1)->discountRateText());
    EXPECT_EQ(slot->itemValue(), 20);

    slot->SetItemDataWithFirstPurchaseCondition(TableShopItemPack::GetData(1), ShopSaleType::kCandy, false);
    slot->SetUI();
    EXPECT_FALSE(Part("101_First")->activeSelf());
    EXPECT_TRUE(Part("100_Value")->activeSelf());
    EXPECT_EQ(Label("100_Value")->color, (engine::Color{1, 189 / 255.0f, 22 / 255.0f, 1}));
}

TEST_F(ShopItemSlotsTest, BoosterPriceIncreaseAndMissingRow) {
    WriteProducts({{1, WealthType::Candy, 30, 19, 1}});
    auto* slot = Make<ShopBoosterPackItem>("ShopBoosterPackItem");
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kPack);
    EXPECT_FALSE(slot->isCantBuy());
    // 30 plus 15 gives 45. The following -5 changes nothing: adding it would give 40, and putting
    // it in place of the 15 would give 25.
    slot->SetIncreaseValue(15);
    slot->SetIncreaseValue(-5);
    EXPECT_EQ(slot->wealthValue(), 45);
    // A null row is accepted and hides the whole slot object instead of failing.
    slot->SetItemData(nullptr, ShopSaleType::kPack);
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace

namespace {

using krov::ShopBuffItem;

TEST_F(ShopItemSlotsTest, BuffSlotShowsTheTimeLeftOfTheBuffItSells) {
    WriteProducts({{1, WealthType::Candy, 30, 15, 1}, {2, WealthType::Candy, 30, 16, 1}});  // buffs 1 and 2
    krov::StorageShop::instance().AddShopItemPack(std::make_shared<krov::ShopItemPackData>(1, 0, "", ""));
    krov::StorageShop::instance().AddShopItemPack(std::make_shared<krov::ShopItemPackData>(2, 0, "", ""));
    // Shop item 15 is the one product 1 sells, which ties this held item to that slot. It ends
    // 7,200,000 + 300,000 ms after the fixed lobby time, hence the 2 hours 5 minutes expected
    // below.
    krov::BuffDataManager::instance().AddBuffDataFromItemData(
        krov::ItemData(7, 15, 1, std::to_string(kNowMs + 2 * 3'600'000 + 5 * 60'000), ""));
    root = Build(SlotLayout("ShopBuffItem", R"({"name":"100_Select"},{"name":"110_Left","components":[{"type":"UILabel"}]},
                                               {"name":"111_Info","components":[{"type":"UIButton"}]})"));
    auto* slot = root->GetComponent<ShopBuffItem>();
    slot->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kBuff);
    slot->SetUI();
    EXPECT_EQ(slot->currentBuffState(), ShopBuffItem::BuffState::kApplied);
    EXPECT_TRUE(Part("110_Left")->activeSelf());
    EXPECT_EQ(Label("110_Left")->text(), "2시간 5분");  // hours and minutes
    EXPECT_FALSE(Part("4_Name")->activeSelf());
    EXPECT_FALSE(slot->isCantBuy());

    slot->SetItemData(TableShopItemPack::GetData(2), ShopSaleType::kBuff);
    slot->SetUI();
    // Only the buff of product 1 was added, so this slot finds no buff data of its own and shows
    // no time left, yet it still reports a buff as already applied.
    EXPECT_EQ(slot->buffData(), nullptr);
    EXPECT_TRUE(slot->isAlreadyBuffApplied());
    EXPECT_FALSE(Part("110_Left")->activeSelf());

    // The description shows while the info button is held.
    auto* info = Part("111_Info")->GetComponent<engine::UIButton>();
    info->OnPointerPress(true);
    EXPECT_TRUE(slot->isItemDescriptionActive());
    info->OnPointerPress(false);
    EXPECT_FALSE(slot->isItemDescriptionActive());
}

}  // namespace

namespace {

using krov::ShopProductItemInfo;

// Adds the sheets needed for card products and builds one slot, whose own part is a quantity label
// instead of the wealth parts.
class ShopProductItemInfoTest : public ShopItemSlotsTest {
protected:
    ShopProductItemInfoTest() {
        for (const char* path : {"tabledata/51_Card", "tabledata/53_CardUpgradeCost", "tabledata/52_CardExp",
                                 "tabledata/58_CardSpecial", "tabledata/301_LadderTier", "tabledata/902_InitTable"})
            CopyRepositorySheet(path);
        // 1: card 101 (shop item 7) for 100 raid points; 2: three times 100 gold (shop item 1).
        WriteProducts({{1, WealthType::WorldRaidPoint, 100, 7, 1}, {2, WealthType::WorldRaidPoint, 100, 1, 3}});
        root = Build(SlotLayout("ShopProductItemInfo", R"({"name":"101_Qty","components":[{"type":"UILabel"}]})"));
        item = root->GetComponent<ShopProductItemInfo>();
    }
    ShopProductItemInfo* item = nullptr;
};

// SetUI is not called in this test; SetItemData alone updates the quantity label.
TEST_F(ShopProductItemInfoTest, CardTheUserLacksShowsAtLevelOneAndTheOwnedOneOnRequest) {
    item->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kNone);
    ASSERT_TRUE(item->isCard());
    EXPECT_EQ(item->cardData()->level(), 1);
    EXPECT_EQ(item->cardData()->cardNo(), 0u);
    EXPECT_FALSE(Part("101_Qty")->activeSelf());  // a quantity of 1

    krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(55, 101, 3, 7, 0, 0, 0, 0), false);
    // Set before SetItemData, which is where the card to show is chosen. Level 3 and quantity 7
    // come from the owned card, but the card number is 0 and not 55, so the slot shows a copy and
    // not the owned record.
    item->SetDisplayOriginCardData(true);
    item->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kNone);
    EXPECT_EQ(item->cardData()->level(), 3);
    EXPECT_EQ(item->cardData()->quantity(), 7);
    EXPECT_EQ(item->cardData()->cardNo(), 0u);
}

TEST_F(ShopProductItemInfoTest, GoodsNeedEnoughRaidPoints) {
    // The goods are 3 x 100 gold, and 500 + 300 stays under the limit of 1,000. The refusal
    // therefore comes from the price of 100 raid points, unlike the candy prices above, which do
    // not refuse a purchase.
    item->SetItemData(TableShopItemPack::GetData(2), ShopSaleType::kNone);  // no raid points held
    EXPECT_FALSE(item->isCard());
    EXPECT_TRUE(item->isCantBuy());
    EXPECT_TRUE(Part("101_Qty")->activeSelf());
    EXPECT_EQ(Label("101_Qty")->text(), "3");
    EXPECT_EQ(Label("101_Qty")->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace

namespace {

using krov::ShopCardItemForSingle;

// Product 1 sells card 101 (shop item 7) for 100 candy.
class ShopCardItemForSingleTest : public ShopItemSlotsTest {
protected:
    // The card widget's prefab is written to the data directory and its components are registered
    // before the slot is built, because the slot creates that widget itself under 100_Card.
    ShopCardItemForSingleTest() {
        for (const char* path : {"tabledata/51_Card", "tabledata/53_CardUpgradeCost", "tabledata/52_CardExp",
                                 "tabledata/58_CardSpecial", "tabledata/301_LadderTier", "tabledata/902_InitTable",
                                 "tabledata/110_Unit", "tabledata/57_CardLobbyFormation"})
            CopyRepositorySheet(path);
        WriteProducts({{1, WealthType::Candy, 100, 7, 1}});
        std::string card;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIUnitCard/SummonCard.json", card));
        dataDir().Write("UIUnitCard/SummonCard.json", card);
        krov::RegisterCommonWidgetComponents();
        root = Build(SlotLayout("ShopCardItemForSingle", R"({"name":"100_Card"})"));
        item = root->GetComponent<ShopCardItemForSingle>();
    }
    ShopCardItemForSingle* item = nullptr;
};

// The cases share one slot and one user storage, so their order matters: "not owned" has to come
// first, since a card stored by a later case stays. The later cases store card number 55 again
// with their own level and quantity.
TEST_F(ShopCardItemForSingleTest, ShowsTheRowsCardAndRefusesOneThatCannotTakeMoreCopies) {
    const struct {
        const char* name;
        int ownedLevel, ownedQuantity;  // 0: not owned
        bool displayOrigin;
        int level, quantity;
        uint64_t cardNo;
        bool cantBuy;
    } cases[] = {
        {"not owned", 0, 0, false, 1, 0, 0, false},
        {"owned", 3, 7, false, 3, 7, 55, false},
        {"owned, shown as a fresh copy", 3, 7, true, 3, 7, 0, false},
        {"no copy more fits", 1, 1'000'000, false, 1, 1'000'000, 55, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ownedLevel > 0)
            krov::StorageUser::instance().SetCardData(
                std::make_shared<krov::CardData>(55, 101, c.ownedLevel, c.ownedQuantity, 0, 0, 0, 0), false);
        // Set on every pass, so the value from the case before does not carry over.
        item->SetDisplayOriginCardData(c.displayOrigin);
        item->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kNone);
        ASSERT_NE(item->cardData(), nullptr);
        EXPECT_EQ(item->cardData()->originTableNo(), 101);
        EXPECT_EQ(item->cardData()->level(), c.level);
        EXPECT_EQ(item->cardData()->quantity(), c.quantity);
        EXPECT_EQ(item->cardData()->cardNo(), c.cardNo);
        EXPECT_EQ(item->isCantBuy(), c.cantBuy);
        EXPECT_EQ(item->isAblePurchase(), !c.cantBuy);
    }
    auto* card = root->Find("100_Card")->GetComponentInChildren<krov::InGameCard>(true);
    ASSERT_NE(card, nullptr) << "the card widget is made under the card parent";
}

// This rewrites the sheet the fixture's constructor filled, so product 1 no longer sells card 101.
// The slot had not been given any data before, which is why a null card shows that none was made.
TEST_F(ShopCardItemForSingleTest, AProductOfAnUnknownShopItemFailsWithItsKey) {
    WriteProducts({{1, WealthType::Candy, 100, 9999, 1}});
    EXPECT_THROW(item->SetItemData(TableShopItemPack::GetData(1), ShopSaleType::kNone), krov::TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 9999"));
    EXPECT_EQ(item->cardData(), nullptr) << "the lookup fails before a card is made";
}

// A category panel may leave out its title bar and background; one without a
// panel object is reported and keeps every field empty.
TEST_F(ShopItemSlotsTest, ACategoryPanelTakesItsOptionalPartsWhereTheyAre) {
    std::vector<std::string> misses;
    // The collector refers to a local vector, so it is taken out again further down, before the
    // vector goes out of scope.
    krov::LayoutMisses::SetCollector([&misses](const std::string& miss) { misses.push_back(miss); });
    engine::GameObject* bare = Build(R"({"name":"6_CardSlot","scale":[2,1,1],"children":[
        {"name":"0_Grid","components":[{"type":"UIGrid"}]}]})");
    const krov::ShopView::ShopItemParentPart plain(bare);
    EXPECT_NE(plain.parentGrid(), nullptr);
    EXPECT_EQ(plain.titleBar(), nullptr);
    EXPECT_EQ(plain.background(), nullptr);
    EXPECT_FLOAT_EQ(plain.GetScaledBackgroundWidth(), 0);
    // The message operand is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(misses.empty()) << misses.front();

    engine::GameObject* full = Build(R"({"name":"4_Gold","position":[10,5,0],"scale":[2,1,1],"children":[
        {"name":"0_Grid","components":[{"type":"UIGrid"}]},{"name":"1_Title"},
        {"name":"99_Background","scale":[0.5,1,1],"components":[{"type":"UISprite","width":300}]}]})");
    const krov::ShopView::ShopItemParentPart panel(full);
    EXPECT_NE(panel.titleBar(), nullptr);
    EXPECT_FLOAT_EQ(panel.GetScaledBackgroundWidth(), 300) << "0.5 x 2 x 300";
    // The local x of 10 times the panel's own x scale of 2.
    EXPECT_FLOAT_EQ(panel.GetScaledLocalPosition().x, 20);
    krov::LayoutMisses::SetCollector(nullptr);

    // A null root does not throw: it is logged, and the part can still be queried.
    const krov::ShopView::ShopItemParentPart none(nullptr);
    EXPECT_TRUE(log.Contains("[ShopCategoryPart] ShopCategoryPart, rootGameObject is null"));
    EXPECT_EQ(none.parentGrid(), nullptr);
}

}  // namespace


// The view's item templates by category (the first category, kCoupon, also named kBegin) and its
// purchase sounds by sale type: only gold and candy sound.
TEST(ShopViewTablesTest, ItemTemplatesByCategoryAndSoundsBySaleType) {
    using Category = krov::ShopView::ShopCategory;
    const std::pair<Category, const char*> templates[] = {
        {Category::kCardSlot, "ListItem/ShopCardSlotItem"}, {Category::kBoosterPack, "ListItem/ShopBoosterPackItem"},
        {Category::kGold, "ListItem/ShopWealthItem"},       {Category::kCandy, "ListItem/ShopWealthItem"},
        {Category::kBegin, "ListItem/ShopWealthItem"},      {Category::kBuff, "ListItem/ShopBuffItem"}};
    // The size check together with the lookups pins the whole table: an extra category fails here,
    // and a missing one fails in at(). A new category needs a row in the list above.
    EXPECT_EQ(krov::ShopView::SHOP_PREFAB_PATH().size(), std::size(templates));
    for (const auto& [category, path] : templates)
        EXPECT_EQ(krov::ShopView::SHOP_PREFAB_PATH().at(category), path) << path;
    using Sale = krov::ShopSaleType;
    const std::pair<Sale, const char*> sounds[] = {{Sale::kGold, "gold_normal_sound"}, {Sale::kCandy, "candy_normal_sound"},
                                                   {Sale::kSpecialOffer, ""}, {Sale::kSpecialCard, ""},
                                                   {Sale::kCoupon, ""}, {Sale::kBuff, ""}};
    // As with the templates, an added sale type fails the count. kPack and kNone, which other
    // tests pass to slots, are not among the six listed.
    EXPECT_EQ(krov::ShopView::SHOP_SALE_TYPE_SOUND_NAME().size(), std::size(sounds));
    for (const auto& [sale, sound] : sounds)
        EXPECT_EQ(krov::ShopView::SHOP_SALE_TYPE_SOUND_NAME().at(sale), sound) << static_cast<int>(sale);
}
