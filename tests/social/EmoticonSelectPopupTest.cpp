/*
 * Runs the emoticon selection popup against a generated set table, a player with three owned sets
 * and a request sender that only records. A press on an icon or in the detail view leads to a
 * question, a toast or a purchase; what would go to the server lands in requests, and the test
 * plays the server by calling the stored reply. The reply updates StorageUser, from which the
 * popup redraws its page or detail view. The shop tests also install a popup list, because buying
 * opens further popups.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/MessagePopup.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"
#include "framework/enums/WealthType.h"
#include "lobby/login/LoginServices.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "platform/Browser.h"
#include "shop/GrantNoticePopups.h"
#include "shop/PackOpenPopup.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopComponents.h"
#include "social/SocialComponents.h"
#include "widgets/EmoticonMenu.h"
#include "social/emoticons/EmoticonSelectPopup.h"
#include "state/StorageUser.h"
#include "state/records/social/EmoticonData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;
using Detail = EmoticonSelectPopup::EmoticonDetailParts;

// Thirteen sets: set 1 owned and equipped, set 2 owned; set 3 sold (shop row
// 17), set 4 not sold; set 12 hidden unless owned (it is), set 13 hidden.
class EmoticonSelectPopupTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        std::string sheet = "no\temoticonUseType\tshopItemLink\ttitleEmotiocnResourceName\ttitleEmoticonString\t"
                            "baseResourceName\tr1\tr2\tr3\tr4\tr5\tr6\tr7\tr8\n";
        // Rows 13 and 14 get use type -1, which hides a set unless it is owned, and row 3 alone
        // links to a shop row. With 13 owned and 14 not, thirteen of the fourteen sets are shown.
        for (int no = 1; no <= 14; ++no) {
            const int useType = no >= 13 ? -1 : 0;
            const int shop = no == 3 ? 17 : -1;
            // Two emoticon names fill r1 and r2 and -1 fills the other six, which gives the
            // fourteen cells the header names.
            sheet += std::to_string(no) + "\t" + std::to_string(useType) + "\t" + std::to_string(shop) +
                     "\ticon_" + std::to_string(no) + "\t20091\tbasic\tbasic_hello\tbasic_laugh\t-1\t-1\t-1\t-1\t-1\t-1\n";
        }
        WriteSheet("tabledata/820_Emoticon", sheet);
        for (const char* layout : {"emoticons/basic.json", "emoticons/basic_menu.json",
                                   "UIPrefab/EmoticonSelectPopup.json", "UIPrefab/MessagePopup.json"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout, text)) << layout;
            dataDir().Write(layout, text);
        }
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        StorageUser& user = StorageUser::instance();
        user.SetUserNo(5);
        // Each pair is a set number and its equipped flag; just one flag is true, so one set
        // starts out equipped.
        for (const auto& [no, used] : {std::pair{1, true}, std::pair{2, false}, std::pair{13, false}})
            user.UpdateEmoticon(std::make_shared<EmoticonData>(no, used));
        // The key carries the same user number as SetUserNo above; the mark is set so that opening
        // the popup has something to clear.
        QVPlayerPrefs::SetBool(QVConst::UserKey(QVConst::NEW_EMOTICON, 5), true);
        // Requests and reply handlers are stored in step, so replies[i] answers requests[i].
        // Nothing is answered until a test calls the handler, which lets it look at the state in
        // between.
        GameRequestSender::Install([this](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            requests.push_back(std::move(request));
            replies.push_back(std::move(onReply));
        });
        popup = ResourceLoader::CreatePrefab("UIPrefab/EmoticonSelectPopup", nullptr, false)
                    ->GetComponent<EmoticonSelectPopup>();
        // Opened last, because opening already fills the first page from the sheet and the
        // player's sets written above.
        popup->OpenSeparatePopup();
    }
    // A null object counts as not shown. The object's own flag is read, so a hidden parent does
    // not matter here.
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    // Rewrites cells of shop row 17 (set 3's) and reads the sheet again.
    void EditSetShopRow(const std::vector<std::pair<size_t, std::string>>& changes) {
        std::string sheet;
        // The sheet is read from the test's data directory, so a second call starts from what the
        // first one wrote.
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/802_ShopItemPack.txt", sheet));
        std::istringstream rows(sheet);
        std::string edited;
        for (std::string row; std::getline(rows, row);) {
            std::vector<std::string> cells;
            std::stringstream split(row);
            for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
            // Columns count from zero, and at() throws if the row has no such cell instead of
            // writing past its end.
            if (!cells.empty() && cells[0] == "17")
                for (const auto& [column, value] : changes) cells.at(column) = value;
            for (size_t i = 0; i < cells.size(); ++i) edited += (i ? "\t" : "") + cells[i];
            edited += "\n";
        }
        WriteSheet("tabledata/802_ShopItemPack", edited);
        // The loaded sheet and the table built from it are both dropped; with either one kept, the
        // next GetData could still return the old row 17.
        ResourceLoader::ReleaseAllResource();
        TableShopItemPack::ClearTableSingleton();
    }
    // The set numbers on the current page in icon order. Inactive icons are left out, as a page
    // with fewer than six sets hides the spare ones.
    std::vector<int> PageSets() const {
        std::vector<int> sets;
        for (const EmoticonSelectIcon* icon : popup->emoticonList())
            if (icon->gameObject().activeSelf()) sets.push_back(icon->tableData()->no());
        return sets;
    }

    // Buys set 3 with its shop row holding item box 1 in its first place;
    // the reply grants `products` (a JSON array).
    void BuySetSoldInAnItemBox(const std::string& products) {
        for (const char* layout : {"UIPrefab/ShopBuyPackagePopup.json", "UIPrefab/PackOpenPopup.json", "ListItem/PackOpenResult.json",
                                   "ListItem/PackOpenItem.json", "ListItem/PackOpenItemNewCard.json",
                                   "ListItem/PackOpenItemLegend.json"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout, text)) << layout;
            dataDir().Write(layout, text);
        }
        // Edited before the detail view opens below, so that the view and the purchase both work
        // from the changed row.
        EditSetShopRow({{22, "2"}, {23, "1"}});
        // The shop component types must be known before the popup layouts that use them are
        // instantiated.
        RegisterShopComponents();
        engine().Instantiate(engine::Prefab("Root", R"({"name":"UI Root","components":[{"type":"UIRoot"}]})"), nullptr);
        // The buy popup is found through this list by its number, so the list has to be in place
        // before the buy button is pressed.
        PopupBase::InitializePopupBase(engine().Instantiate(
            engine::Prefab("Popups", R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
                {"name":"33_Buy","layout":"UIPrefab/ShopBuyPackagePopup"}]})"), nullptr));
        StorageUser::instance().SetUserWealth(WealthType::Candy, 1000);  // the set's price is 50 candies
        popup->EmoticonInfoButtonClick(TableEmoticon::GetData(3));
        // The button only opens the buy popup; the request goes out with OnClickBuy, which is why
        // requests is counted after that.
        popup->detailPart(Detail::kBuyCurrentButton)->GetComponent<engine::UIButton>()->onClick.Execute();
        auto* buy = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
        ASSERT_TRUE(buy && buy->isOpen());
        buy->OnClickBuy();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Type(), "shop/buy");
        // The reply agrees with the purchase: 1000 candies less the price of 50 leave 950, and set
        // 3 arrives owned but not equipped.
        replies[0](HTTPResponse::Parse(R"({"products": )" + products + R"(, "productsFromPack": [],
            "wealth": [{"tableNo": 2, "quantity": 950}], "emoticons": [{"tableNo": 3, "used": false}]})"));
        // One frame passes before the calling test counts the opened pack popups.
        Step();
    }

    EmoticonSelectPopup* popup = nullptr;
    std::vector<HTTPRequest> requests;
    std::vector<GameInfoNetManager::ReplyHandler> replies;
};

TEST_F(EmoticonSelectPopupTest, OwnedSetsComeFirstAndThePagesHoldSixEach) {
    EXPECT_FALSE(QVPlayerPrefs::GetBool(QVConst::UserKey(QVConst::NEW_EMOTICON, 5), true)) << "opening clears the new mark";
    // Pages count from 0: thirteen sets at six a page give pages of 6, 6 and 1, so the last page
    // is 2.
    EXPECT_EQ(popup->maxPageNo(), 2) << "13 sets: set 14 is hidden, set 13 owned";
    // The owned sets 1, 2 and 13 come first, then the rest by number. Other tests rely on this
    // order: icon 0 is the equipped set, icon 1 is set 2 and icon 3 is set 3.
    EXPECT_EQ(PageSets(), (std::vector<int>{1, 2, 13, 3, 4, 5}));
    EXPECT_FALSE(Shown(popup->GetPart<engine::GameObject>(EmoticonSelectPopup::Parts::kLeftBtn)));
    EXPECT_TRUE(Shown(popup->GetPart<engine::GameObject>(EmoticonSelectPopup::Parts::kRightBtn)));
    const EmoticonSelectIcon& equipped = *popup->emoticonList()[0];
    EXPECT_TRUE(Shown(equipped.part(EmoticonSelectIcon::Parts::kApply)));
    EXPECT_TRUE(Shown(popup->emoticonList()[5]->part(EmoticonSelectIcon::Parts::kLocked))) << "not owned, not sold";
    EXPECT_FALSE(Shown(popup->emoticonList()[3]->part(EmoticonSelectIcon::Parts::kLocked))) << "sold";
    EXPECT_TRUE(Shown(popup->emoticonList()[3]->part(EmoticonSelectIcon::Parts::kBuy)));

    // Three steps forward from page 0, although two reach the last page: the third must leave the
    // number at 2.
    popup->PageButtonClick(1);
    popup->PageButtonClick(1);
    popup->PageButtonClick(1);
    EXPECT_EQ(popup->currentPageNo(), 2);
    EXPECT_EQ(PageSets(), std::vector<int>{12});
    EXPECT_FALSE(Shown(popup->GetPart<engine::GameObject>(EmoticonSelectPopup::Parts::kRightBtn)));
}

TEST_F(EmoticonSelectPopupTest, EquippingAsksAndTheServersListRefreshesThePage) {
    int ended = 0;
    popup->SetEmoticonSettingEndAction([&] { ++ended; });
    // Icon 1 is set 2, owned but not equipped, the case in which a press asks the question.
    popup->emoticonList()[1]->SelectEmoticon();
    auto* question = engine::Engine::Current().FindObjectOfType<MessagePopup>();
    ASSERT_TRUE(question);
    // The question alone sends nothing; the request follows the OK button.
    EXPECT_TRUE(requests.empty());
    question->OkButtonClick();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Type(), "emoticon/use");
    const nlohmann::json body = nlohmann::json::parse(requests[0].ToJsonText());
    EXPECT_EQ(body["tableNo"], 2);
    EXPECT_EQ(body["userNo"], 5);
    EXPECT_TRUE(body.contains("key"));

    // The reply lists both sets, since equipping set 2 also takes the flag from set 1. The stored
    // data and the marks of both icons must follow it.
    replies[0](HTTPResponse::Parse(R"({"emoticons":[{"tableNo":1,"used":false},{"tableNo":2,"used":true}]})"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(StorageUser::instance().GetUsingEmoticonTableNo(), 2);
    EXPECT_FALSE(Shown(popup->emoticonList()[0]->part(EmoticonSelectIcon::Parts::kApply)));
    EXPECT_TRUE(Shown(popup->emoticonList()[1]->part(EmoticonSelectIcon::Parts::kApply)));
}

// A null entry in the server's list is skipped; the sets beside it still update.
TEST_F(EmoticonSelectPopupTest, ANullEntryInTheServersListIsSkipped) {
    popup->emoticonList()[1]->SelectEmoticon();
    engine::Engine::Current().FindObjectOfType<MessagePopup>()->OkButtonClick();
    ASSERT_EQ(replies.size(), 1u);
    // The null stands first, so giving up at it would leave set 1 equipped and fail the checks
    // below.
    replies[0](HTTPResponse::Parse(R"({"emoticons":[null,{"tableNo":1,"used":false},{"tableNo":2,"used":true}]})"));
    EXPECT_EQ(StorageUser::instance().GetUsingEmoticonTableNo(), 2);
    EXPECT_TRUE(Shown(popup->emoticonList()[1]->part(EmoticonSelectIcon::Parts::kApply)));
}

// Without the set's animated emoticon the details still offer the set, and a
// press on its menu previews nothing.
TEST_F(EmoticonSelectPopupTest, ADetailViewWithoutItsAnimatedEmoticonPreviewsNothing) {
    // The generated sheet names "basic" as the base resource of all its sets, so set 2 loses its
    // emoticon too. The menu template is a separate file and stays.
    std::filesystem::remove(dataDir().path() + "/emoticons/basic.json");
    // Drops what is already loaded, so that the deleted file is really looked up again.
    ResourceLoader::ReleaseAllResource();
    engine::LogCapture log;
    popup->EmoticonInfoButtonClick(TableEmoticon::GetData(2));
    EXPECT_TRUE(log.Contains("[EmoticonSelectPopup] EmoticonInfoButtonClick, tempGameObject is null. tableNo= 2"));
    EXPECT_TRUE(Shown(popup->detailPart(Detail::kChangeEmoticonButton)));
    // Index 1 is a valid emoticon of the set (basic_laugh), so it is the absent object and not the
    // index that keeps the preview hidden.
    popup->PreviewEmoticon(1);
    EXPECT_FALSE(Shown(popup->detailPart(Detail::kDetailAnimationParent)));
}

TEST_F(EmoticonSelectPopupTest, TheDetailViewOfNoSetStaysClosed) {
    popup->EmoticonInfoButtonClick(nullptr);
    EXPECT_FALSE(popup->isEmoticonDetailOpen());
    EXPECT_TRUE(Shown(popup->GetPart<engine::GameObject>(EmoticonSelectPopup::Parts::kEmoticonListParent)));
}

// Pressing a set that is not owned, or the one already equipped, only says so.
TEST_F(EmoticonSelectPopupTest, PressingAnUnownedOrTheEquippedSetAsksNothing) {
    // Icon 0 is the equipped set 1 and icon 3 the unowned set 3; each has its own text number.
    const struct {
        size_t icon;
        int text;
    } cases[] = {{0, 732}, {3, 733}};
    ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Counted before the press, as the list keeps earlier toasts: the second case starts with
        // the first one's toast in it.
        const size_t toasts = ToastMessage::requests().size();
        popup->emoticonList()[c.icon]->SelectEmoticon();
        ASSERT_EQ(ToastMessage::requests().size(), toasts + 1);
        EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(c.text));
        EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.75f);
        // Finding no popup and finding one that is not active both count as no question.
        const auto* question = engine::Engine::Current().FindObjectOfType<MessagePopup>();
        EXPECT_FALSE(question && question->gameObject().activeInHierarchy()) << "no equip question";
        EXPECT_TRUE(requests.empty());
    }
}

TEST_F(EmoticonSelectPopupTest, TheDetailViewOffersWhatTheSetAllowsAndPreviewsAnEmoticon) {
    // Set 3 is unowned with a shop row, so it can be bought; set 4 below has no shop row and shows
    // the lock; set 2 is owned but not equipped and offers the change. The view goes from one to
    // the next without being closed.
    popup->EmoticonInfoButtonClick(TableEmoticon::GetData(3));
    EXPECT_TRUE(popup->isEmoticonDetailOpen());
    EXPECT_TRUE(Shown(popup->detailPart(Detail::kBuyCurrentButton)));
    EXPECT_FALSE(Shown(popup->detailPart(Detail::kLockedButton)));
    EXPECT_EQ(popup->detailPart(Detail::kBuyCurrentButton)->Find("2_Price")->GetComponent<engine::UILabel>()->text(), "50");
    EXPECT_FALSE(Shown(popup->GetPart<engine::GameObject>(EmoticonSelectPopup::Parts::kRightBtn)));

    popup->EmoticonInfoButtonClick(TableEmoticon::GetData(4));
    EXPECT_TRUE(Shown(popup->detailPart(Detail::kLockedButton)));
    EXPECT_FALSE(Shown(popup->detailPart(Detail::kBuyCurrentButton)));
    popup->EmoticonInfoButtonClick(TableEmoticon::GetData(2));
    EXPECT_TRUE(Shown(popup->detailPart(Detail::kChangeEmoticonButton)));

    popup->PreviewEmoticon(1);
    engine::GameObject* holder = popup->detailPart(Detail::kDetailAnimationParent);
    EXPECT_TRUE(Shown(holder));
    EXPECT_FLOAT_EQ(holder->localScale().x, 3);
    // 2.7 s is just past the 2.6 s after which an emoticon stops, and that stop is what hides the
    // holder.
    RunFor(2.7, 0.1);
    EXPECT_FALSE(Shown(holder)) << "the preview hides when the emoticon stops";

    // The list of opened addresses keeps growing, so the press is checked against the count before
    // it.
    const size_t opened = platform::Browser::openedURLs().size();
    popup->gameObject().Find("20_Terms/1_TermsButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(platform::Browser::openedURLs().size(), opened + 1) << "the shopping terms of the player's language";
    EXPECT_FALSE(platform::Browser::openedURLs().back().empty());

    // Two calls are needed: the first returns from the detail view to the list with the popup
    // still active, the second closes the popup.
    popup->ClosePopup();
    EXPECT_FALSE(popup->isEmoticonDetailOpen()) << "closing first closes only the detail view";
    EXPECT_TRUE(popup->gameObject().activeSelf());
    popup->ClosePopup();
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(EmoticonSelectPopupTest, AnUnownedSetIsLockedOnlyWhenUnsoldOrSoldOut) {
    // The zero-based column of the repeat count in the shop row, as EditSetShopRow expects it.
    constexpr size_t kRepeatCount = 6;
    const struct {
        const char* repeatCount;
        bool locked, buy;
    } cases[] = {{"1", false, true}, {"0", true, false}, {"-1", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeatCount);
        EditSetShopRow({{kRepeatCount, c.repeatCount}});
        // The icons hold what they showed before the edit; SetData fills them again from the newly
        // read row.
        popup->SetData();
        // Still icon 3 in every case, because the three owned sets stay in front; the assertion on
        // the number guards that.
        const EmoticonSelectIcon& set3 = *popup->emoticonList()[3];
        ASSERT_EQ(set3.tableData()->no(), 3);
        EXPECT_EQ(Shown(set3.part(EmoticonSelectIcon::Parts::kLocked)), c.locked);
        EXPECT_EQ(Shown(set3.part(EmoticonSelectIcon::Parts::kBuy)), c.buy);
        // Info takes the place of the buy mark: it shows in the cases 0 and -1 and is hidden for
        // 1.
        EXPECT_EQ(Shown(set3.part(EmoticonSelectIcon::Parts::kInfo)), !c.buy);
    }
}

TEST_F(EmoticonSelectPopupTest, ABoughtSetShowsItselfInTheObtainedPopupAndTheDetailViewRefreshes) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/ShopGetEmoticonPopup.json", text));
    dataDir().Write("UIPrefab/ShopGetEmoticonPopup.json", text);
    RegisterShopComponents();
    // The obtained popup is looked up by its number later, so it must be in the popup list before
    // the purchase is reported.
    PopupBase::InitializePopupBase(engine().Instantiate(
        engine::Prefab("Popups", R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"42_GetEmoticon","layout":"UIPrefab/ShopGetEmoticonPopup"}]})"), nullptr));
    popup->EmoticonInfoButtonClick(TableEmoticon::GetData(3));
    ASSERT_TRUE(Shown(popup->detailPart(Detail::kBuyCurrentButton)));
    // The success handler is called directly, without a server reply, so the ownership a reply
    // would bring is stored by hand first. It has to be there when the detail view refreshes, or
    // the buy button would stay.
    StorageUser::instance().UpdateEmoticon(std::make_shared<EmoticonData>(3, false));

    // 17 is the number of the shop row, not of the set; the popup has to get from it to set 3. The
    // two empty arguments mean that no grants are passed along.
    popup->PurchaseEmoticonSuccess(17, {}, {});
    auto* obtained = dynamic_cast<ShopGetEmoticonPopup*>(PopupBase::FindPopup(UIPopupNo::kShopGetEmoticonPopup));
    ASSERT_NE(obtained, nullptr);
    EXPECT_TRUE(obtained->isOpen());
    ASSERT_NE(obtained->emoticonTableData(), nullptr) << "the obtained popup shows the bought set";
    EXPECT_EQ(obtained->emoticonTableData()->no(), 3);
    EXPECT_TRUE(popup->isEmoticonDetailOpen());
    EXPECT_FALSE(Shown(popup->detailPart(Detail::kBuyCurrentButton))) << "owned now";
    EXPECT_TRUE(Shown(popup->detailPart(Detail::kChangeEmoticonButton)));
    EXPECT_EQ(popup->GetEmoticonTableData(17), TableShopItemPack::GetData(17)) << "a shop row, not an emoticon row";
}

TEST_F(EmoticonSelectPopupTest, ASetSoldInAnItemBoxShowsItsGrantsInThePackOpening) {
    // One grant besides the set, a quantity of 10, gives the pack opening something to reveal. The
    // helper has already bought the set and played the reply.
    BuySetSoldInAnItemBox(R"([{"wealthType": 1, "deltaQuantity": 10}])");
    EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<PackOpenPopup>().size(), 1u) << "the box's grants are revealed";
}

// The pack opening opens for any converted list, even one left empty by
// grants it does not show (the set itself).
TEST_F(EmoticonSelectPopupTest, AnItemBoxGrantingOnlyTheSetStillOpensThePackOpening) {
    // The only product is set 3 itself, so nothing is left to reveal, and yet exactly one pack
    // opening must appear.
    BuySetSoldInAnItemBox(R"([{"wealthType": 500, "tableNo": 3, "deltaQuantity": 1}])");
    EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<PackOpenPopup>().size(), 1u);
}

}  // namespace
