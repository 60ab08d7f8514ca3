/*
 * Drives the kingdom search view through its buttons and input field and checks the requests it
 * sends, the toasts it raises and the rows it shows. The fixture replaces the network sender with
 * one that records each request's type and parsed body and answers within the same call, so a test
 * can read the rows right after an action. The canned replies differ in length, three recommended
 * kingdoms against one search result, which tells the tests which list is on screen. Each test
 * calls OpenView first, since opening requests or reuses the recommended list and puts the filters
 * back to their start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KingdomViewFixture.h"
#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/views/KingdomSearchListView.h"
#include "lobby/options/OptionComponents.h"
#include "lobby/options/SelectListPopups.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/LocationTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"

namespace kingdom_search_list_view_test {

using kingdomtest::InfoStandIn;
using krov::HTTPResponse;
using krov::UIViewNo;

class KingdomSearchListViewTest : public kingdomtest::KingdomViewFixture {
protected:
    KingdomSearchListViewTest()
        : KingdomViewFixture(
              {"UIPrefab/KingdomSearchListView.json", "SimpleInfo/KingdomSimpleInfo.json", "ListItem/KingdomMarkItem.json"}) {
        krov::RegisterCommonWidgetComponents();
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        // paths and bodies grow in step, one entry for each request, so paths.back() and
        // bodies.back() describe the same request. Neither is cleared here, and a test that opens
        // the view and then searches finds "kingdom/list" in front of its search.
        krov::GameRequestSender::Install(
            [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
                paths.push_back(request.Type());
                bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
                // Name searches and filter searches share this request type, so both get the
                // single kingdom 9.
                if (request.Type() == "kingdom/search") {
                    onReply(HTTPResponse::Parse(R"({"list": [{"kingdomNo": 9, "name": "Found"}]})"));
                    return;
                }
                // The three records cover the three join types in the order 0, 2, 1, and the first
                // alone carries the five emblem parts. The row tests index into this order: row 0
                // is kingdom 4, row 1 is kingdom 5 and row 2 is kingdom 6.
                onReply(HTTPResponse::Parse(R"({"list": [
                    {"kingdomNo": 4, "name": "[00FF00]Green", "level": 3, "joinType": 0, "memberCount": 2, "marks": [
                        {"type": 1, "tableNo": 1, "used": true}, {"type": 2, "tableNo": 1, "used": true},
                        {"type": 3, "tableNo": 1, "used": true}, {"type": 4, "tableNo": 1, "used": true},
                        {"type": 5, "tableNo": 1, "used": true}]},
                    {"kingdomNo": 5, "name": "Shut", "joinType": 2},
                    {"kingdomNo": 6, "name": "Ask", "joinType": 1}]})"));
            });
        BuildViews(R"({"name": "13_KingdomSearchView", "layout": "UIPrefab/KingdomSearchListView"},
            {"name": "20_Info", "components": [{"type": "InfoStandIn"}]})");
        // The list is reached through a static accessor and so is not tied to one fixture;
        // emptying it keeps views recorded earlier out of this test.
        krov::BackButton::openViewList().clear();
    }
    static krov::KingdomSearchListView* View() {
        return krov::ContentsUIBase::GetView<krov::KingdomSearchListView>(UIViewNo::kKingdomSearchView);
    }
    static void Type(const std::string& text) {
        View()->gameObject().Find("2_Input")->GetComponent<engine::UIInput>()->SetValue(text);
    }
    // Gives the kingdom rows now on screen, in list order. Inactive cells are skipped, so a cell
    // left over from a longer list does not count as a row. The pointers belong to the view's
    // cells and are fetched again after the list changes.
    std::vector<krov::KingdomSimpleInfo*> Rows() const {
        std::vector<krov::KingdomSimpleInfo*> rows;
        for (const auto& cell : View()->simpleInfoList())
            if (auto* row = dynamic_cast<krov::KingdomSimpleInfo*>(cell.get()); row && row->gameObject().activeSelf())
                rows.push_back(row);
        return rows;
    }
};

TEST_F(KingdomSearchListViewTest, TheRecommendedListIsReusedForAMinute) {
    View()->OpenView();
    EXPECT_EQ(paths, std::vector<std::string>{"kingdom/list"});
    // At 50 seconds the list is reused, and 11 seconds later, at 61, it is requested again. The
    // opening in between must therefore not restart the minute: counted from there, the list would
    // be only 11 seconds old.
    wallClock().AdvanceMs(50'000);
    View()->OpenView();
    EXPECT_EQ(paths.size(), 1u);
    wallClock().AdvanceMs(11'000);
    View()->OpenView();
    EXPECT_EQ(paths, (std::vector<std::string>{"kingdom/list", "kingdom/list"}));
}

TEST_F(KingdomSearchListViewTest, RowsShowTheKingdomAsTypedAndLeadToItsPage) {
    View()->OpenView();
    EXPECT_EQ(View()->listViewerComponent(), View()->gameObject().GetComponent<krov::ListViewerComponent>())
        << "the view is the list";
    EXPECT_EQ(View()->itemPosGap(), 105.f);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The colour code stays in the label's text as it came in the reply, behind the level, so the
    // label and not the view has to interpret it.
    EXPECT_EQ(rows[0]->gameObject().Find("2_LevelAndName")->GetComponent<engine::UILabel>()->text(), "Lv.3 [00FF00]Green");
    EXPECT_TRUE(rows[0]->gameObject().Find("5_Free")->activeSelf()) << "anyone may join";
    EXPECT_FALSE(rows[1]->gameObject().Find("5_Free")->activeSelf()) << "closed";
    EXPECT_FALSE(rows[2]->gameObject().Find("5_Free")->activeSelf()) << "joining needs approval";
    auto placeholderShown = [&rows](size_t row) {
        return rows[row]->gameObject().Find("1_Mark")->GetComponentInChildren<krov::KingdomMarkItem>(true)->isNoKingdomMarkShown();
    };
    EXPECT_FALSE(placeholderShown(0)) << "all five parts of the emblem";
    EXPECT_TRUE(placeholderShown(1)) << "no complete emblem: the placeholder";
    rows[1]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(dynamic_cast<InfoStandIn*>(krov::ContentsUIBase::GetView(UIViewNo::kKingdomInfoView))->shown, 5);
}

TEST_F(KingdomSearchListViewTest, ATextSearchIgnoresTheFiltersButNotTheLocation) {
    View()->OpenView();
    // Both filters are moved off their defaults before the text search. Otherwise the zeros and
    // the false expected below would prove nothing, as an untouched view would send the same
    // values.
    View()->OptionButtonClick(1, 1);
    View()->JoinableKingdomOptionButtonClick();
    // One letter is below the minimum of two, so this press gives a toast and no search; "North"
    // with five letters passes.
    Type("a");
    View()->KingdomNameSearchButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI429"}) << "kingdom names have 2 to 12 letters";
    Type("North");
    View()->KingdomNameSearchButtonClick();
    ASSERT_EQ(paths.back(), "kingdom/search");
    for (const char* option : {"level", "joinConditionTier", "score", "memberCount"}) EXPECT_EQ(bodies.back()[option], 0);
    EXPECT_EQ(bodies.back()["onlyCanJoin"], false);
    EXPECT_TRUE(bodies.back().contains("location"));
    // The filter search still sends level 1 and onlyCanJoin true, so the text search left the
    // chosen filters out of its request without resetting them.
    View()->KingdomFilterSearchButtonClick();
    EXPECT_EQ(bodies.back()["level"], 1);
    EXPECT_EQ(bodies.back()["onlyCanJoin"], true);
}

TEST_F(KingdomSearchListViewTest, AnOptionsArrowsWrapRoundItsChoices) {
    View()->OpenView();
    const auto* filter = krov::TableKingdomFilter::GetKingdomFilterByFilterType(krov::KingdomFilterType::SearchLV);
    ASSERT_TRUE(filter);
    const int count = static_cast<int>(filter->filterValueList().size());
    // With a single choice the first and the last would be the same index, and the wrapping below
    // could not be told from standing still.
    ASSERT_GT(count, 1);
    using Key = krov::KingdomSearchListView::OptionButtons;
    auto* label = View()->gameObject().Find("10_Options/1_Level/10_Label")->GetComponent<engine::UILabel>();
    // Stepping back by the current index lands on 0 whatever the option started at, so the test
    // does not depend on the default choice.
    View()->OptionButtonClick(1, -View()->optionIndex(Key::kKingdomLv));
    ASSERT_EQ(View()->optionIndex(Key::kKingdomLv), 0);
    // From index 0 a step of -1 gives count - 1, and the step of +1 further down leads from there
    // back to 0. The label is compared each time as well, because index and text could drift
    // apart.
    View()->OptionButtonClick(1, -1);
    EXPECT_EQ(View()->optionIndex(Key::kKingdomLv), count - 1) << "left of the first is the last";
    EXPECT_EQ(label->text(), filter->kingdomFilterStringTextList().back());
    View()->OptionButtonClick(1, 1);
    EXPECT_EQ(View()->optionIndex(Key::kKingdomLv), 0) << "right of the last is the first";
    EXPECT_EQ(label->text(), filter->kingdomFilterStringTextList().front());
    View()->OptionButtonClick(5, 1);
    EXPECT_EQ(View()->optionIndex(Key::kKingdomLv), 0) << "a key without an option changes nothing";
}

TEST_F(KingdomSearchListViewTest, ACellGivenAnotherKindOfItemHoldsNoKingdomNumber) {
    View()->OpenView();
    auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    ASSERT_NE(rows[0]->kingdomNo(), 0u);
    // The row held kingdom 4 until now. A plain base record has no kingdom number, so the row must
    // fall back to 0 instead of keeping the 4, which a click could otherwise still open.
    rows[0]->SetSimpleInfo(std::make_shared<krov::DataStructBase>());
    EXPECT_EQ(rows[0]->kingdomNo(), 0u);
}

// The labels the shipped search-type row names for its two kinds.
constexpr int kKingdomNameString = 24005;
constexpr int kNicknameString = 24006;

TEST_F(KingdomSearchListViewTest, TheSearchTypeButtonSwitchesBetweenKingdomNameAndNicknameAndWraps) {
    View()->OpenView();
    auto* label = View()->gameObject().Find("1_SearchType/1_Label")->GetComponent<engine::UILabel>();
    const std::string kingdomName = krov::TableUIString::GetUIString(kKingdomNameString);
    const std::string nickname = krov::TableUIString::GetUIString(kNicknameString);
    // Two empty strings would compare equal and let the label checks pass without showing a
    // switch.
    ASSERT_FALSE(kingdomName.empty());
    ASSERT_FALSE(nickname.empty());
    EXPECT_EQ(label->text(), kingdomName);
    View()->SearchTypeButtonClick();
    EXPECT_EQ(label->text(), nickname);
    // Four letters lie within the limits of both search types, so the same text can be sent under
    // either and the type field is what differs.
    Type("Hero");
    View()->KingdomNameSearchButtonClick();
    ASSERT_EQ(paths.back(), "kingdom/search");
    EXPECT_EQ(bodies.back()["type"], 1) << "a search by nickname";
    EXPECT_EQ(bodies.back()["name"], "Hero");
    View()->SearchTypeButtonClick();
    EXPECT_EQ(label->text(), kingdomName) << "past the last search type comes the first";
    // The text is entered again so that this search does not depend on whether switching the type
    // keeps the field's contents.
    Type("Hero");
    View()->KingdomNameSearchButtonClick();
    EXPECT_EQ(bodies.back()["type"], 0);
}

// Twelve letters of three bytes each: limits count letters, not bytes.
constexpr const char* kTwelveHangul =
    "\xEC\x99\x95\xEA\xB5\xAD\xEC\x99\x95\xEA\xB5\xAD\xEC\x99\x95\xEA\xB5\xAD"
    "\xEC\x99\x95\xEA\xB5\xAD\xEC\x99\x95\xEA\xB5\xAD\xEC\x99\x95\xEA\xB5\xAD";

// The shipped limits are 2 to 12 letters for kingdom names and nicknames alike.
TEST_F(KingdomSearchListViewTest, TheSearchTextIsCheckedAgainstTheLimitsOfItsSearchType) {
    // searchTypePresses also serves as the expected "type" of the request: no press searches by
    // kingdom name (0), one press by nickname (1).
    struct Case {
        int searchTypePresses;
        std::string text;
        const char* toast;  // null: the text is searched
    };
    // The cases sit on the edges of the limits: 1 and 13 letters are refused, 2 and 12 pass. Empty
    // text has a toast of its own for both types, while a wrong length gives UI429 for kingdom
    // names and UI468 for nicknames. The two-syllable Hangul text is six bytes long and counts as
    // two letters.
    const std::vector<Case> cases = {
        {0, "", "UI449"},
        {1, "", "UI449"},
        {0, "a", "UI429"},
        {0, "ab", nullptr},
        {0, "abcdefghijkl", nullptr},
        {0, "abcdefghijklm", "UI429"},
        {0, "\xEC\x99\x95\xEA\xB5\xAD", nullptr},
        {1, "a", "UI468"},
        {1, "abcdefghijkl", nullptr},
        {1, "abcdefghijklm", "UI468"},
        // One character outside the basic plane: two UTF-16 units, as nicknames are
        // measured, but one character of a kingdom name.
        {1, "\xF0\x9F\x98\x80", nullptr},
        {0, "\xF0\x9F\x98\x80", "UI429"},
    };
    for (const Case& c : cases) {
        // Opening again returns the search type to kingdom name. Without that, a press left over
        // from the case before would add to this one and the expected type would be wrong.
        View()->OpenView();
        for (int press = 0; press < c.searchTypePresses; ++press) View()->SearchTypeButtonClick();
        toasts.clear();
        // Taken after the opening, which may itself request the recommended list, so the
        // difference counts the search alone.
        const size_t sent = paths.size();
        Type(c.text);
        View()->KingdomNameSearchButtonClick();
        if (c.toast) {
            EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.searchTypePresses << " '" << c.text << "'";
            EXPECT_EQ(paths.size(), sent) << "a refused text sends nothing";
        } else {
            EXPECT_TRUE(toasts.empty()) << c.searchTypePresses << " '" << c.text << "'";
            ASSERT_EQ(paths.size(), sent + 1);
            EXPECT_EQ(bodies.back()["name"], c.text);
            EXPECT_EQ(bodies.back()["type"], c.searchTypePresses);
        }
    }
}

TEST_F(KingdomSearchListViewTest, TheJoinableButtonShowsItsState) {
    View()->OpenView();
    auto* sprite = View()->gameObject().Find("11_Joinable")->GetComponent<engine::UISprite>();
    EXPECT_EQ(sprite->spriteName, "check_box");
    View()->JoinableKingdomOptionButtonClick();
    EXPECT_EQ(sprite->spriteName, "check_icon");
    EXPECT_EQ(sprite->gameObject().GetComponent<engine::UIButton>()->normalSprite, "check_icon") << "the button's normal state";
    View()->JoinableKingdomOptionButtonClick();
    EXPECT_EQ(sprite->spriteName, "check_box");
    // Leaves the box checked before the view is opened again; unchecked, the reset expected after
    // it could not be seen.
    View()->JoinableKingdomOptionButtonClick();
    View()->OpenView();
    EXPECT_EQ(sprite->spriteName, "check_box") << "each opening starts with every kingdom";
}

TEST_F(KingdomSearchListViewTest, SearchResultsLeaveTheRecommendedListCached) {
    View()->OpenView();
    Type("North");
    View()->KingdomNameSearchButtonClick();
    View()->KingdomFilterSearchButtonClick();
    ASSERT_EQ(paths, (std::vector<std::string>{"kingdom/list", "kingdom/search", "kingdom/search"}));
    ASSERT_EQ(Rows().size(), 1u) << "the results are shown";
    View()->CloseView();
    View()->OpenView();
    // The clock has not moved, so the first list is less than a minute old. Three requests in
    // total means the opening sent none, and three rows starting with kingdom 4 mean the result,
    // kingdom 9, did not overwrite the cached list.
    EXPECT_EQ(paths.size(), 3u) << "the recommended list is still fresh";
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "the recommended kingdoms come back, not the results";
    EXPECT_EQ(rows[0]->kingdomNo(), 4u);
}

// The shipped country table has rows 0 (no country) to 3 and no row 77.
TEST_F(KingdomSearchListViewTest, TheLocationPopupGivesACountryTheTableHoldsAndSearchesSendIt) {
    // The option components are registered and the two shipped layouts supplied first, because
    // BuildPopups then builds the popup from its layout by name.
    krov::RegisterOptionComponents();
    UseShippedData("UIPrefab/LocationSelectPopup.json");
    UseShippedData("SimpleInfo/LocationSimpleInfo.json");
    BuildPopups(R"({"name": "61_LocationSelectPopup", "layout": "UIPrefab/LocationSelectPopup"})");
    auto* popup = krov::PopupBase::GetPopup<krov::LocationSelectPopup>(krov::UIPopupNo::kLocationSelectPopup);
    ASSERT_NE(popup, nullptr);
    View()->OpenView();
    auto* label = View()->gameObject().Find("4_Location")->GetComponent<engine::UILabel>();
    EXPECT_EQ(label->text(), krov::TableCounntyCodeString::GetLocationStringText(0)) << "no country at first";

    View()->gameObject().Find("5_LocationBrowse")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(popup->isOpen());
    // Collecting every selected row, instead of testing row 0 alone, also shows that no second
    // country is marked.
    std::vector<int> marked;
    for (const auto& row : popup->rows())
        if (row->isSelected) marked.push_back(row->tableNo);
    EXPECT_EQ(marked, std::vector<int>{0}) << "the view's own location is marked";
    krov::LocationSimpleInfo* us = nullptr;
    for (auto* cell : popup->gameObject().GetComponentsInChildren<krov::LocationSimpleInfo>(true))
        if (cell->countryTableNo() == 2) us = cell;
    ASSERT_NE(us, nullptr);
    // The click on the popup's cell has to travel back to the view, which then holds country 2 and
    // shows its name.
    us->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(View()->location(), 2);
    EXPECT_EQ(label->text(), krov::TableCounntyCodeString::GetLocationStringText(2));

    // The action is called directly here, with a number that has no table row. Location and label
    // must both stay at country 2.
    View()->LocationSelectAction(77);
    EXPECT_EQ(View()->location(), 2) << "a country the table lacks changes nothing";
    EXPECT_EQ(label->text(), krov::TableCounntyCodeString::GetLocationStringText(2));

    Type("North");
    View()->KingdomNameSearchButtonClick();
    EXPECT_EQ(bodies.back()["location"], 2) << "a text search keeps the chosen country";
    View()->KingdomFilterSearchButtonClick();
    EXPECT_EQ(bodies.back()["location"], 2);
    View()->OpenView();
    EXPECT_EQ(View()->location(), 0) << "each opening starts without a country";
}

}  // namespace kingdom_search_list_view_test
