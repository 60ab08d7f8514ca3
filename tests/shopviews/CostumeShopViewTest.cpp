/*
 * Drives the costume shop view over the lobby scene: its category tabs, draw list, purchases,
 * countdowns and tutorial steps. The fixture's constructor writes the table rows and the held
 * coins, a test may overwrite some, and Open then loads the lobby and opens the view on them.
 * Tests press buttons or call the view directly, answer or fail the request that follows, and read
 * labels, popups, logs and storage back. Tables and storage are shared singletons, so shop records
 * are cleared up front and some tests drop loaded tables after rewriting a sheet.
 */
#include "cards/costume/CostumePopups.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/MessagePopup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/TimeSpan.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/ServerType.h"
#include "rules/DisplayTexts.h"
#include "framework/enums/WealthType.h"
#include "shop/GachaOpen.h"
#include "shop/ShopBuyPopups.h"
#include "shopviews/CostumeShopView.h"
#include "shopviews/ShopViewsLobbyFixture.h"
#include "lobby/topbar/FixedUI.h"
#include "widgets/WealthInfoBar.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "framework/KROVTimer.h"
#include "framework/ResourceLoader.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableDrawLots.h"
#include "tables/economy/TableShopItemPack.h"
#include "wire/http/ServerTimeManager.h"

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
        // Pairs of draw number and trading type: 4 is guardian, 2 card, 3 castle and 1 raid. The
        // order of the rows matters, because the tabs follow the types as they are first met.
        const std::vector<std::pair<int, int>> draws = {{1, 4}, {2, 2}, {3, 3}, {4, 1}};
        for (const auto& [no, tradingType] : draws)
            CopySheetRow("829_DrawLots", 1, no,
                         {{"tradingType", std::to_string(tradingType)}, {"shopItemPackLink1", "40100"},
                          {"shopItemPackLink2", "61"}});
        // The draws link to 40100 and 61 only. Row 60 is the free draw, which the view puts in the
        // place of 40100 by itself, so it needs a row although no link names it.
        CopySheetRow("802_ShopItemPack", 25, 40100, {});
        CopySheetRow("802_ShopItemPack", 25, 60, {});
        CopySheetRow("802_ShopItemPack", 25, 61, {{"shopItemCount1", "10"}});
        // A purchase of 60 left in the shared storage by an earlier test would turn the free draw
        // into the paid one.
        krov::StorageShop::instance().ClearData();
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::CostumeCoin, 100'000);
    }
    CostumeShopView* Open() {
        // Loading the lobby sends requests of its own. They are answered until none is left,
        // because a reply may lead to another request, and Answer always takes the oldest.
        LoadLobby();
        while (!pending.empty()) Answer("{}");
        // Drops the record of the lobby's requests, so a test can compare paths with a lone
        // "shop/buy" and find its body at index 0.
        paths.clear();
        bodies.clear();
        auto* view = krov::ContentsUIBase::GetView<CostumeShopView>(krov::UIViewNo::kCostumeShopView);
        view->OpenView();
        Step();
        return view;
    }
    // Gives the draw numbers in list order, so one comparison checks both which draws are listed
    // and how they are sorted.
    static std::vector<int> Shown(const CostumeShopView& view) {
        std::vector<int> rows;
        for (auto* item : view.shownGachaItems()) rows.push_back(item->gachaTableData()->no());
        return rows;
    }
    static std::vector<Category> Categories(const CostumeShopView& view) {
        std::vector<Category> categories;
        for (auto* button : view.categoryButtonList()) categories.push_back(button->costumeShopCategory());
        return categories;
    }
    // Positions match those of Categories: {false, true, false} means that only the second tab is
    // selected.
    static std::vector<bool> Selected(const CostumeShopView& view) {
        std::vector<bool> selected;
        for (auto* button : view.categoryButtonList()) selected.push_back(button->isSelected());
        return selected;
    }
    // Describes each buy button as row number, count text and background sprite, with " outlined"
    // added if the count label has the Outline8 effect. The ten-draw button gives "61 x10 btn_7
    // outlined".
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
    // Types 4, 2 and 3 give the tabs in this order, and draw 4 of the raid adds none. The card tab
    // is chosen first although it stands second.
    EXPECT_EQ(categories, (std::vector{Category::kGuardian, Category::kCard, Category::kCastle}));
    EXPECT_EQ(Shown(*view), (std::vector{2})) << "the card category first";

    view->ChangeCategory(Category::kGuardian);
    EXPECT_EQ(Shown(*view), (std::vector{1}));
    EXPECT_TRUE(view->categoryButtonList()[0]->isSelected());
    EXPECT_FALSE(view->categoryButtonList()[1]->isSelected());
    view->ChangeCategory(Category::kCastle);
    EXPECT_EQ(Shown(*view), (std::vector{3}));
    // The view object stays the same across closing and opening, and keeps the category it was
    // left on.
    view->BackButtonClick();
    view->OpenView();
    EXPECT_EQ(view->currentCategory(), Category::kCastle) << "the chosen category survives reopening";
}

