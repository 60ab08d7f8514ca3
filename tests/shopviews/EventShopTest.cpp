/*
 * Drives the event shop popup as a player would, from its list of tabs through pages and packs to
 * purchases, adverts and the end of a shop. A test first writes its rows and records, then opens
 * the popup and reads the result from the shown tabs, page and pack widgets. Requests to the
 * server wait in the fixture until the test answers them, so the state before and after an answer
 * can be checked apart. The popup, the storages and the platform services are shared objects,
 * which is why several tests close, reset or clear them along the way.
 */
#include "EventShopFixture.h"

#include <algorithm>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/TapjoyHelper.h"
#include "framework/VideoAdsHelper.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "platform/Browser.h"
#include "platform/RewardedVideoService.h"
#include "rules/CardRules.h"
#include "rules/DeviceChoices.h"
#include "rules/DisplayTexts.h"
#include "rules/DisplayNames.h"
#include "rules/RuleSupport.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/PackOpenPopup.h"
#include "shop/ProductItemInfo.h"
#include "shop/ShopBuyPopups.h"
#include "shopviews/EventShopPack.h"
#include "shopviews/EventShopPages.h"
#include "shopviews/EventShopPopup.h"
#include "state/CardRecords.h"
#include "state/StorageEvent.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/EventTables.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/EmoticonMenu.h"
#include "widgets/ToastMessage.h"
#include "widgets/Tooltip.h"
#include "wire/http/ServerTimeManager.h"

namespace event_shop_test {

// Seven shops go in and three stay: 12, 13 and 11, with the orders 1, 3 and 5. Shops 14 and 17
// fall out by their activate value, 15 by its order of -1, and 16 because it is a pass whose pack
// 52 is bought.
TEST_F(EventShopTest, ThePlainListDropsTargetedUnlistedAndBoughtPassShopsAndSortsByShopOrder) {
    Pack(51);
    // Shops 16 and 17 share order 0 and stand side by side, so a list that skipped an entry after
    // removing its neighbour would let 17 through.
    Shops({{11, 5, {51}}, {12, 1, {51}}, {16, 0, {52}, 0, 8}, {17, 0, {51}, 2}, {13, 3, {51}}, {14, 2, {51}, 1},
           {15, -1, {51}}});
    Pack(52);
    Bought(52, 1);
    EventShopPopup* popup = Open();
    // The targeted shop 17 right after the bought pass 16 is left out as well.
    EXPECT_EQ(Tabs(*popup), (std::vector{12, 13, 11}));
    ASSERT_NE(popup->shownPage(), nullptr);
    EXPECT_EQ(popup->shownPage()->eventShopTableData()->no(), 12) << "the first tab's page";
    EXPECT_FALSE(popup->notOpenedEventShopObject()->activeSelf());
    popup->ClosePopup();

    // No shops gives the event text "[]", and the popup still opens, with the object for no open
    // shop in place of a page.
    Shops({});
    popup = Open();
    EXPECT_TRUE(popup->notOpenedEventShopObject()->activeSelf());
}

// Pack 52 is sold by shops 12 and 13. Shop 12 wins, although its order of -1 keeps it out of the
// plain list, and 13 gets no tab.
TEST_F(EventShopTest, OpeningForAPackShowsOnlyTheFirstShopSellingItOrClosesAgain) {
    Pack(51);
    Pack(52);
    Shops({{11, 1, {51}}, {12, -1, {52, 51}}, {13, 5, {52}}});
    // Only the lobby is started here, because the call under test has to open the popup itself and
    // report whether it did.
    Start();
    EventShopPopup* popup = Popup();
    ASSERT_TRUE(popup->OpenPopupIfItemsOnSale(52));
    EXPECT_EQ(Tabs(*popup), (std::vector{12})) << "an unlisted shop is listed when it sells the pack";
    EXPECT_TRUE(popup->isOpen());
    popup->ClosePopup();

    // No shop sells pack 99, so the call answers false and the popup must not be left open.
    EXPECT_FALSE(popup->OpenPopupIfItemsOnSale(99));
    EXPECT_FALSE(popup->isOpen());

    // Once every shop has ended, the tabs of the last opening sell nothing.
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
    EXPECT_FALSE(popup->OpenPopupIfItemsOnSale(52));
    EXPECT_FALSE(popup->isOpen());
}

// Opens the popup by a shop's row instead of by its first tab. Shop 12 is second in order, so
// seeing it proves that the banner's shop was selected and not just the first one.
TEST_F(EventShopTest, ABannerOpensOnItsShopAndTheBackKeyIsLockedWhileOpen) {
    Pack(51);
    Shops({{11, 1, {51}}, {12, 2, {51}}, {13, -1, {51}}});
    Start();
    // The capture is created before the openings so that the error of the second one is recorded.
    engine::LogCapture log;
    krov::EventShopOpeningOfPopup opening;
    opening.OpenOnShop(krov::TableEventShop::GetData(12));
    EventShopPopup* popup = Popup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->shownPage()->eventShopTableData()->no(), 12);
    EXPECT_TRUE(krov::BackButton::instance()->isLock());

    // The popup is still open from shop 12. Shop 13 has no tab to select, which is logged, and the
    // page goes to the first tab, shop 11.
    opening.OpenOnShop(krov::TableEventShop::GetData(13));  // left out of the plain list
    EXPECT_EQ(popup->shownPage()->eventShopTableData()->no(), 11) << "the first tab stays selected";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[EventShopPopup] OpenMatchingDataPage, openEventShopButton is null. eventShopTableData.no= 13"));
    popup->ClosePopup();
    // The lock must go with the popup, or the back key would stay dead in the lobby.
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

// The popup is opened with two shops and then with three, so the second opening has to add a tab
// to those it already made.
TEST_F(EventShopTest, ReopeningWithMoreShopsGivesEachATabAndATabCanBeScrolledToTheTop) {
    Pack(51);
    Shops({{11, 3, {51}}, {12, 1, {51}}, {13, 2, {51}}});
    const std::string three = eventsJson;
    // Cuts the text at the last ",{", where the third event begins, and closes the array again.
    // The sheet row of shop 13 stays, so only the list of running events differs.
    eventsJson = three.substr(0, three.rfind(",{")) + "]";
    EventShopPopup* popup = Open();
    EXPECT_EQ(Tabs(*popup), (std::vector{12, 11}));
    popup->ClosePopup();

    // The lobby is not loaded again: the same popup has to take up the longer list.
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(three));
    popup->OpenDefaultPopup();
    Step();
    EXPECT_EQ(Tabs(*popup), (std::vector{12, 13, 11}));
    EXPECT_EQ(popup->shownPage()->eventShopTableData()->no(), 12);

