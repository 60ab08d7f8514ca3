/*
 * Runs the costume popups against edited sample tables, a stored player and held server requests.
 * The fixture prepares the tables first, then the player, and last the event camera and a layer of
 * popups, which the tests fetch by number, open and fill. Buying goes from a list item to the buy
 * popup, then to a request kept in `sent`, and the page changes after the test answers it. The
 * camera's active flag is followed along the way, because it must be on while a costume preview is
 * visible and off while another popup covers it. Ownership comes from the user storage, so a test
 * changes it through a reply or by adding a record.
 */
#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "CardsFixture.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "cards/costume/CostumePopups.h"
#include "cards/costume/InGameUnitPreviewComponent.h"
#include "cards/deck/DeckInfoItem.h"
#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/TopBarComponents.h"
#include "widgets/WealthInfoBar.h"
#include "shop/PackOpenPopup.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopComponents.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/InGameCard.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace costume_popups_test {

using namespace krov;
using testsupport::CardsFixture;
using State = CardListItem::CardListItemState;

// The signed-in player's number, also given to the placement records that a test adds for that
// player.
constexpr uint64_t kUserNo = 7;

// Card 101's special row lists the costumes 112 and 113 and the Close
// card 114; the castle 116 is Open and the sample's guardian skin 155 Close, so
// that no guardian costume exists. The player owns card 101 and costume 112, and 30 costume coins.
// Trading row 2 (unit costumes) sells pack 25 (item 25: costume 112), pack
// 26 (items 25 and 26: costumes 112 then 113) and pack 27 (item 27: card
// 106, which no special links), each for 10 costume coins.
class CostumePopupsTest : public CardsFixture {
protected:
    // Order matters here: components are registered before layouts that name them are built, and
    // the sheets are edited before the popups read them. The popup layer comes last because its
    // children are built from the copied layouts.
    CostumePopupsTest() {
        RegisterBattleViewComponents();
        RegisterShopComponents();
        RegisterTopBarComponents();
        for (const char* path :
             {"UIComponentPrefab/InGameUnitPreview", "ListItem/CardListItem", "UIComponentPrefab/CostumeCoinInfoBar",
              "UIPrefab/CardCostumeCollectionPopup", "UIPrefab/UserCardCostumeTradingPopup",
              "UIPrefab/CostumeBaseCardInfoPopup", "UIPrefab/ShopBuyPackagePopup", "UIUnitCard/SummonCard",
              "UIComponentPrefab/CardInfoGauge", "UIComponentPrefab/CardRankGauge"})
            CopyRepositoryLayout(path);
        // Cells 11, 14 and 17 hold the three costumes of the row. The edit of card 101 below sets
        // its cell 10 to this row's number, which ties the card to its costumes.
        EditRow("tabledata/58_CardSpecial", 101,
                {{2, "1"}, {4, "1"}, {6, "3"}, {10, "0"}, {11, "112"}, {12, "-1"}, {13, "1"}, {14, "113"}, {15, "-1"},
                 {16, "2"}, {17, "114"}, {18, "-1"}});
        EditRow("tabledata/51_Card", 101, {{10, "101"}});
        // Cell 4 is the open state: 2 closes a card and 1 opens it. Closing 155 leaves the
        // guardian category without a costume, which one test depends on.
        EditRow("tabledata/51_Card", 114, {{4, "2"}});
        EditRow("tabledata/51_Card", 116, {{4, "1"}});
        EditRow("tabledata/51_Card", 155, {{4, "2"}});
        // Gives the counter a plain format, so that one owned of three reads "1/3" in the label.
        // Both the base sheet and the Korean one are edited, so the two agree.
        for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
            EditRow(sheet, 1170, {{1, "{0}/{1}"}});
        for (auto [item, card] : {std::pair{25, "112"}, {26, "113"}, {27, "106"}})
            EditRow("tabledata/801_ShopItem", item, {{1, "6"}, {2, card}});
        // Cell 8 is the currency, with 3001 being the number the server replies also use for
        // costume coins, and cell 9 is the price. Cells 23 and 26 name the pack's items, and -1
        // leaves the second place empty, so pack 26 is the one with two items.
        EditRow("tabledata/802_ShopItemPack", 25, {{8, "3001"}, {9, "10"}, {23, "25"}, {24, "1"}, {26, "-1"}, {27, "-1"}});
        EditRow("tabledata/802_ShopItemPack", 26, {{8, "3001"}, {9, "10"}, {23, "25"}, {24, "1"}, {26, "26"}, {27, "1"}});
        EditRow("tabledata/802_ShopItemPack", 27, {{8, "3001"}, {9, "10"}, {23, "27"}, {24, "1"}, {26, "-1"}, {27, "-1"}});
        EditRow("tabledata/826_Trading", 2, {{2, "25"}, {3, "26"}, {4, "27"}});
        auto& user = StorageUser::instance();
        user.SetUserNo(kUserNo);
        user.SetCardData(Card(1001, 101), false);
        user.SetSpecialData(std::make_shared<CardSpecialData>(1, 101, 112, false), true);
        // With 30 coins a trade at 10 is affordable and leaves 20, the amount the prepared replies
        // report.
        user.SetUserWealth(WealthType::CostumeCoin, 30);
        // From here on a request waits in `pending` until Answer is called, which lets a test look
        // at the state between the purchase and its reply.
        HoldGameRequests();
        camera = Build(R"({"name":"EventCamera","components":[{"type":"EventCamera"}]})");
        // The child names are used twice: the popups are reached through the registry by number,
        // and the tests find their labels by paths that begin with these names.
        layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"25_Trading","layout":"UIPrefab/UserCardCostumeTradingPopup"},
            {"name":"26_Collection","layout":"UIPrefab/CardCostumeCollectionPopup"},
            {"name":"27_BaseCard","layout":"UIPrefab/CostumeBaseCardInfoPopup"},
            {"name":"33_Buy","layout":"UIPrefab/ShopBuyPackagePopup"}]})");
        PopupBase::InitializePopupBase(layer);
    }
    // The current slot and the popup registry are static and outlive the fixture. Without this
    // cleanup the next test would start with pointers to objects of this one.
    ~CostumePopupsTest() override {
        SlotItemBase::ResetCurrent();
        PopupBase::DestroyAllView();
    }
    // Collects the visible items in hierarchy order, so comparing the result checks order,
    // membership and state together. Hidden items are left out.
    static std::vector<std::pair<int, State>> Listed(CardListItemScrollParent* list) {
        std::vector<std::pair<int, State>> shown;
        for (auto* item : list->gameObject().GetComponentsInChildren<CardListItem>(false))
            shown.emplace_back(item->cardTableData()->no(), item->currentState());
        return shown;
    }
    // Returns null when the card is not visibly listed. The tests look an item up again after a
    // reload instead of keeping the pointer, since a reload fills the list anew.
    CardListItem* ListItem(CardListItemScrollParent* list, int cardNo) {
        for (auto* item : list->gameObject().GetComponentsInChildren<CardListItem>(false))
            if (item->cardTableData()->no() == cardNo) return item;
        return nullptr;
    }

    engine::GameObject* camera;
    engine::GameObject* layer;
};