// A press on a category tab of the shipped view shows that category's draws.
TEST_F(CostumeShopViewTest, PressingACategoryTabShowsItsDraws) {
    CostumeShopView* view = Open();
    // Clicks the tab's own button instead of calling ChangeCategory, so the link from the button
    // to the view is tested too. Tabs count from 0 in the order guardian, card, castle.
    auto press = [this, view](size_t tab) {
        view->categoryButtonList().at(tab)->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
        Step();
    };
    press(2);
    EXPECT_EQ(view->currentCategory(), Category::kCastle);
    EXPECT_EQ(Shown(*view), (std::vector{3}));
    EXPECT_TRUE(view->categoryButtonList()[2]->isSelected());
    press(0);
    EXPECT_EQ(Shown(*view), (std::vector{1}));
}

// A category's draws reuse the items of the one shown before: an art that
// does not load shows none, not the draw's that stood in the item.
TEST_F(CostumeShopViewTest, ADrawWhoseArtDoesNotLoadDropsTheArtOfTheDrawItsItemShowedBefore) {
    // Gives the castle draw an image name for which the test writes no file, while draw 1 keeps
    // the name from the copied row.
    CopySheetRow("829_DrawLots", 1, 3,
                 {{"tradingType", "3"}, {"imageName", "lots_castle"}, {"shopItemPackLink1", "40100"},
                  {"shopItemPackLink2", "61"}});
    dataDir().Write("costume/lots_card.png", "");
    CostumeShopView* view = Open();
    const auto art = [view] {
        return view->shownGachaItems().at(0)->gameObject().Find("10_Image")->GetComponent<engine::UITexture>()->mainTexture;
    };
    // The guardian draw must show some art first; otherwise the null texture found after the
    // switch would prove nothing about the reused item.
    view->ChangeCategory(Category::kGuardian);
    EXPECT_NE(art(), nullptr);
    view->ChangeCategory(Category::kCastle);
    ASSERT_EQ(Shown(*view), (std::vector{3}));
    EXPECT_EQ(art(), nullptr);
}

TEST_F(CostumeShopViewTest, RebuildingTheListScrollsItBackToItsStart) {
    CostumeShopView* view = Open();
    auto* list = view->gameObject().Find("100_Directing/2_GachaItems/1_List")->GetComponent<engine::UIScrollView>();
    ASSERT_NE(list, nullptr);
    const engine::Vec3 start = list->gameObject().localPosition();
    const engine::Vec2 startClip = list->panel()->clipOffset;
    // Shifts the content by 120, so there is a scroll to undo. Position and clip offset are both
    // compared, because restoring only one would leave the clipped area out of line with the
    // items.
    list->MoveRelative({-120, 0, 0});
    view->ChangeCategory(Category::kGuardian);
    EXPECT_FLOAT_EQ(list->gameObject().localPosition().x, start.x);
    EXPECT_FLOAT_EQ(list->panel()->clipOffset.x, startClip.x) << "the clipped area moves back with the content";
}