    engine::GameObject* list = popup->gameObject().Find("1_EventShopList");
    // The grid is looked up with inactive objects included, and its cell height is the distance
    // between two tabs.
    const float cell = list->GetComponentInChildren<engine::UIGrid>(true)->cellHeight;
    const float top = list->localPosition().y;
    popup->ScrollTo(popup->shownButtons()[2]);
    // The tab at index 2 has two rows above it, so the list moves by two cell heights from where
    // it began.
    EXPECT_FLOAT_EQ(list->localPosition().y, top + 2 * cell);

    // Why by whole rows: a drag amount is a fraction of the scroll range, and
    // one of two rows' height carries every tab out of the window.
    auto* view = list->GetComponent<engine::UIScrollView>();
    view->SetDragAmount(0, 2 * cell);
    const engine::UIBounds tabs = view->bounds();
    const engine::UIBounds window = view->panel()->ClipArea();
    // The tabs lie wholly above or wholly below the clip area, so either side counts.
    EXPECT_TRUE(tabs.max.y < window.min.y || tabs.min.y > window.max.y) << "no tab left in sight";
}

// Two rules on the order of packs: a sold out one moves behind the others, which keep their order,
// and a hidden one is skipped without leaving its place empty.
TEST_F(EventShopTest, SoldOutPacksComeLastAndHiddenOfferwallPacksLeaveNoGap) {
    Pack(51);
    // One purchase is allowed and one is recorded below, which makes pack 52 sold out: 51, 52, 53
    // is shown as 51, 53, 52.
    Pack(52, {{"repeatCount", "1"}});
    Pack(53);
    Pack(54, {{"shopItemLink1", "31"}});
    // A shop item of this wealth type turns the pack that holds it into an offerwall pack.
    CopySheetRow("801_ShopItem", 1, 31, {{"wealthType", "100000"}});
    Bought(52, 1);
    Shops({{11, 1, {51, 52, 53}}, {12, 2, {54, 51, 53}}});
    EventShopPopup* popup = Open();
    EXPECT_EQ(popup->shownPage()->shownPackNumbers(), (std::vector{51, 53, 52}));
    EXPECT_TRUE(ShownPack(*popup, 52)->isSoldOut());
    popup->ClosePopup();

    // Shop 12 is now the only one, so its page shows without a tab being pressed.
    Shops({{12, 1, {54, 51, 53}}});
    // Pack 54 is hidden only while the offerwall cannot be used, so the test first makes sure of
    // that.
    ASSERT_FALSE(krov::TapjoyHelper::instance() && krov::TapjoyHelper::instance()->isAbleTapjoy());
    popup = Open();
    EXPECT_EQ(popup->shownPage()->shownPackNumbers(), (std::vector{51, 53}));
}

// A first-purchase shop offers its packs one at a time. With 61 bought, shop 11 moves on to 62 and
// does not show 63 yet.
TEST_F(EventShopTest, AFirstPurchaseShopShowsTheFirstPackNotBoughtOut) {
    for (int no : {61, 62, 63}) Pack(no, {{"repeatCount", "1"}});
    Bought(61, 1);
    Shops({{11, 1, {61, 62, 63}, 0, 12}, {12, 2, {61, 62}, 0, 12}});
    EventShopPopup* popup = Open();
    EXPECT_EQ(popup->shownPage()->shownPackNumbers(), (std::vector{62}));
    popup->ClosePopup();

    // Both packs of shop 12 are now bought out, since the purchase of 61 made earlier in the test
    // still counts. The page falls back to the last pack instead of showing none.
    Bought(62, 1);
    Shops({{12, 1, {61, 62}, 0, 12}});
    popup = Open();
    ASSERT_EQ(popup->shownPage()->shownPackNumbers(), (std::vector{62})) << "all bought out: the last, sold out";
    EXPECT_TRUE(ShownPack(*popup, 62)->isSoldOut());
}

