/*
 * Opens the placement skin popup over edited table sheets and checks what its three lanes list,
 * which choice they hold, and what goes out when the player saves or buys. The fixture prepares
 * the sheets, the owned skins and the popup layer; a test then saves its lanes, opens the popup
 * and clicks items directly. Requests wait in sent until Answer supplies the server's reply, so
 * the states before and after a reply are checked apart. Saved lanes, wealth and the marks for new
 * skins sit outside the popup and must be set before the step that reads them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>

#include "CardsFixture.h"
#include "cards/placement/PlacementUnitSettingPopup.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ViewComponents.h"
#include "framework/enums/LineType.h"
#include "framework/enums/WealthType.h"
#include "platform/Store.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopComponents.h"
#include "state/StorageShop.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItemPack.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace placement_unit_setting_popup_test {

using namespace krov;
using testsupport::CardsFixture;

// The lane JSON (userNo) and the preference key newPlacementUnitList7 repeat this number as
// literals, so it can't be changed here alone.
constexpr uint64_t kUserNo = 7;

// Skins (all Open): guardians 115 and 117 owned, 119 not; castles 116
// owned, 118 not (and the sample's prearranged castle 154 and guardian 155, not owned); the
// shop sells 118 (pack 27) and 119 (pack 28). Saved: Top 115, Middle 116, Bottom 115 (unless a test
// leaves a lane unsaved).
class PlacementUnitSettingPopupTest : public CardsFixture {
protected:
    // The order matters: sheets and layouts are written first, then the owned skins are stored,
    // and only then is the layer built and its popups initialised, so that GetPopup has something
    // to find.
    PlacementUnitSettingPopupTest() {
        RegisterShopComponents();
        for (const char* path : {"UIPrefab/PlacementUnitSettingPopup", "ListItem/SettingPlacementListItem",
                                 "ListItem/PlacementPurchaseItem", "UIPrefab/MessagePopup",
                                 "UIPrefab/ShopBuyPackagePopup", "UIPrefab/ShopGetSpecialPopup",
                                 "UIPrefab/GetCardAnimationDirecting"})
            CopyRepositoryLayout(path);
        std::string cards;
        engine::ReadFile(dataDir().path() + "/tabledata/51_Card.txt", cards);
        const std::string guardian = RowText(cards, "115"), castle = RowText(cards, "116");
        // Cutting the template from its first tab on drops the old number but keeps the separator:
        // "117" plus "\t..." is a whole row that differs from 115 in its number only.
        for (auto [no, row] : {std::pair{"117", guardian}, {"119", guardian}, {"118", castle}})
            AppendRow("tabledata/51_Card", no + row.substr(row.find('\t')));
        // Has to follow the loop above, because 117, 118 and 119 do not exist until it has
        // appended them.
        for (int no : {115, 116, 117, 118, 119}) EditRow("tabledata/51_Card", no, {{4, "1"}});
        EditRow("tabledata/801_ShopItem", 27, {{2, "118"}});
        EditRow("tabledata/801_ShopItem", 28, {{2, "119"}});
        // Both sheets get the same text, so the toast of a finished purchase reads "bought " plus
        // the pack's name whichever of the two supplies it.
        for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
            EditRow(sheet, 459, {{1, "bought {0}"}});
        auto& user = StorageUser::instance();
        user.SetUserNo(kUserNo);
        for (int no : {115, 116, 117}) user.AddOwnedPlacementUniqueCardData(std::make_shared<UniqueCardData>(kUserNo, no), true);
        HoldGameRequests();
        RegisterViewComponents();
        Build(R"({"name":"UI Root"})");
        // SaveShown and the save clicks look up the button under the name 17_Placement, so that
        // name and those paths change together. The buy and reveal popups are built as well
        // because a purchase opens them.
        layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"17_Placement","layout":"UIPrefab/PlacementUnitSettingPopup"},
            {"name":"33_Buy","layout":"UIPrefab/ShopBuyPackagePopup"},
            {"name":"41_Special","layout":"UIPrefab/ShopGetSpecialPopup"}]})");
        PopupBase::InitializePopupBase(layer);
        popup = PopupBase::GetPopup<PlacementUnitSettingPopup>(UIPopupNo::kPlacementUnitSettingPopup);
    }
    // Popups are reached through static PopupBase calls rather than through the fixture, so the
    // views are torn down here to keep them out of the next test.
    ~PlacementUnitSettingPopupTest() override {
        PopupBase::DestroyAllView();
    }
    // The newline before and the tab after the number pin the match to a whole first cell, so
    // "115" finds neither 1150 nor 2115. The + 1 steps over that newline, and the result has no
    // line end. The number must be in the sheet, below its first line.
    static std::string RowText(const std::string& sheet, const std::string& no) {
        const size_t at = sheet.find("\n" + no + "\t") + 1;
        return sheet.substr(at, sheet.find('\n', at) - at);
    }
    // Takes the array the server sends as lineDeckSlots. A lane missing from it has no saved
    // choice.
    void Save(const std::string& lanes) {
        StorageUser::instance().SetLinePlacementUnit(HTTPResponse::Parse(lanes));
    }
    // Lane types 1, 2 and 3 are Top, Middle and Bottom. The guardian 115 goes with unit type 3 and
    // the castle 116 with unit type 2, a pairing the save request must reproduce.
    void SaveDefault() {
        Save(R"([{"userNo":7,"lineType":1,"unitType":3,"tableNo":115},{"userNo":7,"lineType":2,"unitType":2,"tableNo":116},
                 {"userNo":7,"lineType":3,"unitType":3,"tableNo":115}])");
    }
    // Inactive items are passed over, so nullptr means the lane does not show the card. The lane
    // keeps ownership of the item; look it up again after the lanes may have been refilled.
    SettingPlacementListItem* Item(LineType lane, int cardNo) {
        for (auto& item : popup->part(lane)->items())
            if (item->gameObject().activeSelf() && item->cardTableData()->no() == cardNo) return item.get();
        return nullptr;
    }
    // Keeps the order of the lane's item list, which the first test compares too.
    std::vector<int> Listed(LineType lane) {
        std::vector<int> cards;
        for (auto& item : popup->part(lane)->items())
            if (item->gameObject().activeSelf()) cards.push_back(item->cardTableData()->no());
        return cards;
    }
    bool SaveShown() { return layer->Find("17_Placement/30_Save")->activeSelf(); }
    // Searches the whole scene, not just the layer, and tests activeInHierarchy so that a message
    // under a hidden parent does not count as open.
    static MessagePopup* OpenMessage() {
        for (auto* message : engine::Engine::Current().FindObjectsOfType<MessagePopup>())
            if (message->gameObject().activeInHierarchy()) return message;
        return nullptr;
    }

    // Borrowed pointers: the fixture deletes neither, and DestroyAllView takes the views down.
    engine::GameObject* layer;
    PlacementUnitSettingPopup* popup;
};

TEST_F(PlacementUnitSettingPopupTest, TheLanesListTheirSkinsWithTheSavedChoiceAndTheNewMarksOfThisOpeningOnly) {
    SaveDefault();
    // The mark has to be stored before the opening, which moves it onto the items and empties the
    // list.
    QVPlayerPrefs::AddList("newPlacementUnitList7", 117, false);
    popup->OpenDefaultPopup();
    EXPECT_EQ(Listed(LineType::Middle), (std::vector<int>{116, 154, 118})) << "154: the sample's prearranged castle";
    EXPECT_EQ(Listed(LineType::Top), (std::vector<int>{115, 155, 117, 119})) << "155: the sample's prearranged guardian";
    EXPECT_EQ(Listed(LineType::Bottom), Listed(LineType::Top));
    EXPECT_TRUE(Item(LineType::Top, 115)->isSelected());
    EXPECT_FALSE(Item(LineType::Top, 117)->isSelected());
    EXPECT_TRUE(Item(LineType::Top, 117)->isNewUnit());
    EXPECT_TRUE(Item(LineType::Top, 119)->isLock());
    // Locked items are named with a leading 1 and owned ones with a leading 0, so ordering by name
    // puts "0_117" ahead of "1_".
    EXPECT_EQ(Item(LineType::Top, 119)->gameObject().name(), "1_");
    EXPECT_EQ(Item(LineType::Top, 117)->gameObject().name(), "0_117");
    EXPECT_FALSE(SaveShown());
    EXPECT_TRUE(QVPlayerPrefs::GetList("newPlacementUnitList7").empty()) << "deleted at the opening";

    // Both skins are locked, so a click only raises a toast: text 1208 for the castle, 1209 for
    // the guardian. The expected list also fixes their order.
    Item(LineType::Middle, 118)->ApplyButtonClick();
    Item(LineType::Top, 119)->ApplyButtonClick();
    EXPECT_EQ(toasts, (std::vector<std::string>{TableUIString::GetUIString(1208), TableUIString::GetUIString(1209)}));
    Item(LineType::Top, 115)->ApplyButtonClick();
    EXPECT_FALSE(SaveShown()) << "the lane's own choice again changes nothing";
    EXPECT_TRUE(sent.empty());
}

// A click changes only the popup's current choice. The saved choice moves when the server's reply
// arrives, and the button shows as long as the two differ in some lane.
TEST_F(PlacementUnitSettingPopupTest, TheSaveButtonShowsWhileAChoiceDiffersAndSavingSendsTheThreeLanesInOrder) {
    SaveDefault();
    popup->OpenDefaultPopup();
    int updated = 0;
    popup->SetOnCardUniqueDataUpdated([&] { ++updated; });
    Item(LineType::Top, 117)->ApplyButtonClick();
    EXPECT_TRUE(SaveShown());
    EXPECT_TRUE(Item(LineType::Top, 117)->isSelected());
    EXPECT_FALSE(Item(LineType::Top, 115)->isSelected());
    Item(LineType::Top, 115)->ApplyButtonClick();
    EXPECT_FALSE(SaveShown()) << "back to the saved choice";

    // Only Bottom differs from the saved state here, yet the request below must carry the other
    // two lanes as well.
    Item(LineType::Bottom, 117)->ApplyButtonClick();
    ASSERT_TRUE(SaveShown());
    // Runs the button's own click handler, so the link from the layout's button to the popup is
    // tested along with the saving.
    layer->Find("17_Placement/30_Save")->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "card/unique/equip");
    EXPECT_EQ(sent[0].body["lineDeckSlots"], nlohmann::json::parse(R"([
        {"userNo":7,"lineType":1,"unitType":3,"tableNo":115},{"userNo":7,"lineType":2,"unitType":2,"tableNo":116},
        {"userNo":7,"lineType":3,"unitType":3,"tableNo":117}])"));
    EXPECT_TRUE(SaveShown()) << "until the reply";
    // The reply repeats the lanes just sent. Once they are stored, saved and current choice agree
    // again, which hides the button and fires the update callback once.
    Answer(R"({"lineDeckSlots":[{"userNo":7,"lineType":1,"unitType":3,"tableNo":115},
        {"userNo":7,"lineType":2,"unitType":2,"tableNo":116},{"userNo":7,"lineType":3,"unitType":3,"tableNo":117}]})");
    EXPECT_FALSE(SaveShown());
    EXPECT_EQ(updated, 1);
    EXPECT_TRUE(Item(LineType::Bottom, 117)->isSelected());
}

TEST_F(PlacementUnitSettingPopupTest, ClosingWithAnUnsavedChoiceAsksFirst) {
    SaveDefault();
    popup->OpenDefaultPopup();
    popup->ClosePopup();
    EXPECT_FALSE(popup->isOpen()) << "nothing to ask";
    EXPECT_EQ(OpenMessage(), nullptr);

    // A second opening starts from the saved lanes, so the click on 117 is the one unsaved change.
    popup->OpenDefaultPopup();
    Item(LineType::Top, 117)->ApplyButtonClick();
    popup->ClosePopup();
    MessagePopup* question = OpenMessage();
    ASSERT_NE(question, nullptr);
    auto text = [&](const char* part) { return question->gameObject().Find(part)->GetComponent<engine::UILabel>()->text(); };
    EXPECT_EQ(text("1_Title"), TableUIString::GetUIString(570));
    EXPECT_EQ(text("2_Message"), TableUIString::GetUIString(895));
    question->CancelButtonClick();
    Step();
    EXPECT_TRUE(popup->isOpen()) << "cancelling keeps the popup";
    // Closing again must ask again, since cancelling kept the unsaved choice; the next line relies
    // on that message being there.
    popup->ClosePopup();
    OpenMessage()->OkButtonClick();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(sent.empty()) << "the change is dropped";
}

TEST_F(PlacementUnitSettingPopupTest, ALaneWithoutASavedChoiceHasNoChoiceRatherThanFailing) {
    // Top and Bottom are left out, so they have no saved choice at all.
    Save(R"([{"userNo":7,"lineType":2,"unitType":2,"tableNo":116}])");
    popup->OpenDefaultPopup();
    EXPECT_EQ(popup->currentChoice(LineType::Top), nullptr);
    for (auto& item : popup->part(LineType::Top)->items()) EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(SaveShown()) << "no choice matches no saved choice";
    // Any choice differs from having none, so the first click in such a lane is enough to show the
    // button.
    Item(LineType::Top, 115)->ApplyButtonClick();
    EXPECT_TRUE(SaveShown());
    layer->Find("17_Placement/30_Save")->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["lineDeckSlots"], nlohmann::json::parse(R"([
        {"userNo":7,"lineType":1,"unitType":3,"tableNo":115},{"userNo":7,"lineType":2,"unitType":2,"tableNo":116}])"))
        << "the lane still without a choice is left out";
}

// Owned skins whose first unit has no row (the guardians' unit 15 here) are
// reported, left undrawn and treated as locked: none can become a lane's choice.
TEST_F(PlacementUnitSettingPopupTest, OwnedSkinsWithoutTheirUnitRowAreLoggedAndCountAsLocked) {
    // Cell 0 is the row's number. Renumbering unit 15 makes the lookup by 15 fail while the skins
    // that refer to it stay as they are.
    EditRow("tabledata/110_Unit", 15, {{0, "99915"}});
    SaveDefault();
    // Has to exist before the opening, because the message is logged while the items are being
    // filled.
    engine::LogCapture log;
    popup->OpenDefaultPopup();
    SettingPlacementListItem* item = Item(LineType::Top, 117);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(log.Contains("[SettingPlacementListIte] SetUI, unitTableData is null. cardTableNo= 117"));
    EXPECT_TRUE(item->isLock());
    EXPECT_FALSE(Item(LineType::Middle, 116)->isLock()) << "the castle's unit has its row";
    item->ApplyButtonClick();
    // An owned guardian without its unit gives the same toast as one the player does not own.
    EXPECT_EQ(toasts, std::vector<std::string>{TableUIString::GetUIString(1209)});
    EXPECT_FALSE(SaveShown());
}

// A skin sold for real money goes to the device's store, not to "shop/buy".
TEST_F(PlacementUnitSettingPopupTest, ASkinSoldForMoneyGoesToTheStore) {
    // Cell 7 holds the product id that must reach the store unchanged at the end of the test.
    EditRow("tabledata/802_ShopItemPack", 28, {{7, "krov.product.28"}, {8, "999"}});
    SaveDefault();
    popup->OpenDefaultPopup();
    // The false list holds the guardians, and its first active item is the offer for 119, pack 28.
    // One click is enough, hence the break.
    for (auto& item : popup->purchaseItems(false))
        if (item->gameObject().activeSelf()) {
            item->OnPurchaseButtonClick();
            break;
        }
    auto* buy = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(buy->isOpen());
    buy->OnClickBuy();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(platform::Store::purchasedProductIds(), std::vector<std::string>{"krov.product.28"});
}

// Packs 27 and 28 cost 50 costume coins each; the player holds 60.
TEST_F(PlacementUnitSettingPopupTest, ASkinIsBoughtThroughTheShopsBuyPopupAndTheLanesThenOfferItOwned) {
    // Enough for one pack only. The refused purchase of 28 costs nothing, so the 60 still cover
    // pack 27, and the reply's quantity of 10 is 60 - 50.
    StorageUser::instance().SetUserWealth(WealthType::CostumeCoin, 60);
    SaveDefault();
    popup->OpenDefaultPopup();
    int buyPopupOpened = 0;
    popup->SetOnPurchasePopupOpen([&] { ++buyPopupOpened; });
    // Looks the offer up afresh on each call, because a purchase changes which items are active.
    auto purchaseItem = [&](bool isCastle) {
        for (auto& item : popup->purchaseItems(isCastle))
            if (item->gameObject().activeSelf()) return item.get();
        // The cast gives both returns the same type; a bare nullptr would leave the lambda's
        // return type ambiguous and not compile.
        return static_cast<PlacementUnitPurchaseItem*>(nullptr);
    };
    ASSERT_NE(purchaseItem(true), nullptr);
    EXPECT_EQ(purchaseItem(true)->cardTableData()->no(), 118);
    auto* buy = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);

    purchaseItem(false)->OnPurchaseButtonClick();
    ASSERT_TRUE(buy->isOpen());
    EXPECT_EQ(buyPopupOpened, 1);
    buy->OnClickBuy();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "shop/buy");
    EXPECT_EQ(sent[0].body["tableNo"], 28);
    EXPECT_FALSE(sent[0].body.contains("count"));
    // A refusal comes as an ordinary reply with isDisabled set: the pack is marked as disabled and
    // no purchase toast appears.
    Answer(R"({"isDisabled":true})");
    EXPECT_TRUE(StorageShop::instance().IsDisableShopItem(28)) << "the server's refusal marks the pack";
    EXPECT_TRUE(toasts.empty());

    purchaseItem(true)->OnPurchaseButtonClick();
    buy->OnClickBuy();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body["tableNo"], 27);
    // Added after the popup has opened, so the empty list at the end shows that the refill uses up
    // the marks just as an opening does.
    QVPlayerPrefs::AddList("newPlacementUnitList7", 118, false);
    Answer(R"({"products":[{"no":1,"wealthType":900,"directionType":0,"subValue":118,"deltaQuantity":1}],
        "productsFromPack":[],"wealth":[{"tableNo":3001,"quantity":10}]})");
    EXPECT_EQ(toasts, std::vector<std::string>{"bought " + TableShopItemPack::GetData(27)->packageNameText()});
    auto* reveal = PopupBase::GetPopup<PopupBase>(UIPopupNo::kShopGetSpecialPopup);
    ASSERT_TRUE(reveal->isOpen()) << "the skin is revealed";
    reveal->ClosePopup();
    // The lanes are refilled after the reveal has closed, not when the reply arrives, so the scene
    // must run on before they are read.
    RunFor(5);
    EXPECT_FALSE(Item(LineType::Middle, 118)->isLock()) << "the lanes are filled again after the reveal";
    EXPECT_EQ(purchaseItem(true), nullptr) << "an owned skin is no longer offered";
    EXPECT_TRUE(QVPlayerPrefs::GetList("newPlacementUnitList7").empty());
}

// Pack 27 offers castle 118 through costume row 1; each case takes it off the castle tab.
TEST_F(PlacementUnitSettingPopupTest, AWithdrawnCostumeOrAPackNotSellingACostumeIsNotOffered) {
    // One cell edit with the value that puts it back. Cells count from 0, so cell 1 is the one
    // after the row's number.
    struct Case {
        const char* why;
        const char* sheet;
        int row;
        size_t cell;
        const char* value;
        const char* original;
    };
    const Case cases[] = {
        {"the costume is withdrawn", "tabledata/827_CastleGuardianCostume", 1, 1, "0", "1"},
        {"the costume has no offer", "tabledata/827_CastleGuardianCostume", 1, 2, "-1", "27"},
        {"the pack's first item is gold, not a costume", "tabledata/801_ShopItem", 27, 1, "1", "900"},
    };
    SaveDefault();
    // Opens and closes the popup on each call, so the offers are built anew from the tables
    // instead of being read from an earlier filling.
    auto offeredCastles = [&] {
        popup->OpenDefaultPopup();
        std::vector<int> cards;
        for (auto& item : popup->purchaseItems(true))
            if (item->gameObject().activeSelf()) cards.push_back(item->cardTableData()->no());
        popup->ClosePopup();
        return cards;
    };
    // Shows that 118 is offered to begin with; without this an empty list in the loop would prove
    // nothing.
    ASSERT_EQ(offeredCastles(), std::vector<int>{118});
    for (const Case& c : cases) {
        EditRow(c.sheet, c.row, {{c.cell, c.value}});
        // Comes between the edit and the next opening so that the popup fills from the changed
        // sheet.
        Reset();
        EXPECT_TRUE(offeredCastles().empty()) << c.why;
        // Undoing the edit and checking the offer again keeps the cases independent: a later empty
        // list is due to its own edit alone.
        EditRow(c.sheet, c.row, {{c.cell, c.original}});
        Reset();
        EXPECT_EQ(offeredCastles(), std::vector<int>{118}) << "restored after: " << c.why;
    }
}

}  // namespace placement_unit_setting_popup_test