// The first button shows row 60 although the draw links to 40100. One recorded purchase of 60
// brings 40100 back, while the ten-draw button stays as it was.
TEST_F(CostumeShopViewTest, TheFreeDrawStandsForTheSingleDrawUntilBoughtOnce) {
    CostumeShopView* view = Open();
    auto* item = view->shownGachaItems().at(0);
    EXPECT_EQ(Counts(*item), (std::vector<std::string>{"60 x1 btn_3", "61 x10 btn_7 outlined"}));
    krov::StorageShop::instance().AddShopItemPack(std::make_shared<krov::ShopItemPackData>(60, 1, "", ""));
    // The buttons are chosen while the data is set, so a purchase added to storage needs this call
    // to show. The item is then taken from the view again, as the list has been refilled.
    view->SetData();
    EXPECT_EQ(Counts(*view->shownGachaItems().at(0)), (std::vector<std::string>{"40100 x1 btn_3", "61 x10 btn_7 outlined"}));
}

TEST_F(CostumeShopViewTest, ADrawIsBoughtThroughTheDrawPopupAndBuyingAgainReusesTheOpening) {
    CostumeShopView* view = Open();
    auto* item = view->shownGachaItems().at(0);
    // Index 1 is the ten-draw button, row 61. The press only opens the confirmation; the request
    // goes out with OnClickBuy, and the result popup follows the reply.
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

    // Buys directly, past the confirmation, while the first result is still open. The same pointer
    // afterwards shows that the open popup was reused and no second one was made.
    view->ShopBuyButtonAction(krov::ShopBuyItemData(61, "ten", krov::WealthType::CostumeCoin, 1), false);
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    EXPECT_EQ(krov::GlobalGachaOpenPopup::GetCurrentOpenPopup(), opening) << "the open result popup takes the new draw";
}

