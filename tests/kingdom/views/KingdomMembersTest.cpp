/*
 * Drives the kingdom page and its approval, message, profile and detail views through their layout
 * controls, then checks rows, titles, toasts and the requests sent. The fixture's sender records
 * the path and body of each request; it answers "kingdom/info" from the kingdom record of the
 * test, other paths from the replies map, and stays silent for the rest. Replies arrive inside the
 * click that asks for them, so a test fills the map first. Show opens the page on a given kingdom
 * record, and list cells are read back through ShownCells because lists also hold hidden ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KingdomInfoFixture.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/views/ApproveKingdomPopup.h"
#include "kingdom/views/KingdomDetailInfoListView.h"
#include "kingdom/views/KingdomInfoListView.h"
#include "kingdom/views/KingdomUserSimpleInfo.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/profile/ProfilePopup.h"
#include "lobby/profile/ProfileUserUI.h"
#include "state/ProfileData.h"
#include "state/DeckRecords.h"
#include "state/KingdomData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_members_test {

using krov::HTTPResponse;
using krov::UIPopupNo;
using krov::UIViewNo;

using kingdomtest::kUserNo;

// The kingdom page of a King with the approval and message popups in place,
// against a server that answers each path as the test tells it.
class KingdomMembersTest : public kingdomtest::KingdomInfoFixture {
protected:
    // Components are registered before the popups are built from layouts that use them, and the
    // user is signed in before any data is linked to it. The base data names kingdom 1, which most
    // tests then show as the player's own.
    KingdomMembersTest()
        : KingdomInfoFixture({"UIPrefab/KingdomInfoListView.json", "UIPrefab/ApproveKingdomPopup.json",
                              "UIPrefab/KingdomMessagePopup.json", "SimpleInfo/KingdomUserSimpleInfo.json",
                              "SimpleInfo/ApproveSignSimpleInfo.json", "ListItem/KingdomMarkItem.json"}) {
        krov::RegisterCommonWidgetComponents();
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        me = SignIn();
        me->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(1, krov::DeckDataMap{}, nullptr, ""));
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
        // The applicant list and its watched flag are kept as preferences under the user's number.
        // A value left by another test would change which applicants count as new.
        krov::QVPlayerPrefs::DeleteAll();
        // Captures the fixture, so a test can change kingdomObject or replies at any point and the
        // next request sees it.
        krov::GameRequestSender::Install(
            [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
                paths.push_back(request.Type());
                bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
                // The kingdom record is wrapped here, so tests write the bare kingdom object.
                // Returning at once keeps the map from answering this path a second time.
                if (request.Type() == "kingdom/info") return onReply(HTTPResponse::Parse(R"({"kingdom": )" + kingdomObject + "}"));
                // A path without an entry gets no reply at all, not an empty one. Tests use this
                // to look at the state while a request is still open.
                if (replies.count(request.Type())) onReply(HTTPResponse::Parse(replies[request.Type()]));
            });
        BuildPopups(R"({"name": "130_ApproveKingdomPopup", "layout": "UIPrefab/ApproveKingdomPopup"},
            {"name": "199_KingdomMessagePopup", "layout": "UIPrefab/KingdomMessagePopup"})");
        krov::BackButton::openViewList().clear();
    }
    // Clears the preferences again, so that nothing stored here reaches the tests of other
    // fixtures.
    ~KingdomMembersTest() override { krov::QVPlayerPrefs::DeleteAll(); }
    // The shipped win-card tiers have no ladder-tier rows, so no picture.
    void RankWinCardLevelThreeInATierWithAPicture() {
        // Must run before Show, so that the rows are built from the changed sheet.
        std::ifstream shipped(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/910_WinCardLevel.txt");
        // The extra parentheses around the first argument keep this from being read as a function
        // declaration.
        std::string sheet((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
        // The searched text is 7 characters long: a line break, the 3, a tab, 202 and a tab. If
        // the shipped row ever changes, find gives npos and replace throws, so the test fails
        // loudly instead of running on an unchanged sheet.
        sheet.replace(sheet.find("\n3\t202\t"), 7, "\n3\t100\t");
        dataDir().Write("tabledata/910_WinCardLevel.txt", sheet);
        UseShippedData("Diorama/arena_2.png");
    }
    // Null when the row has no picture. The texture still belongs to the component, so the pointer
    // is for comparing and not for keeping.
    static engine::Texture* RankPicture(krov::SimpleInfoBase& row) {
        return row.gameObject().Find("51_RankTexture")->GetComponent<engine::UITexture>()->mainTexture.get();
    }
    static std::string Text(engine::GameObject& root, const std::string& path) {
        return root.Find(path)->GetComponent<engine::UILabel>()->text();
    }
    // Looks for the button in the children as well, because a path such as "41_WaitingApprove"
    // names the group whose button lies one level below. Runs the click handlers directly, without
    // a pointer event.
    static void Click(engine::GameObject& root, const std::string& path) {
        root.Find(path)->GetComponentInChildren<engine::UIButton>(true)->onClick.Execute();
    }
    // Keeps the cells of the wanted type that are active, in the list's order. A list holds on to
    // cells it has hidden, so counting them all would give too many rows. An empty reference fails
    // the cast and is skipped.
    template <class Cell>
    static std::vector<Cell*> ShownCells(const std::vector<engine::Ref<krov::SimpleInfoBase>>& cells) {
        std::vector<Cell*> shown;
        for (const auto& cell : cells)
            if (auto* typed = dynamic_cast<Cell*>(cell.get()); typed && typed->gameObject().activeSelf()) shown.push_back(typed);
        return shown;
    }

    // The profile popup with only its officer buttons, over the popups above.
    krov::ProfilePopup* BuildProfilePopup() {
        // The profile components must be known before the popup is built. The approval and message
        // popups are listed again, so all three exist together; both callers do this before they
        // open the page or fetch a popup.
        krov::RegisterProfileComponents();
        BuildPopups(R"({"name": "13_ProfilePopup", "components": [{"type": "UIPanel"}, {"type": "ProfilePopup"}], "children": [
            {"name": "1_User", "components": [{"type": "ProfileUserUI"}], "children": [{"name": "20_KingdomButtons", "children": [
                {"name": "1_Kingdom", "components": [{"type": "UIButton"}]},
                {"name": "2_Elevate", "components": [{"type": "UIButton"}, {"type": "UILabel"}]},
                {"name": "3_Demote", "components": [{"type": "UIButton"}]},
                {"name": "4_Banish", "components": [{"type": "UIButton"}]}]}]}]},
            {"name": "130_ApproveKingdomPopup", "layout": "UIPrefab/ApproveKingdomPopup"},
            {"name": "199_KingdomMessagePopup", "layout": "UIPrefab/KingdomMessagePopup"})");
        return krov::PopupBase::GetPopup<krov::ProfilePopup>(UIPopupNo::kProfilePopup);
    }
    // The profile reply of a Knight of kingdom 1, every record at zero.
    static std::string KnightsProfile(const std::string& nick) {
        // The league object starts as null and becomes an object with the first key set. Member
        // type 2 makes the profile a Knight's, whom a King may promote, so hidden officer buttons
        // cannot be put down to the rank.
        nlohmann::json league, streaks = {{"point", 0}, {"maxPoint", 0}, {"winningStreakCount", 0}, {"maxWinningStreakCount", 0}};
        for (const char* key : {"leagueTier", "currMaxLeagueTier", "rank", "seasonScore", "prevLeagueTier", "prevRank",
                                "achievedLeagueTier", "maxLeagueTier", "maxRank", "maxSeasonScore", "currLeagueNo", "prevLeagueNo",
                                "lastRewardLeagueNo", "ableToRequestReward", "winningStreakCount", "maxWinningStreakCount"})
            league[key] = 0;
        return nlohmann::json{{"nick", nick}, {"kingdomNo", 1}, {"kingdomMemberType", 2},
                              {"leagueInfo", league}, {"trophyInfo", streaks}, {"plunderInfo", streaks}}
            .dump();
    }
    // For cells whose root object carries the button itself.
    static void Tap(krov::SimpleInfoBase& cell) { cell.gameObject().GetComponent<engine::UIButton>()->onClick.Execute(); }
    // Lists user numbers from the cells on screen, not from the kingdom's data, so it shows
    // whether a list has been redrawn.
    static std::vector<uint64_t> ShownMembers(const krov::ListViewerComponent& list) {
        std::vector<uint64_t> members;
        for (auto* row : ShownCells<krov::KingdomUserSimpleInfo>(list.simpleInfoList()))
            members.push_back(row->kingdomUserSimpleData()->userNo());
        return members;
    }

    std::shared_ptr<krov::UserData> me;
    // Reply text by request path. An entry stays until it is replaced and answers every later
    // request of that path.
    std::map<std::string, std::string> replies;
};

TEST_F(KingdomMembersTest, AcceptingTheLastApplicantRetitlesThePopupAndHidesTheButton) {
    RankWinCardLevelThreeInATierWithAPicture();
    // Applicant 9 has win-card level 3, the row changed above, so a picture is expected. The nick
    // carries a colour code, which must reach the label as plain text.
    auto* view = Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6}],
                         "waitMembers": [{"userNo": 9, "nick": "[FF0000]Asker", "level": 12, "winCardLevel": 3}]})");
    auto& page = view->gameObject();
    ASSERT_TRUE(page.Find("41_WaitingApprove")->activeSelf());
    EXPECT_TRUE(page.Find("41_WaitingApprove/Button/1_New")->activeSelf());
    Click(page, "41_WaitingApprove");

    auto* popup = krov::PopupBase::GetPopup<krov::ApproveKingdomPopup>(UIPopupNo::kApproveKingdomPopup);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(Text(popup->gameObject(), "1_Title"), "UI840 (1)");
    auto rows = ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0]->gameObject(), "2_Name"), "[FF0000]Asker");
    EXPECT_NE(rows[0]->gameObject().Find("6_RankTexture")->GetComponent<engine::UITexture>()->mainTexture, nullptr)
        << "the picture of the applicant's win-card tier";
    // Opening the popup is what stores the applicants as shown; the page had marked 9 as new
    // before.
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("Kingdom/WaitMember_NEW7"), "9");

    // Set before the click, as the reply is handled inside it.
    replies["kingdom/join/accept"] = R"({"acceptedMember": {"userNo": 9}})";
    Click(rows[0]->gameObject(), "10_Accept");
    EXPECT_EQ(paths.back(), "kingdom/join/accept");
    EXPECT_EQ(bodies.back()["appliedUserNo"], 9);
    EXPECT_EQ(Text(popup->gameObject(), "1_Title"), "UI840 (0)");
    EXPECT_TRUE(ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList()).empty());
    // The page behind the popup follows too: with nobody waiting, its button goes and the stored
    // list becomes empty.
    EXPECT_FALSE(page.Find("41_WaitingApprove")->activeSelf());
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("Kingdom/WaitMember_NEW7"), "");
}

// An unanswered request leaves the row and the popup as they were; a rejection takes the rejected one off the
// list and calls the opener back with their number; a row of user 0 asks for no profile.
TEST_F(KingdomMembersTest, ARejectedApplicantLeavesTheListAndAnUnansweredOneStays) {
    auto* view = Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6}],
                         "waitMembers": [{"userNo": 9, "nick": "Asker"}, {"userNo": 11, "nick": "Other"}]})");
    Click(view->gameObject(), "41_WaitingApprove");
    auto* popup = krov::PopupBase::GetPopup<krov::ApproveKingdomPopup>(UIPopupNo::kApproveKingdomPopup);
    std::vector<uint64_t> answered;
    // Records whom the popup reports, so the test can tell a request that was sent from one that
    // was answered.
    popup->SetActionCallBack([&answered](uint64_t userNo) { answered.push_back(userNo); });
    auto rows = ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(popup->gameObject(), "1_Title"), "UI840 (2)");

    // There is no reply for the path yet. The request must go out, but the list, the title and the
    // callback may not move before the server has answered.
    Click(rows[1]->gameObject(), "11_Denie");
    EXPECT_EQ(paths.back(), "kingdom/join/reject");
    EXPECT_EQ(bodies.back()["appliedUserNo"], 11);
    EXPECT_EQ(bodies.back()["userNo"], kUserNo);
    EXPECT_TRUE(answered.empty()) << "no reply, no call back";
    EXPECT_EQ(ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList()).size(), 2u);

    replies["kingdom/join/reject"] = R"({"rejectedMember": {"userNo": 11}})";
    // The same row is pressed again, which shows that an unanswered request does not block it.
    Click(rows[1]->gameObject(), "11_Denie");
    EXPECT_EQ(answered, std::vector<uint64_t>{11});
    EXPECT_EQ(Text(popup->gameObject(), "1_Title"), "UI840 (1)");
    // The rows are fetched again because the popup has rebuilt its list after the rejection.
    rows = ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0]->gameObject(), "2_Name"), "Asker");

    const size_t sent = paths.size();
    auto zero = krov::HTTPResponse::Parse(R"([{"userNo": 0, "nick": "Nobody"}])");
    auto kingdom = krov::KingdomDataPoolManager::instance().GetKingdomData(1);
    // Adds user 0 to the applicant who is still waiting, which is why two rows are expected after
    // the refresh.
    kingdom->SetApproveWatingUserDataList(zero);
    popup->MakeSimpleDataWithRefresh();
    rows = ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList());
    ASSERT_EQ(rows.size(), 2u);
    // The tap must be swallowed; the number of requests is compared with the count taken before.
    rows[1]->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(paths.size(), sent) << "user 0 has no profile to ask for";
}

// An applicant's row opens his profile with the kingdom button and without
// the officer buttons a member's row offers; an accept that brings the
// members back updates the kingdom's members, while the open page keeps its
// list until it is drawn again.
TEST_F(KingdomMembersTest, AnApplicantsRowOpensHisProfileAndAnAcceptUpdatesTheMembersNotThePage) {
    // Built before the page is shown, because tapping a row opens this popup.
    auto* profile = BuildProfilePopup();
    auto* view = Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6}],
                         "waitMembers": [{"userNo": 9, "nick": "Asker"}]})");
    Click(view->gameObject(), "41_WaitingApprove");
    auto* popup = krov::PopupBase::GetPopup<krov::ApproveKingdomPopup>(UIPopupNo::kApproveKingdomPopup);
    auto rows = ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList());
    ASSERT_EQ(rows.size(), 1u);

    // The applicant is shown as a Knight of this kingdom, whom a King's member row could promote.
    replies["get_another_user"] = KnightsProfile("Asker");
    Tap(*rows[0]);
    EXPECT_EQ(paths.back(), "get_another_user");
    EXPECT_EQ(bodies.back()["anotherUserNo"], 9);
    ASSERT_TRUE(profile->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "the profile opens over the approval popup";
    auto* user = dynamic_cast<krov::ProfileUserUI*>(profile->page(krov::ProfilePopup::EProfilePage::kUser));
    // The part numbers are those of the popup built above: 1 kingdom, 2 elevate, 3 demote, 4
    // banish.
    auto shown = [user](int button) {
        return user->panelPart(krov::ProfileUserUI::ProfileUserParts::kKingdomButtonPraent, button)->activeSelf();
    };
    EXPECT_TRUE(shown(1)) << "the kingdom button";
    EXPECT_FALSE(shown(2) || shown(3) || shown(4)) << "no member management from an applicant's row";

    // This reply also carries the full member list, in which the accepted user 9 appears with type
    // 1. The kingdom takes it over, while the cells on the page still show only user 7.
    replies["kingdom/join/accept"] =
        R"({"acceptedMember": {"userNo": 9}, "kingdomMembers": [{"userNo": 7, "type": 6}, {"userNo": 9, "type": 1}]})";
    Click(rows[0]->gameObject(), "10_Accept");
    std::vector<uint64_t> members;
    for (uint64_t userNo : view->kingdomData()->kingdomMembersUserNoList()) members.push_back(userNo);
    EXPECT_EQ(members, (std::vector<uint64_t>{7, 9})) << "the present member keeps his place, the new one follows";
    EXPECT_EQ(ShownMembers(*view->memberList().list()), std::vector<uint64_t>{7}) << "the open list is not redrawn";
    EXPECT_TRUE(ShownCells<krov::ApproveSignSimpleInfo>(popup->simpleInfoList()).empty());
}

TEST_F(KingdomMembersTest, AKnightWithoutTheRightNeverSeesTheApplicants) {
    // Somebody is waiting here, so the button is hidden because of the player's rank and not
    // because the list is empty.
    auto* view = Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 2}], "waitMembers": [{"userNo": 9}]})");
    EXPECT_FALSE(view->gameObject().Find("41_WaitingApprove")->activeSelf());
}

TEST_F(KingdomMembersTest, AnotherKingdomsPageHidesTheApplicantsAndForgetsTheShownOnes) {
    auto* view = Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6}], "waitMembers": [{"userNo": 9}]})");
    ASSERT_TRUE(view->gameObject().Find("41_WaitingApprove")->activeSelf());
    // Stored by hand, to show that opening another kingdom's page clears it.
    krov::QVPlayerPrefs::SetString("Kingdom/WaitMember_NEW7", "9");
    // The King's own rank decides, whichever kingdom's page is shown.
    kingdomObject = R"({"kingdomNo": 2, "members": [{"userNo": 8, "type": 6}]})";
    view->OpenViewWithSetData(2);
    EXPECT_FALSE(view->gameObject().Find("41_WaitingApprove")->activeSelf());
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("Kingdom/WaitMember_NEW7"), "");
}

TEST_F(KingdomMembersTest, TheLevelUpWaitsForFullExperienceAndAsksFirst) {
    // The shipped kingdom-info sheet asks 2000 experience for level 2.
    auto* view = Show(R"({"kingdomNo": 1, "level": 1, "exp": 1999, "members": [{"userNo": 7, "type": 6}]})");
    auto& page = view->gameObject();
    EXPECT_FALSE(page.Find("22_Upgrade")->activeSelf());
    EXPECT_EQ(Text(page, "4_ExpGauge/2_Value"), "1999/2000");
    EXPECT_EQ(page.Find("4_ExpGauge/1_Slider/Foreground")->GetComponent<engine::UISprite>()->spriteName, "kingdom_exp_in_gauge");
    // The button is hidden, so the handler is called directly. It has to check the experience
    // itself and answer with a toast.
    view->KingdomUpgradeButtonClick();
    EXPECT_EQ(toasts.back(), "UI702");

    // The same page is shown again with the full 2000; reaching the amount exactly is enough.
    auto& full = Show(R"({"kingdomNo": 1, "level": 1, "exp": 2000, "members": [{"userNo": 7, "type": 6}]})")->gameObject();
    ASSERT_TRUE(full.Find("22_Upgrade")->activeSelf());
    EXPECT_EQ(full.Find("4_ExpGauge/1_Slider/Foreground")->GetComponent<engine::UISprite>()->spriteName, "kingdom_exp_in_gauge_full");
    Click(full, "22_Upgrade");
    auto* ask = krov::PopupBase::GetPopup(UIPopupNo::kKingdomMessagePopup);
    ASSERT_TRUE(ask->isOpen());
    EXPECT_EQ(Text(ask->gameObject(), "1_Contents/1_Labels/1_Message"), "UI634");
    // The popup only asks. The request belongs to its OK button, and the reply is therefore set
    // between the two clicks.
    EXPECT_NE(paths.back(), "kingdom/level/up") << "nothing is sent before the answer";
    replies["kingdom/level/up"] = R"({"kingdomLevel": 2, "kingdomExp": 0})";
    Click(ask->gameObject(), "98_Ok");
    EXPECT_EQ(paths.back(), "kingdom/level/up");
    EXPECT_EQ(toasts.back(), "UI441");
    // The level comes from the reply. The experience drops to 0, below the cost of the next level,
    // so the button disappears again.
    EXPECT_EQ(Text(full, "3_Level"), "2");
    EXPECT_FALSE(full.Find("22_Upgrade")->activeSelf());
}

// A next level the kingdom-info sheet asks no experience for is reached at
// once: the gauge reads full, not the nothing of zero over zero.
TEST_F(KingdomMembersTest, ANextLevelOfNoExperienceShowsAFullGauge) {
    std::ifstream shipped(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/511_KingdomInfo.txt");
    std::string sheet((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // The searched text is 10 characters long and the new one is shorter, with the cost of level 2
    // cut from 2000 to 0. A changed shipped row makes replace throw instead of passing unnoticed.
    sheet.replace(sheet.find("\n2\t0\t2000\t"), 10, "\n2\t0\t0\t");
    dataDir().Write("tabledata/511_KingdomInfo.txt", sheet);
    auto& page = Show(R"({"kingdomNo": 1, "level": 1, "exp": 0, "members": [{"userNo": 7, "type": 6}]})")->gameObject();
    // Zero over zero has no value as a division, so the gauge needs a case of its own. Its result
    // is exactly 1, which allows a plain comparison of floats.
    EXPECT_EQ(page.Find("4_ExpGauge/1_Slider")->GetComponent<engine::UIProgressBar>()->value(), 1.0f);
    EXPECT_EQ(Text(page, "4_ExpGauge/2_Value"), "0/0");
    EXPECT_TRUE(page.Find("22_Upgrade")->activeSelf());
}

TEST_F(KingdomMembersTest, AtTheTopLevelTheGaugeIsFullAndNoLevelUpShows) {
    // Level 5 has no next row to compare with, so the 99999 points appear nowhere: the label shows
    // a fixed text and the gauge its own sprite.
    auto* view = Show(R"({"kingdomNo": 1, "level": 5, "exp": 99999, "members": [{"userNo": 7, "type": 6}]})");
    auto& page = view->gameObject();
    EXPECT_TRUE(view->isKingdomMaxLevel());
    EXPECT_EQ(page.Find("4_ExpGauge/1_Slider/Foreground")->GetComponent<engine::UISprite>()->spriteName, "kingdom_exp_in_gauge_max");
    EXPECT_EQ(Text(page, "4_ExpGauge/2_Value"), "UI433");
    EXPECT_FALSE(page.Find("22_Upgrade")->activeSelf());
}

TEST_F(KingdomMembersTest, MembersListInRankOrderAndAnExpelledOneLeavesTheList) {
    RankWinCardLevelThreeInATierWithAPicture();
    auto* view = Show(R"({"kingdomNo": 1, "memberCount": 2, "members": [
        {"userNo": 7, "type": 6, "nick": "Hero", "totalScore": 10},
        {"userNo": 8, "type": 2, "nick": "[00FF00]Knight", "totalScore": 50, "winCardLevel": 3}]})");
    auto rows = ShownCells<krov::KingdomUserSimpleInfo>(view->memberList().list()->simpleInfoList());
    ASSERT_EQ(rows.size(), 2u);
    std::vector<uint64_t> order;
    for (uint64_t userNo : view->kingdomData()->kingdomMembersUserNoList()) order.push_back(userNo);
    // Compared with the kingdom's own order, so this test does not fix whether rank or score comes
    // first.
    EXPECT_EQ(rows[0]->kingdomUserSimpleData()->userNo(), order[0]);
    // Finds the Knight's row wherever the order has put it.
    auto* knight = rows[0]->kingdomUserSimpleData()->userNo() == 8 ? rows[0] : rows[1];
    EXPECT_EQ(Text(knight->gameObject(), "5_Name"), "[00FF00]Knight");
    EXPECT_NE(RankPicture(*knight), nullptr) << "the picture of the member's win-card tier";
    EXPECT_FALSE(knight->gameObject().Find("3_DeltaRankParent/DeltaRank")->activeSelf()) << "the rank change never shows";

    replies["kingdom/banish"] = R"({"banishedUserNo": 8, "memberCount": 1})";
    view->KingdomMemberBanishAction(8);
    EXPECT_EQ(paths.back(), "kingdom/banish");
    // Fetched again, since the expulsion has rebuilt the list and hidden a cell.
    rows = ShownCells<krov::KingdomUserSimpleInfo>(view->memberList().list()->simpleInfoList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->kingdomUserSimpleData()->userNo(), kUserNo);

    view->KingdomMemberBanishAction(42);
    EXPECT_EQ(paths.back(), "kingdom/banish") << "no request for somebody who is no member";
}

// Every member the kingdom lists gets a row, one without a membership record
// too; a member the user pool no longer holds has nothing to build a row from.
TEST_F(KingdomMembersTest, EveryPooledMemberHasARowEvenWithoutAMembershipRecord) {
    auto* view = Show(R"({"kingdomNo": 1, "memberCount": 3, "members": [
        {"userNo": 7, "type": 6, "totalScore": 30}, {"userNo": 8, "type": 2, "totalScore": 20},
        {"userNo": 9, "type": 2, "totalScore": 10}]})");
    // Both changes are made behind the page's back and show only once SetSimpleInfoList runs. User
    // 8 stays pooled without a membership record and keeps a row; user 9 is still listed by the
    // kingdom but gone from the pool, so no row can be built.
    krov::UserDataPoolManager::instance().GetUserData(8)->ClearKingdomUserDataLink();
    krov::UserDataPoolManager::instance().RemoveUserData(9);
    view->SetSimpleInfoList();
    std::vector<uint64_t> rows;
    // Reads the list's items, not its cells, so the result does not depend on what fits on the
    // screen.
    for (const auto& item : view->memberList().items()) rows.push_back(item->userNo());
    EXPECT_EQ(rows, (std::vector<uint64_t>{7, 8}));
}

// Expelling a member ranked above the cells on screen: every shown cell keeps
// its rank and shows whoever holds that rank now, and the list stays where it
// was scrolled instead of jumping back to its start.
TEST_F(KingdomMembersTest, AnExpelWhileScrolledDownKeepsEachShownCellsRankAndTheListInPlace) {
    // Thirty members, more than fit on the screen. The King leads in rank and in score, and the
    // Knights' scores fall by 10 from 1000 (user 101) to 720 (user 129), so no two of them tie.
    nlohmann::json members = nlohmann::json::array({{{"userNo", kUserNo}, {"type", 6}, {"totalScore", 10'000}}});
    for (int i = 0; i < 29; ++i)
        members.push_back({{"userNo", 101 + i}, {"type", 2}, {"nick", "Knight" + std::to_string(i)}, {"totalScore", 1000 - 10 * i}});
    auto* view = Show(nlohmann::json{{"kingdomNo", 1}, {"memberCount", 30}, {"members", members}}.dump());
    auto* list = view->memberList().list();
    list->scrollView()->MoveRelative({0, 1260, 0});
    // Lets the list react to the scrolling and fill its cells for the new position before they are
    // read.
    Step();
    auto* panel = list->scrollView()->panel();
    // Position and clip offset together describe where the list is scrolled to. Both are kept, as
    // a jump back to the start would show in them.
    const float panelY = panel->gameObject().localPosition().y;
    const float clipY = panel->clipOffset.y;
    // Remembers which cell showed which rank; the cells stay the same objects across the
    // expulsion, so they can be used as keys.
    std::map<krov::KingdomUserSimpleInfo*, int> ranks;
    for (auto* row : ShownCells<krov::KingdomUserSimpleInfo>(list->simpleInfoList()))
        ranks[row] = row->kingdomUserSimpleData()->ranking();
    ASSERT_FALSE(ranks.empty());
    for (const auto& [row, rank] : ranks) ASSERT_GT(rank, 2) << "the cells on screen lie below the one expelled";

    // Carries no member count, unlike the expel reply of the test above.
    replies["kingdom/banish"] = R"({"banishedUserNo": 102})";
    view->KingdomMemberBanishAction(102);
    ASSERT_EQ(paths.back(), "kingdom/banish");
    const auto& order = view->kingdomData()->kingdomMembersUserNoList();
    for (const auto& [row, rank] : ranks) {
        SCOPED_TRACE(rank);
        // With 29 members left, a cell that showed rank 30 has nobody to show and must be hidden.
        // The other cells take on the member who moved up.
        if (rank > static_cast<int>(order.size())) {
            EXPECT_FALSE(row->gameObject().activeSelf()) << "no member holds the last rank any more";
            continue;
        }
        ASSERT_TRUE(row->gameObject().activeSelf());
        EXPECT_EQ(row->kingdomUserSimpleData()->ranking(), rank);
        EXPECT_EQ(Text(row->gameObject(), "2_Rank"), std::to_string(rank));
        // Ranks start at 1 and the list at 0, so rank 5 is order[4].
        EXPECT_EQ(row->kingdomUserSimpleData()->userNo(), order[rank - 1]);
    }
    // The kingdom's member count is the server's until the next kingdom record, so the list stays put.
    EXPECT_FLOAT_EQ(panel->gameObject().localPosition().y, panelY);
    EXPECT_FLOAT_EQ(panel->clipOffset.y, clipY);
}


// The kingdom page's row template carries only the donation count of the
// optional figures; a waiting member has no rank name, a negative trophy count
// shows as "-", and the connect time stays hidden whatever the last login.
TEST_F(KingdomMembersTest, ARowShowsTheMembersRankNameTrophiesAndDonationsButNeverTheConnectTime) {
    // User 8 leaves out the league points and donations; the table below expects "0" for these.
    // His ladder points are negative and are expected as "-". The two login times, one set and one
    // 0, must both leave the connect time hidden.
    auto* view = Show(R"({"kingdomNo": 1, "members": [
        {"userNo": 7, "type": 6, "nick": "Hero", "ladderPoint": 30, "leaguePoint": 12, "userDonationQuantity": 3,
         "kingdomDonationQuantity": 10, "dailyBattleCount": 2, "lastLoginTime": 1800000000000},
        {"userNo": 8, "type": 1, "nick": "Newcomer", "ladderPoint": -5, "lastLoginTime": 0}]})");
    const auto rows = ShownCells<krov::KingdomUserSimpleInfo>(view->memberList().list()->simpleInfoList());
    ASSERT_EQ(rows.size(), 2u);
    const struct {
        uint64_t userNo;
        int typeNameNo;  // the UI string naming the rank; 0: shown as "-"
        const char* typeSprite;
        const char* ladderPoint;
        const char* arenaScore;
        const char* donations;
    } cases[] = {{7, 58, "kingdom_position_king", "30", "12", "3"},
                 {8, 0, "kingdom_position_wait", "-", "0", "0"}};
    for (const auto& c : cases) {
        // Picks the row by user, so the cases do not depend on the order of the list; the assert
        // then makes sure that the right one was found.
        auto* row = rows[0]->kingdomUserSimpleData()->userNo() == c.userNo ? rows[0] : rows[1];
        ASSERT_EQ(row->kingdomUserSimpleData()->userNo(), c.userNo);
        engine::GameObject& cell = row->gameObject();
        EXPECT_EQ(Text(cell, "7_Type"), c.typeNameNo ? krov::TableUIString::GetUIString(c.typeNameNo) : "-") << c.userNo;
        EXPECT_EQ(cell.Find("6_TypeIcon")->GetComponent<engine::UISprite>()->spriteName, c.typeSprite) << c.userNo;
        EXPECT_EQ(Text(cell, "9_LadderPoint/2_Score"), c.ladderPoint) << c.userNo;
        EXPECT_EQ(Text(cell, "50_ArenaTrophy/2_Score"), c.arenaScore) << c.userNo;
        EXPECT_EQ(Text(cell, "20_Donation"), c.donations) << c.userNo;
        EXPECT_FALSE(cell.Find("31_ConnectTime")->activeSelf()) << c.userNo;
        // Find gives null for a path that is not in the template, which differs from a part that
        // exists but is hidden.
        EXPECT_EQ(cell.Find("10_Daily"), nullptr) << "the detail list's figures are not in this template";
    }
}

// The King taps a member, promotes him to King through the profile: each cell
// keeps its rank and shows who holds it now, the profile takes the new rank,
// and the page redraws for the player's new rank.
TEST_F(KingdomMembersTest, HandingTheCrownToAMemberRefreshesTheListTheProfileAndThePage) {
    // Has to exist before the member's row is tapped, and its open page is what the promotion must
    // refresh.
    auto* profile = BuildProfilePopup();
    auto* view = Show(R"({"kingdomNo": 1, "memberCount": 2, "members": [
        {"userNo": 7, "type": 6, "nick": "Hero"}, {"userNo": 8, "type": 2, "nick": "Knight"}]})");
    auto& page = view->gameObject();
    ASSERT_EQ(ShownMembers(*view->memberList().list()), (std::vector<uint64_t>{7, 8}));
    ASSERT_TRUE(page.Find("6_Buttons/4_Disband")->activeSelf());

    replies["get_another_user"] = KnightsProfile("Knight");
    // The second cell is the Knight's, as the order 7, 8 was checked just before.
    Tap(*ShownCells<krov::KingdomUserSimpleInfo>(view->memberList().list()->simpleInfoList())[1]);
    EXPECT_EQ(paths.back(), "get_another_user");
    EXPECT_EQ(bodies.back()["anotherUserNo"], 8);
    ASSERT_TRUE(profile->isOpen());
    auto* user = dynamic_cast<krov::ProfileUserUI*>(profile->page(krov::ProfilePopup::EProfilePage::kUser));
    auto officer = [user](int button) {
        return user->panelPart(krov::ProfileUserUI::ProfileUserParts::kKingdomButtonPraent, button)->activeSelf();
    };
    EXPECT_TRUE(officer(2)) << "a King may promote";

    // One reply changes two people: user 8 becomes King (6) and the player steps down to Duke (5).
    replies["kingdom/member/set_type"] = R"({"targetUserNo": 8, "newMemberType": 6, "playerMemberType": 5})";
    // Calls the page's action directly and leaves the popup open, so the checks below can see it
    // take on the new rank.
    view->KingdomMemberSetTypeAction(8, krov::KingdomMemberType::King);
    EXPECT_EQ(paths.back(), "kingdom/member/set_type");
    EXPECT_EQ(bodies.back()["targetUserNo"], 8);
    EXPECT_EQ(bodies.back()["memberType"], 6);
    EXPECT_EQ(ShownMembers(*view->memberList().list()), (std::vector<uint64_t>{8, 7})) << "the new King holds rank 1";
    EXPECT_EQ(user->profileData()->userKingdomMemberType(), krov::KingdomMemberType::King);
    EXPECT_FALSE(officer(2) || officer(3) || officer(4)) << "a Duke manages no King";
    // The buttons depend on the player's own rank, so the page has to be redrawn for him and not
    // just the list.
    EXPECT_FALSE(page.Find("6_Buttons/4_Disband")->activeSelf());
    EXPECT_TRUE(page.Find("6_Buttons/3_Leave")->activeSelf()) << "the Duke leaves where the King disbanded";
}

// A member who is no longer in the kingdom is logged, never asked for; a type
// outside Wait .. King is never asked for either.
TEST_F(KingdomMembersTest, ManagingSomebodyWhoIsNoMemberIsLoggedAndNothingIsSent) {
    auto* view = Show(R"({"kingdomNo": 1, "memberCount": 2, "members": [{"userNo": 7, "type": 6}, {"userNo": 8, "type": 2}]})");
    const size_t sent = paths.size();
    // Starts after the page is shown, so that messages from the opening do not count.
    engine::LogCapture log;
    view->KingdomMemberSetTypeAction(42, krov::KingdomMemberType::Duke);
    view->KingdomMemberBanishAction(42);
    // User 8 is a member, so here the type alone stops the request: 7 lies just above the King's
    // 6.
    view->KingdomMemberSetTypeAction(8, static_cast<krov::KingdomMemberType>(7));
    EXPECT_EQ(paths.size(), sent);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[KingdomInfoListView] KingdomMemberElevateButtonClick, kingdomUserData is null. userNo= 42"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[KingdomInfoListView] KingdomMemberBanishButtonClick, kingdomUserData is null. userNo= 42"));
    // A member who has left is an expected case and is logged as information, not as an error.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "kingdomUserData is null"));
}

TEST_F(KingdomMembersTest, TheDetailedListShowsThePlayersOwnEntryAboveEveryMember) {
    // The layouts must be in place before the detail view is built from them further down.
    UseShippedData("UIPrefab/KingdomDetailInfoListView.json");
    UseShippedData("SimpleInfo/KingdomUserDetailSimpleInfo.json");
    Show(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6, "userDonationQuantity": 3, "kingdomDonationQuantity": 10},
                                         {"userNo": 8, "type": 2}]})");
    // The detail view is built under a root of its own after Show has pooled kingdom 1, whose
    // record it displays.
    krov::ContentsUIBase::InitializeAllView(engine().Instantiate(
        engine::Prefab("Detail", R"({"name": "3_ContentsView", "children": [
            {"name": "21_KingdomDetailInfoView", "layout": "UIPrefab/KingdomDetailInfoListView"}]})"),
        nullptr));
    auto* detail = krov::ContentsUIBase::GetView<krov::KingdomDetailInfoListView>(UIViewNo::kKingdomDetailInfoView);
    detail->OpenView();
    ASSERT_TRUE(detail->gameObject().activeSelf());
    const auto rows = ShownCells<krov::KingdomUserDetailSimpleInfo>(detail->memberList().list()->simpleInfoList());
    // The player appears twice: in one of the two list rows and in the fixed entry above the list,
    // where the donation label joins the user's 3 and the kingdom's 10.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->gameObject().Find("3_DeltaRankParent/DeltaRank")->activeSelf()) << "the rank change never shows";
    EXPECT_EQ(Text(detail->gameObject(), "1_MyUserDetailInfo/Mine/21_Donation"), "3/10");

    engine::LogCapture log;
    // The detail view has actions of its own with the same guard; its messages carry its own name.
    detail->KingdomMemberSetTypeAction(42, krov::KingdomMemberType::Duke);
    detail->KingdomMemberBanishAction(42);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[KingdomDetailInfoListView] KingdomMemberElevateButtonClick, kingdomUserData is null. userNo= 42"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[KingdomDetailInfoListView] KingdomMemberBanishButtonClick, kingdomUserData is null. userNo= 42"));

    detail->CloseView();
    // Kingdom 5 was never pooled, so the view finds nothing to show. It must stay closed and log
    // this as information.
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 5})")));
    detail->OpenView();
    EXPECT_FALSE(detail->gameObject().activeSelf()) << "no pooled kingdom of the player's";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[KingdomDetailInfoListView] OpenView, _kingdomData is null. kingdomNo= 5"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[KingdomDetailInfoListView]"));
}

TEST_F(KingdomMembersTest, TheTooltipNamesTheCastleAndGuardianLevelsOrTheirAbsenceAndTheTagIsCopied) {
    // The one non-unit record, of type 2, fills the castle line; the guardian line has no record
    // and falls back to its own text. The player is a Knight here, so the tooltip does not need a
    // King.
    auto* view = Show(R"({"kingdomNo": 1, "id": "TAG1", "name": "North", "members": [{"userNo": 7, "type": 2}],
                         "nonUnits": [{"type": 2, "level": 4}]})");
    auto& page = view->gameObject();
    EXPECT_FALSE(page.Find("90_ToolTip")->activeSelf());
    view->KingdomInfoToolTipButtonClick();
    ASSERT_TRUE(page.Find("90_ToolTip")->activeSelf());
    EXPECT_EQ(Text(page, "90_ToolTip/1_Labels/2_Name"), "North");
    EXPECT_EQ(Text(page, "90_ToolTip/1_Labels/3_Camp"), "UI420");
    EXPECT_EQ(Text(page, "90_ToolTip/1_Labels/4_Guardian"), "UI434") << "no guardian record";
    // A click on the tooltip itself closes it.
    Click(page, "90_ToolTip");
    EXPECT_FALSE(page.Find("90_ToolTip")->activeSelf());
    view->KingdomTagCopyButtonClick();
    EXPECT_EQ(toasts.back(), "UI793");
}

// The view keeps its own tooltip and detail buttons hidden; the layout's
// emblem and member count are the controls that reach them.
TEST_F(KingdomMembersTest, TheEmblemTogglesTheTooltipAndTheMemberCountOpensTheDetailedList) {
    UseShippedData("UIPrefab/KingdomDetailInfoListView.json");
    UseShippedData("SimpleInfo/KingdomUserDetailSimpleInfo.json");
    auto* view = Show(R"({"kingdomNo": 1, "name": "North", "members": [{"userNo": 7, "type": 6}, {"userNo": 8, "type": 2}]})");
    // Built after Show, but not opened: the click on the member count has to do that.
    krov::ContentsUIBase::InitializeAllView(engine().Instantiate(
        engine::Prefab("Detail", R"({"name": "3_ContentsView", "children": [
            {"name": "21_KingdomDetailInfoView", "layout": "UIPrefab/KingdomDetailInfoListView"}]})"),
        nullptr));
    auto& page = view->gameObject();
    EXPECT_FALSE(page.Find("20_InfoToolTip")->activeSelf());
    EXPECT_FALSE(page.Find("31_Detail")->activeSelf());
    // Click would also accept a button on a child, so these checks make sure that the emblem and
    // the member count carry one themselves.
    ASSERT_NE(page.Find("1_MarkParent")->GetComponent<engine::UIButton>(), nullptr);
    ASSERT_NE(page.Find("10_Stats/3_Member")->GetComponent<engine::UIButton>(), nullptr);
    Click(page, "1_MarkParent");
    ASSERT_TRUE(page.Find("90_ToolTip")->activeSelf());
    EXPECT_EQ(Text(page, "90_ToolTip/1_Labels/2_Name"), "North");
    // The same control closes the tooltip again, so the handler has to look at its present state.
    Click(page, "1_MarkParent");
    EXPECT_FALSE(page.Find("90_ToolTip")->activeSelf());

    auto* detail = krov::ContentsUIBase::GetView<krov::KingdomDetailInfoListView>(UIViewNo::kKingdomDetailInfoView);
    ASSERT_FALSE(detail->gameObject().activeSelf());
    Click(page, "10_Stats/3_Member");
    ASSERT_TRUE(detail->gameObject().activeSelf());
    EXPECT_EQ(ShownCells<krov::KingdomUserDetailSimpleInfo>(detail->memberList().list()->simpleInfoList()).size(), 2u);
}

}  // namespace kingdom_members_test