TEST_F(CostumePopupsTest, TheCollectionOpensOnUnitCostumesOwnedFirstAndCountsThemWhileTheCameraIsOn) {
    auto* popup = PopupBase::GetPopup<CardCostumeCollectionPopup>(UIPopupNo::kUserCardCostumeCollectionPopup);
    // Building the layer already leaves the camera off, so the later check shows that opening the
    // collection switches it on.
    EXPECT_FALSE(camera->activeSelf());
    popup->OpenDefaultPopup();
    // A null list and an empty text ask for the default category with its own counter. Passing a
    // list and a text, as further down, shows those instead.
    popup->SetData(nullptr, {});
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(popup->currentCategory(), 2);
    EXPECT_EQ(Listed(popup->cardList()),
              (std::vector<std::pair<int, State>>{{112, State::kAlreadyHas}, {113, State::kNormal}, {150, State::kNormal}}))
        << "the Close card 114 is left out; owned first; 150 is the sample card 113's own costume";
    EXPECT_EQ(layer->Find("26_Collection/3_Info")->GetComponent<engine::UILabel>()->text(), "1/3");
    EXPECT_EQ(popup->preview()->currentCardTableData()->no(), 112) << "the first entry is previewed";

    // Card 114 is included on purpose: a Close card is dropped even when the caller names it,
    // which leaves 113 alone.
    const std::vector<const TableCardData*> draw{TableCard::GetData(113), TableCard::GetData(114)};
    popup->SetData(&draw, "Draw");
    EXPECT_EQ(Listed(popup->cardList()), (std::vector<std::pair<int, State>>{{113, State::kNormal}}));
    EXPECT_EQ(layer->Find("26_Collection/3_Info")->GetComponent<engine::UILabel>()->text(), "Draw");
    EXPECT_FALSE(layer->Find("26_Collection/2_Categories/1_Category")->activeSelf()) << "a draw's list has no tabs";
    EXPECT_EQ(popup->preview()->currentCardTableData()->no(), 113);

    // Choosing a category abandons the draw's list completely: the three unit costumes return, the
    // tabs reappear and the preview moves from 113 back to 112.
    popup->ChangeCategoryAction(static_cast<int>(TradingType::CostumeCard));
    EXPECT_EQ(Listed(popup->cardList()).size(), 3u) << "the category is loaded again";
    EXPECT_TRUE(layer->Find("26_Collection/2_Categories/1_Category")->activeSelf());
    EXPECT_EQ(popup->preview()->currentCardTableData()->no(), 112) << "its first entry is previewed again";

    popup->ClosePopup();
    EXPECT_FALSE(camera->activeSelf());
}