// Follows a press on a card tile into the card popup, and checks both which card is shown and at
// which level.
TEST_F(EventShopTest, AFirstPurchaseCardTileOpensTheCardAtItsShownLevel) {
    for (const char* path : {"UIPrefab/UserCardInfoPopupWithoutButton.json", "UIUnitCard/SummonCard.json",
                             "UIComponentPrefab/CardInfoGauge.json", "UIComponentPrefab/CardRankGauge.json",
                             "ListItem/DeckCardInfo.json", "UIComponentPrefab/InGameUnitPreview.json"})
        UseShippedData(path);
    // Pack 61 holds one card 101 (shop item 7); one of its two purchases is made.
    Pack(61, {{"repeatCount", "2"}, {"shopItemLink1", "7"}, {"shopItemCount1", "1"}});
    // One purchase of two leaves the pack on sale, so the tile is checked on a pack that has been
    // bought before but is not sold out.
    Bought(61, 1);
    Shops({{11, 1, {61}, 0, 12}});
    EventShopPopup* popup = Open();
    krov::ProductItemInfo* tile = ShownTile(*popup, 61);
    ASSERT_NE(tile, nullptr);
    // The tile itself is pressed here; the tooltip tests press the small button inside it instead.
    Press(tile->gameObject());
    auto* info = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_TRUE(info->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "the card opens over the event shop";
    ASSERT_NE(info->cardData(), nullptr);
    EXPECT_EQ(info->cardData()->tableNo(), 101);
    // The 10 is a level as the player sees it. The card stores another one, which depends on its
    // rarity, so the expected value is converted the same way.
    EXPECT_EQ(info->cardData()->level(),
              krov::KROVUtil::GetUILevelToCardLevel(krov::TableCard::GetData(101)->rarity(), 10));
}

// Checks what the tooltip says and where it opens, for a button in each half of the screen and for
// two scales of the UI root.
TEST_F(EventShopTest, APackTilesTooltipShowsThePackForTheUsersTierBesideTheButton) {
    // The first purchase holds one silver pack (shop item 19, no fixed tier: the Prologue user's tier pack 1).
    EventShopPopup* popup = OpenFirstPurchaseHolding(19);
    krov::ProductItemInfo* tile = ShownTile(*popup, 61);
    ASSERT_NE(tile, nullptr);
    engine::GameObject* button = tile->gameObject().Find("7_ToolTipButton");
    engine::GameObject* holder = popup->shownPage()->gameObject().Find("20_PackTooltip");
    ASSERT_NE(button, nullptr);
    const float width = static_cast<float>(engine().screen().width());
    // The lobby's root draws a UI unit a pixel here; one of twice the screen's height draws two a pixel.
    engine::UIRoot* root = engine::UIRoot::list().front();
    for (float unitsPerPixel : {1.f, 2.f}) {
        // The first round leaves the lobby's root as it is. The second fixes the root's height at
        // twice the screen's, so a screen width in pixels is worth twice as many units.
        if (unitsPerPixel != 1) {
            root->fitWidth = false;
            root->manualHeight = static_cast<int>(unitsPerPixel) * engine().screen().height();
        }
        for (float x : {-200.f, 200.f}) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", units per pixel " << unitsPerPixel);
            // The button is moved by hand, so the expected place depends only on x and not on the
            // layout of the page.
            button->SetPosition({x, 10, 0});
            // No frame runs after the click: the tooltip has to be filled and in place at once.
            button->GetComponent<engine::UIButton>()->OnPointerClick();
            ASSERT_TRUE(holder->activeSelf());
            engine::GameObject* tooltip = &holder->GetComponentInChildren<krov::BoosterPackDetailInfoTooltip>(true)->gameObject();
            EXPECT_EQ(tooltip->Find("1_PackName")->GetComponent<engine::UILabel>()->text(), krov::TableShopItem::GetNameText(19));
            EXPECT_EQ(tooltip->Find("11_ContainInfo/1_Gold")->GetComponent<engine::UILabel>()->text(), "50 - 100");
            // At x = -200 the tooltip opens at the button. At x = 200 it moves left by a third of
            // the width in units, so at two units a pixel by two thirds of the width in pixels.
            EXPECT_FLOAT_EQ(tooltip->position().x, x > 0 ? x - unitsPerPixel * width / 3 : x)
                << "the right half opens a third of the screen to the left";
            // Closing the holder also gives the next round a fresh opening to check.
            holder->GetComponent<engine::UIButton>()->OnPointerClick();
            EXPECT_FALSE(holder->activeSelf()) << "the holder's button closes it";
        }
    }
}

// A pack item with a fixed tier shows that tier's contents whatever the user's tier.
TEST_F(EventShopTest, APackTilesTooltipShowsTheItemsFixedTierOverTheUsersTier) {
    // Shop item 79 is the silver pack of item 19 fixed to tier 5, whose tier pack gives 250 - 500 gold.
    CopySheetRow("801_ShopItem", 19, 79, {{"itemFixedTier", "5"}});
    // The user is the same Prologue user who gets 50 - 100 gold from item 19, so 250 - 500 can
    // come only from the fixed tier.
    EventShopPopup* popup = OpenFirstPurchaseHolding(79);
    krov::ProductItemInfo* tile = ShownTile(*popup, 61);
    ASSERT_NE(tile, nullptr);
    tile->gameObject().Find("7_ToolTipButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    engine::GameObject* holder = popup->shownPage()->gameObject().Find("20_PackTooltip");
    ASSERT_TRUE(holder->activeSelf());
    engine::GameObject* tooltip = &holder->GetComponentInChildren<krov::BoosterPackDetailInfoTooltip>(true)->gameObject();
    EXPECT_EQ(tooltip->Find("11_ContainInfo/1_Gold")->GetComponent<engine::UILabel>()->text(), "250 - 500");
}

// Opens the preview of an emoticon set, plays one emoticon and follows it to its end. The preview
// and the holder of the playing emoticon are shown and hidden separately.
TEST_F(EventShopTest, AnEmoticonTilePreviewsItsSetAndAPressedEmoticonPlaysUntilItStops) {
    for (const char* path : {"emoticons/knight.json", "emoticons/knight_menu.json"}) UseShippedData(path);
    // The first purchase holds the knight emoticon set (shop item 17, emoticon row 2).
    EventShopPopup* popup = OpenFirstPurchaseHolding(17);
    krov::ProductItemInfo* tile = ShownTile(*popup, 61);
    ASSERT_NE(tile, nullptr);
    engine::GameObject* preview = popup->shownPage()->gameObject().Find("21_EmoticonPreview");
    engine::GameObject* holder = preview->Find("1_Detail");
    Press(*tile->gameObject().Find("7_ToolTipButton"));
    ASSERT_TRUE(preview->activeSelf());
    EXPECT_FALSE(holder->activeSelf()) << "nothing plays before an emoticon is pressed";
    // The detail component is already there while the holder is hidden, so the search has to
    // include inactive objects.
    ASSERT_NE(holder->GetComponentInChildren<krov::EmoticonDetailComponent>(true), nullptr);

    popup->shownPage()->EmoticonClick(1);
    EXPECT_TRUE(holder->activeSelf());
    engine::GameObject* pressed = preview->Find("0_Menu")->GetComponent<krov::EmoticonMenu>()->GetEmoticonButtonTransform(1);
    ASSERT_NE(pressed, nullptr);
    // The playing emoticon is three times as large as the button it was started from, so the scale
    // is taken from that button and not written as a number.
    EXPECT_FLOAT_EQ(holder->localScale().x, pressed->localScale().x * 3);
    // The steps lie on both sides of the end: 2.5 s is still within 2.6 s, and 0.2 s more makes
    // 2.7 s. One more frame lets the holder hide.
    Step(2.5);
    EXPECT_TRUE(holder->activeSelf());
    Step(0.2);
    Step();
    EXPECT_FALSE(holder->activeSelf()) << "the emoticon stops after 2.6 s and its holder hides";
    // The preview has a button of its own that closes the whole of it, not just the playing
    // emoticon.
    preview->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(preview->activeSelf());
}

// Opens one shop for each layout in the table and checks the name of the page object and the order
// of its packs.
TEST_F(EventShopTest, EveryPageKindHasItsPage) {
    for (int no : {61, 62}) Pack(no, {{"repeatCount", "1"}});
    Bought(61, 1);
    struct Case {
        int layout;
        const char* page;
        std::vector<int> shown;
    };
    // Pack 61 is bought out, so the two pass pages list it last, while the first-purchase page
    // shows only 62. Pack 62 stays unbought: the first test shows a pass shop with its only pack
    // bought dropping out of the list.
    const std::vector<Case> cases = {{5, "2_Pass", {62, 61}}, {8, "4_ShopArenaPass", {62, 61}}, {13, "7_FirstPurchase00", {62}}};
    std::vector<Shop> shops;
    // Shop numbers run from 21 and orders from 0, so the tab at index i belongs to case i.
    for (size_t i = 0; i < cases.size(); ++i) shops.push_back({static_cast<int>(21 + i), static_cast<int>(i), {62, 61}, 0, cases[i].layout});
    Shops(shops);
    engine::LogCapture log;
    EventShopPopup* popup = Open();
    ASSERT_EQ(popup->shownButtons().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].layout);
        popup->SelectEventItem(popup->shownButtons()[i]);
        ASSERT_NE(popup->shownPage(), nullptr);
        EXPECT_EQ(popup->shownPage()->gameObject().name(), cases[i].page);
        EXPECT_EQ(popup->shownPage()->shownPackNumbers(), cases[i].shown);
    }
    // The popup logs this error for a page kind it has no page for, so none of the three layouts
    // may cause it.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not contain key"));
}