TEST_F(CostumeShopViewTest, TheSideButtonsOpenTheTradingPageOfTheCategoryAndTheCollection) {
    CostumeShopView* view = Open();
    // The trading popup takes its type from the category on show, so a category other than the
    // initial one is chosen first.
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

TEST_F(CostumeShopViewTest, WithTwoTradingTypesTheThirdButtonStaysOnCardsAndIsSelectedWithTheCardButton) {
    // Type 0 gives no tab, so only types 4 and 2 are left for three buttons.
    for (int no : {3, 4}) CopySheetRow("829_DrawLots", 1, no, {{"tradingType", "0"}});
    CostumeShopView* view = Open();
    EXPECT_EQ(Categories(*view), (std::vector{Category::kGuardian, Category::kCard, Category::kCard}));
    // Selection goes by category, not by position: the second and third buttons both hold kCard,
    // so both light up when cards are shown.
    EXPECT_EQ(Selected(*view), (std::vector{false, true, true}));
}

// A tab that the raid's draws reach stands for cards; the raid's draws are
// not listed under it, the card draws met later are.
TEST_F(CostumeShopViewTest, ATabTheRaidReachesShowsTheCardDrawsAndNeverTheRaids) {
    // The types are met in the order 4, 1, 3, 2. The raid's 1 takes the second of the three tabs
    // and is shown as cards, and type 2 comes too late for a tab of its own. Draw 4 must therefore
    // appear under the tab that the raid's draw 2 opened.
    const std::vector<std::pair<int, int>> draws = {{1, 4}, {2, 1}, {3, 3}, {4, 2}};
    for (const auto& [no, tradingType] : draws)
        CopySheetRow("829_DrawLots", 1, no,
                     {{"tradingType", std::to_string(tradingType)}, {"shopItemPackLink1", "40100"}});
    CostumeShopView* view = Open();
    EXPECT_EQ(Categories(*view), (std::vector{Category::kGuardian, Category::kCard, Category::kCastle}));
    EXPECT_EQ(Selected(*view), (std::vector{false, true, false}));
    EXPECT_EQ(Shown(*view), (std::vector{4})) << "the card draw, not the raid's";
}

// An item shown again for another draw leaves nothing of the countdown of the
// draw it showed before: a draw without an end hides the date and runs none,
// one that has already ended says no time is left.
TEST_F(CostumeShopViewTest, AnItemReusedForADrawWithoutATimeAheadKeepsNothingOfTheCountdownBefore) {
    const std::string none = krov::KROVUtil::GetDisplayRemainingTimeString(krov::TimeSpan::FromMilliseconds(0));
    struct Case { const char* dateText; bool dateShown; };
    // A text of -1 stands for no end. 1000 is an end one second after the Unix epoch, long past,
    // so the label stays visible and shows the text for zero time left.
    for (const Case& c : {Case{"-1", false}, Case{"1000", true}}) {
        SCOPED_TRACE(c.dateText);
        // The same string goes into the base sheet and the localized one. Their text columns have
        // different names, told apart by the slash in the localized sheet's path.
        for (const char* sheet : {"1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
            CopySheetRow(sheet, 1, 90003,
                         {{std::string(sheet).find('/') == std::string::npos ? "uIString" : "text", c.dateText}});
        CopySheetRow("829_DrawLots", 1, 1, {{"tradingType", "4"}, {"dateString", "90003"}, {"shopItemPackLink1", "61"}});
        // The first round has already loaded these sheets. Without dropping the cached resources,
        // tables and custom data, the second round would still read -1 as the date.
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
        CostumeShopView* view = Open();
        // Starts on draw 2, whose countdown runs, so that there is something to leave behind. The
        // assertions on the timer and the text make sure of it before the switch.
        view->ChangeCategory(Category::kCard);
        krov::CostumeShopGachaItem* item = view->shownGachaItems().at(0);
        ASSERT_EQ(item->gachaTableData()->no(), 2);
        ASSERT_TRUE(item->timer()->isPlayTimer()) << "draw 2 ends in the far future";
        ASSERT_NE(item->dateLabel()->text(), none);

        view->ChangeCategory(Category::kGuardian);
        // The checks below mean something only if the list really hands the same item to draw 1; a
        // fresh item would have no old countdown.
        ASSERT_EQ(view->shownGachaItems().at(0), item) << "the same item, now for draw 1";
        EXPECT_EQ(item->dateLabel()->gameObject().activeSelf(), c.dateShown);
        EXPECT_FALSE(item->timer()->isPlayTimer());
        // The text matters only while the label is visible, so it is not compared for the draw
        // without an end.
        if (c.dateShown) {
            EXPECT_EQ(item->dateLabel()->text(), none);
        }
    }
}

// A limited draw with a subtitle and an end ahead, and a normal one without either.
TEST_F(CostumeShopViewTest, ADrawShowsItsLookTitlesSubtitleAndTheTimeLeftUntilItsEnd) {
    for (const char* sheet : {"1001_UIString", "tabledatalocalize/1001_UIString_KOR"}) {
        const std::string column = std::string(sheet).find('/') == std::string::npos ? "uIString" : "text";
        CopySheetRow(sheet, 1, 90001, {{column, "Limited looks"}});
        CopySheetRow(sheet, 1, 90002, {{column, "Only this week"}});
        CopySheetRow(sheet, 1, 90003, {{column, "-1"}});
    }
    // Draw 2 is the limited one, with subtype 2, and draw 5 the normal one, with subtype 1. Both
    // are of the card type, so they are listed together under the tab shown on opening, in the
    // order of their numbers.
    CopySheetRow("829_DrawLots", 1, 2,
                 {{"tradingType", "2"}, {"drawLotsSubType", "2"}, {"mainTitle", "90001"}, {"subTitle", "90002"},
                  {"dateString", "90004"}, {"shopItemPackLink1", "61"}, {"shopItemPackLink2", "-1"}});
    CopySheetRow("829_DrawLots", 1, 5,
                 {{"tradingType", "2"}, {"drawLotsSubType", "1"}, {"mainTitle", "90001"}, {"subTitle", "90003"},
                  {"dateString", "90003"}, {"shopItemPackLink1", "61"}, {"shopItemPackLink2", "-1"}});
    // Server time comes in ticks. Taking off the ticks of the Unix epoch and dividing by the ticks
    // per millisecond gives milliseconds since 1970, the unit of the date strings.
    const int64_t now = (krov::ServerTimeManager::instance().GetServerTime(krov::ServerType::kLobby).ticks -
                         krov::DateTime::kUnixEpochTicks) / krov::DateTime::kTicksPerMillisecond;
    // Sets the end at two days and one minute from now, which is 172,860,000 ms ahead. It is
    // written before Open, since the item reads its date when the view shows it.
    for (const char* sheet : {"1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
        CopySheetRow(sheet, 1, 90004, {{std::string(sheet).find('/') == std::string::npos ? "uIString" : "text",
                                        std::to_string(now + 2 * 86'400'000LL + 60'000)}});
    CostumeShopView* view = Open();
    ASSERT_EQ(Shown(*view), (std::vector{2, 5}));
    auto* limited = view->shownGachaItems().at(0);
    auto* normal = view->shownGachaItems().at(1);
    auto part = [](krov::CostumeShopGachaItem* item, const char* name) { return item->gameObject().Find(name); };
    auto text = [&](krov::CostumeShopGachaItem* item, const char* name) {
        return part(item, name)->GetComponent<engine::UILabel>()->text();
    };

    EXPECT_EQ(part(limited, "0_Background")->GetComponent<engine::UISprite>()->spriteName, "candy_buy_bg_2");
    EXPECT_TRUE(part(limited, "1_LimitedTitle")->activeSelf());
    EXPECT_FALSE(part(limited, "2_NormalTitle")->activeSelf());
    EXPECT_EQ(text(limited, "1_LimitedTitle"), "Limited looks");
    EXPECT_TRUE(part(limited, "6_SubTitle")->activeSelf());
    EXPECT_EQ(text(limited, "6_SubTitle"), "Only this week");
    ASSERT_TRUE(part(limited, "5_Date")->activeSelf());
    // Long enough for one update of the countdown but not for two, so exactly one second is gone:
    // 172,859,000 ms are left.
    RunFor(1.1);
    EXPECT_EQ(text(limited, "5_Date"), krov::KROVUtil::GetDisplayRemainingTimeString(
                                           krov::TimeSpan::FromMilliseconds(2 * 86'400'000LL + 60'000 - 1'000)))
        << "the time left, written each second";

    EXPECT_EQ(part(normal, "0_Background")->GetComponent<engine::UISprite>()->spriteName, "candy_buy_bg");
    EXPECT_FALSE(part(normal, "1_LimitedTitle")->activeSelf());
    EXPECT_TRUE(part(normal, "2_NormalTitle")->activeSelf());
    EXPECT_FALSE(part(normal, "6_SubTitle")->activeSelf()) << "a subtitle of no value";
    EXPECT_FALSE(part(normal, "5_Date")->activeSelf()) << "a date of no value";
}

TEST_F(CostumeShopViewTest, ADisabledReplyMarksTheDrawAndShowsNoResult) {
    CostumeShopView* view = Open();
    view->ShopBuyButtonAction(krov::ShopBuyItemData(61, "ten", krov::WealthType::CostumeCoin, 1), false);
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    // The reply arrives normally and refuses only through its flag. The pack must then be marked
    // in StorageShop and the player told by a message, with no draw result opened.
    Answer(R"({"isDisabled": true})");
    EXPECT_TRUE(krov::StorageShop::instance().IsDisableShopItem(61));
    EXPECT_EQ(krov::GlobalGachaOpenPopup::GetCurrentOpenPopup(), nullptr);
    // The message popup is not handed back by any call here, so it is looked up by type in the
    // running engine.
    auto* told = engine::Engine::Current().FindObjectOfType<krov::MessagePopup>();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->titleText(), krov::TableUIString::GetUIString(405));
    EXPECT_EQ(told->messageText(), krov::TableUIString::GetUIString(937));
}

// A sold-out or disabled buy button still opens the confirmation; a missing
// row opens nothing.
TEST_F(CostumeShopViewTest, APressOpensTheConfirmationWhateverTheSoldOutOrDisabledLook) {
    // One purchase is allowed and one is recorded just below, which makes the pack sold out. The
    // disabled mark is separate. Both are in place before Open, so the button takes them up when
    // it is built.
    CopySheetRow("802_ShopItemPack", 25, 61, {{"shopItemCount1", "10"}, {"repeatType", "2"}, {"repeatCount", "1"}});
    krov::StorageShop::instance().AddShopItemPack(std::make_shared<krov::ShopItemPackData>(61, 1, "", ""));
    krov::StorageShop::instance().SetShopDisableItem(61);
    CostumeShopView* view = Open();
    auto* button = view->shownGachaItems().at(0)->shownBuyItems().at(1);
    ASSERT_EQ(button->shopItemPackTableData()->no(), 61);
    EXPECT_TRUE(button->isSoldOut());
    EXPECT_TRUE(button->isDisable());
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopGachaBuyPopup>(krov::UIPopupNo::kShopGachaBuyPopup);
    ASSERT_NE(confirm, nullptr);

    engine::LogCapture log;
    // Each call leaves out one of the two rows, and the log has to name the missing one. The popup
    // must still be closed after both, or the press below would prove nothing.
    view->OpenGachaBuyPopup(krov::TableDrawLots::GetData(2), nullptr);
    view->OpenGachaBuyPopup(nullptr, krov::TableShopItemPack::GetData(61));
    EXPECT_FALSE(confirm->isOpen());
    EXPECT_TRUE(log.Contains("[CostumeShopView] OpenGachaBuyPopup, shopItemPackTableData is null"));
    EXPECT_TRUE(log.Contains("[CostumeShopView] OpenGachaBuyPopup, gachaTableData is null"));

    button->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    ASSERT_TRUE(confirm->isOpen());
    // Buying goes through as well: neither the sold-out nor the disabled state holds the request
    // back, so the decision is left to the reply.
    confirm->OnClickBuy();
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    EXPECT_EQ(bodies[0]["tableNo"], 61);
}

// The draw result's close refreshes the top bar: the costume coins the reply
// left are shown once the result popup is closed.
TEST_F(CostumeShopViewTest, ClosingTheResultRefreshesTheTopBarsCostumeCoins) {
    CostumeShopView* view = Open();
    krov::FixedUI* topBar = krov::FixedUI::instance();
    ASSERT_NE(topBar, nullptr);
    // Reads the label anew on each call, because the text changes while time runs.
    auto coins = [topBar] {
        return topBar->GetWealthInfoBar(krov::FixedUI::InfoType::kCostumeCoin)->valueLabel()->text();
    };
    const std::string before = coins();
    view->ShopBuyButtonAction(krov::ShopBuyItemData(61, "ten", krov::WealthType::CostumeCoin, 1), false);
    // Leaves 77 coins under table number 3001. The amount arrives with this reply, but the bar
    // must go on showing the old one until the result popup is closed.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": [{"tableNo": 3001, "quantity": 77}]})");
    krov::GachaOpenPopup* opening = krov::GlobalGachaOpenPopup::GetCurrentOpenPopup();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(coins(), before) << "not before the result is closed";
    // Three seconds are as long as the wait after closing, so a refresh started too early would
    // have had time to show.
    RunFor(3);
    EXPECT_EQ(coins(), before) << "nor while it stays open";
    opening->OkButtonClick();
    // The label counts towards the new amount over time, so the final text can be read only after
    // a wait.
    RunFor(3);
    EXPECT_EQ(coins(), "77") << "counted to the new amount";
}

// The costume shop's tutorial steps: 1356 offers the free draw, 1357 buys it when the player has not, 1359 leaves.
TEST_F(CostumeShopViewTest, TheTutorialStepsOfferBuyAndLeave) {
    CostumeShopView* view = Open();
    std::vector<bool> finished;
    // Collects the flag that each step hands to its finish callback, so the list shows how many
    // steps have finished and with which value.
    auto finish = [&finished](bool isContinue) { finished.push_back(isContinue); };
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopGachaBuyPopup>(krov::UIPopupNo::kShopGachaBuyPopup);
    ASSERT_NE(confirm, nullptr);

    view->ProcessTutorialAddtionalAction(1356, false, {}, finish);
    EXPECT_TRUE(confirm->isOpen()) << "the free draw of draw event 2";
    EXPECT_EQ(finished, std::vector<bool>{true});

    // The second argument tells whether the step is already saved. With true it finishes at once
    // with true and sends nothing, so the tutorial cannot buy the draw twice.
    view->ProcessTutorialAddtionalAction(1357, true, {}, finish);
    EXPECT_TRUE(paths.empty()) << "a step already saved goes on without buying";
    // Not saved yet: the step closes the confirmation left open by 1356 and buys row 60, the free
    // draw, itself.
    view->ProcessTutorialAddtionalAction(1357, false, {}, finish);
    EXPECT_FALSE(confirm->isOpen());
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    EXPECT_EQ(bodies[0]["tableNo"], 60);
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    // One entry for each call so far, in order: 1356 and the saved 1357 gave true, and the bought
    // draw gave false.
    EXPECT_EQ(finished, (std::vector<bool>{true, true, false}));
    EXPECT_NE(krov::GlobalGachaOpenPopup::GetCurrentOpenPopup(), nullptr) << "the draw's result";

    view->ProcessTutorialAddtionalAction(1359, false, {}, finish);
    EXPECT_EQ(finished.back(), false);
    EXPECT_FALSE(view->gameObject().activeSelf()) << "the back button's way out";
}

// The free draw of step 1357 refused as disabled, or ended without a reply, keeps the step waiting but lowers its
// blocker, which would leave the player behind it with no way on.
TEST_F(CostumeShopViewTest, TheTutorialsDrawRefusedOrUnansweredLowersTheStepsBlockerAndStillWaits) {
    CostumeShopView* view = Open();
    for (const bool disabled : {true, false}) {
        SCOPED_TRACE(disabled ? "disabled" : "no reply");
        // Both lists belong to one round, and the callbacks hold references to them. The request
        // is answered or failed before the round ends, so no callback runs after its list is gone.
        std::vector<bool> finished, blocker;
        view->ProcessTutorialAddtionalAction(
            1357, false, [&blocker](bool isActive) { blocker.push_back(isActive); },
            [&finished](bool isContinue) { finished.push_back(isContinue); });
        EXPECT_TRUE(blocker.empty()) << "the blocker stays up while the draw waits";
        if (disabled)
            Answer(R"({"isDisabled": true})");
        else
            Fail();
        // A single call with false: the blocker is lowered once and not raised again, whichever
        // way the draw failed.
        EXPECT_EQ(blocker, std::vector<bool>{false});
        EXPECT_TRUE(finished.empty()) << "the step does not finish";
        // Closes the messages of this round, so the next one does not start with an old popup
        // still open.
        for (krov::MessagePopup* popup : OpenMessages()) popup->ClosePopup();
    }
}

// Opening the shop starts the costume steps of the normal track, 1351 to 1359,
// and no step outside them. The track is made to run to 9999, where the
// shipped steps have no rows, so a start shows in the process's complaint.
TEST_F(CostumeShopViewTest, OpeningTheShopStartsOnlyTheCostumeStepsOfTheNormalTrack) {
    CopySheetRow("701_TutorialControl", 8, 8, {{"table702StartNo", "9999"}});
    krov::ResourceLoader::ReleaseAllResource();
    krov::TableSingletonManager::ClearAllTableSingleton();
    krov::TableCustomDataManager::ClearTableCustomDataList();
    CostumeShopView* view = Open();
    krov::TutorialProcessInfo* tutorial = krov::TutorialProcessInfo::instance();
    struct Case { int step; bool starts; };
    // The steps lie on both sides of each limit: 1350 and 1360 are one outside the range, 1351 and
    // 1359 are its ends, and 1356 lies within it.
    for (const Case& c : {Case{1350, false}, Case{1351, true}, Case{1356, true}, Case{1359, true}, Case{1360, false}}) {
        tutorial->ClearData();
        tutorial->SetNormalTypeCurrentTutorialTableNo(c.step);
        // A new capture in each round keeps a complaint logged for an earlier step from counting
        // for this one.
        engine::LogCapture log;
        // The view is already open from Open or from the round before. It has to be closed first,
        // because the tutorial is started by the opening.
        view->BackButtonClick();
        view->OpenView();
        EXPECT_EQ(log.Contains("StartTutorial, tutorialTableData is null. tableNo= " + std::to_string(c.step)), c.starts)
            << c.step;
    }
}

}  // namespace costume_shop_view_test
