/*
 * Checks which buttons the kingdom information view shows, when its join handler sends a request,
 * and where the player ends up afterwards. The constructor signs a player in and installs a
 * request handler that replies at once, inside the sending call, so results can be checked as soon
 * as a click or opening returns. The handler answers kingdom/info with kingdomObject and other
 * paths from replies, both read at the moment of the request, so a test must set them before the
 * step that asks. Show() builds the view and opens it on kingdom 1; tests that need further views
 * build them themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "KingdomInfoFixture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/ServerType.h"
#include "kingdom/views/KingdomInfoListView.h"
#include "rules/DisplayNames.h"
#include "state/DeckRecords.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomData.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_info_list_view_test {

using krov::HTTPResponse;
using krov::UIViewNo;

constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kRejoinWaitMs = 3'600'000;  // the shipped kingdom table's waitTimeForRejoin

// The player starts with an empty withdraw time, so the rejoin wait plays no part until a test
// sets one.
class KingdomInfoListViewTest : public kingdomtest::KingdomInfoFixture {
protected:
    KingdomInfoListViewTest() : KingdomInfoFixture({"UIPrefab/KingdomInfoListView.json"}) {
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        me = SignIn();
        me->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(1, krov::DeckDataMap{}, nullptr, ""));
        // The handler captures this and reads the members at each request, so a test can change
        // the server's answer between two steps.
        krov::GameRequestSender::Install(
            [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
                // Recorded before any reply is given, because a reply may lead the view to send
                // again and paths must keep the sending order.
                paths.push_back(request.Type());
                // The object is pasted in as raw JSON, so the text null gives a reply whose
                // kingdom is null.
                if (request.Type() == "kingdom/info") return onReply(HTTPResponse::Parse(R"({"kingdom": )" + kingdomObject + "}"));
                // A path without an entry is recorded but gets no reply. Tests that only check
                // that kingdom/join was sent rely on this.
                if (replies.count(request.Type())) onReply(HTTPResponse::Parse(replies[request.Type()]));
            });
        krov::BackButton::openViewList().clear();
    }
    // Reads the button object's own active flag, so it tells hidden from shown but not enabled
    // from disabled.
    static bool Shown(krov::KingdomInfoListView* view, const char* button) {
        return view->gameObject().Find(std::string("6_Buttons/") + button)->activeSelf();
    }
    // Links the player to kingdom 1 by number alone. Call it before the view opens, since the
    // buttons are drawn for the player's kingdom at that time.
    void JoinKingdomOne() {
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
    }
    // Returns the button component in the request-join object, so that disabled can be checked
    // apart from hidden, which Shown() covers.
    static engine::UIButton* AskToJoin(krov::KingdomInfoListView* view) {
        return view->gameObject().Find("6_Buttons/2_RequestJoin")->GetComponentInChildren<engine::UIButton>(true);
    }
    // Counts over the whole test, so a loop has to compare the count before and after its step.
    int Sent(const std::string& path) const { return static_cast<int>(std::count(paths.begin(), paths.end(), path)); }
    std::shared_ptr<krov::UserData> me;
    // Reply bodies as JSON text, keyed by request path.
    std::map<std::string, std::string> replies;
};

// Each pair gives the expected state of the join and request-join buttons: open shows the first,
// approval the second, closed neither.
TEST_F(KingdomInfoListViewTest, APlayerWithoutAKingdomJoinsOpenOnesAndAsksApprovalOnes) {
    // The shipped join-type filter lists Open, Approval and Closed at positions 0, 1 and 2.
    const std::pair<int, std::pair<bool, bool>> cases[] = {{0, {true, false}}, {1, {false, true}}, {2, {false, false}}};
    const int typeTexts[] = {22193, 22200, 22207};  // the UI strings of filter row 1's positions
    for (const auto& [joinType, shown] : cases) {
        // Show() marks an already pooled kingdom 1 as due, so each round draws the join type of
        // its own reply and not the previous one.
        auto* view = Show(R"({"kingdomNo": 1, "joinType": )" + std::to_string(joinType) + "}");
        EXPECT_EQ(Shown(view, "1_Join"), shown.first) << joinType;
        EXPECT_EQ(Shown(view, "2_RequestJoin"), shown.second) << joinType;
        EXPECT_FALSE(Shown(view, "3_Leave"));
        EXPECT_FALSE(Shown(view, "4_Disband"));
        // The type's label is the shipped filter row 1's text at that position.
        EXPECT_EQ(view->gameObject().Find("10_Stats/4_Type/1_Value")->GetComponent<engine::UILabel>()->text(),
                  krov::TableUIString::GetUIString(typeTexts[joinType]))
            << joinType;
    }
}

TEST_F(KingdomInfoListViewTest, AJoinTypeWithoutALabelStillShowsTheRestOfTheKingdom) {
    auto label = [](krov::KingdomInfoListView* view, const std::string& path) {
        return view->gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    };
    // Puts kingdom 1 in the pool first, so the second showing has to update a known record, not
    // create one.
    Show(R"({"kingdomNo": 1, "name": "First", "joinType": 0, "joinConditionLV": 0, "joinConditionTier": 0})");
    // A join-type position past the filter's list resolves to no join type, which has no label of its own.
    auto* view = Show(R"({"kingdomNo": 1, "name": "Second", "joinType": 987654, "joinConditionLV": 2,
                          "joinConditionTier": 2, "location": 3})");
    // Expected texts come from the pooled record, so the check is that every later row was filled,
    // whatever the positions resolve to.
    auto kingdom = krov::KingdomDataPoolManager::instance().GetKingdomData(1);
    // The missing label leaves an empty text, and the rows after it must still be drawn.
    EXPECT_EQ(label(view, "10_Stats/4_Type/1_Value"), "");
    EXPECT_EQ(label(view, "10_Stats/5_Location/1_Value"), kingdom->kingdomLocation());
    EXPECT_EQ(label(view, "10_Stats/6_RequiredLv/1_Value"), std::to_string(kingdom->kingdomJoinConditionLv()));
    EXPECT_EQ(label(view, "10_Stats/7_RequiredShow/1_Value"), krov::KROVUtil::GetTierName(kingdom->kingdomJoinConditionTier()));
    EXPECT_FALSE(Shown(view, "1_Join"));
    EXPECT_FALSE(Shown(view, "2_RequestJoin"));
}

TEST_F(KingdomInfoListViewTest, AKingDisbandsWhereAKnightLeaves) {
    JoinKingdomOne();
    // Member 7 is the signed-in player. Type 6 is the king, who may disband; type 2 below is a
    // knight, who may only leave.
    auto* view = Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6}]})");
    EXPECT_TRUE(Shown(view, "4_Disband"));
    EXPECT_FALSE(Shown(view, "3_Leave"));
    view = Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 2}]})");
    EXPECT_FALSE(Shown(view, "4_Disband"));
    EXPECT_TRUE(Shown(view, "3_Leave"));
}

TEST_F(KingdomInfoListViewTest, TheRejoinWaitEndsASecondAfterTheTablesTime) {
    // One member in an open kingdom leaves neither fullness nor join type as a reason to refuse,
    // only the wait.
    auto* view = Show(R"({"kingdomNo": 1, "joinType": 0, "maxMemberCount": 0, "memberCount": 1})");
    // This is 3,600,999 ms ago, one millisecond short of the hour plus a second, so the click
    // gives only a toast.
    me->privateUserData()->SetKingdomWithdrawTime(std::to_string(kNowMs - kRejoinWaitMs - 1000 + 1));
    view->JoinButtonClick();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.back(), "UI436");
    // Changed while the view stays open: the handler looks at the withdraw time on each click, and
    // 3,601,000 ms is enough.
    me->privateUserData()->SetKingdomWithdrawTime(std::to_string(kNowMs - kRejoinWaitMs - 1000));
    view->JoinButtonClick();
    EXPECT_EQ(paths.back(), "kingdom/join");
}

// The withdraw time is the server's text; one that is no time must not end the
// join in an exception, and it holds nobody back.
TEST_F(KingdomInfoListViewTest, AnUnreadableWithdrawTimeHoldsNobodyBack) {
    auto* view = Show(R"({"kingdomNo": 1, "joinType": 0, "maxMemberCount": 0, "memberCount": 1})");
    me->privateUserData()->SetKingdomWithdrawTime("soon");
    EXPECT_NO_THROW(view->JoinButtonClick());
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "kingdom/join");
}

// The handler itself refuses what the hidden buttons would: a player who has a
// kingdom and a closed kingdom; an empty withdraw time holds nobody back.
TEST_F(KingdomInfoListViewTest, TheJoinHandlerAsksOnlyForAnOpenOrApprovalKingdomWithoutOne) {
    struct Case {
        const char* what;
        // Zero stands for having no kingdom.
        uint64_t playersKingdom;
        int joinType;  // the filter position: Open 0, Approval 1, Closed 2
        bool asks;
    };
    // The first case offers an open kingdom, so only the player's own kingdom 2 can stop it; the
    // second has no kingdom, so only the closed type can.
    const Case cases[] = {
        {"a player of another kingdom", 2, 0, false},
        {"a closed kingdom", 0, 2, false},
        {"an open kingdom, never left", 0, 0, true},
        {"an approval kingdom, never left", 0, 1, true},
    };
    replies["kingdom/join"] = R"({"waitAccept": true})";
    for (const auto& c : cases) {
        // The link is replaced in every round, so the kingdom of one case does not carry over into
        // the next.
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(
            HTTPResponse::Parse(R"({"kingdomNo": )" + std::to_string(c.playersKingdom) + "}")));
        auto* view = Show(R"({"kingdomNo": 1, "joinType": )" + std::to_string(c.joinType) + R"(, "memberCount": 1})");
        ASSERT_TRUE(me->privateUserData()->kingdomWithdrawTime().empty());
        const int before = Sent("kingdom/join");
        toasts.clear();
        view->JoinButtonClick();
        EXPECT_EQ(Sent("kingdom/join") - before, c.asks ? 1 : 0) << c.what;
        // The one toast comes with the waiting reply; a refused click stays silent.
        EXPECT_EQ(toasts.size(), c.asks ? 1u : 0u) << c.what;
    }
}

TEST_F(KingdomInfoListViewTest, AskingToJoinDisablesItsButtonForThatKingdomWhileTheViewLives) {
    auto* view = Show(R"({"kingdomNo": 1, "name": "North", "joinType": 1, "memberCount": 1})");
    ASSERT_TRUE(Shown(view, "2_RequestJoin"));
    ASSERT_TRUE(AskToJoin(view)->isEnabled());
    // With waitAccept true the player is only on the waiting list, so the view keeps showing the
    // kingdom and does not treat it as joined.
    replies["kingdom/join"] = R"({"waitAccept": true})";
    view->JoinButtonClick();
    EXPECT_EQ(paths.back(), "kingdom/join");
    EXPECT_EQ(toasts.back(), "UI859");
    EXPECT_FALSE(AskToJoin(view)->isEnabled());
    EXPECT_EQ(view->kingdomData()->kingdomNo(), 1u) << "the asked kingdom stays shown";

    view->OpenViewWithSetData(1);
    EXPECT_FALSE(AskToJoin(view)->isEnabled()) << "reopened on the same kingdom";
    // The handler gives this object for any kingdom/info, so it has to match the number about to
    // be opened.
    kingdomObject = R"({"kingdomNo": 2, "joinType": 1, "memberCount": 1})";
    view->OpenViewWithSetData(2);
    EXPECT_TRUE(AskToJoin(view)->isEnabled()) << "another kingdom";
    kingdomObject = R"({"kingdomNo": 1, "joinType": 1, "memberCount": 1})";
    // Back on kingdom 1 after visiting 2: the view remembers which kingdom was asked, not just the
    // last button state.
    view->OpenViewWithSetData(1);
    EXPECT_FALSE(AskToJoin(view)->isEnabled());
}

TEST_F(KingdomInfoListViewTest, JoiningShowsTheJoinedKingdomAndDropsTheKingdomAndSearchViewsFromTheBackKeys) {
    kingdomObject = R"({"kingdomNo": 1, "name": "North", "joinType": 0, "memberCount": 1})";
    // Built by hand instead of through Show(), because the kingdom and search views must exist as
    // well.
    BuildViews(R"({"name": "10_KingdomView", "components": [{"type": "OpenCountingView"}]},
                  {"name": "13_KingdomSearchView", "components": [{"type": "OpenCountingView"}]},
                  {"name": "20_KingdomInfoView", "layout": "UIPrefab/KingdomInfoListView"})");
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomInfoListView>(UIViewNo::kKingdomInfoView);
    view->OpenViewWithSetData(1);
    auto& back = krov::BackButton::openViewList();
    // Sets up the path of a player who came through the kingdom and search views; joining must
    // take out those two and keep the order of the rest.
    back = {UIViewNo::kContentsMainView, UIViewNo::kKingdomView, UIViewNo::kKingdomSearchView, UIViewNo::kKingdomInfoView};
    // The kingdom after joining, with two members. It serves both the join reply and any later
    // kingdom/info, so the two cannot disagree.
    kingdomObject = R"({"kingdomNo": 1, "name": "North", "joinType": 0, "memberCount": 2,
                        "members": [{"userNo": 7, "type": 2}, {"userNo": 8, "type": 6}]})";
    replies["kingdom/join"] = R"({"waitAccept": false, "kingdom": )" + kingdomObject + "}";
    view->JoinButtonClick();
    EXPECT_EQ(toasts.back(), "UI437");
    // Only the count and the slash are compared, which leaves the member limit out of the check.
    EXPECT_EQ(view->gameObject().Find("10_Stats/3_Member/1_Value")->GetComponent<engine::UILabel>()->text().substr(0, 2), "2/");
    EXPECT_EQ(view->memberList().items().size(), 2u) << "the joined kingdom's members";
    EXPECT_EQ(back, (std::vector<UIViewNo>{UIViewNo::kContentsMainView, UIViewNo::kKingdomInfoView}));
}

// A reply on the player's own kingdom that no longer lists the player sends
// them to the kingdom entry view over the main view, with toast 412.
TEST_F(KingdomInfoListViewTest, APlayerNoLongerInTheirOwnKingdomIsSentToTheKingdomEntryView) {
    JoinKingdomOne();
    // The list holds member 8 but not player 7, although the player's own link still names kingdom
    // 1.
    kingdomObject = R"({"kingdomNo": 1, "name": "North", "joinType": 0, "memberCount": 1,
                        "members": [{"userNo": 8, "type": 6}]})";
    BuildViews(R"({"name": "10_KingdomView", "components": [{"type": "OpenCountingView"}]},
                  {"name": "20_KingdomInfoView", "layout": "UIPrefab/KingdomInfoListView"})");
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomInfoListView>(UIViewNo::kKingdomInfoView);
    auto* entry = krov::ContentsUIBase::GetView<testsupport::OpenCountingView>(UIViewNo::kKingdomView);
    ASSERT_NE(entry, nullptr);
    // The reply arrives within this call, so the player has already been sent on when it returns.
    view->OpenViewWithSetData(1);
    EXPECT_EQ(entry->opens, 1);
    EXPECT_EQ(toasts.back(), "UI412");
    EXPECT_EQ(krov::BackButton::openViewList(), (std::vector<UIViewNo>{UIViewNo::kContentsMainView, UIViewNo::kKingdomView}));
    EXPECT_FALSE(me->HasKingdom()) << "the player's kingdom is forgotten";
}

TEST_F(KingdomInfoListViewTest, AFullKingdomRefusesAndItsNameKeepsItsColourCodes) {
    // Thirty members already fill the limit at filter position 0, so the click is refused.
    auto* view = Show(R"({"kingdomNo": 1, "name": "[FF0000]Red", "joinType": 0, "memberCount": 30, "maxMemberCount": 0})");
    EXPECT_EQ(view->gameObject().Find("2_Name")->GetComponent<engine::UILabel>()->text(), "[FF0000]Red");
    view->JoinButtonClick();
    EXPECT_EQ(toasts.back(), "UI435");
    // The last request is still the one that loaded the page, so no join was sent.
    EXPECT_EQ(paths.back(), "kingdom/info");
}

TEST_F(KingdomInfoListViewTest, EachShowingStartsTheDescriptionAtItsTop) {
    auto* view = Show(R"({"kingdomNo": 1, "description": "long"})");
    auto* description = view->gameObject().Find("5_Description")->GetComponent<engine::UIScrollView>();
    ASSERT_NE(description, nullptr);
    description->MoveRelative({0, 80, 0});
    // Makes sure the scroll really moved; otherwise the final check would pass without any reset.
    ASSERT_NE(description->panel()->clipOffset.y, 0);
    view->CloseView();
    // Opened without setting data again, so the return to the top has to come from the showing
    // itself.
    view->OpenView();
    EXPECT_EQ(description->panel()->clipOffset.y, 0);
}

// A reply without a kingdom, to a player who has none either, leaves nothing
// to draw: the page stays closed rather than open with the layout's leave and
// disband buttons over no kingdom.
TEST_F(KingdomInfoListViewTest, AReplyWithoutAKingdomToAPlayerWithoutOneLeavesThePageClosed) {
    auto* view = Show("null");
    // The view did ask the server, so the closed page follows from the reply and not from a
    // request that was never made.
    EXPECT_EQ(paths.back(), "kingdom/info");
    EXPECT_EQ(view->kingdomData(), nullptr);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

}  // namespace kingdom_info_list_view_test