// A running shop the sheet has no row for keeps its tab (without a caption)
// and shows no page; a page kind the popup has no page for says which kind.
TEST_F(EventShopTest, AShopWithoutARowOrWithoutAPageKindShowsNoPage) {
    Pack(51);
    // Layout 7 has a row but no page; the log below names it QuestSevenDay. Shop 12 uses the
    // default layout and serves as the one that works.
    Shops({{11, 1, {51}, 0, 7}, {12, 2, {51}}});
    // Inserts before the closing bracket, the last character of the text. The leading comma is
    // right because two events already stand there.
    eventsJson.insert(eventsJson.size() - 1, R"(,{"contentsType": 10, "eventType": 9, "startTime": 0, "endTime": )" +
                                                 std::to_string(kNowMs + 86'400'000) + R"(, "increase": 99})");
    engine::LogCapture log;
    EventShopPopup* popup = Open();
    // The buttons are read directly, because Tabs would read the row of shop 99, which is null.
    const std::vector<krov::EventShopButton*> tabs = popup->shownButtons();
    ASSERT_EQ(tabs.size(), 3u) << "a shop without a row stays in the plain list";
    EXPECT_EQ(tabs[0]->eventShopTableData(), nullptr) << "sorted as shop order 0";
    EXPECT_EQ(tabs[0]->gameObject().Find("100_Directing/2_MenuName")->GetComponent<engine::UILabel>()->text(), "");
    EXPECT_EQ(popup->shownPage(), nullptr) << "its tab is selected and shows no page";
    // A shop without a row is not reported as a page kind without a page: that error may appear
    // only after the next press.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not contain key"));

    Press(tabs[1]->gameObject());
    EXPECT_EQ(popup->shownPage(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[EventShopPopup] SetEventShopDetailData, _eventShopPopupDetailBaseDictionary not contain "
                             "key. key= \t additionalData= QuestSevenDay"));
    // A tab that showed no page must not keep the next one from showing its own.
    Press(tabs[2]->gameObject());
    ASSERT_NE(popup->shownPage(), nullptr);
    EXPECT_EQ(popup->shownPage()->eventShopTableData()->no(), 12);
}