TEST_F(CostumePopupsTest, ACategoryWithoutCostumeCardsIsAPlainLogLineAndClosesTheCollection) {
    auto* popup = PopupBase::GetPopup<CardCostumeCollectionPopup>(UIPopupNo::kUserCardCostumeCollectionPopup);
    popup->OpenDefaultPopup();
    popup->SetData(nullptr, {});
    // This capture hides the fixture's member of the same name and starts after the popup has
    // opened, so the checks below cover the change of category alone.
    engine::LogCapture log;
    // The sample's guardian costume is closed in the constructor, so the category comes out empty
    // and the popup closes itself instead of showing an empty page.
    popup->ChangeCategoryAction(static_cast<int>(TradingType::CostumeGuardian));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[CardCostumeCollectionPopup] SetData, scrollCardTableDataList is null"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[CardCostumeCollectionPopup]"));
}

// Each pack appears as one entry. Card 106 belongs to no special row and so has no base card, 113
// can be bought, and 112 is owned and goes last, the opposite end from the collection.
TEST_F(CostumePopupsTest, TheTradingPageListsEachPacksLastCostumeOwnedLastAndRefusesACostumeWithoutItsBaseCard) {
    auto* popup = PopupBase::GetPopup<UserCardCostumeTradingPopup>(UIPopupNo::kUserCardCostumeTradingPopup);
    popup->OpenDefaultPopup();
    popup->SetPageByTradingType(2);
    EXPECT_EQ(Listed(popup->cardList()), (std::vector<std::pair<int, State>>{
                                             {106, State::kNoBaseCard}, {113, State::kNormal}, {112, State::kAlreadyHas}}))
        << "pack 26 trades for its last costume; owned costumes go to the bottom";
    // The refusal must come before anything else happens: the toast appears, the buy popup stays
    // closed and no request is sent.
    ListItem(popup->cardList(), 106)->PurchaseButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{TableUIString::GetUIString(1177)});
    EXPECT_FALSE(PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup)->isOpen());
    EXPECT_TRUE(sent.empty());
}

