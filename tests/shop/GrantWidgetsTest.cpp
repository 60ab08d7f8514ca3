#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConst.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/DisplayNames.h"
#include "shop/GetCardAnimationDirecting.h"
#include "shop/GrantFixture.h"
#include "shop/PackDisplayWidgets.h"
#include "shop/ProductItemInfo.h"
#include "shop/ShopBuyCardSlotPopup.h"
#include "framework/ResourceLoader.h"
#include "engine/ui/Controls.h"
#include "tables/battle/CardTables.h"
#include "tables/economy/TableShopItem.h"

using krov::ProductItemInfo;
using krov::UIPopupNo;
using krov::WealthType;

namespace {

class GrantWidgetsTest : public testsupport::GrantFixture {
protected:
    std::string Text(const engine::GameObject* root, const char* child) const {
        return root->Find(child)->GetComponent<engine::UILabel>()->text();
    }
    bool Shown(const engine::GameObject* root, const char* child) const { return root->Find(child)->activeSelf(); }
};

TEST_F(GrantWidgetsTest, ItemNoticeCountsGoldByItsAmountUnlessACountIsGiven) {
    auto* item = Popup<krov::ShopGetNewItemPopup>(UIPopupNo::kShopGetNewItemPopup);
    item->OpenSeparatePopup();
    item->SetData(2);  // 500 gold
    EXPECT_TRUE(Shown(popups, "43_Item/2_ItemParent/2_CountLabel"));
    EXPECT_EQ(Text(popups, "43_Item/2_ItemParent/2_CountLabel"), "x 500");
    item->SetData(2, 1);
    EXPECT_FALSE(Shown(popups, "43_Item/2_ItemParent/2_CountLabel"));
    item->SetData(9999);
    EXPECT_TRUE(log.Contains("[ShopGetNewItemPopup] SetData, shopItemTableData is null. tableNo= 9999"));
    EXPECT_FALSE(item->isOpen());
}

TEST_F(GrantWidgetsTest, CurrencyNoticeSignsOnlyPositiveAmounts) {
    const char* value = "41_Special/10_OtherWealthParent/100_DirectingParent/2_WealthValue";
    Special()->OpenSeparatePopup();
    Special()->SetData(WealthType::Gold, 0);
    EXPECT_EQ(Text(popups, value), "0");
    Special()->SetData(WealthType::Gold, 300);
    EXPECT_EQ(Text(popups, value), "+ 300");
    EXPECT_FALSE(Shown(popups, "41_Special/1_GetCardAnimationDirectingParent"));
}

TEST_F(GrantWidgetsTest, ProductTileTextsByLook) {
    CopyLayout("ListItem/ProductItemInfo");
    engine::GameObject* tile =
        Build(R"({"name":"List","children":[{"name":"Tile","layout":"ListItem/ProductItemInfo"}]})")->Find("Tile");
    auto* info = tile->GetComponent<ProductItemInfo>();
    const krov::TableShopItemData* gold = krov::TableShopItem::GetData(1);
    info->SetData(gold, 1500, krov::LadderTier{1}, ProductItemInfo::DisplayType::Origin, false);
    EXPECT_EQ(Text(tile, "1_RewardItemName"), "1,500" + gold->nameText());
    EXPECT_FALSE(Shown(tile, "2_RewardQuantity"));
    info->SetData(nullptr, 3, krov::LadderTier{1}, ProductItemInfo::DisplayType::Simplify, false);
    EXPECT_EQ(info->shopItemTableData(), gold);
    EXPECT_TRUE(Shown(tile, "1_RewardItemName"));
    const krov::TableShopItemData* buff = krov::TableShopItem::GetData(15);
    info->SetData(buff, 3, krov::LadderTier{1}, ProductItemInfo::DisplayType::Origin, false);
    EXPECT_EQ(Text(tile, "2_RewardQuantity"), "x3");
    const auto nameEffect = [tile] { return tile->Find("1_RewardItemName")->GetComponent<engine::UILabel>()->effectStyle; };
    EXPECT_EQ(nameEffect(), engine::UILabel::Effect::Outline8);
    info->SetData(buff, 3, krov::LadderTier{1}, ProductItemInfo::DisplayType::ArenaPassInfo, false);
    EXPECT_EQ(nameEffect(), engine::UILabel::Effect::None);
    info->SetSubTextLabel("-1");
    EXPECT_FALSE(Shown(tile, "6_SubText"));
}

TEST_F(GrantWidgetsTest, WorldLabelsByTier) {
    SetUIStrings({{1028, "World"}, {1228, "Upper world"}});
    struct Case {
        int tier;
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

TEST_F(GrantWidgetsTest, SeriesIconsShrinkPastTheStartCount) {
    std::string icons;
    for (int i = 1; i <= 11; ++i)
        icons += std::string(i > 1 ? "," : "") + R"({"name":")" + std::to_string(i) + R"(_Icon","components":[{"type":"UISprite"}]})";
    engine::GameObject* root = Build(R"({"name":"IpTypes","components":[{"type":"PackIpTypeListUIComponent"}],
        "children":[{"name":"1_Grid","components":[{"type":"UIGrid"}],"children":[)" + icons + "]}]}");
    auto* list = root->GetComponent<krov::PackIpTypeListUIComponent>();
    list->Initialize();
    list->SetResizingDatas(true, 1.05f, 8, 0.1f);
    const auto children = root->Find("1_Grid")->children();
    for (auto [count, scale] : std::vector<std::pair<int, float>>{{7, 1.0f}, {8, 0.95f}, {10, 0.75f}}) {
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
    EXPECT_EQ(shown, static_cast<int>(krov::QVConst::IP_TYPE_SHOP_ICON_SPRITE_NAME.size()));
    const engine::Color grey{0.2f, 0.2f, 0.2f, 1};
    list->SetIconSpritesColor(grey);
    EXPECT_EQ(root->Find("1_Grid/2_Icon")->GetComponent<engine::UISprite>()->color, grey);
}

// The icons of a short last line sit as low as a full line would reach;
// which icons make that line is the grid's own order, not the hierarchy's.
TEST_F(GrantWidgetsTest, TheLastLineOfSeriesIconsFollowsTheGridsOrder) {
    std::string icons;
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
    EXPECT_EQ(y("3_Icon"), -44 - 44 * 2) << "two cells lower than its line";
    EXPECT_EQ(y("4_Icon"), -44 - 44 * 2);
}

TEST_F(GrantWidgetsTest, CardDirectingPlacesUnitsByKindFlightAndIllustration) {
    engine::GameObject* root =
        Build(R"({"name":"Parent","children":[{"name":"Directing","layout":"UIPrefab/GetCardAnimationDirecting"}]})")
            ->Find("Directing");
    auto* directing = root->GetComponent<krov::GetCardAnimationDirecting>();
    directing->Initialize();
    auto* part = directing->normalDirectingPart();
    struct Case {
        int card;  // 116: a camp of a ground unit; 104: a flying unit
        float scale;
        engine::Vec3 offset;
    } cases[] = {{116, 0.52f, {135 * 360 - 330 * 360, -90 * 360, 0}}, {104, 0.72f, {-330 * 360, -100 * 360, 0}}};
    for (const Case& c : cases) {
        part->SetData(krov::TableCard::GetData(c.card));
        part->SetUnitParentTransWithTableData(true);
        EXPECT_NEAR(part->unitParent()->localScale().x, c.scale, 1e-5) << c.card;
        EXPECT_EQ(part->unitParent()->localPosition(), c.offset) << c.card;
    }
    directing->SetData(9999, nullptr);
    EXPECT_TRUE(log.Contains("[GetCardAnimationDirecting] SetData, cardTableData is null. tableNo= 9999"));
}

TEST_F(GrantWidgetsTest, CardDirectingOfAUnitTheTablesLackShowsNoUnits) {
    WriteRows("tabledata/51_Card", {{{0, "201"}, {2, "1"}, {17, "999"}}});
    Reset();
    engine::GameObject* root =
        Build(R"({"name":"Parent","children":[{"name":"Directing","layout":"UIPrefab/GetCardAnimationDirecting"}]})")
            ->Find("Directing");
    auto* directing = root->GetComponent<krov::GetCardAnimationDirecting>();
    directing->SetData(201, nullptr);
    EXPECT_TRUE(log.Contains("[DirectingPart] SetUI, units are not covered. tableNo= 201"));
    EXPECT_TRUE(directing->normalDirectingPart()->objControllerList().empty());
    EXPECT_FALSE(directing->normalDirectingPart()->cardParent()->activeSelf());
}

// A flying card of the card-slot popup shows card 101 (rarity Normal); it
// either shrinks into a gauge or moves within its parent, 0.3 s either way.
TEST_F(GrantWidgetsTest, AFlyingCardShowsItsCardThenShrinksIntoTheGaugeOrMovesWithinItsParent) {
    CopyLayout(krov::ShopBuyCardSlotPopup::SHOP_BUY_CARD_DIRECTION_OBJECT);
    engine::GameObject* parent = Build(R"({"name":"Cards"})");
    for (bool isGain : {true, false}) {
        SCOPED_TRACE(isGain);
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
        RunFor(0.15);
        EXPECT_TRUE(object->activeSelf()) << "on its way";
        RunFor(0.2);
        EXPECT_EQ(object->activeSelf(), !isGain) << "a gained card is gone when it arrives";
        EXPECT_FLOAT_EQ(isGain ? object->position().x : object->localPosition().x, 40);
        EXPECT_FLOAT_EQ(object->localScale().x, isGain ? 0.f : 1.f);
    }
}

}  // namespace