// A tab template that makes no tab (a damaged data folder) is told, and the
// popup opens without tabs rather than taking the template for a tab.
TEST_F(EventShopTest, ATabTemplateWithoutItsTabIsToldAndShowsNoTab) {
    Pack(51);
    Shops({{11, 1, {51}}});
    // Overwrites the shipped template with an object that has a name and nothing else. This has to
    // happen before the popup opens and makes its tabs.
    dataDir().Write("ListItem/EventShopButton.json", R"({"name":"EventShopButton"})");
    engine::LogCapture log;
    EventShopPopup* popup = Open();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(popup->shownButtons().empty());
    // Without a tab nothing can be selected, so there is no page either, although shop 11 is
    // running.
    EXPECT_EQ(popup->shownPage(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[EventShopPopup] SetDataAndUI, no tab template at ListItem/EventShopButton"));
}
// Covers the texts of a pack in one opening: the reason it cannot be bought, its tier note, the
// list of its contents and the purchases left.
TEST_F(EventShopTest, APackSaysWhyItCannotBeBoughtAndWhatItHolds) {
    // The strings get plain English patterns, so the expected labels can be written out in the
    // test.
    AddUIString(1104, "from {0}");
    AddUIString(1108, "{0}/{1}");
    const std::string gold = krov::TableShopItem::GetData(1)->nameText();
    // The number 210 stands for Platinum3, as the note checked below shows. A user whose highest
    // tier is Gold1 is under it.
    Pack(71, {{"limitTier", "210"}});
    Pack(72, {{"shopItemLink1", "3"}, {"shopItemCount1", "1000"}});
    // The three items cover the three ways a line is made: a count of 1 shows the bare name, 1500
    // adds " x1,500", and 0 leaves the item out.
    Pack(73, {{"shopItemLink1", "1"}, {"shopItemCount1", "1"}, {"itemInfo2", "1"}, {"shopItemLink2", "4"},
              {"shopItemCount2", "1500"}, {"itemInfo3", "1"}, {"shopItemLink3", "2"}, {"shopItemCount3", "0"},
              {"repeatCount", "5"}});
    std::vector<std::pair<std::string, std::string>> six;
    // Builds the cells itemInfo1, shopItemLink1 and shopItemCount1 up to number 6, so pack 74
    // holds the same item six times.
    for (int i = 1; i <= 6; ++i)
        for (const auto& [column, value] : std::vector<std::pair<std::string, std::string>>{
                 {"itemInfo", "1"}, {"shopItemLink", "1"}, {"shopItemCount", "1"}})
            six.emplace_back(column + std::to_string(i), value);
    six.emplace_back("repeatCount", "1");
    Pack(74, six);
    Bought(73, 2);
    Tier(LadderTier::Gold1);
    krov::rules::StateSource source;
    // With nothing held, the limit is judged on the pack alone: 0 + 1,000,000 is above 10,000 for
    // gold, while the other kinds have room for a billion.
    source.heldWealth = [](krov::WealthType) { return uint64_t{0}; };
    source.wealthLimit = [](krov::WealthType type) {
        return std::optional<uint64_t>(type == krov::WealthType::Gold ? 10'000 : 1'000'000'000);
    };
    // This replaces the source for the whole process, so it is set back at the end of the test.
    krov::rules::SetStateSource(source);
    Shops({{11, 1, {71, 72, 73}}, {12, 2, {74}}});
    EventShopPopup* popup = Open();

    krov::EventShopPack* tierLimited = ShownPack(*popup, 71);
    EXPECT_TRUE(tierLimited->isCantBuy());
    EXPECT_EQ(tierLimited->cantBuyReason(), krov::TableUIString::GetUIString(953));
    EXPECT_EQ(tierLimited->limitNoteLabel()->text(), "from " + krov::KROVUtil::GetTierName(LadderTier::Platinum3));
    krov::EventShopPack* overLimit = ShownPack(*popup, 72);
    EXPECT_TRUE(overLimit->isCantBuy()) << "a million gold passes the gold limit of 10,000";
    EXPECT_EQ(overLimit->cantBuyReason(), krov::TableUIString::GetUIString(749));

    krov::EventShopPack* contents = ShownPack(*popup, 73);
    EXPECT_FALSE(contents->isCantBuy());
    EXPECT_EQ(contents->packageInfoLabel()->text(),
              gold + "\n" + krov::TableShopItem::GetData(4)->nameText() + " x1,500");
    EXPECT_TRUE(contents->limitCountLabel()->gameObject().activeSelf());
    // The first number is what is left, not what was bought: 5 allowed less 2 bought makes 3.
    EXPECT_EQ(contents->limitCountLabel()->text(), "3/5");

    // Pack 74 is on the page of the second shop, so its tab has to be selected before the widget
    // can be found.
    popup->SelectEventItem(popup->shownButtons()[1]);
    krov::EventShopPack* long_ = ShownPack(*popup, 74);
    // Six items do not fit: the first four are named and one line of dots stands for the rest.
    EXPECT_EQ(long_->packageInfoLabel()->text(), gold + "\n" + gold + "\n" + gold + "\n" + gold + "\n. . .");
    EXPECT_FALSE(long_->limitCountLabel()->gameObject().activeSelf()) << "repeatCount 1";
    krov::rules::SetStateSource({});
}

// The same tap leads to a toast for a sold out pack or one above the user's tier, and to the
// confirmation for a pack on sale.
TEST_F(EventShopTest, ATapRefusesOrBuysThroughThePackagePopup) {
    Pack(51);
    Pack(52, {{"repeatCount", "1"}});
    Pack(53, {{"limitTier", "210"}});
    Bought(52, 1);
    Shops({{11, 1, {51, 52, 53}}});
    EventShopPopup* popup = Open();

    Press(ShownPack(*popup, 52)->gameObject());
    EXPECT_EQ(LastToast(), krov::TableUIString::GetUIString(456));
    // A tier-limited pack is refused with the same string that it gives as the reason it cannot be
    // bought.
    Press(ShownPack(*popup, 53)->gameObject());
    EXPECT_EQ(LastToast(), krov::TableUIString::GetUIString(953));

    Press(ShownPack(*popup, 51)->gameObject());
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(confirm->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "the confirmation opens on top";
    // The request goes out only when the confirmation is accepted, not when the pack is tapped.
    confirm->OnClickBuy();
    ASSERT_EQ(paths.back(), "shop/buy");
    EXPECT_EQ(bodies.back()["tableNo"], 51);
    // The answer grants nothing, so nothing but the toast is expected to follow.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    EXPECT_EQ(LastToastMessage(), "골드을(를) 구매했습니다.");
    EXPECT_EQ(paths.back(), "shop/buy") << "no directing request, and the page is drawn again";
}

// Follows a purchase that the server turns down: the pack is marked at once, a message tells why,
// and the next tap is refused before any confirmation.
TEST_F(EventShopTest, APackTheServerReportsDisabledIsMarkedTellsSoAndIsRefusedOnceTheMessageIsConfirmed) {
    Pack(51);
    Shops({{11, 1, {51}}});
    EventShopPopup* popup = Open();
    Press(ShownPack(*popup, 51)->gameObject());
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(confirm->isOpen());
    confirm->OnClickBuy();
    ASSERT_EQ(paths.back(), "shop/buy");
    // The toasts are counted beforehand, so the check holds whatever was shown earlier.
    const size_t toastsBefore = krov::ToastMessage::requests().size();
    Answer(R"({"isDisabled": true})");
    EXPECT_TRUE(krov::StorageShop::instance().IsDisableShopItem(51));
    EXPECT_EQ(krov::ToastMessage::requests().size(), toastsBefore) << "no bought toast: nothing was granted";
    krov::MessagePopup* message = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(message, nullptr);
    std::vector<std::string> texts;
    // The search returns hidden labels as well, so only those active in the scene count as text
    // the player can read.
    for (auto* label : message->gameObject().GetComponentsInChildren<engine::UILabel>(true))
        if (label->gameObject().activeInHierarchy()) texts.push_back(label->text());
    for (int uiString : {405, 937})
        EXPECT_NE(std::find(texts.begin(), texts.end(), krov::TableUIString::GetUIString(uiString)), texts.end()) << uiString;
    // Confirming the message makes the page draw again, so the pack is looked up anew afterwards
    // and not kept from before.
    message->OkButtonClick();
    Step();
    EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr);
    ASSERT_NE(ShownPack(*popup, 51), nullptr) << "the page is drawn again with the pack";
    Press(ShownPack(*popup, 51)->gameObject());
    EXPECT_EQ(LastToast(), krov::TableUIString::GetUIString(937)) << "a disabled pack is refused";
    EXPECT_FALSE(confirm->isOpen());
}

// Presses the terms button of one and the same page in two languages.
TEST_F(EventShopTest, ThePagesTermsButtonOpensTheShoppingTerms) {
    Pack(51);
    Shops({{11, 1, {51}}});
    EventShopPopup* popup = Open();
    // The shipped language settings: the shopping-terms link, not another page of the same language.
    const std::pair<krov::LocalizingNations, const char*> cases[] = {
        {krov::LocalizingNations::KOR, "https://krov.example/ko/shop-terms"},
        {krov::LocalizingNations::ENG, "https://krov.example/en/shop-terms"}};
    for (const auto& [language, link] : cases) {
        // The language changes while the page is open, so the link has to be chosen when the
        // button is pressed.
        krov::StringTableLoader::instance().ChangeLocalizeNation(language);
        // Counting before the press shows that it opens exactly one link, not merely that the last
        // one is right.
        const size_t opened = platform::Browser::openedURLs().size();
        Press(*popup->shownPage()->gameObject().Find("30_Terms"));
        ASSERT_EQ(platform::Browser::openedURLs().size(), opened + 1) << krov::EnumName(language);
        EXPECT_EQ(platform::Browser::openedURLs().back(), link) << krov::EnumName(language);
    }
}

// Two advert packs, one with its gains used up and one with a gain left, go through the same
// steps: request, answer, advert. Only the overlay tells them apart.
TEST_F(EventShopTest, AnAdvertPackAsksForItsRewardThenShowsTheAdvertWhateverTheOverlaySays) {
    // Both items allow two gains. The records below give item 32 one and item 33 two, so 32 can
    // still be shown and 33 cannot.
    CopySheetRow("801_ShopItem", 1, 32, {{"wealthType", "5001"}, {"ableToGainCount", "2"}});
    CopySheetRow("801_ShopItem", 1, 33, {{"wealthType", "5001"}, {"ableToGainCount", "2"}});
    Pack(81, {{"shopItemLink1", "32"}});
    Pack(82, {{"shopItemLink1", "33"}});
    krov::StorageUser::instance().SetShopItemLimitDataList(krov::HTTPResponse::Parse(
        R"([{"userNo": 7, "tableNo": 32, "count": 1, "resetTime": "1798286400000"},
            {"userNo": 7, "tableNo": 33, "count": 2, "resetTime": "1798286400000"}])"));
    platform::RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
    krov::VideoAdsHelper::instance();
    Shops({{11, 1, {81, 82}}});
    EventShopPopup* popup = Open();
    const char* kReward = R"({"products": [], "productsFromPack": []})";
    auto blocked = [] { return krov::GlobalUIEventBlocker::instance()->isBlocked(); };
    // The message server's connection attempt holds its own key; it is not this test's.
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    // Walks over a copy of the keys, because lowering one may change the blocker's own list.
    for (int32_t key : std::vector<int32_t>(blocker->blockKeyList())) blocker->SetEventBlocker(false, key);

    krov::EventShopPack::AdObject* usedUp = ShownPack(*popup, 82)->adObject();
    ASSERT_NE(usedUp, nullptr);
    EXPECT_FALSE(usedUp->isAbleToShow());
    EXPECT_TRUE(usedUp->rootObject()->Find("0_Disable")->activeSelf());
    usedUp->ShowAd();
    ASSERT_EQ(paths, std::vector<std::string>{"ads/reward"}) << "the press does not look at the overlay";
    EXPECT_EQ(bodies[0]["adsTableNo"], 33);
    // The advert starts only after this answer, so the blocker is checked between the answer and
    // the end of the advert.
    Answer(kReward);
    EXPECT_TRUE(blocked()) << "raised while the advert shows";
    ASSERT_TRUE(platform::RewardedVideoService::Current().FinishShow(platform::RewardedVideoService::ShowResult::Skipped));
    EXPECT_FALSE(blocked()) << "a skipped advert lowers the blocker";

    krov::EventShopPack::AdObject* ad = ShownPack(*popup, 81)->adObject();
    ASSERT_TRUE(ad->isAbleToShow());
    ad->ShowAd();
    EXPECT_EQ(paths.back(), "ads/reward");
    EXPECT_EQ(bodies.back()["adsTableNo"], 32);
    Answer(kReward);
    ASSERT_TRUE(platform::RewardedVideoService::Current().FinishShow(platform::RewardedVideoService::ShowResult::Finished));
    EXPECT_FALSE(blocked()) << "a watched advert lowers it too";
    // One request for each of the two presses; neither ending of an advert adds another.
    EXPECT_EQ(paths.size(), 2u) << "nothing is asked after the advert";
}

// Two shops of one layout show their packs in the same pack widget: an
// advert's or an offerwall's picture, or a first purchase's second picture,
// that does not load shows none, not the picture of the pack shown before.
TEST_F(EventShopTest, APackPictureThatDoesNotLoadDropsThePictureOfThePackShownBefore) {
    // An empty file is enough here to give a picture. No file is written for the name "missing"
    // used below.
    dataDir().Write("shoppackage/shown.png", "");
    CopySheetRow("801_ShopItem", 1, 32, {{"wealthType", "5001"}, {"ableToGainCount", "2"}});
    CopySheetRow("801_ShopItem", 1, 34, {{"wealthType", "100000"}});
    struct Case {
        const char* what;
        int shopItem;
        int layout;
        const char* column;
        const char* picture;
    };
    // Each case names the column that holds the picture's name and the object that draws it, since
    // a first purchase keeps its second picture in a column of its own.
    const std::vector<Case> cases = {{"advert", 32, 4, "imagePackName", "150_Ad/1_Image"},
                                     {"offerwall", 34, 4, "imagePackName", "140_Tapjoy/1_Image"},
                                     {"first purchase", 4, 12, "additionalImageName", "300_SubImage"}};
    // Each case's two shops, one pack each: the first's picture loads, the second's does not.
    std::vector<Shop> shops;
    for (size_t i = 0; i < cases.size(); ++i)
        for (int k = 0; k < 2; ++k) {
            // Gives the numbers 91 to 96, with each case's loading pack first: case 1 has 91 + 2 =
            // 93 and 94. Shop, order and pack share the number, so the tabs follow the same
            // sequence.
            const int no = 91 + static_cast<int>(i) * 2 + k;
            Pack(no, {{"shopUIRoute", "shoppackage/"}, {cases[i].column, k == 0 ? "shown" : "missing"},
                      {"shopItemLink1", std::to_string(cases[i].shopItem)}, {"shopItemCount1", "1"}});
            shops.push_back({no, no, {no}, 0, cases[i].layout});
        }
    Shops(shops);
    EventShopPopup* popup = Open();
    ASSERT_EQ(Tabs(*popup), (std::vector<int>{91, 92, 93, 94, 95, 96}));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::vector<engine::UITexture*> pictures;
        for (int k = 0; k < 2; ++k) {
            // Tab i * 2 + k is pack k of case i, so tab 3 is the second offerwall pack, 94.
            popup->SelectEventItem(popup->shownButtons()[i * 2 + static_cast<size_t>(k)]);
            krov::EventShopPack* pack = popup->shownPage()->eventShopPackList().at(0);
            engine::GameObject* picture = pack->gameObject().Find(cases[i].picture);
            ASSERT_NE(picture, nullptr);
            pictures.push_back(picture->GetComponent<engine::UITexture>());
            EXPECT_EQ(pictures.back()->mainTexture != nullptr, k == 0) << "pack " << pack->shopItemPackTableData()->no();
        }
        // If each pack had its own widget, the second would have no earlier picture to drop and
        // the check above would prove nothing.
        EXPECT_EQ(pictures[0], pictures[1]) << "one widget shows both packs";
    }
}

// The text behind a pack's explanation decides what its info button does: "&" opens the contents,
// "-1" hides the button, and other text is shown as it stands.
TEST_F(EventShopTest, TheInfoButtonOpensThePacksContentsTheExplanationOrIsHidden) {
    UseShippedData("UIPrefab/Tooltip.json");
    AddUIString(90001, "&");
    AddUIString(90002, "Holds gold");
    AddUIString(90003, "-1");
    // Pack 91 holds item 19, itself a pack, because the contents tooltip needs a pack to describe.
    Pack(91, {{"shopItemLink1", "19"}, {"shopItemCount1", "1"}, {"shopItemExplanation", "90001"}});
    Pack(92, {{"shopItemExplanation", "90003"}});
    Pack(93, {{"shopItemExplanation", "90002"}});
    Shops({{11, 1, {91, 92, 93}}});
    EventShopPopup* popup = Open();
    // The widgets are looked up again on each call, so the helpers keep working if the page is
    // drawn anew.
    auto info = [&](int packNo) { return ShownPack(*popup, packNo)->infoButton(); };
    auto contents = [&](int packNo) { return ShownPack(*popup, packNo)->gameObject().Find("130_ToolTip"); };

    EXPECT_FALSE(info(92)->activeSelf()) << "an explanation of no value";

    // "&": the contents tooltip of the pack the row holds, which its holder's button closes.
    ASSERT_TRUE(info(91)->activeSelf());
    EXPECT_FALSE(contents(91)->activeSelf());
    info(91)->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_TRUE(contents(91)->activeSelf());
    auto* tooltip = contents(91)->GetComponentInChildren<krov::BoosterPackDetailInfoTooltip>(true);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->gameObject().Find("1_PackName")->GetComponent<engine::UILabel>()->text(),
              krov::TableShopItem::GetNameText(19));
    contents(91)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(contents(91)->activeSelf());

    // Any other explanation is the text tooltip.
    ASSERT_TRUE(info(93)->activeSelf());
    info(93)->GetComponent<engine::UIButton>()->onClick.Execute();
    // The text tooltip is read after a frame, while the contents tooltip above is checked right
    // after its click.
    Step();
    // The two kinds of tooltip exclude each other: plain text must not open the contents as well.
    EXPECT_FALSE(contents(93)->activeSelf());
    engine::UITooltip* box = krov::Tooltip::instance()->tooltip();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "Holds gold");
}

