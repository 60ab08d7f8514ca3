/*
 * Drives the shop's grant widgets, among them notice popups, product tiles, world labels, series
 * icons, flying cards and the card directing, and checks what ends up in their object trees. A
 * test copies the layouts it needs, builds a tree from JSON, feeds the component under test and
 * reads back labels, textures, positions and active flags. Many tests feed one widget several
 * times, because leftovers of the previous item are what they look for. The second fixture adds
 * unit views, sounds and a unit layer; its tests move time on with RunFor and Step to watch
 * attacks end and views disappear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/objects/views/BattleViewComponents.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/EffectAudioController.h"
#include "framework/QVConst.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/DisplayNames.h"
#include "shop/GetCardAnimationDirecting.h"
#include "support/SheetEdits.h"
#include "support/UpperStub.h"
#include "shop/GrantFixture.h"
#include "shop/PackDisplayWidgets.h"
#include "shop/ProductItemInfo.h"
#include "shop/ShopBuyCardSlotPopup.h"
#include "framework/ResourceLoader.h"
#include "engine/ui/Controls.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/EmoticonMenu.h"
#include "widgets/InGameCard.h"

using krov::ProductItemInfo;
using krov::UIPopupNo;
using krov::WealthType;

namespace {

class GrantWidgetsTest : public testsupport::GrantFixture {
protected:
    // Reads the text whether or not the label is shown, so a test that cares about visibility asks
    // Shown as well. The child path must exist and carry a label, since both results are used
    // without a check.
    std::string Text(const engine::GameObject* root, const char* child) const {
        return root->Find(child)->GetComponent<engine::UILabel>()->text();
    }
    // Looks at the child's own flag and not at its parents: a label can count as shown here while
    // the popup around it is closed.
    bool Shown(const engine::GameObject* root, const char* child) const { return root->Find(child)->activeSelf(); }
    // A series icon list whose grid holds the icons 1 to 11.
    engine::GameObject* BuildSeriesIcons() {
        std::string icons;
        // The comma goes in front of the second and later icons, which keeps the JSON list valid.
        // The names run from "1_Icon" to "11_Icon".
        for (int i = 1; i <= 11; ++i)
            icons += std::string(i > 1 ? "," : "") + R"({"name":")" + std::to_string(i) +
                     R"(_Icon","components":[{"type":"UISprite"}]})";
        return Build(R"({"name":"IpTypes","components":[{"type":"PackIpTypeListUIComponent"}],
            "children":[{"name":"1_Grid","components":[{"type":"UIGrid"}],"children":[)" + icons + "]}]}");
    }
};

TEST_F(GrantWidgetsTest, ItemNoticeCountsGoldByItsAmountUnlessACountIsGiven) {
    auto* item = Popup<krov::ShopGetNewItemPopup>(UIPopupNo::kShopGetNewItemPopup);
    item->OpenSeparatePopup();
    item->SetData(2);  // 500 gold
    EXPECT_TRUE(Shown(popups, "43_Item/2_ItemParent/2_CountLabel"));
    EXPECT_EQ(Text(popups, "43_Item/2_ItemParent/2_CountLabel"), "x 500");
    // The explicit count replaces the amount of 500, and a count of 1 hides the label instead of
    // showing "x 1".
    item->SetData(2, 1);
    EXPECT_FALSE(Shown(popups, "43_Item/2_ItemParent/2_CountLabel"));
    // A row the shop table lacks is logged and closes the notice that was open until now.
    item->SetData(9999);
    EXPECT_TRUE(log.Contains("[ShopGetNewItemPopup] SetData, shopItemTableData is null. tableNo= 9999"));
    EXPECT_FALSE(item->isOpen());
}

// The item notice and a flying card are shown again for other items: a
// picture that does not load leaves the texture empty, not the last item's.
TEST_F(GrantWidgetsTest, AReshownNoticeOrFlyingCardDropsThePictureOfTheItemItShowedBefore) {
    // An empty file is enough for the gold picture to load here. No file is written for candy,
    // which makes it the item whose picture is missing.
    dataDir().Write("shop/gold_s.png", "");
    auto* item = Popup<krov::ShopGetNewItemPopup>(UIPopupNo::kShopGetNewItemPopup);
    item->OpenSeparatePopup();
    // Looks the texture up anew at each call, so the same check can be made after each SetData.
    const auto notice = [this] {
        return popups->Find("43_Item/2_ItemParent/1_Icon")->GetComponent<engine::UITexture>()->mainTexture;
    };
    item->SetData(1);  // gold
    EXPECT_NE(notice(), nullptr);
    item->SetData(4);  // candy, whose picture does not load
    EXPECT_EQ(notice(), nullptr);

    CopyLayout(krov::ShopBuyCardSlotPopup::SHOP_BUY_CARD_DIRECTION_OBJECT);
    const krov::TableCardData* loads = krov::TableCard::GetData(101);
    // The file path is put together from the card's own route and name, so card 101 finds its
    // picture wherever the sheet places it. Card 102 gets no file.
    dataDir().Write(loads->thumbnailResourceRoute() + loads->thumbnailResourceName() + ".png", "");
    engine::GameObject* object = krov::ResourceLoader::CreatePrefab(krov::ShopBuyCardSlotPopup::SHOP_BUY_CARD_DIRECTION_OBJECT,
                                                                   Build(R"({"name":"Cards"})"), false);
    ASSERT_NE(object, nullptr);
    auto* card = object->GetComponent<krov::ShopCardBuyDirectionObject>();
    const auto unitIcon = [object] { return object->Find("1_Root/2_UnitIcon")->GetComponent<engine::UITexture>()->mainTexture; };
    // The first card must really load its picture; without that, the empty texture after card 102
    // could not be told from one that was never filled.
    card->SetData(loads);
    EXPECT_NE(unitIcon(), nullptr);
    card->SetData(krov::TableCard::GetData(102));
    EXPECT_EQ(unitIcon(), nullptr);
}

TEST_F(GrantWidgetsTest, CurrencyNoticeSignsOnlyPositiveAmounts) {
    const char* value = "41_Special/10_OtherWealthParent/100_DirectingParent/2_WealthValue";
    // The popup is opened before its data is set, the order the other tests of these notices
    // follow too.
    Special()->OpenSeparatePopup();
    Special()->SetData(WealthType::Gold, 0);
    // Zero is written bare, while 300 gets a plus sign and a space in front.
    EXPECT_EQ(Text(popups, value), "0");
    Special()->SetData(WealthType::Gold, 300);
    EXPECT_EQ(Text(popups, value), "+ 300");
    EXPECT_FALSE(Shown(popups, "41_Special/1_GetCardAnimationDirectingParent"));
}

// Takes one popup through card, currency and card again. The card animation is an object of its
// own below the popup, so it has to be hidden when the popup closes and must stay hidden while a
// currency is shown.
TEST_F(GrantWidgetsTest, SpecialNoticeLeavesNoCardAnimationForTheCurrencyAndItsOffButtonCloses) {
    krov::ShopGetSpecialPopup* special = Special();
    special->OpenSeparatePopup();
    special->SetData(101, "title");
    krov::GetCardAnimationDirecting* directing = special->cardDirecting();
    ASSERT_NE(directing, nullptr);
    EXPECT_TRUE(directing->gameObject().activeInHierarchy());
    EXPECT_EQ(directing->cardTableData()->no(), 101);
    EXPECT_FALSE(Shown(popups, "41_Special/10_OtherWealthParent"));
    special->ClosePopup();
    // One step passes between the close call and the checks, here and after the off button below.
    Step();
    EXPECT_FALSE(special->isOpen());
    EXPECT_FALSE(directing->gameObject().activeSelf()) << "closing hides the card animation";

    special->OpenSeparatePopup();
    special->SetData(WealthType::Gold, 300);
    EXPECT_FALSE(directing->gameObject().activeSelf());
    EXPECT_FALSE(Shown(popups, "41_Special/1_GetCardAnimationDirectingParent"));
    EXPECT_TRUE(Shown(popups, "41_Special/10_OtherWealthParent"));
    // The off button lies inside the currency part, so this also covers closing the popup by its
    // widget and not by a direct call.
    popups->Find("41_Special/10_OtherWealthParent/100_DirectingParent/99_OffButton")
        ->GetComponent<engine::UIButton>()
        ->onClick.Execute();
    Step();
    EXPECT_FALSE(special->isOpen());

    special->OpenSeparatePopup();
    special->SetData(101, "title");
    EXPECT_EQ(special->cardDirecting(), directing) << "created once, then reused";
    EXPECT_TRUE(directing->gameObject().activeInHierarchy());
    // A single child after the second card shows that no further animation object was put beside
    // the first.
    EXPECT_EQ(popups->Find("41_Special/1_GetCardAnimationDirectingParent")->childCount(), 1);
}

TEST_F(GrantWidgetsTest, EmoticonNoticeOfAMissingSetIsLogged) {
    auto* emoticon = Popup<krov::ShopGetEmoticonPopup>(UIPopupNo::kShopGetEmoticonPopup);
    emoticon->OpenSeparatePopup();
    // An unknown set leaves the notice without table data. The valid set that follows shows that
    // the popup can still be used after the failure.
    emoticon->SetData(9999);
    EXPECT_TRUE(log.Contains("[ShopGetEmoticonPopup] SetData, _emoticonTableData is null. tableNo= 9999"));
    EXPECT_EQ(emoticon->emoticonTableData(), nullptr);
    emoticon->SetData(2);
    ASSERT_NE(emoticon->emoticonMenu(), nullptr);
    // The menu and the popup must point at the same table row, so the pointers are compared and
    // not just the numbers.
    EXPECT_EQ(emoticon->emoticonMenu()->emoticonTableData(), emoticon->emoticonTableData());
    EXPECT_EQ(emoticon->emoticonTableData()->no(), 2);
}

TEST_F(GrantWidgetsTest, ProductTileTextsByLook) {
    CopyLayout("ListItem/ProductItemInfo");
    engine::GameObject* tile =
        Build(R"({"name":"List","children":[{"name":"Tile","layout":"ListItem/ProductItemInfo"}]})")->Find("Tile");
    auto* info = tile->GetComponent<ProductItemInfo>();
    const krov::TableShopItemData* gold = krov::TableShopItem::GetData(1);
    info->SetData(gold, 1500, krov::LadderTier{1}, ProductItemInfo::DisplayType::Origin, false);
    // For gold the amount becomes part of the name, with a thousands separator: 1500 is written
    // "1,500" before the item's name. That is why the separate quantity label is hidden.
    EXPECT_EQ(Text(tile, "1_RewardItemName"), "1,500" + gold->nameText());
    EXPECT_FALSE(Shown(tile, "2_RewardQuantity"));
    // A null item changes nothing: the tile keeps the gold row and its name stays shown, although
    // another count and look came along with the call.
    info->SetData(nullptr, 3, krov::LadderTier{1}, ProductItemInfo::DisplayType::Simplify, false);
    EXPECT_EQ(info->shopItemTableData(), gold);
    EXPECT_TRUE(Shown(tile, "1_RewardItemName"));
    const krov::TableShopItemData* buff = krov::TableShopItem::GetData(15);
    info->SetData(buff, 3, krov::LadderTier{1}, ProductItemInfo::DisplayType::Origin, false);
    EXPECT_EQ(Text(tile, "2_RewardQuantity"), "x3");
    // The outline belongs to the look and not to the item: the same buff row is drawn with
    // Outline8 in Origin and with no effect in ArenaPassInfo.
    const auto nameEffect = [tile] { return tile->Find("1_RewardItemName")->GetComponent<engine::UILabel>()->effectStyle; };
    EXPECT_EQ(nameEffect(), engine::UILabel::Effect::Outline8);
    info->SetData(buff, 3, krov::LadderTier{1}, ProductItemInfo::DisplayType::ArenaPassInfo, false);
    EXPECT_EQ(nameEffect(), engine::UILabel::Effect::None);
    // The text "-1" hides the sub text just as an empty text does in the next test.
    info->SetSubTextLabel("-1");
    EXPECT_FALSE(Shown(tile, "6_SubText"));
}

// Sample shop items: 1 gold, 4 candy, 7 card 101, 15 buff, 17 emoticon,
// 18 booster pack, 22 special card 109.
TEST_F(GrantWidgetsTest, ProductTileShowsEachKindOfItemInEachLook) {
    CopyLayout("ListItem/ProductItemInfo");
    CopyLayout("UIUnitCard/SummonCard");
    engine::GameObject* tile =
        Build(R"({"name":"List","children":[{"name":"Tile","layout":"ListItem/ProductItemInfo"}]})")->Find("Tile");
    auto* info = tile->GetComponent<ProductItemInfo>();
    ASSERT_NE(info, nullptr);
    using Look = ProductItemInfo::DisplayType;
    const auto name = [](int no) { return krov::TableShopItem::GetData(no)->nameText(); };
    const char* hidden = "(hidden)";
    // In Origin a count of 0 leaves the bare name, and 50 candy become "50" plus the name. In
    // FirstPurchase the name goes away and a buff's count of 3 is written "3", without the "x"
    // that Origin puts before it. Asking for a tooltip is not enough to get one: the booster pack
    // and the emoticon show the button, the buff does not.
    struct Case {
        int row, count;
        Look look;
        bool useToolTip;
        std::string nameText, countText;  // "(hidden)" when the label is not shown
        bool card, texture, packTexture, toolTip;
    } cases[] = {
        {1, 0, Look::Origin, false, name(1), hidden, false, true, false, false},
        {4, 50, Look::Origin, false, "50" + name(4), hidden, false, true, false, false},
        {15, 1, Look::Origin, false, name(15), hidden, false, true, false, false},
        {18, 3, Look::FirstPurchase, true, hidden, hidden, false, false, true, true},
        {15, 3, Look::FirstPurchase, true, hidden, "3", false, true, false, false},
        {7, 3, Look::FirstPurchase, false, hidden, hidden, true, false, false, false},
        {22, 2, Look::Simplify, false, hidden, hidden, true, false, false, false},
        {17, 1, Look::ArenaPassInfo, true, name(17), hidden, false, true, false, true},
        {17, 1, Look::ArenaPassInfo, false, name(17), hidden, false, true, false, false},
    };
    // Folds visibility and text into one string, so one comparison covers both. The text of a
    // hidden label is ignored on purpose, because it may still be that of an earlier row.
    const auto shownText = [&](const char* child) {
        engine::GameObject* label = tile->Find(child);
        return label->activeSelf() ? label->GetComponent<engine::UILabel>()->text() : std::string(hidden);
    };
    // The search includes inactive objects, since the card face may be hidden at this point. The
    // pointer is fetched once and has to stay valid for the whole table.
    auto* card = tile->Find("5_RewardCard")->GetComponentInChildren<krov::InGameCard>(true);
    ASSERT_NE(card, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " count " << c.count << " look " << static_cast<int>(c.look));
        // The sub text is set before each draw; otherwise it would already be hidden after the
        // first row and the check below would show nothing.
        info->SetSubTextLabel("(shown)");
        info->SetData(krov::TableShopItem::GetData(c.row), c.count, krov::LadderTier{1}, c.look, c.useToolTip);
        EXPECT_EQ(shownText("1_RewardItemName"), c.nameText);
        EXPECT_EQ(shownText("2_RewardQuantity"), c.countText);
        EXPECT_EQ(card->gameObject().activeSelf(), c.card);
        EXPECT_EQ(Shown(tile, "3_RewardImage"), c.texture);
        EXPECT_EQ(Shown(tile, "4_RewardPackImage"), c.packTexture);
        EXPECT_EQ(Shown(tile, "7_ToolTipButton"), c.toolTip);
        EXPECT_FALSE(Shown(tile, "6_SubText")) << "drawing hides the sub text";
        // The tile makes card data for display: the item's wealthValue is the table number, so row
        // 7 gives card 101 and row 22 gives card 109, at level 1 and with card number 0.
        if (c.card) {
            ASSERT_NE(info->cardData(), nullptr);
            EXPECT_EQ(info->cardData()->tableNo(), krov::TableShopItem::GetData(c.row)->wealthValue());
            EXPECT_EQ(info->cardData()->level(), 1);
            EXPECT_EQ(info->cardData()->cardNo(), 0u);
        }
    }
    info->SetSubTextLabel("");
    EXPECT_FALSE(Shown(tile, "6_SubText"));
    info->SetSubTextLabel("(25%)");
    EXPECT_EQ(shownText("6_SubText"), "(25%)");

    // The tile hands its clicks to the owner's callbacks.
    std::vector<std::string> clicks;
    // Each callback receives the tile that was clicked. The list records which callback ran and in
    // what order, so a tooltip click that also counted as a tile click would show up as an extra
    // entry.
    info->SetOnClick([&](ProductItemInfo* clicked) { clicks.push_back(clicked == info ? "tile" : "?"); });
    info->SetOnTooltipButtonClick([&](ProductItemInfo* clicked) { clicks.push_back(clicked == info ? "tooltip" : "?"); });
    tile->GetComponent<engine::UIButton>()->onClick.Execute();
    tile->Find("7_ToolTipButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(clicks, (std::vector<std::string>{"tile", "tooltip"}));
}

// A tile reused for an item whose picture does not load shows no picture,
// not the one of the item it showed before.
TEST_F(GrantWidgetsTest, ProductTileDropsThePictureOfTheItemItShowedBefore) {
    CopyLayout("ListItem/ProductItemInfo");
    // Files exist for gold and the free pack but not for candy and the silver pack, so each of the
    // two textures gets one picture that loads and one that does not.
    dataDir().Write("shop/gold_s.png", "");
    dataDir().Write("pack/pack_free.png", "");
    engine::GameObject* tile =
        Build(R"({"name":"List","children":[{"name":"Tile","layout":"ListItem/ProductItemInfo"}]})")->Find("Tile");
    auto* info = tile->GetComponent<ProductItemInfo>();
    const auto picture = [tile](const char* part) {
        return tile->Find(part)->GetComponent<engine::UITexture>()->mainTexture;
    };
    // The order of the rows matters. In each pair the item that loads comes first, so the second
    // has an old picture to drop.
    struct Case {
        int row;
        const char* part;
        bool loads;
    } cases[] = {{1, "3_RewardImage", true}, {4, "3_RewardImage", false},  // gold, candy
                 {18, "4_RewardPackImage", true}, {19, "4_RewardPackImage", false}};  // free, silver pack
    for (const Case& c : cases) {
        info->SetData(krov::TableShopItem::GetData(c.row), 1, krov::LadderTier{1}, ProductItemInfo::DisplayType::Origin,
                      false);
        EXPECT_EQ(picture(c.part) != nullptr, c.loads) << "row " << c.row;
    }
}

TEST_F(GrantWidgetsTest, WorldLabelsByTier) {
    SetUIStrings({{1028, "World"}, {1228, "Upper world"}});
    struct Case {
        int tier;
        // Tier 1 has a name of its own and no number, tier 5 is "World" with 5, and tier 100 is
        // "Upper world" with 2. Tiers 0 and 120 give two empty texts.
        std::string text, number;
    } cases[] = {{0, "", ""}, {1, krov::KROVUtil::GetTierName(krov::LadderTier{1}), ""}, {5, "World", "5"},
                 {100, "Upper world", "2"}, {120, "", ""}};
    for (const Case& c : cases) {
        std::string text, number;
        krov::PackAppearWorldInfoComponent::GetWorldInfoText(static_cast<krov::LadderTier>(c.tier), text, number);
        EXPECT_EQ(text, c.text) << c.tier;
        EXPECT_EQ(number, c.number) << c.tier;
    }
}

// The world a pack belongs to: the player's own, the last world for every
// world, or a fixed one; each label and its shadow carry the same text.
TEST_F(GrantWidgetsTest, WorldLabelsAndTheirShadowsFollowTheDisplayType) {
    using Display = krov::PackAppearWorldInfoComponent::DisplayType;
    SetUIStrings({{1028, "World"}, {1228, "Upper world"}});
    // The player and the player's tier must be known before the tree is built, because the
    // component draws its labels as soon as it is shown, as the first check below expects.
    krov::StorageUser::instance().SetUserNo(77);
    krov::UserDataPoolManager::instance().AddUserData(
        std::make_shared<krov::UserData>(77, "Hero", "hero", 2, 0, krov::LadderTier{5}, 0, krov::LadderTier{5}, 0));
    engine::GameObject* root = Build(R"({"name":"World","components":[{"type":"PackAppearWorldInfoComponent"}],
        "children":[
        {"name":"0_World","components":[{"type":"UILabel"}],"children":[{"name":"1_Shadow","components":[{"type":"UILabel"}]}]},
        {"name":"1_Number","components":[{"type":"UILabel"}],"children":[{"name":"1_Shadow","components":[{"type":"UILabel"}]}]}]})");
    const auto expectShown = [&](const std::string& text, const std::string& number, const std::string& what) {
        EXPECT_EQ(Text(root, "0_World"), text) << what;
        EXPECT_EQ(Text(root, "0_World/1_Shadow"), text) << what;
        EXPECT_EQ(Text(root, "1_Number"), number) << what;
        EXPECT_EQ(Text(root, "1_Number/1_Shadow"), number) << what;
    };
    expectShown("World", "5", "shown: the player's world by default");

    auto* world = root->GetComponent<krov::PackAppearWorldInfoComponent>();
    // Tier 100 takes effect for the fixed display type alone. The player's own world stays at 5
    // and the last world at 10, although the tier is set before all of them.
    world->SetDisplayTier(krov::LadderTier{100});
    struct Case {
        Display display;
        std::string text, number;
    } cases[] = {{Display::kUserWorldTier, "World", "5"}, {Display::kAllWorldTier, "World", "10"},
                 {Display::kFixedTier, "Upper world", "2"}, {static_cast<Display>(0), "", ""}};
    for (const Case& c : cases) {
        world->SetDisplayType(c.display);
        world->SetUI();
        expectShown(c.text, c.number, "display type " + std::to_string(static_cast<int>(c.display)));
    }

    // The last case left the labels empty. The type is changed while the object is hidden and
    // SetUI is not called, so the text can come only from the object being shown again.
    root->SetActive(false);
    world->SetDisplayType(Display::kAllWorldTier);
    root->SetActive(true);
    expectShown("World", "10", "shown again: drawn for the type it now has");
}

// Shown while no account is signed in (the player's world by default), the
// labels have no world to name and stay empty.
TEST_F(GrantWidgetsTest, WorldLabelsOfThePlayersWorldWithoutAPlayerStayEmpty) {
    SetUIStrings({{1028, "World"}, {1228, "Upper world"}});
    // No user data is added for number 78, and the assertion makes sure of it, since the user pool
    // is shared with other tests.
    krov::StorageUser::instance().SetUserNo(78);
    ASSERT_EQ(krov::StorageUser::instance().userData(), nullptr);
    // Both labels start with the text "old", so an empty result shows that they were cleared and
    // not just left alone.
    engine::GameObject* root = Build(R"({"name":"World","components":[{"type":"PackAppearWorldInfoComponent"}],
        "children":[{"name":"0_World","components":[{"type":"UILabel","text":"old"}]},
        {"name":"1_Number","components":[{"type":"UILabel","text":"old"}]}]})");
    EXPECT_EQ(root->GetComponent<krov::PackAppearWorldInfoComponent>()->GetDisplayLadderTier(), krov::LadderTier{});
    EXPECT_EQ(Text(root, "0_World"), "");
    EXPECT_EQ(Text(root, "1_Number"), "");
}

// A series-icon list whose template lacks its grid has nothing to show and
// takes every call as a list with no icons.
TEST_F(GrantWidgetsTest, SeriesIconsWithoutTheirGridShowNothing) {
    // The child "1_Grid" exists but carries no UIGrid component, which is what the list looks for.
    engine::GameObject* root = Build(R"({"name":"IpTypes","components":[{"type":"PackIpTypeListUIComponent"}],
        "children":[{"name":"1_Grid"}]})");
    auto* list = root->GetComponent<krov::PackIpTypeListUIComponent>();
    // With a start count of 1 a single icon would already shrink the list, so a scale that stays 1
    // shows that no icons were counted.
    list->SetResizingDatas(true, 1.05f, 1, 0.1f);
    list->SetData(std::vector<krov::IPType>{krov::IPType::All});
    list->OnGridReposition();
    list->SetIconSpritesColor(engine::Color::White());
    EXPECT_EQ(list->iconGrid(), nullptr);
    EXPECT_EQ(root->localScale().x, 1);
}

TEST_F(GrantWidgetsTest, SeriesIconsShrinkPastTheStartCount) {
    engine::GameObject* root = BuildSeriesIcons();
    auto* list = root->GetComponent<krov::PackIpTypeListUIComponent>();
    list->Initialize();
    // The arguments are the switch, the base scale, the start count and the step. From the start
    // count on, the scale is 1.05 - 0.1 * (count - 8 + 1): 8 icons give 0.95 and 10 give 0.75,
    // while 7 stay at 1.
    list->SetResizingDatas(true, 1.05f, 8, 0.1f);
    const auto children = root->Find("1_Grid")->children();
    for (auto [count, scale] : std::vector<std::pair<int, float>>{{7, 1.0f}, {8, 0.95f}, {10, 0.75f}}) {
        // The scale is put back to 1 before each count, so that no round builds on the result of
        // the one before.
        root->SetLocalScale(engine::Vec3::One());
        for (int i = 0; i < static_cast<int>(children.size()); ++i) children[i]->SetActive(i < count);
        list->OnGridReposition();
        EXPECT_NEAR(root->localScale().x, scale, 1e-5) << count;
    }
    // A list holding All shows every icon that has a sprite, whatever else it holds.
    for (auto* child : children) child->SetActive(false);
    list->SetData(std::vector<krov::IPType>{krov::IPType::All, krov::IPType::Coravex});
    int shown = 0;
    for (auto* child : children) shown += child->activeSelf() ? 1 : 0;
    // The grid has 11 icons, but the expected number is the size of the sprite name table, so the
    // test follows that table when a series is added within the icons present.
    EXPECT_EQ(shown, static_cast<int>(krov::QVConst::IP_TYPE_SHOP_ICON_SPRITE_NAME.size()));
    const engine::Color grey{0.2f, 0.2f, 0.2f, 1};
    list->SetIconSpritesColor(grey);
    EXPECT_EQ(root->Find("1_Grid/2_Icon")->GetComponent<engine::UISprite>()->color, grey);
}

// A pack at a tier shows the series of the pack type its tier pack names;
// no tier, no row or a tier the pack does not list change nothing, and a
// tier pack the table lacks is a data fault the tier-pack accessor reports.
TEST_F(GrantWidgetsTest, SeriesIconsOfAPackAtATierComeFromItsTierPack) {
    CopyRepositorySheet("tabledata/411_PackTypeInfo");
    // Pack 40: tier 1 holds tier pack 6 (pack type 2, series 1 to 4); tier 2 names tier pack 99;
    // a cell of tier 0 links tier pack 5 (every series), which tier 0 never reaches.
    WriteRows("tabledata/801_ShopItem",
              {{{0, "40"}, {1, "100"}, {12, "1"}, {13, "6"}, {14, "2"}, {15, "99"}, {16, "0"}, {17, "5"}}});
    const krov::TableShopItemData* pack = krov::TableShopItem::GetData(40);
    ASSERT_NE(pack, nullptr);
    engine::GameObject* root = BuildSeriesIcons();
    auto* list = root->GetComponent<krov::PackIpTypeListUIComponent>();
    const auto shown = [root] {
        std::vector<std::string> names;
        for (const engine::GameObject* icon : root->Find("1_Grid")->children())
            if (icon->activeSelf()) names.push_back(icon->name());
        return names;
    };
    const std::vector<std::string> firstFour{"1_Icon", "2_Icon", "3_Icon", "4_Icon"};

    // This call puts a known set of four icons on screen. The calls below are then checked against
    // it, so both clearing the icons and adding to them would be noticed.
    list->SetData(krov::LadderTier{1}, pack);
    EXPECT_EQ(shown(), firstFour);
    const std::pair<krov::LadderTier, const krov::TableShopItemData*> unchanged[] = {
        {krov::LadderTier{0}, pack}, {krov::LadderTier{3}, pack}, {krov::LadderTier{1}, nullptr}};
    for (const auto& [tier, row] : unchanged) {
        list->SetData(tier, row);
        EXPECT_EQ(shown(), firstFour) << static_cast<int>(tier) << (row ? "" : " without a row");
    }

    // This capture hides the fixture's log of the same name and holds what is logged from here on,
    // so the message must come from the call that throws.
    engine::LogCapture log;
    EXPECT_THROW(list->SetData(krov::LadderTier{2}, pack), krov::TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 99"));
    // The lookup fails before the icons are touched, so the earlier four remain.
    EXPECT_EQ(shown(), firstFour);
}

// The icons of a short last line sit as low as a full line would reach;
// which icons make that line is the grid's own order, not the hierarchy's.
TEST_F(GrantWidgetsTest, TheLastLineOfSeriesIconsFollowsTheGridsOrder) {
    std::string icons;
    // Icons 5 to 9 are left out, so there are six icons at four to a line. Name order puts
    // "10_Icon" and "11_Icon" ahead of "1_Icon", because digits sort before the underscore. In
    // hierarchy order 10 and 11 would make up the last line instead.
    for (int no : {1, 2, 3, 4, 10, 11})
        icons += std::string(no > 1 ? "," : "") + R"({"name":")" + std::to_string(no) + R"(_Icon","components":[{"type":"UISprite"}]})";
    engine::GameObject* root = Build(R"({"name":"IpTypes","components":[{"type":"PackIpTypeListUIComponent"}],
        "children":[{"name":"1_Grid","components":[{"type":"UIGrid","maxPerLine":4,"cellHeight":44,"sorting":"Alphabetic"}],
        "children":[)" + icons + "]}]}");
    auto* list = root->GetComponent<krov::PackIpTypeListUIComponent>();
    list->SetData(std::vector<krov::IPType>{krov::IPType::All});
    // In name order the grid lays out 10, 11, 1, 2 on the first line and 3, 4 on the second.
    const auto y = [root](const char* icon) { return root->Find(std::string("1_Grid/") + icon)->localPosition().y; };
    EXPECT_EQ(y("10_Icon"), 0);
    EXPECT_EQ(y("2_Icon"), 0);
    // The second line starts at -44 and is lowered by two cells of 44, which gives -132. The full
    // first line stays at 0.
    EXPECT_EQ(y("3_Icon"), -44 - 44 * 2) << "two cells lower than its line";
    EXPECT_EQ(y("4_Icon"), -44 - 44 * 2);
}

TEST_F(GrantWidgetsTest, CardDirectingPlacesUnitsByKindFlightAndIllustration) {
    engine::GameObject* root =
        Build(R"({"name":"Parent","children":[{"name":"Directing","layout":"UIPrefab/GetCardAnimationDirecting"}]})")
            ->Find("Directing");
    auto* directing = root->GetComponent<krov::GetCardAnimationDirecting>();
    // Initialize comes first, because the two layout parts are fetched from the directing right
    // after it.
    directing->Initialize();
    auto* part = directing->normalDirectingPart();
    struct Case {
        int card;  // 116: a camp of a ground unit; 104: a flying unit
        float scale;
        engine::Vec3 offset;
    } cases[] = {{116, 0.52f, {135 * 360 - 330 * 360, -90 * 360, 0}}, {104, 0.72f, {-330 * 360, -100 * 360, 0}}};
    for (const Case& c : cases) {
        part->SetData(krov::TableCard::GetData(c.card));
        // Placement depends on the card the part holds, so SetData has to come before it.
        part->SetUnitParentTransWithTableData(true);
        EXPECT_NEAR(part->unitParent()->localScale().x, c.scale, 1e-5) << c.card;
        EXPECT_EQ(part->unitParent()->localPosition(), c.offset) << c.card;
    }
    directing->SetData(9999, nullptr);
    EXPECT_TRUE(log.Contains("[GetCardAnimationDirecting] SetData, cardTableData is null. tableNo= 9999"));
}

// Spells (109) and buildings (107) show their card face, its cost hidden,
// and no units; a unit card (101) hides the card parent. The face is made
// once and shown again for the next face card.
TEST_F(GrantWidgetsTest, CardDirectingShowsTheCardFaceOfSpellsAndBuildingsOnly) {
    CopyLayout(std::string(krov::QVConst::SUMMON_CARD_PREFAB));
    engine::GameObject* root =
        Build(R"({"name":"Parent","children":[{"name":"Directing","layout":"UIPrefab/GetCardAnimationDirecting"}]})")
            ->Find("Directing");
    auto* directing = root->GetComponent<krov::GetCardAnimationDirecting>();
    auto* part = [&] {
        directing->Initialize();
        return directing->normalDirectingPart();
    }();
    engine::GameObject* cardParent = part->cardParent();
    // The search takes in hidden faces as well and then keeps the active ones. The last check of
    // the test counts without that filter, which is how a second, hidden face would be found.
    auto faces = [cardParent] {
        std::vector<krov::InGameCard*> shown;
        for (auto* card : cardParent->GetComponentsInChildren<krov::InGameCard>(true))
            if (card->gameObject().activeSelf()) shown.push_back(card);
        return shown;
    };
    struct Case {
        int card;
        bool isFace;
    } cases[] = {{109, true}, {101, false}, {107, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        directing->SetData(c.card, nullptr);
        EXPECT_EQ(cardParent->activeSelf(), c.isFace);
        EXPECT_EQ(Text(root, "1_NormalDirectingParent/3_Title"), krov::TableCard::GetData(c.card)->nameText());
        const auto shown = faces();
        ASSERT_EQ(shown.size(), c.isFace ? 1u : 0u);
        if (c.isFace) {
            EXPECT_TRUE(part->objControllerList().empty());
            ASSERT_NE(shown[0]->cardData(), nullptr);
            EXPECT_EQ(shown[0]->cardData()->tableNo(), c.card);
            EXPECT_EQ(shown[0]->cardData()->level(), 1);
            EXPECT_FALSE(shown[0]->costLabel()->gameObject().activeSelf()) << "the mana cost is hidden";
            EXPECT_FALSE(shown[0]->costBG()->gameObject().activeSelf());
        }
    }
    EXPECT_EQ(cardParent->GetComponentsInChildren<krov::InGameCard>(true).size(), 1u) << "the face is reused";
}

TEST_F(GrantWidgetsTest, CardDirectingOfAUnitTheTablesLackShowsNoUnits) {
    // Cell 17 names the card's unit, and the unit table has no row 999. The card itself is found,
    // so the failure arises when its units are looked up.
    WriteRows("tabledata/51_Card", {{{0, "201"}, {2, "1"}, {17, "999"}}});
    Reset();
    engine::GameObject* root =
        Build(R"({"name":"Parent","children":[{"name":"Directing","layout":"UIPrefab/GetCardAnimationDirecting"}]})")
            ->Find("Directing");
    auto* directing = root->GetComponent<krov::GetCardAnimationDirecting>();
    directing->SetData(201, nullptr);
    EXPECT_TRUE(log.Contains("[DirectingPart] SetUI, units are not covered. tableNo= 201"));
    EXPECT_TRUE(directing->normalDirectingPart()->objControllerList().empty());
    // The missing unit does not turn the card into a face card: neither units nor a card face are
    // shown.
    EXPECT_FALSE(directing->normalDirectingPart()->cardParent()->activeSelf());
}

// Card 106 shows three goblins (unit 6, attack speed 0.8); 902 a footman
// (unit 1, 1.2) and a goblin, 903 the same two the other way round; 102 an
// archer (unit 2) whose view has a lobby attack 1.5 s long. Formation row 2
// stands units at x -0.5 and 0.5, row 3 at (0, 0.5), (-0.5, -0.5), (0.5, -0.5).
class CardDirectingUnitsTest : public GrantWidgetsTest {
protected:
    // Unit views are expected on this layer; the name given to it in the constructor has to match
    // the one the views are put on.
    static constexpr int kInGameUnitLayer = 10;

    CardDirectingUnitsTest() {
        krov::RegisterBattleViewComponents();
        engine().layers().Define(kInGameUnitLayer, "InGameUnit");
        // The sound setting is stubbed to 1, since the tests count attack sounds and need them to
        // be played.
        testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
        for (const char* sound : {"footman_attack", "goblin_attack", "archer_attack"})
            dataDir().Write(std::string("effectsound/") + sound + ".clip", "length=0.5");
        // The two views differ in their attack state. TestUnit has a plain "attack" of 0.5 s,
        // shorter than the attack speeds of its units, so a return to idle after the clip and one
        // after the attack speed can be told apart. LobbyUnit has "lobby_attack" instead.
        dataDir().Write("ingameunit/TestUnit.json", UnitView("TestUnit", R"({"type":"DirectingController"},
            {"type":"KrovUnitController"})", R"({"name":"idle","length":1,"loop":true},{"name":"attack","length":0.5})"));
        dataDir().Write("ingameunit/LobbyUnit.json", UnitView("LobbyUnit", R"({"type":"DirectingController"},
            {"type":"KrovUnitController"})", R"({"name":"idle","length":1,"loop":true},{"name":"lobby_attack","length":1.5})"));
        // Cell 37 holds the name of the view to load. Units 1 and 6 share one view, so differences
        // between them in the tests come from their table rows.
        EditSheet("tabledata/110_Unit", [](Cells& row) {
            if (row[0] == "1" || row[0] == "6") row[37] = "TestUnit";
            if (row[0] == "2") row[37] = "LobbyUnit";
        });
        // The present card rows are kept and two are added. Cells 17 and 20 name a card's first
        // and second unit, so 902 and 903 differ just in their order.
        EditSheet("tabledata/51_Card", nullptr,
                  {[](Cells& row) { row[0] = "902"; row[17] = "1"; row[20] = "6"; },
                   [](Cells& row) { row[0] = "903"; row[17] = "6"; row[20] = "1"; }});
        Reset();
    }

    // A unit view: the given components on its root, an animator with the
    // given states on one child and a sprite on another.
    static std::string UnitView(const std::string& name, const std::string& components, const std::string& states) {
        // The animator and the sprite sit on separate children, which lets the layer test tell an
        // object with a renderer from one without.
        return R"({"name":")" + name + R"(","components":[)" + components + R"(],"children":[
            {"name":"Animator","components":[{"type":"Animator","states":[)" + states + R"(]}]},
            {"name":"Body","components":[{"type":"SpriteRenderer"}]}]})";
    }
    using Cells = modestest::Cells;
    // Edits the copy in the test's data folder, so edits add up: a change made in a test comes on
    // top of the constructor's. The sheet must have been copied there before.
    void EditSheet(const std::string& path, const std::function<void(Cells&)>& edit,
                   const std::vector<std::function<void(Cells&)>>& extraRows = {}) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + path + ".txt", text)) << path;
        WriteSheet(path, modestest::EditSheet(text, edit, extraRows));
    }
    // Each call builds a separate directing, so a test that loops over cards starts every round
    // without views from the round before.
    krov::GetCardAnimationDirecting* NewDirecting() {
        auto* directing =
            Build(R"({"name":"Parent","children":[{"name":"Directing","layout":"UIPrefab/GetCardAnimationDirecting"}]})")
                ->Find("Directing")
                ->GetComponent<krov::GetCardAnimationDirecting>();
        directing->Initialize();
        return directing;
    }
    // Lists the state names in the order of the controller list, which the expected lists rely on.
    // Inactive animators are found too.
    static std::vector<std::string> States(const krov::GetCardAnimationDirecting::DirectingPart& part) {
        std::vector<std::string> states;
        for (auto& view : part.objControllerList())
            states.push_back(view->gameObject().GetComponentInChildren<engine::Animator>(true)->GetCurrentAnimatorStateInfo(0).name);
        return states;
    }
    // The effect sounds given this clip so far: the device clock stands
    // still, so every sound keeps its slot.
    static int Plays(const std::string& clip) {
        int plays = 0;
        for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            plays += slot->audioClipName() == clip;
        return plays;
    }
    // Counts the real objects and not the controller list, so a view that was dropped from the
    // list but not destroyed is still noticed.
    static size_t ObjectsUnderUnits(const krov::GetCardAnimationDirecting::DirectingPart& part) {
        return part.unitParent()->Find("0_UnitDirectingParent")->children().size();
    }
};

// Every view attacks at once with the first unit's sound, and turns idle
// after its own unit's attack speed or, with a lobby attack, after its length.
TEST_F(CardDirectingUnitsTest, EveryViewAttacksWithTheFirstUnitsSoundThenStandsIdleAfterItsOwnWait) {
    krov::EffectAudioController::instance()->SetEffectAudioVolume(1);
    using Names = std::vector<std::string>;
    // The times are chosen around the waits. The goblin's 0.8 s is over at 0.9 s, the footman's
    // 1.2 s at 1.3 s, and the archer's lobby attack of 1.5 s at 1.6 s. Cards 902 and 903 therefore
    // give mirrored states at 0.9 s.
    struct Case {
        int card;
        std::string sound, silent;
        Names at09, at13, at16;
    } cases[] = {
        {902, "footman_attack", "goblin_attack", {"attack", "idle"}, {"idle", "idle"}, {"idle", "idle"}},
        {903, "goblin_attack", "footman_attack", {"idle", "attack"}, {"idle", "idle"}, {"idle", "idle"}},
        {102, "archer_attack", "footman_attack", {"lobby_attack"}, {"lobby_attack"}, {"idle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Counts are taken before the card is shown, because earlier rounds may have played the
        // same clips: footman_attack is the sound of the first round and the silent one of the
        // other two.
        const int sounds = Plays(c.sound), silent = Plays(c.silent);
        auto* directing = NewDirecting();
        directing->SetData(c.card, nullptr);
        const auto& part = *directing->normalDirectingPart();
        ASSERT_EQ(part.objControllerList().size(), c.at09.size());
        // No frame has run yet, so the attack state must have been set by SetData itself.
        EXPECT_EQ(States(part)[0], c.at09.size() == 1 ? "lobby_attack" : "attack");
        EXPECT_EQ(Plays(c.sound) - sounds, static_cast<int>(c.at09.size())) << "once per view";
        EXPECT_EQ(Plays(c.silent), silent) << "the first unit's sound for every view";
        RunFor(0.9);
        EXPECT_EQ(States(part), c.at09);
        // The spans add up: 0.9 and 0.4 make 1.3 s, and another 0.3 makes 1.6 s since the card was
        // shown.
        RunFor(0.4);
        EXPECT_EQ(States(part), c.at13);
        RunFor(0.3);
        EXPECT_EQ(States(part), c.at16);
    }
}

// A directing its owner has not shown cannot wait for the idle: the engine reports it rather than the
// units silently never standing idle.
TEST_F(CardDirectingUnitsTest, AHiddenDirectingReportsThatItsUnitsCannotTurnIdle) {
    auto* directing = NewDirecting();
    directing->gameObject().SetActive(false);
    directing->SetData(902, nullptr);
    // The two views are still made on a hidden directing; it is the waiting for the idle state
    // that cannot start.
    ASSERT_EQ(directing->normalDirectingPart()->objControllerList().size(), 2u);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'Directing' is inactive!"));
}

TEST_F(CardDirectingUnitsTest, ASecondCardDestroysTheFirstsViewsAndStopsTheirPendingIdle) {
    auto* directing = NewDirecting();
    const auto& part = *directing->normalDirectingPart();
    directing->SetData(106, nullptr);
    // This is a copy of the list, since the next card replaces the list itself. Its handles turn
    // false once their views are destroyed.
    const auto first = part.objControllerList();
    ASSERT_EQ(first.size(), 3u);
    // Half a second is less than the goblins' 0.8 s, so their three idle waits are still running
    // when the next card arrives.
    RunFor(0.5);
    const size_t withGoblins = engine().routines().ActiveCount();
    directing->SetData(902, nullptr);
    // Three waits end with the goblins and two begin for the footman and the goblin of card 902. A
    // wait left running would make the count higher.
    EXPECT_EQ(engine().routines().ActiveCount(), withGoblins - 3 + 2) << "the goblins' idle routines are stopped";
    // The views are checked after a step, which gives their destruction a frame to take effect.
    Step();
    for (auto& view : first) EXPECT_FALSE(view) << "destroyed";
    EXPECT_EQ(ObjectsUnderUnits(part), 2u);
    // Over 1 second has passed since the first card, more than a goblin's 0.8 s, but about half a
    // second since the second. Both views must therefore still be attacking.
    RunFor(0.5);
    EXPECT_EQ(States(part), (std::vector<std::string>{"attack", "attack"})) << "its own waits run from its start";
}

// Cards 112 and 113 have illustrations ("card/" + "illust_ogre", "illust_ranger"),
// 101 none; their units are ground units. The illustration layout shows the
// picture once it loads; one that does not load leaves the textures as they
// were and places the units as without it. The background click ends it.
TEST_F(CardDirectingUnitsTest, ACardWithAnIllustrationUsesItsOwnLayout) {
    // Units 12 and 13 belong to the two illustrated cards and get a view that can be loaded in the
    // test.
    EditSheet("tabledata/110_Unit", [](Cells& row) {
        if (row[0] == "12" || row[0] == "13") row[37] = "TestUnit";
    });
    Reset();
    // Only the picture of card 113 gets a file. Card 112 names an illustration too, but its
    // picture is missing.
    dataDir().Write("card/illust_ranger.png", "");
    engine::GameObject* camera = Build(R"({"name":"EventCamera","components":[{"type":"EventCamera"}]})");
    auto* directing = NewDirecting();
    engine::GameObject* root = &directing->gameObject();
    auto* texture =
        root->Find("2_IllustrationDirectingParent/4_IllustrationTexture/Texture")->GetComponent<engine::UITexture>();
    auto* part = directing->illustrationDirectingPart();
    int clicks = 0;
    const auto click = [&clicks] { ++clicks; };

    // The plain card comes first to show the normal layout, so the next call has to switch one
    // layout off and the other on.
    directing->SetData(101, click);
    EXPECT_TRUE(camera->activeSelf()) << "the event camera is on while a card is shown";
    EXPECT_TRUE(root->Find("1_NormalDirectingParent")->activeSelf());
    EXPECT_FALSE(root->Find("2_IllustrationDirectingParent")->activeSelf());

    directing->SetData(113, click);
    EXPECT_FALSE(root->Find("1_NormalDirectingParent")->activeSelf());
    EXPECT_TRUE(root->Find("2_IllustrationDirectingParent")->activeSelf());
    const auto ranger = texture->mainTexture;
    ASSERT_NE(ranger, nullptr) << "every illustration texture shows the picture";
    // With its picture loaded, the card's unit stands at -330 * 360 = -118,800 and -90 * 360 =
    // -32,400, at full scale.
    EXPECT_EQ(part->unitParent()->localPosition(), (engine::Vec3{-330 * 360, -90 * 360, 0})) << "a ground unit";
    EXPECT_FLOAT_EQ(part->unitParent()->localScale().x, 1);

    // This card follows 113 without a new directing, which is why the ranger's picture is still
    // there to be left alone, while the unit parent goes back to zero.
    directing->SetData(112, click);
    EXPECT_TRUE(root->Find("2_IllustrationDirectingParent")->activeSelf()) << "chosen by the name alone";
    EXPECT_EQ(texture->mainTexture, ranger) << "a picture that does not load leaves the old one";
    EXPECT_EQ(part->unitParent()->localPosition(), engine::Vec3{}) << "placed as without the illustration";

    ASSERT_EQ(part->objControllerList().size(), 1u);
    // The list is emptied by the click, so the handles are copied first to see afterwards that the
    // views are gone.
    const auto views = part->objControllerList();
    root->Find("99_BackgroundButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    Step();
    EXPECT_FALSE(camera->activeSelf());
    // The callback was handed over with three cards, yet one press runs it once, so earlier
    // callbacks are replaced and not collected.
    EXPECT_EQ(clicks, 1);
    for (const auto& view : views) EXPECT_FALSE(view) << "the views go with the click";
    EXPECT_TRUE(part->objControllerList().empty());
}

// A directing template without its normal layout says so once made; a card
// without an illustration (106, three goblins) then shows nothing, no unit
// view anywhere, and the illustration layout stays hidden until its card.
TEST_F(CardDirectingUnitsTest, ADirectingWithoutALayoutLogsItAndShowsNothingThere) {
    // The template has the illustration layout with its unit parent, card parent and title, but no
    // normal layout and no illustration texture.
    engine::GameObject* root = Build(R"({"name":"Directing","components":[{"type":"GetCardAnimationDirecting"}],
        "children":[{"name":"2_IllustrationDirectingParent","children":[
            {"name":"1_UnitParent","children":[{"name":"0_UnitDirectingParent"}]},{"name":"2_CardParent"},
            {"name":"3_Title","components":[{"type":"UILabel"}]}]},
          {"name":"99_BackgroundButton","components":[{"type":"UIButton"}]}]})");
    auto* directing = root->GetComponent<krov::GetCardAnimationDirecting>();
    directing->SetData(106, nullptr);
    EXPECT_TRUE(log.Contains("[DirectingPart] Constructor, rootGameObject_ is null."));
    EXPECT_EQ(directing->normalDirectingPart()->root(), nullptr);
    // The search covers the whole engine and not just this tree, so a view created without a
    // parent would be found as well.
    EXPECT_EQ(engine().FindObjectOfType<krov::KrovObjControllerBase>(), nullptr);
    engine::GameObject* illustrated = root->Find("2_IllustrationDirectingParent");
    EXPECT_FALSE(illustrated->activeSelf());
    // The part that does exist keeps working: it is shown and gets its title although it has no
    // texture to put the picture in.
    directing->SetData(113, nullptr);
    EXPECT_TRUE(illustrated->activeSelf());
    EXPECT_EQ(Text(root, "2_IllustrationDirectingParent/3_Title"), krov::TableCard::GetData(113)->nameText());
}

// A unit prefab that is no layered unit view is destroyed at once: only the
// listed views go with the next card, so it would otherwise stay for good.
TEST_F(CardDirectingUnitsTest, AUnitPrefabThatIsNoLayeredViewIsDestroyedAndTheRestGoOnTheUnitLayer) {
    // Each prefab lacks one of the two components a unit view needs: NoView has no unit
    // controller, NoDirecting has no DirectingController. Their animators have no states.
    dataDir().Write("ingameunit/NoView.json", UnitView("NoView", R"({"type":"DirectingController"})", ""));
    dataDir().Write("ingameunit/NoDirecting.json", UnitView("NoDirecting", R"({"type":"KrovUnitController"})", ""));
    EditSheet("tabledata/110_Unit", [](Cells& row) {
        if (row[0] == "3") row[37] = "NoView";
        if (row[0] == "5") row[37] = "NoDirecting";
    });
    Reset();
    struct Case {
        int card;
        size_t objects;
        std::string error;
    } cases[] = {{106, 3, ""},
                 {103, 0, "[DirectingPart] GetObjController, no unit view. resource= NoView"},
                 {105, 0, "[DirectingPart] GetObjController, no DirectingController. resource= NoDirecting"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        auto* directing = NewDirecting();
        const auto& part = *directing->normalDirectingPart();
        // The card is shown twice so that an object left from the first time would add to the
        // count: card 106 must end with 3 objects, not 6, and the two faulty prefabs with none.
        for (int shown = 0; shown < 2; ++shown) directing->SetData(c.card, nullptr);
        Step();
        EXPECT_EQ(ObjectsUnderUnits(part), c.objects) << "nothing left of the first showing";
        EXPECT_EQ(part.objControllerList().size(), c.objects);
        if (!c.error.empty()) {
            // The two showings each report the faulty prefab once.
            EXPECT_EQ(log.Count(c.error), 2);
        }
        for (auto& view : part.objControllerList()) {
            EXPECT_EQ(view->gameObject().Find("Body")->layer(), kInGameUnitLayer) << "every renderer";
            EXPECT_EQ(view->gameObject().Find("Animator")->layer(), 0) << "an object without a renderer keeps its layer";
        }
    }
}

// The formation table must cover every unit card; where a row is missing or
// short the card shows no units rather than reading past the row. A point
// needs both of its coordinates, so a z list shorter than the x list makes
// the row short.
TEST_F(CardDirectingUnitsTest, AFormationRowThatDoesNotCoverTheUnitsShowsNone) {
    using Points = std::vector<engine::Vec3>;
    // Cells 5 and 6 hold the x and z of the row's third point, and -1 there marks it as unused.
    // The three goblins need three points, so blanking one of the two cells is already enough.
    // Renaming the row to 33 removes row 3 altogether. In the expected points the table's z value
    // appears as both y and z.
    struct Case {
        const char* what;
        std::function<void(Cells&)> editRow3;
        Points points;  // none: not covered
    } cases[] = {
        {"the sample row", nullptr, {{0, 0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}},
        {"a row of two points", [](Cells& row) { row[5] = row[6] = "-1"; }, {}},
        {"no row", [](Cells& row) { row[0] = "33"; }, {}},
        {"a z list of two", [](Cells& row) { row[6] = "-1"; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy undoes the edit of the round before; without it the changes would add up
        // from case to case.
        CopyRepositorySheet("tabledata/57_CardLobbyFormation");
        if (c.editRow3) EditSheet("tabledata/57_CardLobbyFormation", [&c](Cells& row) {
            if (row[0] == "3") c.editRow3(row);
        });
        Reset();
        // The message is expected in some rounds and must be absent in others, so lines from
        // earlier rounds are cleared away.
        log.Clear();
        auto* directing = NewDirecting();
        directing->SetData(106, nullptr);
        const auto& views = directing->normalDirectingPart()->objControllerList();
        // The log line and an empty view list go together: the card is either placed in full or
        // reported and left without units.
        EXPECT_EQ(log.Contains("[DirectingPart] SetUI, units are not covered. tableNo= 106"), c.points.empty());
        ASSERT_EQ(views.size(), c.points.size());
        for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->gameObject().localPosition(), c.points[i]) << i;
    }
}

// A flying card of the card-slot popup shows card 101 (rarity Normal); it
// either shrinks into a gauge or moves within its parent, 0.3 s either way.
TEST_F(GrantWidgetsTest, AFlyingCardShowsItsCardThenShrinksIntoTheGaugeOrMovesWithinItsParent) {
    CopyLayout(krov::ShopBuyCardSlotPopup::SHOP_BUY_CARD_DIRECTION_OBJECT);
    engine::GameObject* parent = Build(R"({"name":"Cards"})");
    for (bool isGain : {true, false}) {
        SCOPED_TRACE(isGain);
        // A new object is made for each direction, because a gained card ends hidden and at scale
        // 0.
        engine::GameObject* object =
            krov::ResourceLoader::CreatePrefab(krov::ShopBuyCardSlotPopup::SHOP_BUY_CARD_DIRECTION_OBJECT, parent, false);
        ASSERT_NE(object, nullptr);
        auto* card = object->GetComponent<krov::ShopCardBuyDirectionObject>();
        card->SetData(krov::TableCard::GetData(101));
        EXPECT_EQ(object->Find("1_Root/1_Frame")->GetComponent<engine::UISprite>()->spriteName, "ingame_Card_Frame_normal");
        EXPECT_EQ(object->Find("1_Root/3_Back")->GetComponent<engine::UISprite>()->spriteName, "ingame_Card_Frame_normal_bg");
        const engine::Vec3 target{40, 30, 0};
        if (isGain)
            card->StartGainCardDirection({5, 5, 0}, target);
        else
            card->StartMoveCardPosition({5, 5, 0}, target);
        EXPECT_FLOAT_EQ(object->localPosition().x, 5);
        // The first look at 0.15 s falls halfway through the 0.3 s flight; the second, at 0.35 s,
        // is past its end.
        RunFor(0.15);
        EXPECT_TRUE(object->activeSelf()) << "on its way";
        RunFor(0.2);
        EXPECT_EQ(object->activeSelf(), !isGain) << "a gained card is gone when it arrives";
        // The gauge target is a world position, as the gauge need not share the card's parent,
        // while a move is measured within the parent. The gained card shrinks to 0 on the way; the
        // moved one keeps its size.
        EXPECT_FLOAT_EQ(isGain ? object->position().x : object->localPosition().x, 40);
        EXPECT_FLOAT_EQ(object->localScale().x, isGain ? 0.f : 1.f);
    }
}

}  // namespace