TEST_F(CostumePopupsTest, ATradeReloadsThePageAndCountsTheCoinsDown) {
    auto* popup = PopupBase::GetPopup<UserCardCostumeTradingPopup>(UIPopupNo::kUserCardCostumeTradingPopup);
    popup->OpenDefaultPopup();
    popup->SetPageByTradingType(2);
    ListItem(popup->cardList(), 113)->PurchaseButtonClick();
    auto* buy = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(buy->isOpen());
    EXPECT_FALSE(camera->activeSelf()) << "off while the buy popup covers the preview";
    // The request goes out and the buy popup closes at once, without waiting for the reply. That
    // is why the camera is checked here, before Answer.
    buy->OnClickBuy();
    EXPECT_TRUE(camera->activeSelf()) << "back once the buy popup has closed";
    ASSERT_EQ(sent.size(), 1u);
    // The request names the pack, 26, and not the costume 113 that the player clicked.
    EXPECT_EQ(sent[0].body["tableNo"], 26);
    // The quantity is the new total and not a difference: 30 coins minus the price of 10. The
    // costume record is what turns 113 into an owned card.
    Answer(R"({"products":[],"productsFromPack":[],"wealth":[{"tableNo":3001,"quantity":20}],
        "costumes":[{"no":2,"tableNo":101,"cardTableNo":113,"used":false}]})");
    // Gives the page time to reload and the coin label time to count down to its final value.
    RunFor(3);
    EXPECT_EQ(ListItem(popup->cardList(), 113)->currentState(), State::kAlreadyHas);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(layer->Find("25_Trading/3_CoinBar/CostumeCoinInfoBar/2_Value")->GetComponent<engine::UILabel>()->text(), "20");
}

// The purchase button switches the camera off before it asks for the buy
// popup, so the camera is off even when that popup is not there to open
// (the registry's miss then fails the click).
TEST_F(CostumePopupsTest, ThePurchaseButtonSwitchesTheCameraOffBeforeTheBuyPopupOpens) {
    // Initialising again replaces the registry the constructor filled. The trading popup must be
    // fetched after this line, because the one in the first layer is no longer the registered one.
    PopupBase::InitializePopupBase(Build(R"({"name":"PopupsWithoutBuy","components":[{"type":"UIPanel"}],"children":[
        {"name":"25_Trading","layout":"UIPrefab/UserCardCostumeTradingPopup"}]})"));
    auto* popup = PopupBase::GetPopup<UserCardCostumeTradingPopup>(UIPopupNo::kUserCardCostumeTradingPopup);
    popup->OpenDefaultPopup();
    popup->SetPageByTradingType(2);
    // Shows that the camera was on before the click, so finding it off afterwards is the work of
    // the purchase button.
    ASSERT_TRUE(camera->activeSelf());
    EXPECT_THROW(ListItem(popup->cardList(), 113)->PurchaseButtonClick(), std::out_of_range);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(sent.empty());
}