// The reward request is answered as usual, but no advert can follow. The blocker then has to be
// lowered without an advert ending, or the screen would stay blocked.
TEST_F(EventShopTest, AnAdvertPackWithNoAdvertReadyTellsSoAndLowersTheBlocker) {
    CopySheetRow("801_ShopItem", 1, 32, {{"wealthType", "5001"}, {"ableToGainCount", "2"}});
    Pack(81, {{"shopItemLink1", "32"}});
    // Readiness is set before the advert helper is first asked for in this test, so the helper
    // finds the service in this state.
    platform::RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, false);
    krov::VideoAdsHelper::instance();
    Shops({{11, 1, {81}}});
    EventShopPopup* popup = Open();
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    for (int32_t key : std::vector<int32_t>(blocker->blockKeyList())) blocker->SetEventBlocker(false, key);

    krov::EventShopPack::AdObject* ad = ShownPack(*popup, 81)->adObject();
    ASSERT_NE(ad, nullptr);
    // Item 32 allows two gains, but without a record of its use the pack does not count as able to
    // show, and the overlay covers it.
    EXPECT_FALSE(ad->isAbleToShow()) << "no limit record";
    EXPECT_TRUE(ad->rootObject()->Find("0_Disable")->activeSelf());
    ad->ShowAd();
    Answer(R"({"products": [], "productsFromPack": []})");
    EXPECT_FALSE(blocker->isBlocked());
    auto* told = engine::Engine::Current().FindObjectOfType<krov::MessagePopup>();
    ASSERT_NE(told, nullptr);
    // The message is told by its two strings, title and text, so another popup in the scene would
    // not pass for it.
    EXPECT_EQ(told->titleText(), krov::TableUIString::GetUIString(1308));
    EXPECT_EQ(told->messageText(), krov::TableUIString::GetUIString(813));
}

