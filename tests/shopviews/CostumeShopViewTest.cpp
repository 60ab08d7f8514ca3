#include "cards/costume/CostumePopups.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "shop/GachaOpen.h"
#include "shop/ShopBuyPopups.h"
#include "shopviews/CostumeShopView.h"
#include "shopviews/ShopViewsLobbyFixture.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/economy/TableDrawLots.h"
#include "tables/economy/TableShopItemPack.h"

namespace costume_shop_view_test {

using krov::CostumeShopView;
using Category = krov::CostumeShopView::CostumeShopCategory;

// Draw events 1 (guardian), 2 (card, the single draw 40100 and the ten-draw
// 61), 3 (castle) and 4 (raid), over the shipped Lobby scene.
class CostumeShopViewTest : public lobbytest::ShopViewsLobbyFixture {
protected:
    CostumeShopViewTest() {
        for (const char* path : {"UIPrefab/CostumeShopView.json", "ListItem/CostumeShopGachaItem.json",
                                 "ListItem/CostumeShopGachaBuyItem.json", "UIPrefab/ShopGachaBuyPopup.json",
                                 "bundleprefab/GachaOpenPopup.json", "bundleprefab/GachaOpenResult.json",
                                 "UIComponentPrefab/InGameUnitPreview.json", "ListItem/CardListItem.json",
                                 "UIComponentPrefab/CostumeCoinInfoBar.json", "UIPrefab/CardCostumeCollectionPopup.json",
                                 "UIPrefab/UserCardCostumeTradingPopup.json"})
            UseShippedData(path);
        const std::vector<std::pair<int, int>> draws = {{1, 4}, {2, 2}, {3, 3}, {4, 1}};
        for (const auto& [no, tradingType] : draws)
            CopySheetRow("829_DrawLots", 1, no,
                         {{"tradingType", std::to_string(tradingType)}, {"shopItemPackLink1", "40100"},
                          {"shopItemPackLink2", "61"}});
        CopySheetRow("802_ShopItemPack", 25, 40100, {});
        CopySheetRow("802_ShopItemPack", 25, 60, {});
        CopySheetRow("802_ShopItemPack", 25, 61, {{"shopItemCount1", "10"}});
        krov::StorageShop::instance().ClearData();
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::CostumeCoin, 100'000);
    }
    CostumeShopView* Open() {
        LoadLobby();
        while (!pending.empty()) Answer("{}");
        paths.clear();
        bodies.clear();
        auto* view = krov::ContentsUIBase::GetView<CostumeShopView>(krov::UIViewNo::kCostumeShopView);
        view->OpenView();
        Step();
        return view;
    }
    static std::vector<int> Shown(const CostumeShopView& view) {
        std::vector<int> rows;
        for (auto* item : view.shownGachaItems()) rows.push_back(item->gachaTableData()->no());
        return rows;
    }
    static std::vector<std::string> Counts(krov::CostumeShopGachaItem& item) {
        std::vector<std::string> counts;
        for (auto* button : item.shownBuyItems())
            counts.push_back(std::to_string(button->shopItemPackTableData()->no()) + " " + button->countLabel()->text() +
                             " " + button->backgroundSprite()->spriteName +
                             (button->countLabel()->effectStyle == engine::UILabel::Effect::Outline8 ? " outlined" : ""));
        return counts;
    }
};

TEST_F(CostumeShopViewTest, CategoriesFollowTheTradingTypesFirstMetAndRaidDrawsAreNeverListed) {
    CostumeShopView* view = Open();
    ASSERT_NE(view, nullptr) << "view 52 is in the shipped scene";
    std::vector<Category> categories;
    for (auto* button : view->categoryButtonList()) categories.push_back(button->costumeShopCategory());
    EXPECT_EQ(categories, (std::vector{Category::kGuardian, Category::kCard, Category::kCastle}));
    EXPECT_EQ(Shown(*view), (std::vector{2})) << "the card category first";

    view->ChangeCategory(Category::kGuardian);
    EXPECT_EQ(Shown(*view), (std::vector{1}));
    EXPECT_TRUE(view->categoryButtonList()[0]->isSelected());
    EXPECT_FALSE(view->categoryButtonList()[1]->isSelected());
    view->ChangeCategory(Category::kCastle);
    EXPECT_EQ(Shown(*view), (std::vector{3}));
    view->BackButtonClick();
    view->OpenView();
    EXPECT_EQ(view->currentCategory(), Category::kCastle) << "the chosen category survives reopening";
}

TEST_F(CostumeShopViewTest, RebuildingTheListScrollsItBackToItsStart) {
    CostumeShopView* view = Open();
    auto* list = view->gameObject().Find("100_Directing/2_GachaItems/1_List")->GetComponent<engine::UIScrollView>();
    ASSERT_NE(list, nullptr);
    const engine::Vec3 start = list->gameObject().localPosition();
    const engine::Vec2 startClip = list->panel()->clipOffset;
    list->MoveRelative({-120, 0, 0});
    view->ChangeCategory(Category::kGuardian);
    EXPECT_FLOAT_EQ(list->gameObject().localPosition().x, start.x);
    EXPECT_FLOAT_EQ(list->panel()->clipOffset.x, startClip.x) << "the clipped area moves back with the content";
}

TEST_F(CostumeShopViewTest, TheFreeDrawStandsForTheSingleDrawUntilBoughtOnce) {
    CostumeShopView* view = Open();
    auto* item = view->shownGachaItems().at(0);
    EXPECT_EQ(Counts(*item), (std::vector<std::string>{"60 x1 btn_3", "61 x10 btn_7 outlined"}));
    krov::StorageShop::instance().AddShopItemPack(std::make_shared<krov::ShopItemPackData>(60, 1, "", ""));
    view->SetData();
    EXPECT_EQ(Counts(*view->shownGachaItems().at(0)), (std::vector<std::string>{"40100 x1 btn_3", "61 x10 btn_7 outlined"}));
}

TEST_F(CostumeShopViewTest, ADrawIsBoughtThroughTheDrawPopupAndBuyingAgainReusesTheOpening) {
    CostumeShopView* view = Open();
    auto* item = view->shownGachaItems().at(0);
    item->shownBuyItems().at(1)->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopGachaBuyPopup>(krov::UIPopupNo::kShopGachaBuyPopup);
    ASSERT_TRUE(confirm && confirm->isOpen());
    confirm->OnClickBuy();
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    EXPECT_EQ(bodies[0]["tableNo"], 61);
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    krov::GachaOpenPopup* opening = krov::GlobalGachaOpenPopup::GetCurrentOpenPopup();
    ASSERT_NE(opening, nullptr);

    view->ShopBuyButtonAction(krov::ShopBuyItemData(61, "ten", krov::WealthType::CostumeCoin, 1), false);
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    EXPECT_EQ(krov::GlobalGachaOpenPopup::GetCurrentOpenPopup(), opening) << "the open result popup takes the new draw";
}

TEST_F(CostumeShopViewTest, TheSideButtonsOpenTheTradingPageOfTheCategoryAndTheCollection) {
    CostumeShopView* view = Open();
    view->ChangeCategory(Category::kCastle);
    view->CostumeTradeButtonClick();
    auto* trading = krov::PopupBase::GetPopup<krov::UserCardCostumeTradingPopup>(krov::UIPopupNo::kUserCardCostumeTradingPopup);
    ASSERT_NE(trading, nullptr);
    EXPECT_TRUE(trading->isOpen());
    EXPECT_EQ(trading->currentTradingType(), static_cast<int>(krov::TradingType::CostumeCastle));
    trading->ClosePopup();

    view->ViewGachaListButtonClick(krov::TableDrawLots::GetData(3));
    auto* collection = krov::PopupBase::GetPopup<krov::CardCostumeCollectionPopup>(krov::UIPopupNo::kUserCardCostumeCollectionPopup);
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->isOpen()) << "the draw's costumes";
}

}  // namespace costume_shop_view_test