TEST_F(CostumePopupsTest, APackWithAnItemBoxOpensThePackAndLeavesThePageUntilItIsLoadedAgain) {
    for (const char* path : {"UIPrefab/PackOpenPopup", "ListItem/PackOpenResult", "ListItem/PackOpenItem",
                             "ListItem/PackOpenItemNewCard", "ListItem/PackOpenItemLegend"})
        CopyRepositoryLayout(path);
    // Puts an item box in the first place of pack 26. Its second place still holds item 26, so the
    // page goes on listing the pack under costume 113.
    EditRow("tabledata/802_ShopItemPack", 26, {{22, "2"}, {23, "1"}});
    Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}]})");
    auto* popup = PopupBase::GetPopup<UserCardCostumeTradingPopup>(UIPopupNo::kUserCardCostumeTradingPopup);
    popup->OpenDefaultPopup();
    popup->SetPageByTradingType(2);
    ListItem(popup->cardList(), 113)->PurchaseButtonClick();
    PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup)->OnClickBuy();
    ASSERT_EQ(sent.size(), 1u);
    Answer(R"({"products":[],"productsFromPack":[],"wealth":[{"tableNo":3001,"quantity":20}],
        "costumes":[{"no":2,"tableNo":101,"cardTableNo":113,"used":false}]})");
    // One frame is enough for the reply to bring up the pack opening.
    Step();
    // The opening popup is not part of the fixture's layer, so it is searched for by type instead
    // of being fetched by number.
    auto opened = engine::Engine::Current().FindObjectsOfType<PackOpenPopup>();
    ASSERT_EQ(opened.size(), 1u) << "the item box is opened";
    // The reply has already granted costume 113, but the list still shows the state it was filled
    // with. The difference lasts until the page is set again below.
    EXPECT_EQ(ListItem(popup->cardList(), 113)->currentState(), State::kNormal);
    opened[0]->ClosePopup();
    RunFor(1);
    EXPECT_EQ(ListItem(popup->cardList(), 113)->currentState(), State::kNormal) << "not reloaded after the opening";
    // Setting the same page once more rereads ownership and coins, so the item becomes owned and
    // the bar shows 20.
    popup->SetPageByTradingType(2);
    RunFor(1);
    EXPECT_EQ(ListItem(popup->cardList(), 113)->currentState(), State::kAlreadyHas);
    EXPECT_EQ(layer->Find("25_Trading/3_CoinBar/CostumeCoinInfoBar/2_Value")->GetComponent<engine::UILabel>()->text(), "20");
}

// Unit costumes count as owned through the costume cards, castles through
// the unique placement cards; cases run in turn, so an
// ownership given stays for the later ones.
TEST_F(CostumePopupsTest, ACostumeIsOwnedThroughTheRecordOfItsSummonType) {
    struct Case {
        int cardNo;
        bool ownAsPlacementCard;
        State state;
        const char* count;
    };
    // The rows build on each other. Card 116 is counted first without and then with a placement
    // record. Card 113 gets such a record too but stays unowned, since a unit costume looks for a
    // costume record, and 112 is owned through the one stored in the constructor.
    const Case cases[] = {
        {116, false, State::kNormal, "0/1"},
        {116, true, State::kAlreadyHas, "1/1"},
        {113, true, State::kNormal, "0/1"},
        {112, false, State::kAlreadyHas, "1/1"},
    };
    auto* popup = PopupBase::GetPopup<CardCostumeCollectionPopup>(UIPopupNo::kUserCardCostumeCollectionPopup);
    popup->OpenDefaultPopup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardNo);
        if (c.ownAsPlacementCard)
            StorageUser::instance().AddOwnedPlacementUniqueCardData(std::make_shared<UniqueCardData>(kUserNo, c.cardNo), false);
        // A list of one card makes the total 1, so the counter reads "0/1" or "1/1" and shows
        // directly whether that card is owned.
        const std::vector<const TableCardData*> shown{TableCard::GetData(c.cardNo)};
        popup->SetData(&shown, {});
        EXPECT_EQ(Listed(popup->cardList()), (std::vector<std::pair<int, State>>{{c.cardNo, c.state}}));
        EXPECT_EQ(layer->Find("26_Collection/3_Info")->GetComponent<engine::UILabel>()->text(), c.count);
    }
}