// Buys the same box twice with different answers, once with nothing to show but the price paid and
// once with gold gained. The pack opening must appear both times.
TEST_F(EventShopTest, APackHoldingAnItemBoxOpensThePackOpeningWhateverIsLeftToShow) {
    UseShippedData("UIPrefab/PackOpenPopup.json");
    // The kind 2 in itemInfo1 makes the first item a box; the other packs here use 1 for a plain
    // item.
    Pack(55, {{"itemInfo1", "2"}, {"shopItemLink1", "1"}});
    Shops({{11, 1, {55}}});
    EventShopPopup* popup = Open();
    krov::EventShopPopupDetailBase* page = popup->shownPage();
    // The popup object stays findable after closing, so the helper counts it only while it is
    // open.
    auto opening = [this]() -> const krov::PackOpenPopup* {
        const auto* open = engine().FindObjectOfType<krov::PackOpenPopup>();
        return open && open->isOpen() ? open : nullptr;
    };
    const krov::ShopBuyItemData buy(55, "box", krov::WealthType::Candy, 10);

    // Calls the page's own buy action and so skips the tap and the confirmation, which other tests
    // cover.
    page->ShopBuyPackagePopupBuyButtonAction(buy, true);
    // The one product is a change of -10, the candy paid for the box.
    Answer(R"({"products": [{"no": 1, "wealthType": 2, "directionType": 0, "subValue": 0, "deltaQuantity": -10}],
               "productsFromPack": [], "wealth": []})");
    ASSERT_NE(opening(), nullptr) << "the event shop opens the box even with only spent candy";
    EXPECT_EQ(LastToastMessage(), "box을(를) 구매했습니다.");
    // Closed here so that the second check cannot be met by the first opening.
    engine().FindObjectOfType<krov::PackOpenPopup>()->ClosePopup();

    page->ShopBuyPackagePopupBuyButtonAction(buy, true);
    Answer(R"({"products": [{"no": 2, "wealthType": 1, "directionType": 0, "subValue": 0, "deltaQuantity": 100}],
               "productsFromPack": [], "wealth": []})");
    EXPECT_NE(opening(), nullptr) << "the gold from the box is shown by the pack opening";
}

