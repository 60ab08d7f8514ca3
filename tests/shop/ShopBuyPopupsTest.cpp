/*
 * Fills the package, booster pack and gacha buy popups from small product sheets and checks the
 * labels, sprites and active flags that result. Each fixture writes its rows and creates a popup
 * tree first; a test then passes a table row to SetData, reads children by path, and presses buy
 * to see what reaches the action. Sheets, state source and sound controller are shared with the
 * code under test, so they must be set up before the filling that reads them. The package and
 * booster fixtures build a small tree from JSON, while the gacha fixture and two booster tests
 * load the shipped prefab.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/DateTime.h"
#include "framework/EffectAudioController.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/WealthType.h"
#include "rules/RuleSupport.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopFixture.h"
#include "state/StorageUser.h"
#include "support/UpperStub.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableDrawLots.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"

using krov::ShopBuyItemData;
using krov::ShopBuyPackagePopup;
using krov::TableShopItemPack;
using krov::WealthType;

namespace {

// Shared by the package and booster trees. It is one bare JSON object, so whoever joins it in adds
// the comma before it and the closing brackets after it.
constexpr const char* kPriceButton = R"({"name":"10_Buy","components":[{"type":"UIButton"},{"type":"ShopWealthUIComponent"}],
   "children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]})";

// Holds a hand-built package popup and the buys it hands over. The lists bought and boughtSpecial
// grow together, so one index describes one buy.
class ShopBuyPackagePopupTest : public testsupport::ShopFixture {
protected:
    ShopBuyPackagePopupTest() {
        SetUIStrings({{153, "Buy {0}?"}, {154, "Holds {0}"}});
        // The literal ends in a comma, the price button becomes the last child, and the final
        // piece closes the child list and the root. The tree starts inactive, as a popup that has
        // not been opened.
        root = Build(std::string(R"({"name":"Package","active":false,"components":[{"type":"ShopBuyPackagePopup"}],
          "children":[{"name":"0_Background"},{"name":"1_Image","components":[{"type":"UITexture"}]},
            {"name":"2_Question","components":[{"type":"UILabel"}]},{"name":"3_Info","components":[{"type":"UILabel"}]},)") +
                     kPriceButton + "]}");
        popup = root->GetComponent<ShopBuyPackagePopup>();
        popup->SetAction([this](const ShopBuyItemData& data, bool isSpecial) {
            bought.push_back(data);
            boughtSpecial.push_back(isSpecial);
        });
    }
    // Product 1 for 100 gold holding the given (kind, shop item, count) entries.
    void WritePackage(const std::vector<std::vector<std::string>>& entries) {
        // Pairs of column and cell text: column 0 is the product number, 8 the wealth type and 9
        // the price.
        std::vector<std::pair<int, std::string>> row{{0, "1"}, {8, "1"}, {9, "100"}};
        // Each of the 24 entries takes three columns from 22 on, in the order kind, shop item,
        // count. The count of the second entry lands in 22 + 3 * 1 + 2 = 27, and the last cell is
        // 93. Entries not given are filled with -1, which reads as a skipped cell.
        for (size_t i = 0; i < 24; ++i)
            for (int j = 0; j < 3; ++j) row.emplace_back(22 + 3 * i + j, i < entries.size() ? entries[i][j] : "-1");
        WriteRows("tabledata/802_ShopItemPack", {row});
        Reset();
    }
    // The path must lead to an object with a label, since neither lookup is checked.
    std::string Text(const char* child) const { return root->Find(child)->GetComponent<engine::UILabel>()->text(); }
    // Expected names come from the table, so the tests do not depend on the wording of the shop
    // item sheet.
    static std::string Name(int shopItem) { return krov::TableShopItem::GetNameText(shopItem); }

    engine::GameObject* root = nullptr;
    ShopBuyPackagePopup* popup = nullptr;
    std::vector<ShopBuyItemData> bought;
    std::vector<bool> boughtSpecial;
};

TEST_F(ShopBuyPackagePopupTest, ContentLinesSkipEmptyEntriesAndCountOtherThanOne) {
    // Item 4 has a count of 0 and gives no line. Item 5 has a count of 1 and shows its name alone,
    // while 1500 is written as x1,500 with a thousands separator.
    WritePackage({{"1", "1", "1500"}, {"1", "4", "0"}, {"1", "5", "1"}, {"1", "6", "2"}});
    popup->OpenDefaultPopup();
    popup->SetData(TableShopItemPack::GetData(1), false, false);
    EXPECT_EQ(popup->contentLines(), (std::vector<std::string>{Name(1) + " x1,500", Name(5), Name(6) + " x2"}));
    EXPECT_EQ(Text("3_Info"), "Holds " + Name(1) + " x1,500, " + Name(5) + ", " + Name(6) + " x2");
    EXPECT_EQ(Text("2_Question"), "Buy " + TableShopItemPack::GetData(1)->packageNameText() + "?");
    EXPECT_EQ(Text("10_Buy/2_Value"), "100");
    EXPECT_TRUE(root->Find("0_Background")->activeSelf());
    EXPECT_TRUE(root->Find("10_Buy")->activeSelf());

    // Refills the same popup with a shorter package, so a line left over from the first filling
    // would show up in the text. With both flags set, the background and the buy button are
    // hidden.
    WritePackage({{"1", "5", "1"}});
    popup->SetData(TableShopItemPack::GetData(1), true, true);
    EXPECT_EQ(Text("3_Info"), "Holds " + Name(5));
    EXPECT_FALSE(root->Find("0_Background")->activeSelf());
    EXPECT_FALSE(root->Find("10_Buy")->activeSelf());
}

// A package row or UI string the sheets got wrong fills the popup as far as it goes, never past its lists.
TEST_F(ShopBuyPackagePopupTest, ShortListsAndABadQuestionFormatFillWhatTheyCan) {
    struct Case {
        const char* fault;
        std::vector<std::vector<std::string>> entries;
        const char* question;  // UI string 153
        // Short form of the expected lines: a shop item number, then the count suffix if there is
        // one.
        std::vector<std::string> lines;
        // An empty text means that no log line is checked for this case.
        const char* logged;
    } cases[] = {
        // The second count is a skipped cell: the lines end there.
        {"short count list", {{"1", "1", "1"}, {"1", "2", "-1"}}, "Buy {0}?", {"1"},
         "[ShopBuyPackagePopup] SetData, shopItemCountList is not enough"},
        // The second kind is a skipped cell: that entry is a shop item.
        {"short kind list", {{"1", "5", "1"}, {"-1", "6", "2"}}, "Buy {0}?", {"5", "6 x2"}, ""},
        {"bad question format", {{"1", "5", "1"}}, "Buy {0?", {"5"}, "[ShopBuyPackagePopup] SetUI, format is not valid: Buy {0?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SetUIStrings({{153, c.question}, {154, "Holds {0}"}});
        WritePackage(c.entries);
        // Cleared after the setup, so that only messages from this filling can satisfy the check
        // below.
        log.Clear();
        popup->SetData(TableShopItemPack::GetData(1), false, false);
        std::vector<std::string> lines;
        // Turns the short form into real lines. For "6 x2" the space is at 1, so "6" is looked up
        // as a name and " x2" is kept; "5" has no space, so the whole text is the number and
        // nothing is added.
        for (const std::string& line : c.lines) {
            const size_t count = line.find(' ');
            lines.push_back(Name(std::stoi(line.substr(0, count))) + (count == std::string::npos ? "" : line.substr(count)));
        }
        EXPECT_EQ(popup->contentLines(), lines);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // A format without a complete {0} is shown as it stands, so "Buy {0?" appears unchanged;
        // the others get the package name.
        EXPECT_EQ(Text("2_Question"), std::string(c.question).find("{0}") == std::string::npos
                                          ? std::string(c.question)
                                          : "Buy " + TableShopItemPack::GetData(1)->packageNameText() + "?");
    }
}

// Failing the whole filling would leave the popup showing the package before
// under this one's buy button.
TEST_F(ShopBuyPackagePopupTest, AnEntryOfNoTableRowIsLoggedByItsSheetAndLeftOutOfAWholeFilling) {
    CopyRepositorySheet("tabledata/806_ItemBox");
    for (const char* kind : {"1", "2"}) {  // a shop item, an item box
        // A good filling comes first, so that item 5 is on show when the faulty package arrives.
        WritePackage({{"1", "5", "1"}});
        popup->OpenDefaultPopup();
        popup->SetData(TableShopItemPack::GetData(1), false, false);
        WritePackage({{kind, "9999", "1"}, {"1", "6", "2"}});
        log.Clear();
        popup->SetData(TableShopItemPack::GetData(1), false, false);
        EXPECT_TRUE(log.Contains("The key is not valid : 9999")) << kind;
        // Item 6 stands after the bad entry and is still listed, so the filling goes on past it.
        // Item 5 is gone, so nothing of the earlier package remains.
        EXPECT_EQ(Text("3_Info"), "Holds " + Name(6) + " x2") << kind;
    }
}

TEST_F(ShopBuyPackagePopupTest, BuyClosesAndHandsTheRowPriceToTheAction) {
    WritePackage({{"1", "1", "1"}});
    popup->OpenDefaultPopup();
    popup->SetData(TableShopItemPack::GetData(1), true, false);
    // Pressed through the button rather than by calling OnClickBuy, which also proves that the
    // popup is wired to its button.
    root->Find("10_Buy")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(popup->isOpen());
    // Stops the test here if nothing was bought, because the lines below index the first element.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].no(), 1);
    EXPECT_EQ(bought[0].packageName(), TableShopItemPack::GetData(1)->packageNameText());
    EXPECT_EQ(bought[0].wealthType(), WealthType::Gold);
    EXPECT_EQ(bought[0].wealthValue(), 100);
    EXPECT_TRUE(boughtSpecial[0]);
}

TEST_F(ShopBuyPackagePopupTest, MissingRowIsLoggedAndBuyOnlyCloses) {
    popup->OpenDefaultPopup();
    popup->SetData(nullptr, false, false);
    EXPECT_TRUE(log.Contains("[ShopBuyPackagePopup] SetData, _shopItemPackTableData is null"));
    // This popup has never been given a row, so there is nothing to hand to the action and the
    // press can only close it.
    popup->OnClickBuy();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(bought.empty());
}

}  // namespace

namespace {

using krov::ShopBuyBoosterPackPopup;

// The contents block of the booster popup. It has two rarity rows, enough for the normal and rare
// cards of the pack used here.
constexpr const char* kContains = R"({"name":"4_Contains","components":[{"type":"BoosterPackContainInfo"}],"children":[
    {"name":"1_Gold","components":[{"type":"UILabel"}]},{"name":"2_Cards","components":[{"type":"UILabel"}]},
    {"name":"3_Rarities","children":[
      {"name":"1_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]},
      {"name":"2_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]}]},
    {"name":"10_Candy","components":[{"type":"UILabel"}]}]})";

// Product 1 for 30 candy holds two silver packs (shop item 19: tier pack 1 at tier 1) and some gold;
// tier pack 1 gives 2-5 candy, 50-100 gold and 7 cards, 6 normal and 1 rare.
class ShopBuyBoosterPackPopupTest : public testsupport::ShopFixture {
protected:
    ShopBuyBoosterPackPopupTest() {
        // The tier sheets give the pack contents for the user's tier, and the message popup prefab
        // is needed for the question asked at the gold limit.
        for (const char* path : {"tabledata/402_TierPack", "tabledata/301_LadderTier", "UIPrefab/MessagePopup"})
            CopyRepositoryFile(path);
        SetUIStrings({{6, "{0} normal"}, {7, "{0} rare"}, {570, "Gold limit"}, {750, "Gold is full"}});
        // Two entries of three cells each: item 19 with a count of 2 in columns 22 to 24, then
        // item 1 with a count of 1 in 25 to 27. The loop below marks the remaining entry columns
        // as skipped.
        std::vector<std::pair<int, std::string>> row{{0, "1"}, {8, "2"}, {9, "30"}, {22, "1"}, {23, "19"}, {24, "2"},
                                                     {25, "1"}, {26, "1"}, {27, "1"}};
        for (int cell = 28; cell < 94; ++cell) row.emplace_back(cell, "-1");
        WriteRows("tabledata/802_ShopItemPack", {row});
        krov::rules::StateSource source;
        source.signedInUser = [] { return krov::rules::SignedInUserFacts{10, krov::LadderTier{1}, 0}; };
        // Returns the current gold for any wealth type, so a test sets gold before it presses buy.
        source.heldWealth = [this](WealthType) { return gold; };
        // The limit is 1000, which puts the default gold of 999 one below it.
        source.wealthLimit = [](WealthType) { return std::optional<uint64_t>(1000); };
        krov::rules::SetStateSource(source);
        krov::RegisterFrameworkComponents();
        // Message popups are opened under this root, and the tests find them there as its last
        // child.
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();

        root = Build(std::string(R"({"name":"Booster","active":false,"components":[{"type":"ShopBuyBoosterPackPopup"}],
          "children":[{"name":"1_Season","components":[{"type":"UILabel"}]},{"name":"2_Name","components":[{"type":"UILabel"}]},
            {"name":"3_Image","components":[{"type":"UITexture"}]},)") + kContains + "," + kPriceButton + "]}");
        popup = root->GetComponent<ShopBuyBoosterPackPopup>();
        popup->SetAction([this](const ShopBuyItemData& data, const std::vector<int>& packs) {
            bought.push_back(data);
            boughtPacks = packs;
        });
    }
    // The source reads gold through this fixture, so it must not outlive it.
    ~ShopBuyBoosterPackPopupTest() override { krov::rules::SetStateSource({}); }
    // Paths under UIPrefab are JSON files and the rest are text sheets. A failed ASSERT leaves
    // only this helper: the test is marked as failed, but the caller carries on.
    void CopyRepositoryFile(const std::string& path) {
        std::string text;
        const std::string file = path.rfind("UIPrefab", 0) == 0 ? path + ".json" : path + ".txt";
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + file, text));
        dataDir().Write(file, text);
    }
    std::string Text(const char* child) const { return root->Find(child)->GetComponent<engine::UILabel>()->text(); }
    // The price is passed apart from the row, which has its own price of 30, so a test can tell
    // which of the two is used where.
    void OpenWithPrice(int price) {
        popup->OpenDefaultPopup();
        popup->SetData(TableShopItemPack::GetData(1), price);
    }

    uint64_t gold = 999;
    engine::GameObject* root = nullptr;
    ShopBuyBoosterPackPopup* popup = nullptr;
    std::vector<ShopBuyItemData> bought;
    std::vector<int> boughtPacks;
};

TEST_F(ShopBuyBoosterPackPopupTest, ContentsSumThePacksForTheUsersTier) {
    OpenWithPrice(45);
    // The item is listed once, however many are in the product, while the pack list below has one
    // element per pack.
    EXPECT_EQ(popup->packShopItemTableNoList(), (std::vector<int>{19}));
    EXPECT_EQ(popup->packTableNoList(), (std::vector<int>{1, 1}));
    // Both packs are added up: gold 2 * 50 to 2 * 100, candy 2 * 2 to 2 * 5, cards 2 * 7 = 14, of
    // which 2 * 6 = 12 are normal and 2 * 1 = 2 rare. The separate gold entry of the product is
    // not part of the range.
    EXPECT_EQ(Text("4_Contains/1_Gold"), "100 - 200");
    EXPECT_EQ(Text("4_Contains/10_Candy"), "4 - 10");
    EXPECT_TRUE(root->Find("4_Contains/10_Candy")->activeSelf());
    EXPECT_EQ(Text("4_Contains/2_Cards"), "x 14");
    EXPECT_EQ(root->Find("4_Contains/3_Rarities/1_Row/1_Icon")->GetComponent<engine::UISprite>()->spriteName,
              "card_tier_normal");
    EXPECT_EQ(Text("4_Contains/3_Rarities/1_Row/2_Value"), "12 normal");
    EXPECT_EQ(Text("4_Contains/3_Rarities/2_Row/2_Value"), "2 rare");
    EXPECT_EQ(Text("2_Name"), TableShopItemPack::GetData(1)->packageNameText());
    EXPECT_EQ(Text("10_Buy/2_Value"), "30");  // the row's own price
}

TEST_F(ShopBuyBoosterPackPopupTest, BelowTheGoldLimitBuysAtOnceForThePassedPrice) {
    OpenWithPrice(45);
    root->Find("10_Buy")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(popup->isOpen());
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].wealthType(), WealthType::Candy);
    // The buy carries the passed 45, though the button shows the row's 30.
    EXPECT_EQ(bought[0].wealthValue(), 45);
    EXPECT_EQ(boughtPacks, (std::vector<int>{19}));
}

TEST_F(ShopBuyBoosterPackPopupTest, AtTheGoldLimitAsksFirstAndNoClosesWithoutBuying) {
    // Equal to the limit already counts as full; one less buys without asking.
    gold = 1000;
    OpenWithPrice(45);
    popup->OnClickBuy();
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    // While the question is open, nothing has been handed over yet.
    EXPECT_TRUE(bought.empty());
    engine::GameObject* asked = engine().FindObject("UI Root")->children().back();
    EXPECT_EQ(asked->Find("1_Title")->GetComponent<engine::UILabel>()->text(), "Gold limit");
    EXPECT_EQ(asked->Find("2_Message")->GetComponent<engine::UILabel>()->text(), "Gold is full");
    krov::GlobalMessagePopup::CurrentMessagePopupClose();  // the "no" answer
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(bought.empty());

    // The refusal closed the buy popup, so it is opened and filled again for the "yes" answer.
    OpenWithPrice(45);
    popup->OnClickBuy();
    // Looked up again because this is a new message popup; the one held in asked was closed.
    engine::GameObject* question = engine().FindObject("UI Root")->children().back();
    question->Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_FALSE(popup->isOpen());
}

// The opening sound of the largest booster pack item of the product plays from the bundles 0.4 s after the
// filling; a product without a booster pack plays none.
TEST_F(ShopBuyBoosterPackPopupTest, ThePackItemsOpeningSoundPlaysAfterItsDelay) {
    // Of the three packs, only the largest item (20), listed between the others, opens with its own sound.
    std::string items;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/801_ShopItem.txt", items));
    const std::string shared = "sfx_pack_open";
    // The inner search finds the start of row 20 and the outer one the first sound name after it,
    // so the rows above keep the shared sound.
    items.replace(items.find(shared, items.find("\n20\t")), shared.size(), "sfx_pack_gold");
    WriteSheet("tabledata/801_ShopItem", items);
    for (const char* clip : {"effectsound/sfx_pack_open.clip", "effectsound/sfx_pack_gold.clip"})
        dataDir().Write(clip, "length=1");
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    ASSERT_NE(krov::EffectAudioController::instance(), nullptr);
    krov::EffectAudioController::instance()->SetEffectAudioVolume(1);
    // Product 2 holds only item 1, with a count of 100, so it has no pack that could bring a
    // sound.
    std::vector<std::pair<int, std::string>> goldOnly{{0, "2"}, {8, "2"}, {9, "30"}, {22, "1"}, {23, "1"}, {24, "100"}};
    for (int cell = 25; cell < 94; ++cell) goldOnly.emplace_back(cell, "-1");
    // Items 18, 20 and 19 in that order. Item 20 is neither first nor last, and item 19 has the
    // higher count, so choosing by position or by count would play the wrong sound.
    std::vector<std::pair<int, std::string>> threePacks{{0, "1"},  {8, "2"},  {9, "30"},  {22, "1"},
                                                        {23, "18"}, {24, "1"}, {25, "1"}, {26, "20"},
                                                        {27, "1"},  {28, "1"}, {29, "19"}, {30, "2"}};
    for (int cell = 31; cell < 94; ++cell) threePacks.emplace_back(cell, "-1");
    WriteRows("tabledata/802_ShopItemPack", {threePacks, goldOnly});
    struct Case {
        int product;
        std::vector<std::string> played;
    } cases[] = {{1, {"sfx_pack_gold"}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // Stops what the case before started, so that its sound is not collected again for the
        // product without a pack.
        krov::EffectAudioController::instance()->StopAllEffectAudio();
        popup->OpenDefaultPopup();
        // Read just before the filling. The comparison below is exact, so it relies on the clock
        // giving the same time inside SetData.
        const int64_t filledAt = krov::DateTime::UtcNow().ticks;
        popup->SetData(TableShopItemPack::GetData(c.product), 30);
        std::vector<std::string> played;
        for (const auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList()) {
            // Slots without a clip are idle and do not count as played.
            if (!slot->audioSource()->clip()) continue;
            played.push_back(slot->audioClipName());
            // The start time is set in the future rather than the sound being started late, so the
            // test can check the delay without waiting. Multiplying by 4 before dividing by 10
            // matters, as 4 / 10 alone is 0 in integer arithmetic.
            EXPECT_EQ(slot->playStartTimeTick() - filledAt, krov::DateTime::kTicksPerSecond * 4 / 10) << "0.4 s later";
        }
        EXPECT_EQ(played, c.played);
        popup->ClosePopup();
    }
    // The stub is shared, so the setting is taken back for the tests that follow.
    testsupport::UpperStub::Get().effectSoundSetting = nullptr;
}

// Signed out, a product of no pack fills what it has: no contents, an empty series list, and the season
// label left as the last signed-in fill named it.
TEST_F(ShopBuyBoosterPackPopupTest, SignedOutAProductOfNoPackFillsWhatItHas) {
    for (const char* path : {"UIPrefab/ShopBuyBoosterPackPopup", "tabledata/411_PackTypeInfo"}) CopyRepositoryFile(path);
    // A product with a price but no entries: columns 22 to 93 are all skipped.
    std::vector<std::pair<int, std::string>> noPack{{0, "1"}, {8, "2"}, {9, "30"}};
    for (int cell = 22; cell < 94; ++cell) noPack.emplace_back(cell, "-1");
    WriteRows("tabledata/802_ShopItemPack", {noPack});
    // The shipped prefab is used because the hand-built tree has no series list.
    engine::GameObject* shipped =
        krov::ResourceLoader::CreatePrefab("UIPrefab/ShopBuyBoosterPackPopup", engine().FindObject("UI Root"), false);
    ASSERT_NE(shipped, nullptr);
    auto* shippedPopup = shipped->GetComponent<ShopBuyBoosterPackPopup>();
    auto* season = shipped->Find("1_Season")->GetComponent<engine::UILabel>();
    shippedPopup->OpenDefaultPopup();
    shippedPopup->SetData(TableShopItemPack::GetData(1), 30);
    // Copied as a string, since the label itself may be written again by the second filling.
    const std::string signedInSeason = season->text();
    ASSERT_FALSE(signedInSeason.empty()) << "signed in, the tier is named";
    // An empty source has no signed-in user, so the next filling has no tier to name.
    krov::rules::SetStateSource({});
    shippedPopup->SetData(TableShopItemPack::GetData(1), 30);
    EXPECT_EQ(season->text(), signedInSeason);
    EXPECT_TRUE(shippedPopup->packShopItemTableNoList().empty());
    // The list object is switched on even when it has nothing to show; only its icons are hidden.
    EXPECT_TRUE(shipped->Find("20_IpTypeList")->activeSelf());
    for (engine::GameObject* icon : shipped->Find("20_IpTypeList/1_Grid")->children()) EXPECT_FALSE(icon->activeSelf());
}

// The shipped popup shows the series of the pack's tier: tier pack 1 holds every series.
TEST_F(ShopBuyBoosterPackPopupTest, TheShippedPopupShowsTheSeriesOfThePacksTier) {
    for (const char* path : {"UIPrefab/ShopBuyBoosterPackPopup", "tabledata/411_PackTypeInfo"}) CopyRepositoryFile(path);
    engine::GameObject* shipped =
        krov::ResourceLoader::CreatePrefab("UIPrefab/ShopBuyBoosterPackPopup", engine().FindObject("UI Root"), false);
    ASSERT_NE(shipped, nullptr);
    auto* shippedPopup = shipped->GetComponent<ShopBuyBoosterPackPopup>();
    shippedPopup->OpenDefaultPopup();
    engine::GameObject* list = shipped->Find("20_IpTypeList");
    ASSERT_NE(list, nullptr);
    // Opening alone does not show the list; it takes a filling to switch it on.
    EXPECT_FALSE(list->activeSelf());
    shippedPopup->SetData(TableShopItemPack::GetData(1), 30);
    EXPECT_TRUE(list->activeSelf());
    engine::GameObject* grid = list->Find("1_Grid");
    ASSERT_TRUE(grid->activeSelf());
    // Checks each icon in the grid, so one left hidden or given a sprite from another set is
    // reported by name.
    for (engine::GameObject* icon : grid->children()) {
        SCOPED_TRACE(icon->name());
        EXPECT_TRUE(icon->activeSelf());
        EXPECT_TRUE(icon->GetComponent<engine::UISprite>()->spriteName.starts_with("pack_info_"));
    }
}

}  // namespace

namespace {

using krov::ShopGachaBuyPopup;

// Runs on the shipped gacha popup, with product rows made so that only the draw count or the
// product number can change its look.
class ShopGachaBuyPopupTest : public testsupport::ShopFixture {
protected:
    ShopGachaBuyPopupTest() {
        CopyRepositorySheet("tabledata/829_DrawLots");
        // Builds a row with a single entry. The wealth type 3001 is the one the buy test reads
        // back as CostumeCoin, and 50 is the price.
        const auto row = [](const char* no, const char* link, const char* count) {
            std::vector<std::pair<int, std::string>> cells{{0, no}, {8, "3001"}, {9, "50"}, {22, "1"}, {23, link}, {24, count}};
            for (int cell = 25; cell < 94; ++cell) cells.emplace_back(cell, "-1");
            return cells;
        };
        // Rows 1 and 60 differ only in their number, so a different look for 60 must come from the
        // number itself. Row 2 has no item and no count.
        WriteRows("tabledata/802_ShopItemPack", {row("1", "25", "10"), row("60", "25", "10"), row("2", "-1", "-1")});
        // The shipped popup.
        std::string layout;
        // EXPECT is used because the ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/ShopGachaBuyPopup.json", layout));
        dataDir().Write("UIPrefab/ShopGachaBuyPopup.json", layout);
        krov::RegisterFrameworkComponents();
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        root = krov::ResourceLoader::CreatePrefab("UIPrefab/ShopGachaBuyPopup", engine().FindObject("UI Root"), false);
        // Stays null if the prefab could not be created, which is why the first test checks popup
        // before using it.
        popup = root ? root->GetComponent<ShopGachaBuyPopup>() : nullptr;
    }
    // The draw is the same each time; only the product row changes. Needs a non-null popup.
    void Show(int row) {
        popup->SetData(krov::TableDrawLots::GetData(1), TableShopItemPack::GetData(row));
    }
    engine::UILabel* Count() const { return root->Find("10_Buy/101_Count")->GetComponent<engine::UILabel>(); }
    engine::UILabel* Price() const { return root->Find("10_Buy/2_Value")->GetComponent<engine::UILabel>(); }
    std::string Background() const { return root->Find("10_Buy/100_Background")->GetComponent<engine::UISprite>()->spriteName; }

    engine::GameObject* root = nullptr;
    ShopGachaBuyPopup* popup = nullptr;
};

// All cases run on one popup. The ten-draw look comes first, so the later rows must actively put
// back the white count, the missing outline and the single background.
TEST_F(ShopGachaBuyPopupTest, DrawCountChoosesTheLook) {
    ASSERT_NE(popup, nullptr);
    const engine::Color white = engine::Color::White();
    struct Case {
        int row;
        const char* count;
        const char* background;
        engine::Color countColor;
        engine::UILabel::Effect countEffect;
        engine::Color priceColor;
    } cases[] = {
        {1, "x10", "btn_7", krov::QVConst::GACHA_MULTI_COUNT_COLOR.ToColor(), engine::UILabel::Effect::Outline8,
         krov::QVConst::GACHA_MULTI_WEALTH_COLOR.ToColor()},
        // The free draw is always one, though its row counts ten.
        {60, "x1", "btn_3", white, engine::UILabel::Effect::None, krov::QVConst::GACHA_ONE_WEALTH_COLOR.ToColor()},
        // No count: no count shown, the single look.
        {2, "", "btn_3", white, engine::UILabel::Effect::None, krov::QVConst::GACHA_ONE_WEALTH_COLOR.ToColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Show(c.row);
        EXPECT_EQ(Count()->text(), c.count);
        EXPECT_EQ(Background(), c.background);
        EXPECT_EQ(Count()->color, c.countColor);
        EXPECT_EQ(Count()->effectStyle, c.countEffect);
        EXPECT_EQ(Price()->effectColor, c.priceColor);
    }
}

TEST_F(ShopGachaBuyPopupTest, BuyHandsTheRowPriceAndMissingRowsAreLogged) {
    std::vector<ShopBuyItemData> bought;
    // The action refers to a local list, so the popup must not be pressed once this test has
    // ended.
    popup->SetBuyAction([&bought](const ShopBuyItemData& data, bool) { bought.push_back(data); });
    popup->OpenDefaultPopup();
    Show(1);
    popup->OnClickBuy();
    EXPECT_FALSE(popup->isOpen());
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].wealthType(), WealthType::CostumeCoin);
    EXPECT_EQ(bought[0].wealthValue(), 50);

    // Either argument may be null on its own, and each has its own message, so the log tells which
    // table row was missing.
    popup->SetData(nullptr, TableShopItemPack::GetData(1));
    EXPECT_TRUE(log.Contains("[ShopGachaBuyPopup] SetData, _gachaTableData is null"));
    popup->SetData(krov::TableDrawLots::GetData(1), nullptr);
    EXPECT_TRUE(log.Contains("[ShopGachaBuyPopup] SetData, _shopItemPackTableData is null"));
}

}  // namespace
