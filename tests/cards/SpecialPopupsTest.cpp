/*
 * Drives the popups that show a card's costumes, fusion forms and slot specials, from the click on
 * an item to the request, the reply and the redraw. The fixture edits the table rows, fills the
 * player's state and holds requests back, then builds the popups from layouts and registers them
 * by number. Clicks put requests into a list, and a canned answer updates the stored state, from
 * which the open popup draws itself again. The popup registry, the player's state and the table
 * caches are shared statics, so a test that changes rows or layouts after setup tears the popups
 * down or clears the caches before it builds again. Further tests cover the scroll arrows, the
 * preview camera, and what is logged when a row, popup or layout part is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

#include "CardsFixture.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "cards/costume/InGameUnitPreviewComponent.h"
#include "cards/info/UserCardInfoPopup.h"
#include "cards/specials/CardListItems.h"
#include "cards/specials/ScrollListParts.h"
#include "cards/specials/SpecialListItems.h"
#include "cards/specials/UserCardSpecialPopups.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/LayoutMisses.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/ResourceLoader.h"
#include "platform/Store.h"
#include "shop/PackOpenPopup.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopComponents.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableSingleton.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "tables/economy/TableShopItemPack.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace special_popups_test {

using namespace krov;
using testsupport::CardsFixture;

// Also the suffix of the preference key that holds the player's new-special marks, so both have to
// use the same number.
constexpr uint64_t kUserNo = 7;

// Card 101's special row: costumes 106 (sold by the gold pack 7 for 200,
// the only shop link), 112 and 113 (a Close card), and the fusion form 114
// (made of units 3 and 4).
const std::map<size_t, std::string> kCardSpecialCells{
    {2, "1"}, {4, "1"}, {6, "1"}, {8, "3"}, {10, "0"}, {11, "106"}, {12, "7"}, {13, "1"}, {14, "112"}, {15, "-1"},
    {16, "2"}, {17, "113"}, {18, "-1"}, {19, "3"}, {20, "114"}, {21, "-1"}};

// The player owns 1001 (card 101, wearing costume 112), 1002 (102, whose
// slot takes cards of origin 103 and 104) and 1003 (103).
class SpecialPopupsTest : public CardsFixture {
protected:
    // Order matters here: component types are registered and layouts copied before anything is
    // built from them, and the rows and the player's state are in place before the popups are
    // made.
    SpecialPopupsTest() {
        RegisterBattleViewComponents();
        RegisterShopComponents();
        for (const char* path :
             {"UIUnitCard/SummonCard", "UIComponentPrefab/CardInfoGauge", "UIComponentPrefab/CardRankGauge",
              "ListItem/DeckCardInfo", "ListItem/SpecialTypeItem", "UIPrefab/UserCardInfoPopupWithoutButton",
              "UIComponentPrefab/InGameUnitPreview", "ListItem/SpecialListItemNormal",
              "ListItem/SpecialListItemFusionSpecial", "ListItem/SpecialListItemSlotSpecial",
              "UIPrefab/UserCardSpecialInfoPopup", "UIPrefab/UserCardSlotSpecialInfoPopup",
              "UIPrefab/ShopBuyPackagePopup"})
            CopyRepositoryLayout(path);
        EditRow("tabledata/58_CardSpecial", 101, kCardSpecialCells);
        EditRow("tabledata/51_Card", 101, {{10, "101"}});
        // Cell 4 set to 2 makes a card Close: it is left out of the pages until the player holds a
        // record for it.
        EditRow("tabledata/51_Card", 113, {{4, "2"}});
        // Gives costume 112 an additional stat of 120, which its item shows as "+ 20%".
        EditRow("tabledata/51_Card", 112, {{13, "1"}, {14, "120"}});
        auto& user = StorageUser::instance();
        user.SetUserNo(kUserNo);
        for (auto [cardNo, tableNo] : {std::pair<uint64_t, int>{1001, 101}, {1002, 102}, {1003, 103}})
            user.SetCardData(Card(cardNo, tableNo), false);
        // The arguments are the record's number, the card it belongs to, the form it stands for
        // and whether that form is in use. Record 2 is the one in use, so card 1001 starts out
        // wearing 112 and its own form 101 is owned but idle.
        user.SetSpecialData(std::make_shared<CardSpecialData>(1, 101, 101, false), true);
        user.SetSpecialData(std::make_shared<CardSpecialData>(2, 101, 112, true), true);
        // From here on requests collect in the sent list and get no reply until a test calls
        // Answer, which lets a test look at the popup between the two.
        HoldGameRequests();
        BuildPopups();
    }
    // Kept apart from the constructor so that a test can change rows or layouts and build once
    // more. The number that starts a child's name is the number its popup is registered under:
    // leaving out 33_Buy gives "popup not registered: 33".
    void BuildPopups() {
        layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"22_Info","layout":"UIPrefab/UserCardInfoPopupWithoutButton"},
            {"name":"23_Special","layout":"UIPrefab/UserCardSpecialInfoPopup"},
            {"name":"24_Slot","layout":"UIPrefab/UserCardSlotSpecialInfoPopup"},
            {"name":"33_Buy","layout":"UIPrefab/ShopBuyPackagePopup"}]})");
        PopupBase::InitializePopupBase(layer);
    }
    // The current item and the popup registry are static and outlive the fixture, so both are
    // cleared to keep the next test from finding objects of this one.
    ~SpecialPopupsTest() override {
        SlotItemBase::ResetCurrent();
        PopupBase::DestroyAllView();
    }

    // Opens the popup first and fills it second, and the tests rely on that order. The card is
    // fetched from the player's state by number, so a test for a card the player does not hold has
    // to go through these steps itself.
    template <class Popup>
    Popup* Open(UIPopupNo no, uint64_t cardNo, SpecialType type) {
        auto* popup = PopupBase::GetPopup<Popup>(no);
        popup->OpenDefaultPopup();
        popup->SetData(StorageUser::instance().GetCardData(cardNo), type);
        return popup;
    }
    // Pages keep surplus items, hidden, for later use, so the list is filtered by the active flag.
    // The result is in display order.
    static std::vector<int> Shown(CardSpecialInfoPopupAddonBase* page) {
        std::vector<int> numbers;
        for (auto& item : page->specialListItemBaseList())
            if (item->gameObject().activeSelf()) numbers.push_back(item->specialCardTableNo());
        return numbers;
    }
    // Gives null when no visible item shows that special or when the item is of another type.
    // Since a redraw may put another special into the same item, tests look an item up again after
    // each answer instead of keeping the old pointer.
    template <class Item = SpecialListItemBase>
    static Item* ItemOf(CardSpecialInfoPopupAddonBase* page, int tableNo) {
        for (auto& item : page->specialListItemBaseList())
            if (item->gameObject().activeSelf() && item->specialCardTableNo() == tableNo)
                return dynamic_cast<Item*>(item.get());
        return nullptr;
    }
    static bool Shows(engine::GameObject* item, const std::string& path) { return item->Find(path)->activeSelf(); }
    // Runs the handlers directly and does not go through pointer input, unlike OnPointerClick.
    static void Click(engine::GameObject* object) { object->GetComponent<engine::UIButton>()->onClick.Execute(); }

    engine::GameObject* layer;
};

TEST_F(SpecialPopupsTest, ASpecialWithoutACardRowIsLoggedAndLeftOut) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    // The link data belongs to an index shared by all popups, so the unknown number 99999 goes
    // into a copy; otherwise it would show up the next time card 101 is opened.
    auto link = std::make_shared<CardSpecialLinkData>(*popup->specialLinkData());
    link->GetCardTableNoList(SpecialType::NormalSpecial).push_back(99999);
    // Hides the fixture's own log on purpose: it starts after the popup was opened, so the
    // expectations see just what the next calls write.
    engine::LogCapture log;
    popup->currentPage()->SetData(link, popup->cardData());
    EXPECT_EQ(Shown(popup->currentPage()), (std::vector<int>{101, 106, 112}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 99999"));
}

TEST_F(SpecialPopupsTest, APageWithoutItsOwnersAnswersLogsItAndListsNothing) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    auto* page = popup->currentPage();
    // Without this check an empty page further down would prove nothing, since the page might have
    // been empty from the start.
    ASSERT_FALSE(Shown(page).empty());
    engine::LogCapture log;
    // The page does not know what is owned or in use; it asks its popup through this delegate.
    // With none set it has no answer for any special, so it lists nothing and writes an info line,
    // not an error.
    page->SetSpecialInfoDelegate(nullptr);
    page->SetData(popup->specialLinkData(), popup->cardData());
    EXPECT_TRUE(Shown(page).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[CardSpecialInfoPopupAddonBase] SetUI, _setSpecialInfoDelegate is null."));
}

// A layout without the buy popup fails as every other opener of that popup
// does: the registry's miss reaches the click's log, and nothing is bought.
TEST_F(SpecialPopupsTest, BuyingWithoutTheBuyPopupFailsWithTheRegistrysMiss) {
    // The popups from the fixture include the buy popup, so they are dropped and a layer holding
    // just the special popup is registered in their place.
    PopupBase::DestroyAllView();
    layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"23_Special","layout":"UIPrefab/UserCardSpecialInfoPopup"}]})");
    PopupBase::InitializePopupBase(layer);
    // 1000 gold covers the price of 200, so the missing request comes from the missing popup and
    // not from a lack of money.
    StorageUser::instance().SetGoldInfo(1000);
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    engine::LogCapture log;
    Click(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "popup not registered: 33"));
    EXPECT_TRUE(sent.empty());
}

// The card has three states on one page: 101 is owned and idle (apply button), 112 is owned and
// worn (selected mark, no apply button), and 106 is not owned but sold by pack 7 (disabled look,
// price 200 in gold). 113 is left out altogether.
TEST_F(SpecialPopupsTest, TheCostumePageListsTheBaseCardFirstAndShowsWhatIsOwnedUsedAndForSale) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    auto* page = popup->currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page), (std::vector<int>{101, 106, 112})) << "113 is Close and not owned";
    EXPECT_EQ(popup->preview()->currentCardTableData()->no(), 112) << "the card as it is worn";

    auto* base = ItemOf<SpecialListItemNormal>(page, 101);
    EXPECT_TRUE(base->applyButton()->activeSelf()) << "owned, not in use";
    EXPECT_FALSE(Shows(&base->gameObject(), "4_Selected"));
    auto* worn = ItemOf<SpecialListItemNormal>(page, 112);
    EXPECT_FALSE(worn->applyButton()->activeSelf());
    EXPECT_TRUE(Shows(&worn->gameObject(), "4_Selected"));
    EXPECT_EQ(worn->gameObject().Find("20_AdditionalStat/2_Value")->GetComponent<engine::UILabel>()->text(), "+ 20%");
    auto* forSale = ItemOf<SpecialListItemNormal>(page, 106);
    EXPECT_TRUE(Shows(&forSale->gameObject(), "5_Disable"));
    EXPECT_TRUE(forSale->purchaseButton()->activeSelf());
    EXPECT_EQ(forSale->gameObject().Find("10_Buttons/2_Purchase/2_WealthValue")->GetComponent<engine::UILabel>()->text(), "200");
    EXPECT_EQ(forSale->gameObject().Find("10_Buttons/2_Purchase/1_WealthIcon")->GetComponent<engine::UISprite>()->spriteName,
              "gold_icon");
    EXPECT_FALSE(Shows(&forSale->gameObject(), "20_AdditionalStat")) << "card 106 has no additional stat";

    // A tab appears for each kind of special in the card's row. Card 101 has costumes and a fusion
    // form but no slot, hence two tabs.
    std::vector<SpecialType> tabs;
    for (auto& button : popup->categoryButtons())
        if (button->gameObject().activeSelf()) tabs.push_back(button->specialType());
    EXPECT_EQ(tabs, (std::vector<SpecialType>{SpecialType::NormalSpecial, SpecialType::FusionSpecial}));

    // Picking an entry previews it; picking it again replays it.
    base->SelectCurrent();
    Click(&base->gameObject());
    EXPECT_EQ(popup->preview()->currentCardTableData()->no(), 101);
    EXPECT_EQ(page->currentSelectedListItem(), base);
}

// The click changes nothing on screen by itself. The reply moves the used flag from 112 to 101,
// the popup redraws from the stored records, and the apply button changes sides: gone from 101,
// back on 112.
TEST_F(SpecialPopupsTest, ApplyingACostumeSendsItAndRedrawsFromTheStoredState) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    Click(ItemOf<SpecialListItemNormal>(popup->currentPage(), 101)->applyButton());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "costume/use");
    EXPECT_EQ(sent[0].body["cardNo"], 1001);
    EXPECT_EQ(sent[0].body["cardTableNo"], 101);
    // Checks the moment between request and reply: 112 is still the worn costume, so it still
    // offers no apply button.
    EXPECT_FALSE(ItemOf<SpecialListItemNormal>(popup->currentPage(), 112)->applyButton()->activeSelf()) << "not before the reply";

    Answer(R"({"costumes":[{"no":1,"tableNo":101,"cardTableNo":101,"used":true},
                          {"no":2,"tableNo":101,"cardTableNo":112,"used":false}]})");
    EXPECT_TRUE(ItemOf<SpecialListItemNormal>(popup->currentPage(), 112)->applyButton()->activeSelf());
    EXPECT_FALSE(ItemOf<SpecialListItemNormal>(popup->currentPage(), 101)->applyButton()->activeSelf());
    EXPECT_EQ(popup->preview()->currentCardTableData()->no(), 101) << "the card's new form";
}

TEST_F(SpecialPopupsTest, BuyingACostumeGoesThroughTheBuyPopupAndTheShopThenListsItOwned) {
    StorageUser::instance().SetGoldInfo(1000);
    engine::GameObject* camera = Build(R"({"name":"EventCamera","components":[{"type":"EventCamera"}]})");
    const std::string newSpecials = "newSpecialList_" + std::to_string(kUserNo);
    // Marks card 101 as having a new special, so that the last expectation can tell a cleared mark
    // from one that was not there.
    QVPlayerPrefs::AddList(newSpecials, 101, false);
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    EXPECT_TRUE(camera->activeSelf());
    // The purchase button just opens the buy popup; the request goes out when that popup's own buy
    // button is clicked. That is why nothing has been sent a few lines below.
    Click(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton());
    auto* buy = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(buy->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "the buy popup opens over the special popup";
    EXPECT_FALSE(camera->activeSelf()) << "off while the buy popup covers the preview";
    EXPECT_TRUE(sent.empty());

    buy->OnClickBuy();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "shop/buy");
    EXPECT_EQ(sent[0].body["tableNo"], 7);
    EXPECT_FALSE(sent[0].body.contains("count"));
    // Ownership comes from the costume record in this reply, and the gold drops from 1000 to 800
    // by the reply's figure, not by a local subtraction.
    Answer(R"({"products":[],"productsFromPack":[],"wealth":[{"tableNo":1,"quantity":800}],
               "costumes":[{"no":3,"tableNo":101,"cardTableNo":106,"used":false}]})");
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), TextFormat::Format(TableUIString::GetUIString(459), {TableShopItemPack::GetData(7)->packageNameText()},
                                                TextFormat::MissingArgument::Empty));
    // Three seconds let the reveal finish. The page is redrawn and the preview's units are shown
    // again at its end, so the checks below would come too early without it.
    RunFor(3);
    auto* bought = ItemOf<SpecialListItemNormal>(popup->currentPage(), 106);
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->applyButton()->activeSelf()) << "owned after the reveal";
    EXPECT_FALSE(bought->purchaseButton()->activeSelf());
    EXPECT_TRUE(popup->preview()->unitParent()->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(QVPlayerPrefs::GetList(newSpecials).empty()) << "the card's new-special mark is cleared";
}

// The reveal's end redraws from the stored card; a card the player's state
// does not hold keeps the one shown, so its units come back all the same.
TEST_F(SpecialPopupsTest, ARevealForACardOutsideThePlayersStateStillBringsTheUnitsBack) {
    engine::GameObject* camera = Build(R"({"name":"EventCamera","components":[{"type":"EventCamera"}]})");
    auto* popup = PopupBase::GetPopup<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup);
    popup->OpenDefaultPopup();
    // Number 4242 is not in the player's state, so the card is handed over directly. Open would
    // look it up by number and not find it.
    popup->SetData(Card(4242, 101), SpecialType::NormalSpecial);
    // Starts the reveal for pack 7 as if the purchase had just succeeded, with nothing further in
    // the result.
    popup->PurchaseSuccess(7, {}, {});
    RunFor(3);
    EXPECT_TRUE(popup->preview()->unitParent()->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(popup->cardData()->cardNo(), 4242u);
}

TEST_F(SpecialPopupsTest, APackTheServerReportsDisabledIsMarkedSoAndNothingElseHappens) {
    StorageUser::instance().SetGoldInfo(1000);
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    Click(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton());
    PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup)->OnClickBuy();
    ASSERT_EQ(sent.size(), 1u);
    // The request itself succeeds, but the flag in the reply turns it into a refusal: pack 7 is
    // recorded as disabled, no toast appears and no costume is added, so 106 keeps its purchase
    // button.
    Answer(R"({"isDisabled":true})");
    EXPECT_TRUE(StorageShop::instance().IsDisableShopItem(7));
    EXPECT_TRUE(toasts.empty()) << "no bought toast";
    RunFor(3);
    EXPECT_TRUE(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton()->activeSelf());
}

// Follows the same purchase when the pack is shown through the box-opening popup. The reply has
// already stored costume 106, yet the page keeps its old drawing until the popup is closed and
// opened again, which fills it from the stored records.
TEST_F(SpecialPopupsTest, ACostumeBoughtInAnItemBoxIsListedOwnedOnlyWhenThePopupIsOpenedAgain) {
    for (const char* path : {"UIPrefab/PackOpenPopup", "ListItem/PackOpenResult", "ListItem/PackOpenItem",
                             "ListItem/PackOpenItemNewCard", "ListItem/PackOpenItemLegend"})
        CopyRepositoryLayout(path);
    // These two cells make pack 7 open as an item box, so the purchase leads to a PackOpenPopup
    // and not to the reveal inside the special popup.
    EditRow("tabledata/802_ShopItemPack", 7, {{22, "2"}, {23, "1"}});
    Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}]})");
    StorageUser::instance().SetGoldInfo(1000);
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    Click(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton());
    PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup)->OnClickBuy();
    Answer(R"({"products":[],"productsFromPack":[],"wealth":[{"tableNo":1,"quantity":800}],
               "costumes":[{"no":3,"tableNo":101,"cardTableNo":106,"used":false}]})");
    // One frame passes before the opening popup is looked for, and exactly one is expected.
    Step();
    auto opened = engine::Engine::Current().FindObjectsOfType<PackOpenPopup>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton()->activeSelf());
    opened[0]->ClosePopup();
    Step();
    EXPECT_TRUE(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton()->activeSelf())
        << "the opening's close refreshes only the top bar";
    popup->ClosePopup();
    popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    EXPECT_TRUE(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->applyButton()->activeSelf());
}

// Button 0 is the costume tab, already current, and button 1 the fusion tab. Clicking the current
// one must not refill the page, or the choice of 106 and its preview would be lost.
TEST_F(SpecialPopupsTest, TheTabsFollowTheOrderOfTheCardsSpecialRowAndTheCurrentTabChangesNothing) {
    auto tabs = [](CardNormalSpecialInfoPopupBase* popup) {
        std::vector<SpecialType> shown;
        for (auto& button : popup->categoryButtons())
            if (button->gameObject().activeSelf()) shown.push_back(button->specialType());
        return shown;
    };
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    // The pointer serves as a witness: it is compared with the page's selection after the click on
    // the current tab.
    auto* picked = ItemOf<SpecialListItemNormal>(popup->currentPage(), 106);
    picked->SelectCurrent();
    Click(&picked->gameObject());
    ASSERT_EQ(popup->preview()->currentCardTableData()->no(), 106);
    Click(&popup->categoryButtons()[0]->gameObject());
    EXPECT_EQ(popup->currentPage()->currentSelectedListItem(), picked) << "the current tab's page is not filled again";
    EXPECT_EQ(popup->preview()->currentCardTableData()->no(), 106);
    Click(&popup->categoryButtons()[1]->gameObject());
    EXPECT_TRUE(popup->IsFusionSpecial());
    EXPECT_EQ(tabs(popup), (std::vector<SpecialType>{SpecialType::NormalSpecial, SpecialType::FusionSpecial}));
}

// A layout with fewer tabs than the card has kinds of special: the kinds
// beyond the tabs are logged and get none.
TEST_F(SpecialPopupsTest, AKindOfSpecialBeyondTheLayoutsTabsIsLoggedAndGetsNone) {
    engine::GameObject* tabs = layer->Find("23_Special/2_SpecialCategory");
    ASSERT_NE(tabs, nullptr);
    // Leaves one tab for a card with two kinds of special. The costumes, first in the row, take
    // it; the fusion form finds none and is logged.
    for (const char* tab : {"2_Category", "3_Category"}) engine().Destroy(tabs->Find(tab));
    // Lets the destruction take effect, so that the popup opened next finds the single tab that is
    // left.
    Step();
    engine::LogCapture log;
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    ASSERT_EQ(popup->categoryButtons().size(), 1u);
    EXPECT_TRUE(popup->categoryButtons()[0]->gameObject().activeSelf());
    EXPECT_EQ(popup->categoryButtons()[0]->specialType(), SpecialType::NormalSpecial);
    EXPECT_TRUE(log.Contains("[CardSpecialInfoPopupBase] GetCardSpecialInfoPopupCategoryButton, Not enough "
                             "CardSpecialinfoPopupCategoryButton"));
}

// Card 101's special row with its fusion form listed before its costumes.
class FusionFirstSpecialPopupsTest : public SpecialPopupsTest {
protected:
    // The base constructor has already built popups from the ordinary row, so they are dropped and
    // the derived table data is cleared before the row changes. Resetting and building again then
    // picks up the new order.
    FusionFirstSpecialPopupsTest() {
        PopupBase::DestroyAllView();
        TableCustomDataManager::ClearTableCustomDataList();
        // Swaps the first and last entries of the row together with their kinds and pack links.
        // The row then reads 114, 112, 113, 106, with pack 7 still tied to 106 in its new place.
        EditRow("tabledata/58_CardSpecial", 101, {{2, "3"}, {8, "1"}, {11, "114"}, {12, "-1"}, {20, "106"}, {21, "7"}});
        Reset();
        BuildPopups();
    }
};

// Position and selection are separate: the popup opens on costumes, so the second tab is the
// selected one although fusion stands first. The base card still leads the page, followed by 112
// and 106; 113 is Close and stays out.
TEST_F(FusionFirstSpecialPopupsTest, TheFusionTabComesFirstAndTheCurrentTypeIsTheSelectedOne) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    std::vector<SpecialType> tabs;
    for (auto& button : popup->categoryButtons())
        if (button->gameObject().activeSelf()) tabs.push_back(button->specialType());
    EXPECT_EQ(tabs, (std::vector<SpecialType>{SpecialType::FusionSpecial, SpecialType::NormalSpecial}));
    EXPECT_FALSE(popup->categoryButtons()[0]->gameObject().Find("1_Selected")->activeSelf());
    EXPECT_TRUE(popup->categoryButtons()[1]->gameObject().Find("1_Selected")->activeSelf()) << "the current type";
    EXPECT_EQ(Shown(popup->currentPage()), (std::vector<int>{101, 112, 106})) << "the costumes in the row's order";
}

// Removes one part from the popup's layout file and checks that building and opening the popup
// reports the gap with its full path, beginning at the layer's name.
TEST_F(SpecialPopupsTest, AFusionPageWithoutItsExplanationIsReportedAsALayoutMiss) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/UIPrefab/UserCardSpecialInfoPopup.json", text));
    auto layout = nlohmann::json::parse(text);
    for (auto& part : layout["children"])
        if (part["name"] == "10_SpecialTypes")
            for (auto& page : part["children"])
                if (page["name"] == "3_Fusion") {
                    auto& children = page["children"];
                    // Erasing invalidates the iterator, so the loop goes on from the one that
                    // erase returns and steps forward by itself just when nothing was removed.
                    for (auto it = children.begin(); it != children.end();)
                        it = (*it)["name"] == "10_FusionInfo" ? children.erase(it) : std::next(it);
                }
    dataDir().Write("UIPrefab/UserCardSpecialInfoPopup.json", layout.dump());
    PopupBase::DestroyAllView();
    Reset();
    std::vector<std::string> misses;
    // Set before the popups are built, so that misses found while building are collected along
    // with those found on opening.
    LayoutMisses::SetCollector([&misses](const std::string& miss) { misses.push_back(miss); });
    BuildPopups();
    Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    // The collector holds a reference to the local vector, so it is taken out before that vector
    // goes out of scope.
    LayoutMisses::SetCollector(nullptr);
    EXPECT_NE(std::ranges::find(misses, "part 10 (GameObject) missing under Popups/23_Special/10_SpecialTypes/3_Fusion"),
              misses.end());
}

// Opening a page of a type the card does not list reads the shared index
// without adding that type to it: no tab for an empty type appears later.
TEST_F(SpecialPopupsTest, APageOfATypeTheCardLacksLeavesTheCardsSpecialListsAsTheyAre) {
    // Card 102 has no costumes, which makes this a lookup of an absent kind. The page falls back
    // to the base card, and the dictionary must still lack the kind afterwards.
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1002, SpecialType::NormalSpecial);
    EXPECT_TRUE(Shown(popup->currentPage()) == std::vector<int>{102}) << "the base card alone";
    EXPECT_FALSE(popup->specialLinkData()->specialCardListDictionary().Contains(SpecialType::NormalSpecial));
    popup->ClosePopup();
    // The same probe the other way round: card 101 has no slot, so the slot popup asks for a kind
    // its row does not have.
    auto* slot = Open<UserCardSlotSpecialInfoPopup>(UIPopupNo::kUserCardSlotSpecialInfoPopup, 1001, SpecialType::SlotSpecial);
    EXPECT_FALSE(slot->specialLinkData()->specialCardListDictionary().Contains(SpecialType::SlotSpecial));
    slot->ClosePopup();
    // Opening card 101 again shows whether the probe left a trace: an empty slot entry in the
    // index would add a third tab here.
    popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    std::vector<SpecialType> tabs;
    for (auto& button : popup->categoryButtons())
        if (button->gameObject().activeSelf()) tabs.push_back(button->specialType());
    EXPECT_EQ(tabs, (std::vector<SpecialType>{SpecialType::NormalSpecial, SpecialType::FusionSpecial}));
}

// With 10 gold against a price of 200, the buy popup still opens but its buy button sends nothing.
TEST_F(SpecialPopupsTest, ACostumeThePlayerCannotPayForSendsNothing) {
    StorageUser::instance().SetGoldInfo(10);
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    Click(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton());
    PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup)->OnClickBuy();
    EXPECT_TRUE(sent.empty());
}

TEST_F(SpecialPopupsTest, ACostumeSoldForMoneyGoesToTheStoreNotToTheGameServer) {
    // Turns pack 7 into one sold for real money. The product id in cell 7 is the one the store is
    // expected to receive.
    EditRow("tabledata/802_ShopItemPack", 7, {{7, "krov.product.7"}, {8, "999"}});
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    Click(ItemOf<SpecialListItemNormal>(popup->currentPage(), 106)->purchaseButton());
    PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup)->OnClickBuy();
    EXPECT_TRUE(sent.empty()) << "no \"shop/buy\" for a real-money pack";
    EXPECT_EQ(platform::Store::purchasedProductIds(), std::vector<std::string>{"krov.product.7"});
}

// A costume sold for money shows its price in the cash label alone, without
// the wealth icon and value that gold and candy prices use.
TEST_F(SpecialPopupsTest, ACostumeSoldForMoneyShowsItsPriceInTheCashLabelOnly) {
    // Cell 9 holds the money price, here 1200, and the label shows it in the form that the price
    // helper gives.
    EditRow("tabledata/802_ShopItemPack", 7, {{8, "999"}, {9, "1200"}});
    auto* item = ResourceLoader::CreatePrefab("ListItem/SpecialListItemNormal", nullptr, false)
                     ->GetComponent<SpecialListItemNormal>();
    // The item is drawn outside a popup, as one that is neither owned nor in use, so that the
    // purchase button appears.
    item->SetData(StorageUser::instance().GetCardData(1001), 106, false, false, true);
    engine::GameObject* purchase = item->gameObject().Find("10_Buttons/2_Purchase");
    EXPECT_TRUE(purchase->activeSelf());
    EXPECT_FALSE(Shows(purchase, "1_WealthIcon"));
    EXPECT_FALSE(Shows(purchase, "2_WealthValue"));
    ASSERT_TRUE(Shows(purchase, "3_CashValue"));
    EXPECT_EQ(purchase->Find("3_CashValue")->GetComponent<engine::UILabel>()->text(),
              Util::GetPriceStringFromValue(1200));
}

// The player has no record for 114, yet the page treats the fusion form as owned: fusion forms are
// shown for information and cannot be set. Its info button opens the card info popup for 114 on
// top, and the special popup stays open beneath.
TEST_F(SpecialPopupsTest, TheFusionPageShowsEveryFormOwnedWithoutButtonsAndTheInfoOpensOverThePopup) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    popup->SelectSpecialCategory(SpecialType::FusionSpecial);
    auto* page = popup->currentPage();
    EXPECT_EQ(Shown(page), std::vector<int>{114});
    auto* fusion = ItemOf(page, 114);
    EXPECT_TRUE(fusion->isOwn());
    EXPECT_FALSE(fusion->isUsed());
    EXPECT_FALSE(fusion->isSpecialSettingAble());
    EXPECT_TRUE(Shows(&fusion->gameObject(), "10_FusionParent/1_Source"));
    EXPECT_TRUE(Shows(&fusion->gameObject(), "10_FusionParent/2_Source"));

    Click(fusion->gameObject().Find("3_Info"));
    auto* info = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    EXPECT_TRUE(info->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "the info opens over the special popup";
    EXPECT_EQ(info->cardData()->tableNo(), 114);
}

TEST_F(SpecialPopupsTest, AnItemWithoutAPurchaseButtonOrSourceIconsStillDrawsItsSpecial) {
    // Writes a copy of an item's layout with one child of the named parent removed and makes an
    // item from it. An empty child name removes all children of that parent; the parent itself
    // stays. The copy has its own name, so the full layout is left alone.
    auto strip = [this](const std::string& path, const std::string& parent, const std::string& child) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(dataDir().path() + "/" + path + ".json", text));
        auto layout = nlohmann::json::parse(text);
        for (auto& part : layout["children"])
            if (part["name"] == parent) {
                auto& children = part["children"];
                for (auto it = children.begin(); it != children.end();)
                    it = (child.empty() || (*it)["name"] == child) ? children.erase(it) : std::next(it);
            }
        dataDir().Write(path + "Plain.json", layout.dump());
        return ResourceLoader::CreatePrefab(path + "Plain", nullptr, false);
    };
    auto card = StorageUser::instance().GetCardData(1001);
    auto* normal = strip("ListItem/SpecialListItemNormal", "10_Buttons", "2_Purchase")->GetComponent<SpecialListItemNormal>();
    normal->SetData(card, 106, false, false, true);
    // The button is absent, but the pack lookup does not depend on it, so the pack is still found
    // and the rest of the item is drawn.
    EXPECT_EQ(normal->purchaseButton(), nullptr);
    EXPECT_NE(normal->shopItemPackTableData(), nullptr) << "the pack is still found";
    // Going without this button is allowed, so it must not be reported as a layout miss.
    EXPECT_FALSE(log.Contains("[Layout]"));

    auto* fusion = strip("ListItem/SpecialListItemFusionSpecial", "10_FusionParent", "")
                       ->GetComponent<SpecialListItemFusionSpecial>();
    // Switched off first, so that the active state checked below can only come from SetData.
    fusion->gameObject().Find("10_FusionParent")->SetActive(false);
    fusion->SetData(card, 114, true, false, false);
    EXPECT_TRUE(fusion->gameObject().Find("10_FusionParent")->activeSelf()) << "the fusion row exists";
}

// Card 101's special row lists four specials but links a shop pack only at
// the first position; card 106 then carries an additional stat whose value
// 100 reads "- 0%" and -1 hides the line; the fusion form 114 is made of a
// unit without a row, then unit 3.
TEST_F(SpecialPopupsTest, ItemsShowOnlyWhatTheirRowsGiveThem) {
    EditRow("tabledata/61_FusionTable", 2, {{3, "9999"}, {4, "3"}});
    // Rows already read stay in three caches: loaded resources, table singletons and the data
    // derived from them. All three are cleared, or the items would still be drawn from the rows as
    // they were before the edit.
    auto reload = [] {
        ResourceLoader::ReleaseAllResource();
        TableSingletonManager::ClearAllTableSingleton();
        TableCustomDataManager::ClearTableCustomDataList();
    };
    reload();
    auto card = StorageUser::instance().GetCardData(1001);
    auto make = [](const char* path) { return ResourceLoader::CreatePrefab(path, nullptr, false); };

    auto* normal = make("ListItem/SpecialListItemNormal")->GetComponent<SpecialListItemNormal>();
    // 113 stands third in the row, while the pack link is at the first position. The item
    // therefore has no pack, no purchase button and, not being owned, no apply button.
    normal->SetData(card, 113, false, false, true);
    EXPECT_EQ(normal->shopItemPackTableData(), nullptr) << "no pack at a position past the shop links";
    EXPECT_FALSE(normal->purchaseButton()->activeSelf());
    EXPECT_FALSE(normal->applyButton()->activeSelf()) << "not owned";
    EXPECT_TRUE(Shows(&normal->gameObject(), "5_Disable"));

    engine::GameObject* stat = normal->gameObject().Find("20_AdditionalStat");
    auto* statWidget = stat->GetComponent<engine::UIWidget>();
    // Each pair is a stat value and the text it should give; an empty text stands for a hidden
    // line. The value 100 gives "- 0%" at height 22, and -1 collapses the line to height 0, so
    // that it takes up no room.
    for (auto [value, shown] : {std::pair<const char*, const char*>{"100", "- 0%"}, {"-1", ""}}) {
        EditRow("tabledata/51_Card", 106, {{13, "2"}, {14, value}});
        reload();
        // The same item is filled in both rounds, so the second round also shows that a line
        // already visible is taken away again.
        normal->SetData(card, 106, false, false, true);
        EXPECT_EQ(stat->activeSelf(), *shown != 0) << value;
        EXPECT_EQ(statWidget->height, *shown ? 22 : 0) << value;
        if (*shown) {
            EXPECT_EQ(stat->Find("2_Value")->GetComponent<engine::UILabel>()->text(), shown);
        }
    }

    auto* fusion = make("ListItem/SpecialListItemFusionSpecial")->GetComponent<SpecialListItemFusionSpecial>();
    // Fusion row 2 now names units 9999 and 3. The first has no row and is skipped, so unit 3
    // moves up into the first icon and the second icon is hidden.
    fusion->SetData(card, 114, true, false, false);
    EXPECT_TRUE(Shows(&fusion->gameObject(), "10_FusionParent/1_Source")) << "unit 3 takes the first icon, no gap";
    EXPECT_FALSE(Shows(&fusion->gameObject(), "10_FusionParent/2_Source")) << "the icon left over";
    fusion->SetData(card, 106, true, false, false);
    EXPECT_FALSE(Shows(&fusion->gameObject(), "10_FusionParent")) << "106 is no fusion form";

    // A slot special the player does not hold shows its information as a level-1 card of its own.
    auto* slot = make("ListItem/SpecialListItemSlotSpecial")->GetComponent<SpecialListItemSlotSpecial>();
    std::shared_ptr<CardData> shown;
    slot->SetInfoButtonAction([&shown](std::shared_ptr<CardData> info) { shown = std::move(info); });
    // Answers that the player holds no such card, which makes the item build a stand-alone card
    // for its information. That card has number 0, level 1 and quantity 0, so it matches none of
    // the player's cards.
    slot->SetOnGetActualCardData([](int) { return std::shared_ptr<CardData>(); });
    slot->SetData(card, 104, false, false, true);
    EXPECT_FALSE(Shows(&slot->gameObject(), "10_Equip"));
    EXPECT_FALSE(Shows(&slot->gameObject(), "11_Release"));
    Click(slot->gameObject().Find("3_Info"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->cardNo(), 0u);
    EXPECT_EQ(shown->tableNo(), 104);
    EXPECT_EQ(shown->level(), 1);
    EXPECT_EQ(shown->quantity(), 0);
}

// Goes through a full cycle for card 1002: equip 1003, see it named on the sub side, release it,
// and see the side empty again. Both steps use the same request path, and the page changes after
// the reply.
TEST_F(SpecialPopupsTest, EquippingAndReleasingTheSlotFollowTheServerAndTheStoredSlot) {
    auto* popup = Open<UserCardSlotSpecialInfoPopup>(UIPopupNo::kUserCardSlotSpecialInfoPopup, 1002, SpecialType::NormalSpecial);
    auto* page = popup->slotPage();
    EXPECT_EQ(Shown(page), (std::vector<int>{103, 104})) << "the slot page whatever type is passed";
    auto* owned = ItemOf<SpecialListItemSlotSpecial>(page, 103);
    EXPECT_TRUE(owned->equipButton()->activeSelf());
    EXPECT_FALSE(ItemOf<SpecialListItemSlotSpecial>(page, 104)->equipButton()->activeSelf()) << "not owned";
    // The sub side shows this text while nothing is equipped, so the label tells an empty slot
    // from a filled one.
    const std::string empty = TableUIString::GetUIString(699);
    EXPECT_EQ(page->subCharacterButton()->nameLabel()->text(), empty);

    Click(owned->equipButton());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "card/slot/equip");
    EXPECT_EQ(sent[0].body["baseCardNo"], 1002);
    EXPECT_EQ(sent[0].body["targetCardNo"], 1003);
    Answer(R"({"cardSlots":[{"baseCardNo":1002,"equipedCardNo":1003}]})");
    ASSERT_NE(StorageUser::instance().GetCardSlotSpecialData(1002), nullptr);
    owned = ItemOf<SpecialListItemSlotSpecial>(page, 103);
    EXPECT_TRUE(owned->releaseButton()->activeSelf());
    EXPECT_TRUE(owned->isSelected()) << "the equipped entry is marked";
    EXPECT_EQ(page->subCharacterButton()->nameLabel()->text(), TableCard::GetData(103)->nameText());

    Click(owned->releaseButton());
    ASSERT_EQ(sent.size(), 2u);
    // Release is an equip request with target 0.
    EXPECT_EQ(sent[1].body["targetCardNo"], 0);
    // The reply no longer mentions the slot of 1002. The stored slot has to be removed all the
    // same, otherwise the page would go on showing 1003 as equipped.
    Answer(R"({"cardSlots":[]})");
    EXPECT_EQ(StorageUser::instance().GetCardSlotSpecialData(1002), nullptr) << "gone although the reply lists none";
    EXPECT_EQ(page->subCharacterButton()->nameLabel()->text(), empty);
    EXPECT_TRUE(ItemOf<SpecialListItemSlotSpecial>(page, 103)->equipButton()->activeSelf());
}

// The slot's name on both of its labels; the empty sub side and the entries only steer the preview: the owned
// entry shows the player's card as it is worn, the other its own row, and the slot stays as it was.
TEST_F(SpecialPopupsTest, TheSlotsSidesAndEntriesOnlyChangeThePreview) {
    // Puts card 1003 into form 113, so the preview can tell the player's own card (113) from the
    // plain row of its entry (103).
    StorageUser::instance().GetCardData(1003)->SetSpecialData(113);
    auto* popup = Open<UserCardSlotSpecialInfoPopup>(UIPopupNo::kUserCardSlotSpecialInfoPopup, 1002, SpecialType::SlotSpecial);
    const std::string slotName = TableCardSlotSpecial::GetData(102)->specialSlotNameText();
    ASSERT_FALSE(slotName.empty());
    EXPECT_EQ(popup->gameObject().Find("3_SlotName")->GetComponent<engine::UILabel>()->text(), slotName);
    EXPECT_EQ(popup->gameObject().Find("4_SlotNameShadow")->GetComponent<engine::UILabel>()->text(), slotName);
    auto* page = popup->slotPage();
    auto preview = [&] { return popup->preview()->currentCardTableData()->no(); };
    ASSERT_EQ(preview(), 102);

    Click(&ItemOf(page, 103)->gameObject());
    EXPECT_EQ(preview(), 113) << "the owned entry shows the player's card as it is worn";
    // Nothing is equipped, so the sub side has no card to show and the preview stays on 113 from
    // the click before.
    Click(page->subCharacterButton()->root());
    EXPECT_EQ(preview(), 113) << "the empty side does nothing";
    Click(&ItemOf(page, 104)->gameObject());
    EXPECT_EQ(preview(), 104) << "an entry not owned shows its own row";
    Click(page->mainCharacterButton()->root());
    EXPECT_EQ(preview(), 102) << "the main side shows the card";

    // Closes the test with proof that previewing is local: no request went out and no slot was
    // stored.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(StorageUser::instance().GetCardSlotSpecialData(1002), nullptr);
    EXPECT_EQ(page->subCharacterButton()->nameLabel()->text(), TableUIString::GetUIString(699));
}

// Card 103 is Close: holding a card of that origin does not list it on the slot page without its special.
class CloseSlotSpecialPopupsTest : public SpecialPopupsTest {
protected:
    // Making card 103 Close changes what the slot page may list, so the popups made by the base
    // constructor are dropped and built again after the edit.
    CloseSlotSpecialPopupsTest() {
        PopupBase::DestroyAllView();
        TableCustomDataManager::ClearTableCustomDataList();
        EditRow("tabledata/51_Card", 103, {{4, "2"}});
        Reset();
        BuildPopups();
    }
};

TEST_F(CloseSlotSpecialPopupsTest, ACloseSlotSpecialWithoutItsSpecialIsNotListed) {
    // Shows that the player does hold a card of origin 103, so its absence from the page is due to
    // the Close rule and not to a missing card.
    ASSERT_NE(StorageUser::instance().GetCardDataByOriginTableNo(103), nullptr);
    auto* popup = Open<UserCardSlotSpecialInfoPopup>(UIPopupNo::kUserCardSlotSpecialInfoPopup, 1002, SpecialType::SlotSpecial);
    EXPECT_EQ(Shown(popup->slotPage()), (std::vector<int>{104}));
}

TEST_F(SpecialPopupsTest, ASlotSideWithoutACardRowIsAPlainLogLineAndKeepsItsPictureAndName) {
    auto* popup = Open<UserCardSlotSpecialInfoPopup>(UIPopupNo::kUserCardSlotSpecialInfoPopup, 1002, SpecialType::SlotSpecial);
    auto* sub = popup->slotPage()->subCharacterButton();
    // Gives the side a known name first, so that the failed call after it can be seen to leave
    // that name in place.
    sub->SetUp(103);
    engine::LogCapture log;
    sub->SetUp(99999);
    EXPECT_EQ(sub->nameLabel()->text(), TableCard::GetData(103)->nameText());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[SlotSpecialButton] SetUp, cardTableData is null. _specialCardTableNo= 99999"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[SlotSpecialButton]"));

    // Without this action the page cannot redraw its two sides. The slot is empty, so a redraw
    // would have replaced the name of 103 with the empty-slot text.
    popup->slotPage()->SetExtendSlotAction(nullptr);
    popup->slotPage()->SetData(popup->specialLinkData(), popup->cardData());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[CardSpecialInfoPopupAddonSlotSpecial] SetUI, _extendSlotAction is null."));
    EXPECT_EQ(sub->nameLabel()->text(), TableCard::GetData(103)->nameText()) << "the sides are left as they were";
}

// Card 1003 has no costume records in the player's state. The popup then makes up a single record
// for the card's own form, owned and in use, and notes it at info level since this is an ordinary
// case.
TEST_F(SpecialPopupsTest, ACardWithoutSpecialRecordsHoldsItsOwnFormInUseAndSaysSoInAPlainLogLine) {
    engine::LogCapture log;
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1003, SpecialType::NormalSpecial);
    ASSERT_EQ(popup->specialDataList().size(), 1u);
    EXPECT_EQ(popup->specialDataList()[0]->cardTableNo(), 103);
    bool owned = false;
    bool used = false;
    // Both flags start as false and are filled in by the call, so seeing both true means that it
    // set them.
    popup->SetSpecialInfo(103, owned, used);
    EXPECT_TRUE(owned && used) << "so no apply button is offered for it";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[UserCardSpecialInfoPopup] SetCostumeDataList, _specialDataList is null"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[UserCardSpecialInfoPopup]"));
}

// The text is the distance from 100 with a sign: 120 gives 20 and 90 gives 10. Values above 100
// get the plus, and 100 itself falls on the minus side as "- 0%".
TEST(AdditionalStatTextTest, ReadsAsTheChangeAgainstAHundred) {
    for (auto [value, text] : {std::pair<int, const char*>{120, "+ 20%"}, {90, "- 10%"}, {101, "+ 1%"}, {100, "- 0%"}})
        EXPECT_EQ(AdditionalStatText(value), text) << value;
}

TEST_F(SpecialPopupsTest, ReleasingADragOfAPageRedrawsItsArrows) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    RunFor(0.1);
    engine::GameObject& page = popup->currentPage()->gameObject();
    engine::GameObject* up = page.Find("2_Arrows/1_Up");
    // Switched on by hand, so a redraw can be noticed: the three costumes fit the view, and an
    // update turns the arrow off. It has to survive the press and go on release.
    up->SetActive(true);
    auto* scroll = page.Find("1_List")->GetComponent<engine::UIScrollView>();
    scroll->Press(true);
    EXPECT_TRUE(up->activeSelf()) << "not while the finger is down";
    scroll->Drag({0, 5});
    scroll->Press(false);
    EXPECT_FALSE(up->activeSelf()) << "the short list wants no arrow";
}

// A list of content height H in a view of height V with cells of height C,
// scrolled to the clip offset O from its origin at Y0: no arrow while H < V;
// else up while O < -Y0 - C/2 and down while O > 1.5 C - (H - Y0).
TEST_F(SpecialPopupsTest, TheArrowsFollowTheContentAgainstTheViewAndTheClipOffset) {
    // With H = 1000 and Y0 = 0, up needs O < -50 and down needs O > 150 - 1000 = -850. So -50
    // shows no up arrow and -51 does; -849 still shows down and -850 does not. Moving the origin
    // to 100 shifts the limits to -150 and -750. With H = 400 the content equals the view and is
    // not short, so down shows at 0.
    struct Case {
        float content;
        float originY;
        float offset;
        bool up;
        bool down;
    };
    // V = 400, C = 100.
    for (const Case& c : {Case{399, 0, -1000, false, false}, Case{399, 0, 1000, false, false},
                          Case{1000, 0, 0, false, true}, Case{1000, 0, -50, false, true},
                          Case{1000, 0, -51, true, true}, Case{1000, 0, -849, true, true},
                          Case{1000, 0, -850, true, false}, Case{1000, 100, -149, false, true},
                          Case{1000, 100, -151, true, true}, Case{1000, 100, -750, true, false},
                          Case{400, 0, 0, false, true}}) {
        engine::GameObject* root = Build(R"({"name":"Page","children":[
            {"name":"1_List","components":[{"type":"UIPanel","viewSize":[600,400]},{"type":"UIScrollView"}],
             "children":[{"name":"Grid","components":[{"type":"UIGrid","cellHeight":100}],
                          "children":[{"name":"Item","components":[{"type":"UIWidget","width":100,"height":)" +
                                         std::to_string(static_cast<int>(c.content)) + R"(}]}]}]},
            {"name":"2_Arrows","children":[
                {"name":"1_Up","components":[{"type":"UISprite"},{"type":"TweenPosition"}]},
                {"name":"2_Down","components":[{"type":"UISprite"},{"type":"TweenPosition"}]}]}]})");
        // The list is put at its origin before Find collects the parts; the clip offset set
        // afterwards plays the role of scrolling.
        root->Find("1_List")->SetLocalPosition({0, c.originY, 0});
        ScrollListParts list;
        list.Find(root);
        root->Find("1_List")->GetComponent<engine::UIPanel>()->clipOffset = {0, c.offset};
        // Remembered because short content hides the arrows without touching their tweens, so the
        // expected state in that case is whatever it was before.
        const bool upTweenBefore = list.arrowUp->enabled();
        const bool downTweenBefore = list.arrowDown->enabled();
        list.UpdateArrows();
        const std::string name = std::to_string(c.content) + " at " + std::to_string(c.originY) + " offset " +
                                 std::to_string(c.offset);
        // A content shorter than the view only hides the arrows; their tweens stay as they were.
        const bool isShort = c.content < 400;
        EXPECT_EQ(root->Find("2_Arrows/1_Up")->activeSelf(), c.up) << name;
        EXPECT_EQ(list.arrowUp->enabled(), isShort ? upTweenBefore : c.up) << name;
        EXPECT_EQ(root->Find("2_Arrows/2_Down")->activeSelf(), c.down) << name;
        EXPECT_EQ(list.arrowDown->enabled(), isShort ? downTweenBefore : c.down) << name;
    }
}

// A page filled again with a shorter list hides the items it does not need
// and fills the first ones again; filled with a longer one, it uses them all
// again before it makes any. A Close special is listed once the player owns it.
TEST_F(SpecialPopupsTest, APageReusesItsItemsAndListsACloseSpecialThePlayerOwns) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    auto* page = popup->currentPage();
    ASSERT_EQ(Shown(page), (std::vector<int>{101, 106, 112}));
    // Raw pointers are kept to compare identity later: the same items have to come back, not
    // equal-looking new ones.
    std::vector<SpecialListItemBase*> made;
    for (auto& item : page->specialListItemBaseList()) made.push_back(item.get());

    auto shorter = std::make_shared<CardSpecialLinkData>(*popup->specialLinkData());
    // The base card is added by the page itself, so a list holding just 112 shows two entries. The
    // second item, which showed 106 before, now shows 112, and the third is hidden.
    shorter->GetCardTableNoList(SpecialType::NormalSpecial) = {112};
    page->SetData(shorter, popup->cardData());
    EXPECT_EQ(Shown(page), (std::vector<int>{101, 112}));
    ASSERT_EQ(page->specialListItemBaseList().size(), 3u) << "none destroyed";
    EXPECT_EQ(page->specialListItemBaseList()[1].get(), made[1]);
    EXPECT_FALSE(made[2]->gameObject().activeSelf());

    // Owning 113 lifts the Close rule for it. The page then needs four items: the three existing
    // ones are used again, the hidden one included, and one more is made.
    StorageUser::instance().SetSpecialData(std::make_shared<CardSpecialData>(3, 101, 113, false), true);
    page->SetData(popup->specialLinkData(), popup->cardData());
    EXPECT_EQ(Shown(page), (std::vector<int>{101, 106, 112, 113})) << "113 is Close and owned";
    ASSERT_EQ(page->specialListItemBaseList().size(), 4u);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(page->specialListItemBaseList()[i].get(), made[i]) << i;
}

// The preview's camera is off while a special's card info covers the popup
// and on again once it closes; closing the popup turns it off and forgets
// the card row shown.
TEST_F(SpecialPopupsTest, TheCameraIsOffWhileTheInfoCoversThePopupAndOnceThePopupCloses) {
    engine::GameObject* camera = Build(R"({"name":"EventCamera","components":[{"type":"EventCamera"}]})");
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    ASSERT_TRUE(camera->activeSelf());
    Click(ItemOf(popup->currentPage(), 106)->gameObject().Find("3_Info"));
    auto* info = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_TRUE(info->isOpen());
    EXPECT_FALSE(camera->activeSelf());
    info->ClosePopup();
    // Gives the closing popup time to finish, after which the special popup turns its camera on
    // again.
    RunFor(1);
    EXPECT_TRUE(camera->activeSelf());
    // The row has to be set at this point, so that the null after closing means it was forgotten.
    ASSERT_NE(popup->currentCardTableData(), nullptr);

    popup->ClosePopup();
    RunFor(1);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(popup->currentCardTableData(), nullptr);
}

// Without the card info popup the special's info opens nothing: an emptied
// entry says so in its own line, a number never registered is the missing
// popup's error; either way the special popup and its camera stay as they were.
TEST_F(SpecialPopupsTest, TheInfoOfASpecialWithoutTheCardInfoPopupOpensNothing) {
    engine::GameObject* camera = Build(R"({"name":"EventCamera","components":[{"type":"EventCamera"}]})");
    // Destroys the info popup's object while its number stays registered, so the lookup finds an
    // entry with nothing in it. The second half of the test covers a number that was not
    // registered in the first place; the two cases log different lines.
    engine().Destroy(layer->Find("22_Info"));
    Step();
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    {
        engine::LogCapture log;
        Click(ItemOf(popup->currentPage(), 106)->gameObject().Find("3_Info"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                                 "[CardSpecialInfoPopup] SpecialListItemInfoButtonAction, popup is null."));
    }
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(camera->activeSelf());

    // Starts over with a registry that lacks number 22, so the lookup itself now fails with the
    // registry's error, and the popup's own "popup is null" line must not appear.
    PopupBase::DestroyAllView();
    layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"23_Special","layout":"UIPrefab/UserCardSpecialInfoPopup"}]})");
    PopupBase::InitializePopupBase(layer);
    popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    engine::LogCapture log;
    Click(ItemOf(popup->currentPage(), 106)->gameObject().Find("3_Info"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "popup not registered: 22"));
    EXPECT_FALSE(log.Contains("popup is null"));
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(camera->activeSelf());
}

// An item clicked before it has a card, or given a special without a card
// row, draws and sends nothing.
TEST_F(SpecialPopupsTest, AnItemWithoutACardOrACardRowDoesNothing) {
    int calls = 0;
    auto* normal = ResourceLoader::CreatePrefab("ListItem/SpecialListItemNormal", nullptr, false)
                       ->GetComponent<SpecialListItemNormal>();
    normal->SetInfoButtonAction([&calls](std::shared_ptr<CardData>) { ++calls; });
    Click(normal->gameObject().Find("3_Info"));
    auto* slot = ResourceLoader::CreatePrefab("ListItem/SpecialListItemSlotSpecial", nullptr, false)
                     ->GetComponent<SpecialListItemSlotSpecial>();
    // Supplies a valid card number to equip, so that the missing card of the item is what stops
    // the click and not a missing target.
    slot->SetOnGetCardEquipNo([](int) -> uint64_t { return 1003; });
    slot->SetOnEquipButtonClick([&calls](uint64_t, uint64_t) { ++calls; });
    slot->SetOnReleaseButtonClick([&calls](uint64_t) { ++calls; });
    for (const char* button : {"10_Equip", "11_Release"}) Click(slot->gameObject().Find(button));
    // One counter serves the info, equip and release callbacks, so a zero covers the three buttons
    // at once.
    EXPECT_EQ(calls, 0);

    // The name the layout came with is noted first; a special without a card row must leave it as
    // it is. The disabled look is still applied, because that depends on ownership and not on the
    // row.
    const std::string name = normal->gameObject().Find("2_Name")->GetComponent<engine::UILabel>()->text();
    normal->SetData(StorageUser::instance().GetCardData(1001), 99999, false, false, true);
    EXPECT_EQ(normal->gameObject().Find("2_Name")->GetComponent<engine::UILabel>()->text(), name);
    EXPECT_TRUE(Shows(&normal->gameObject(), "5_Disable"));
}

// The tutorial list replaces the real records: although the player wears 112, the card's own form
// comes first and is marked as in use. The second entry is the stored record of 112, recognised by
// its number 2, and not a new one.
TEST_F(SpecialPopupsTest, TheTutorialListHoldsTheCardsOwnFormInUseThenTheRecordOfTheSpecial) {
    auto* popup = Open<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup, 1001, SpecialType::NormalSpecial);
    popup->SetTutorialSpecialDataList(112);
    const auto& records = popup->specialDataList();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->cardTableNo(), StorageUser::instance().GetCardData(1001)->tableNo());
    EXPECT_TRUE(records[0]->isUsed());
    EXPECT_EQ(records[1]->no(), 2u) << "the player's record of costume 112";
}

}  // namespace special_popups_test