// Checks the order of two callbacks when a page is given a shop that has already ended.
TEST_F(EventShopTest, AShopAlreadyOverWhenItsPageIsSetHandsThePopupItsRebuildLast) {
    Pack(51);
    Shops({{11, 1, {51}}});
    EventShopPopup* popup = Open();
    krov::EventShopPopupDetailBase* page = popup->shownPage();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> calls;
    // These replace the popup's own actions, so the page's calls are only written down and no
    // rebuild happens in between.
    page->SetAvailableTimeEndAction([&calls] { calls.push_back("end"); });
    page->SetProbabilityButtonActiveAction([&calls](bool) { calls.push_back("probability"); });
    // The end lies one millisecond before now, so the shop is over from the start.
    const krov::EventData over(krov::EventType{}, 0, static_cast<double>(kNowMs - 1), 11);
    page->SetData(&over);
    // The rebuild may show another shop; nothing of the ended one may be drawn after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"probability", "end"}));
}

// Moves the clock past the end of two shops in turn and watches the popup rebuild itself without
// being reopened.
TEST_F(EventShopTest, AShopThatEndsWhileShownDropsOutAndTheNextIsSelected) {
    Pack(51);
    Shops({{11, 1, {51}}, {12, 2, {51}}});
    // Shop 11 ends an hour from now, shop 12 a day from now.
    eventsJson.replace(eventsJson.find(std::to_string(kNowMs + 86'400'000)), std::to_string(kNowMs + 86'400'000).size(),
                       std::to_string(kNowMs + 3'600'000));
    EventShopPopup* popup = Open();
    ASSERT_EQ(Tabs(*popup), (std::vector{11, 12}));
    EXPECT_EQ(popup->shownPage()->availableTimerLabel()->text(),
              krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(3'600'000)))
        << "the countdown set while the page was hidden runs once it shows";
    // The clock is set to the very end of shop 11, so a shop counts as over at its end time and
    // not only after it. The step then lets the countdown notice.
    wallClock().SetUtcMs(kNowMs + 3'600'000);
    Step(1.0);
    EXPECT_EQ(Tabs(*popup), (std::vector{12}));
    ASSERT_NE(popup->shownPage(), nullptr);
    EXPECT_EQ(popup->shownPage()->eventShopTableData()->no(), 12);

    // The last shop ends too: only the object for no open shop is left.
    wallClock().SetUtcMs(kNowMs + 86'400'000);
    // Shop 12's end is reached by the clock alone; the frames run here give the page time to act
    // on it.
    RunFor(3.0);
    EXPECT_TRUE(popup->notOpenedEventShopObject()->activeSelf());
    // The details and the tab grid are hidden as well, so nothing of the ended shop stays on the
    // screen, and the popup itself stays open.
    EXPECT_FALSE(popup->gameObject().Find("10_Details")->activeSelf());
    EXPECT_FALSE(popup->gameObject().Find("1_EventShopList/Grid")->activeSelf());
    EXPECT_TRUE(popup->isOpen());
}

}  // namespace event_shop_test