TEST_F(CostumePopupsTest, TheBaseCardPopupShowsTheCardOrClosesForANumberWithoutARow) {
    // Zero, a negative number and a number past the sheet all have to be handled as a card without
    // a row.
    const std::pair<int, bool> cases[] = {{101, true}, {0, false}, {-3, false}, {9999, false}};
    auto* popup = PopupBase::GetPopup<CostumeBaseCardInfoPopup>(UIPopupNo::kCostumeBaseCardInfoPopup);
    for (const auto& [tableNo, shown] : cases) {
        SCOPED_TRACE(tableNo);
        // Opened again on each pass, because a number without a row closes the popup and the next
        // case needs it open.
        popup->OpenDefaultPopup();
        // Clears the card of the pass before. Otherwise a card left over from an earlier number
        // would still be there when the next case is checked.
        popup->summonCard()->ResetCardData();
        popup->SetData(tableNo);
        EXPECT_EQ(popup->isOpen(), shown);
        const auto& card = popup->summonCard()->cardData();
        // The null test comes first, so a card that was never set counts as not shown and is not
        // dereferenced.
        EXPECT_EQ(card && card->tableNo() == tableNo, shown);
    }
    // The last three cases failed, yet the label still has card 101's name, so a failed lookup
    // returns before it touches the label.
    EXPECT_EQ(layer->Find("27_BaseCard/2_CardName")->GetComponent<engine::UILabel>()->text(), TableCard::GetData(101)->nameText());
}

// Each call shows the marks numbered up to its count and hides none; a count past the grid's marks shows them all.
TEST_F(CostumePopupsTest, TheTransformAddOnShowsOneMarkPerUnitAndKeepsThoseShownBefore) {
    auto* addOn = Build(R"({"name": "AddOn", "components": [{"type": "TransformCardAddOn"}], "children": [
        {"name": "1_TransTypeParent", "components": [{"type": "UIGrid", "cellWidth": 20}], "children": [
          {"name": "1_Mark", "components": [{"type": "UISprite"}]}, {"name": "2_Mark", "components": [{"type": "UISprite"}]},
          {"name": "3_Mark", "components": [{"type": "UISprite"}]}]}]})");
    // Each pair holds the units passed and the marks expected afterwards, all on the same object.
    // How many units there are decides the result, not their numbers: {9} alone would show one
    // mark, but the second stays from {7, 8}. Five units stop at the three marks there are.
    const std::pair<std::vector<int>, std::vector<bool>> calls[] = {
        {{}, {false, false, false}}, {{7, 8}, {true, true, false}}, {{9}, {true, true, false}}, {{1, 2, 3}, {true, true, true}},
        {{1, 2, 3, 4, 5}, {true, true, true}}};
    for (const auto& [units, marks] : calls) {
        addOn->GetComponent<TransformCardAddOn>()->SetData(units);
        // The marks are numbered from 1 in the layout, while the index starts at 0.
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_EQ(addOn->Find("1_TransTypeParent/" + std::to_string(i + 1) + "_Mark")->activeSelf(), marks[i])
                << units.size() << " units, mark " << i + 1;
    }
    EXPECT_NE(addOn->Find("1_TransTypeParent/2_Mark")->localPosition().x,
              addOn->Find("1_TransTypeParent/1_Mark")->localPosition().x) << "the grid lays the marks out";
}

TEST_F(CostumePopupsTest, SelectingACostumeOnlyCardReplacesThePopupWithItsBaseCard) {
    CopyRepositoryLayout("ListItem/DeckCardInfo");
    // The collection is opened first so that there is a popup to replace. Its being closed at the
    // end is half of what is checked.
    auto* collection = PopupBase::GetPopup<CardCostumeCollectionPopup>(UIPopupNo::kUserCardCostumeCollectionPopup);
    collection->OpenDefaultPopup();
    auto* item = ResourceLoader::CreatePrefab("ListItem/DeckCardInfo", nullptr, false)->GetComponent<DeckInfoItem>();
    // The slot is given costume 113 as a card of the costume-only kind. Special row 101 lists that
    // costume, which is how the selection arrives at base card 101.
    item->SetData(Card(2001, 113), nullptr, DeckInfoItem::CardInfoItemType::kCostumeOnly, 0);
    item->SelectSlot(true);
    auto* popup = PopupBase::GetPopup<CostumeBaseCardInfoPopup>(UIPopupNo::kCostumeBaseCardInfoPopup);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(collection->isOpen());
    EXPECT_EQ(popup->summonCard()->cardData()->tableNo(), 101) << "the card the costume belongs to";
}

}  // namespace costume_popups_test
