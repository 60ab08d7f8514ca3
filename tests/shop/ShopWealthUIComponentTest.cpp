/*
 * Checks how a price widget turns a row of the shop pack table into an icon, a text and a colour.
 * The price tests build a small widget tree from JSON, pass a row to SetData and read the child
 * objects back by name. Held amounts live in the shared StorageUser, so they are set before the
 * SetData call that compares them with a price. Where a sheet is rewritten after rows were already
 * looked up, Reset comes before the next lookup. A last test opens and closes a separate popup.
 */
#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "framework/enums/WealthType.h"
#include "shop/ShopFixture.h"
#include "shop/ShopWealthUIComponent.h"
#include "state/StorageUser.h"
#include "tables/economy/TableShopItemPack.h"

using krov::ShopWealthUIComponent;
using krov::TableShopItemPack;
using krov::WealthType;

namespace {

// Has both labels, so a free product can use 3_Cash and leave the icon and 2_Value hidden.
constexpr const char* kWithCashLabel = R"({"name":"Price","components":[{"type":"ShopWealthUIComponent"}],
  "children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},
              {"name":"2_Value","components":[{"type":"UILabel"}]},
              {"name":"3_Cash","components":[{"type":"UILabel"}]}]})";
// Lacks 3_Cash, which makes the component fall back to 2_Value for the free text.
constexpr const char* kWithoutCashLabel = R"({"name":"Price","components":[{"type":"ShopWealthUIComponent"}],
  "children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},
              {"name":"2_Value","components":[{"type":"UILabel"}]}]})";

const engine::Color kRed{1, 0, 0, 1};

class ShopWealthUIComponentTest : public testsupport::ShopFixture {
protected:
    // Has to run before Label, which searches under the root set here.
    ShopWealthUIComponent* Make(const char* layout) {
        root = Build(layout);
        return root->GetComponent<ShopWealthUIComponent>();
    }
    // The name must exist in the layout built last: "3_Cash" can be asked for only with
    // kWithCashLabel.
    engine::UILabel* Label(const char* name) const { return root->Find(name)->GetComponent<engine::UILabel>(); }
    engine::GameObject* root = nullptr;
};

TEST_F(ShopWealthUIComponentTest, FreeProductShowsTheFreeTextOnTheSecondLabel) {
    auto* price = Make(kWithCashLabel);
    price->SetData(TableShopItemPack::GetData(18));  // price NONE 0
    EXPECT_EQ(Label("3_Cash")->text(), "무료");
    EXPECT_EQ(Label("3_Cash")->color, engine::Color::White());
    EXPECT_TRUE(root->Find("3_Cash")->activeSelf());
    EXPECT_FALSE(root->Find("2_Value")->activeSelf());
    EXPECT_FALSE(root->Find("1_Icon")->activeSelf());

    // The widget has already shown the default text for this row, so the second SetData must
    // replace it.
    price->SetFreeText("Free");
    price->SetData(TableShopItemPack::GetData(18));
    EXPECT_EQ(Label("3_Cash")->text(), "Free");
}

TEST_F(ShopWealthUIComponentTest, WithoutSecondLabelTheFreeTextIsPaddedOnTheFirst) {
    auto* price = Make(kWithoutCashLabel);
    price->SetData(TableShopItemPack::GetData(18));
    // Five spaces follow the text when it stands on the first label.
    EXPECT_EQ(Label("2_Value")->text(), "무료     ");
    EXPECT_TRUE(root->Find("2_Value")->activeSelf());
}

TEST_F(ShopWealthUIComponentTest, PricesAreRedExactlyWhenTheHeldAmountIsShort) {
    auto& user = krov::StorageUser::instance();
    user.SetUserWealth(WealthType::Gold, 199);
    user.SetUserWealth(WealthType::Candy, 20);
    struct Case {
        int row;
        const char* sprite;
        const char* text;
        bool isRed;
    };
    auto* price = Make(kWithCashLabel);
    // Row 7 costs 200 against 199 gold held, one short, so it is red. Row 19 costs 20 with exactly
    // 20 candy held, so equal counts as enough. Row 21 is red without an amount set here, and the
    // dollar price of row 4 stays white.
    for (const Case& c : {Case{7, "gold_icon", "200", true}, Case{19, "candy_icon", "20", false},
                          Case{21, "raid_point", "100", true}, Case{4, "show_price_dollar", "1", false}}) {
        SCOPED_TRACE(c.row);
        price->SetData(TableShopItemPack::GetData(c.row));
        EXPECT_EQ(root->Find("1_Icon")->GetComponent<engine::UISprite>()->spriteName, c.sprite);
        EXPECT_TRUE(root->Find("1_Icon")->activeSelf());
        EXPECT_EQ(Label("2_Value")->text(), c.text);
        EXPECT_EQ(Label("2_Value")->color, c.isRed ? kRed : engine::Color::White());
        EXPECT_FALSE(root->Find("3_Cash")->activeSelf());
    }
    user.SetUserWealth(WealthType::Gold, 1'234'567);
    // Column 0 is the row number, 8 the currency and 9 the price. Price and held gold are both
    // 1234567, which covers the digit grouping and the equal case together.
    WriteRows("tabledata/802_ShopItemPack", {{{0, "1"}, {8, "1"}, {9, "1234567"}}});
    Reset();
    price->SetData(TableShopItemPack::GetData(1));
    EXPECT_EQ(Label("2_Value")->text(), "1,234,567");
    EXPECT_EQ(Label("2_Value")->color, engine::Color::White());

    // A negative price in a broken table is no huge amount the user cannot pay.
    WriteRows("tabledata/802_ShopItemPack", {{{0, "1"}, {8, "1"}, {9, "-5"}}});
    // Read as an unsigned 32-bit number, -5 would be 4294967291, more than the 1234567 held, and
    // the label would turn red.
    Reset();
    price->SetData(TableShopItemPack::GetData(1));
    EXPECT_EQ(Label("2_Value")->color, engine::Color::White());
}

TEST_F(ShopWealthUIComponentTest, CurrencyWithoutIconIsLoggedAndShownAsPlainText) {
    WriteRows("tabledata/802_ShopItemPack", {{{0, "1"}, {8, "3"}, {9, "5"}}});  // a card as price
    auto* price = Make(kWithoutCashLabel);
    price->SetData(TableShopItemPack::GetData(1));
    EXPECT_TRUE(log.Contains("[ShopWealthUIComponent] SetData, Can't Find Wealth Type - Card"));
    EXPECT_FALSE(root->Find("1_Icon")->activeSelf());
    // A price without an icon gets the same five trailing spaces as the free text.
    EXPECT_EQ(Label("2_Value")->text(), "5     ");
    EXPECT_EQ(Label("2_Value")->color, engine::Color::White());
}

TEST_F(ShopWealthUIComponentTest, MissingRowHidesTheWidget) {
    auto* price = Make(kWithCashLabel);
    price->SetData(nullptr);
    // The root itself goes inactive, not just its children.
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(log.Contains("[ShopWealthUIComponent] SetData, _shopItemPackTableData is null"));
}

TEST_F(ShopWealthUIComponentTest, ArenaCoinPopupOnlyOpensAndCloses) {
    auto* popup = Build(R"({"name":"ArenaCoin","active":false,"components":[{"type":"ArenaCoinBuyPopup"}]})")
                      ->GetComponent<krov::ArenaCoinBuyPopup>();
    // The layout starts inactive, so the active state checked below comes from this call.
    popup->OpenPopup(false, false, false);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    popup->ClosePopup();
    EXPECT_FALSE(popup->isOpen());
}

}  // namespace
