/*
 * Opens the kingdom home view on a simulated clock and checks its current round, battle button,
 * applicant mark and daily rewards. The fixture constructor signs in a user, pools kingdom 1 with
 * one season and two rounds, and installs a request sender that replies inside the call. Tests
 * adjust the pooled kingdom, the user's private data or a data sheet and then call Open, which
 * sets the clock, builds the view, initializes it and opens it. Data changed after that reaches
 * the view through a further call on it, such as SetData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>
#include <string>

#include "KingdomViewFixture.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/battle/KingdomBattleModeButtonBase.h"
#include "kingdom/views/KingdomBattleDailyRewardPopup.h"
#include "kingdom/views/KingdomMainView.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopComponents.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomData.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_main_view_test {

using krov::HTTPResponse;
using krov::UIViewNo;

// The zero point of the tests' time line, in UTC milliseconds. Schedule entries, join times and
// opening times are written as offsets from it, so Open(kHourMs) means one hour into the season
// and Open(-kHourMs) one hour before it.
constexpr int64_t kSeasonStartMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// Season 9 runs ten hours from kSeasonStartMs; round 1 its first two hours,
// round 2 from the third to the fifth. The kingdom table's result time of
// 300 s takes nothing off a round.
class KingdomMainViewTest : public kingdomtest::KingdomViewFixture {
protected:
    // The order matters: the user must exist before data is linked to it, and Member comes last
    // among the data because it links private data to that same user. The result is a player who
    // passes every battle check while a round is running.
    KingdomMainViewTest() : KingdomViewFixture({"UIPrefab/KingdomMainView.json"}) {
        me = SignIn();
        // The same number as the kingdom that Member pools. The home opens on the player's own
        // kingdom, so the two must agree.
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
        // One ticket lets the ticket check pass; the test of a player without tickets sets this
        // wealth to 0.
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::KingdomBattleTicket, 1);
        // Times are sent as JSON strings and the numbers as plain values. Hours 2 to 3 and 5 to 10
        // belong to the season but to no round, which gives the tests a running season without a
        // current round.
        pool.SetKingdomScheduleDataDictionay(HTTPResponse::Parse(
            R"([{"type": 3, "no": 9, "startTime": ")" + Ms(0) + R"(", "endTime": ")" + Ms(10 * kHourMs) + R"("},
                {"type": 1, "no": 1, "startTime": ")" + Ms(0) + R"(", "endTime": ")" + Ms(2 * kHourMs) + R"("},
                {"type": 1, "no": 2, "startTime": ")" + Ms(3 * kHourMs) + R"(", "endTime": ")" + Ms(5 * kHourMs) + R"("}])"));
        // Zero battles today means that no daily reward waits. A waiting one would take over the
        // battle button and hide the answers of the other checks.
        Member("{}");
        // The list of open views is static and outlives a single test, so entries left by an
        // earlier one are dropped here.
        krov::BackButton::openViewList().clear();
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);  // lobby time = device time
        // The schedule asked for on opening comes back unchanged at once.
        krov::GameRequestSender::Install([](krov::HTTPRequest, krov::GameInfoNetManager::ReplyHandler onReply) {
            onReply(HTTPResponse::Parse("{}"));
        });
    }
    // Gives text because the replies carry times as strings: Ms(2 * kHourMs) is "1800007200000".
    // Negative offsets are allowed and fall before the season, as for the join time a day earlier.
    static std::string Ms(int64_t fromSeasonStart) { return std::to_string(kSeasonStartMs + fromSeasonStart); }
    // Pools kingdom 1 with the signed-in user as a member joined a day before the season.
    void Member(const std::string& privateState, int dailyBattleCount = 0) {
        // A later call pools kingdom 1 anew, so a test can change the battle count after the
        // constructor has run. The count is appended outside the quotes and arrives as a number,
        // while the join time stays a string.
        pool.AddKingdomData(krov::KingdomData::ConvertToData(
            HTTPResponse::Parse(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 2, "joinTime": ")" +
                                Ms(-24 * kHourMs) + R"(", "dailyBattleCount": )" + std::to_string(dailyBattleCount) +
                                "}]}"),
            nullptr));
        // The private state, such as the daily reward claimed last, hangs on the user and not on
        // the kingdom record. Both halves are set together because the waiting reward is worked
        // out from the battle count and the last claim.
        me->SetKingdomPrivateUserDataLink(krov::KingdomPrivateUserData::ConvertToData(HTTPResponse::Parse(privateState)));
    }
    // Returns the view even when it refused to open; callers that expect a refusal check
    // activeSelf.
    krov::KingdomMainView* Open(int64_t atMs) {
        // Must come before the view is built and opened, since the current round is chosen by the
        // time read then.
        wallClock().SetUtcMs(kSeasonStartMs + atMs);
        // Follows the clock change, so that "just now" is the time the test opens at. Tests that
        // want the kingdom to be asked for leave this step out and open the view themselves.
        pool.GetKingdomData(1)->SetDataAvailableTime();  // read just now: no request needed
        BuildViews(R"({"name": "11_KingdomMainView", "layout": "UIPrefab/KingdomMainView"})");
        auto* view = krov::ContentsUIBase::GetView<krov::KingdomMainView>(UIViewNo::kKingdomMainView);
        view->Initialize();
        // Without an argument the view takes the signed-in player's own kingdom.
        view->OpenViewWithSetData();
        return view;
    }
    void ClickBattle(krov::KingdomMainView* view) {
        // Presses the button object of the layout instead of calling a handler, so the wiring
        // between layout and view is covered too.
        view->gameObject().Find("21_KingdomBattle/Button")->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    // Bound before the constructor body runs, which already fills the pool through it.
    krov::KingdomDataPoolManager& pool = krov::KingdomDataPoolManager::instance();
    std::shared_ptr<krov::UserData> me;
};

TEST_F(KingdomMainViewTest, TheRoundHoldingTheLobbyTimeIsTheCurrentOne) {
    // Hour 4 lies in round 2 (hours 3 to 5) and after the end of round 1 at hour 2.
    auto* view = Open(4 * kHourMs);
    ASSERT_NE(view->currentRoundSchedule(), nullptr) << "a running season has a round to fight in";
    EXPECT_EQ(view->currentRoundSchedule()->no(), 2u);
}

TEST_F(KingdomMainViewTest, TheNextRoundIsTakenUpWhenItStartsWhileTheViewIsOpen) {
    auto* view = Open(kHourMs);
    ASSERT_NE(view->currentRoundSchedule(), nullptr);
    // The counter is in seconds and each pass moves the clock by one minute before StepClocks
    // runs. The open view therefore meets the time in small steps and has to change its round
    // without being opened again.
    for (int second = 0; second < 2 * 3600 + 1; second += 60) {
        wallClock().AdvanceMs(60'000);
        StepClocks();
    }
    EXPECT_EQ(view->currentRoundSchedule(), nullptr) << "round 1 is over";
    // Sixty more passes add an hour. With the 121 passes of the first loop, the clock goes from
    // hour 1 to four hours and one minute, inside round 2.
    for (int second = 0; second < 3600; second += 60) {
        wallClock().AdvanceMs(60'000);
        StepClocks();
    }
    ASSERT_NE(view->currentRoundSchedule(), nullptr);
    EXPECT_EQ(view->currentRoundSchedule()->no(), 2u);
}

TEST_F(KingdomMainViewTest, AKingdomBattleModeButtonOnlyAnswersThatTheModeIsLocked) {
    auto* view = Open(kHourMs);
    // Drops whatever the opening itself has shown, so that the one toast expected below can only
    // come from the click.
    toasts.clear();
    paths.clear();
    auto* mode = view->gameObject().Find("1_BattleModes/1_FriendshipBattle");
    ASSERT_NE(mode->GetComponent<krov::KingdomBattleModeButtonBase>(), nullptr);
    mode->GetComponent<engine::UIButton>()->OnPointerClick();
    // In these tests a UI text reads as "UI" and its number unless a test switches to the shipped
    // texts, so the expectations name the string and not its wording.
    EXPECT_EQ(toasts, std::vector<std::string>{"UI401"});
    EXPECT_TRUE(paths.empty());
}

// The kingdom home is the player's own: it does not open on another kingdom's number.
TEST_F(KingdomMainViewTest, TheHomeOpensOnlyOnThePlayersOwnKingdom) {
    BuildViews(R"({"name": "11_KingdomMainView", "layout": "UIPrefab/KingdomMainView"})");
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomMainView>(UIViewNo::kKingdomMainView);
    view->Initialize();
    // The base data names kingdom 1, so 2 is somebody else's. The static call is used instead of
    // Open because its result tells whether the view was opened.
    EXPECT_FALSE(krov::ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomMainView, 2));
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(KingdomMainViewTest, AKingdomThatDoesNotListThePlayerDoesNotOpen) {
    // Takes the place of the fixture's kingdom 1 and lists only user 9, while the signed-in user
    // is 7. Open marks this record as just read, so the refusal comes from the pooled data; a
    // fresh reply that leaves the player out ends with UI413 instead.
    pool.AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1, "members": [{"userNo": 9}]})"),
                                                         nullptr));
    auto* view = Open(kHourMs);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(toasts, std::vector<std::string>{"UI443"});
}

TEST_F(KingdomMainViewTest, AKingdomInfoReplyWithoutTheKingdomEndsTheOpeningInsteadOfAskingAgain) {
    int infoRequests = 0;
    krov::GameRequestSender::Install([&infoRequests](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
        // The counter rises only for "kingdom/info", because the left side of && is tested first.
        // Replies arrive inside the request, so a view that kept asking would recurse without end;
        // leaving the fourth request unanswered turns that into a failed count.
        if (request.Type() == "kingdom/info" && ++infoRequests > 3) return;  // a loop stops here
        onReply(HTTPResponse::Parse("{}"));
    });
    // These steps repeat Open without marking the kingdom as just read, which is what makes the
    // view send its info request.
    wallClock().SetUtcMs(kSeasonStartMs + kHourMs);
    BuildViews(R"({"name": "11_KingdomMainView", "layout": "UIPrefab/KingdomMainView"})");
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomMainView>(UIViewNo::kKingdomMainView);
    view->Initialize();
    view->OpenViewWithSetData();
    EXPECT_EQ(infoRequests, 1);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(toasts, std::vector<std::string>{"UI442"});
}

// A kingdom reply that no longer lists the player, and a daily-reward claim
// by a player left without a kingdom, both end on the kingdom entry view
// above the home view, with toast 413; the claim is not sent.
TEST_F(KingdomMainViewTest, APlayerNoLongerInTheKingdomIsSentToTheKingdomEntryView) {
    // Hides the wider variable of the same name, so the checks below see just the requests
    // recorded by this sender.
    std::vector<std::string> paths;
    krov::GameRequestSender::Install([&paths](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
        paths.push_back(request.Type());
        if (request.Type() == "kingdom/info")
            return onReply(HTTPResponse::Parse(R"({"kingdom": {"kingdomNo": 1, "members": [{"userNo": 9, "type": 6}]}})"));
        onReply(HTTPResponse::Parse("{}"));
    });
    wallClock().SetUtcMs(kSeasonStartMs + kHourMs);
    // The entry view is a test component that counts its openings, which is enough to prove the
    // redirection without the real layout.
    BuildViews(R"({"name": "10_KingdomView", "components": [{"type": "OpenCountingView"}]},
                  {"name": "11_KingdomMainView", "layout": "UIPrefab/KingdomMainView"})");
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomMainView>(UIViewNo::kKingdomMainView);
    auto* entry = krov::ContentsUIBase::GetView<testsupport::OpenCountingView>(UIViewNo::kKingdomView);
    ASSERT_NE(entry, nullptr);
    view->Initialize();
    auto& back = krov::BackButton::openViewList();
    // Filled after Initialize and before opening. The info view's entry must be gone afterwards
    // and the entry view stand directly after the main view.
    back = {UIViewNo::kContentsMainView, UIViewNo::kKingdomInfoView};

    view->OpenViewWithSetData();
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(entry->opens, 1);
    EXPECT_EQ(back, (std::vector<UIViewNo>{UIViewNo::kContentsMainView, UIViewNo::kKingdomView}));
    EXPECT_EQ(toasts, std::vector<std::string>{"UI413"});

    // The first part has left the player without a kingdom, so this claim must end in the
    // redirection before any request is built. The opening counter and the toasts add up over both
    // parts.
    view->KingdomBattleDailyRewardOpenButtonClick(2);
    EXPECT_EQ(entry->opens, 2);
    EXPECT_EQ(toasts, (std::vector<std::string>{"UI413", "UI413"}));
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "kingdom/ranking/daily/reward"), 0);
}

TEST_F(KingdomMainViewTest, TheChatInterfaceShowsWhileTheViewIsOpen) {
    std::vector<bool> chatShown;
    // Installed before Open, because the opening itself reports true; the closing then reports
    // false.
    krov::KingdomMainView::ChatInterface::Install([&chatShown](bool isActive) { chatShown.push_back(isActive); });
    auto* view = Open(kHourMs);
    EXPECT_EQ(chatShown, std::vector<bool>{true});
    view->CloseView();
    EXPECT_EQ(chatShown, (std::vector<bool>{true, false}));
}

TEST_F(KingdomMainViewTest, TheCentreRowOffersEveryButtonButTheHallOfFame) {
    auto* view = Open(kHourMs);
    for (const char* button : {"1_MyKingdom", "2_Management", "3_Search", "5_KingdomShop", "6_Donation"})
        EXPECT_TRUE(view->gameObject().Find(std::string("11_CenterButtons/") + button)->activeSelf()) << button;
    EXPECT_FALSE(view->gameObject().Find("11_CenterButtons/4_HallOfFame")->activeSelf());
}

TEST_F(KingdomMainViewTest, TheKingSeesNewApplicantsMarkedAndNoneHidesTheButton) {
    // Type 6 is the King, who may see applicants. Nothing is stored yet about applicants already
    // shown, so user 9 counts as new and the mark appears.
    pool.AddKingdomData(krov::KingdomData::ConvertToData(
        HTTPResponse::Parse(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6}], "waitMembers": [{"userNo": 9}]})"),
        nullptr));
    auto* view = Open(kHourMs);
    EXPECT_TRUE(view->gameObject().Find("31_WaitingApprove")->activeSelf());
    EXPECT_TRUE(view->gameObject().Find("31_WaitingApprove/Button/1_New")->activeSelf());
    krov::QVPlayerPrefs::SetString("Kingdom/WaitMember_NEW7", "9");
    // The applicant leaves the pooled kingdom first, since UpdateWaitMemberState decides by who is
    // still waiting there. The key's last digit is the signed-in user's number.
    pool.GetKingdomData(1)->kingdomWaitApproveUserDictionary().Remove(9);
    view->UpdateWaitMemberState(9);
    EXPECT_FALSE(view->gameObject().Find("31_WaitingApprove")->activeSelf());
    EXPECT_FALSE(krov::QVPlayerPrefs::HasKey("Kingdom/WaitMember_NEW7")) << "no applicant left to remember";
}

// The list of applicants shown is stored only when their popup opens: a new applicant is marked even after an
// earlier list was watched, and again at the next opening; with nothing new, a watched list hides the mark.
TEST_F(KingdomMainViewTest, ANewApplicantStaysMarkedUntilThePopupHasShownIt) {
    pool.AddKingdomData(krov::KingdomData::ConvertToData(
        HTTPResponse::Parse(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 6}],
                                "waitMembers": [{"userNo": 9}, {"userNo": 10}]})"),
        nullptr));
    // Applicant 9 is stored as shown and the list as watched, while 9 and 10 are waiting. The
    // difference, 10, has to bring the mark back and clear the watched flag.
    krov::QVPlayerPrefs::SetString("Kingdom/WaitMember_NEW7", "9");
    krov::QVPlayerPrefs::SetBool("Kingdom/IsWatchWaitMember7", true);
    auto* view = Open(kHourMs);
    engine::GameObject* mark = view->gameObject().Find("31_WaitingApprove/Button/1_New");
    EXPECT_TRUE(mark->activeSelf()) << "applicant 10 is new";
    EXPECT_FALSE(krov::QVPlayerPrefs::GetBool("Kingdom/IsWatchWaitMember7"));
    // Opening the view must leave the stored list alone. If it wrote "9<10" here, applicant 10
    // would no longer be new at the next opening.
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("Kingdom/WaitMember_NEW7"), "9");
    // Hidden by hand, so that the next check proves SetData shows the mark again and not that it
    // was merely left on.
    mark->SetActive(false);
    view->SetData();
    EXPECT_TRUE(mark->activeSelf()) << "still new at the next opening";

    // The stored numbers are joined by "<". Now both applicants are known and watched, so only the
    // mark goes and the button stays.
    krov::QVPlayerPrefs::SetString("Kingdom/WaitMember_NEW7", "9<10");
    krov::QVPlayerPrefs::SetBool("Kingdom/IsWatchWaitMember7", true);
    view->SetData();
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(view->gameObject().Find("31_WaitingApprove")->activeSelf()) << "the applicants are still waiting";
}

// Opening and click have separate times, so a case can let a round end under an open view.
struct BattleCheckCase {
    const char* name;
    int64_t openAtMs;
    int64_t clickAtMs;
    const char* expectedToast;  // empty: every check passes and matchmaking is asked
};

// Found by GoogleTest through the parameter's namespace; a failure then prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const BattleCheckCase& c, std::ostream* os) { *os << c.name; }

class KingdomBattleCheckTest : public KingdomMainViewTest, public testing::WithParamInterface<BattleCheckCase> {};

TEST_P(KingdomBattleCheckTest, TheFirstFailingCheckAnswers) {
    const BattleCheckCase& c = GetParam();
    auto* view = Open(c.openAtMs);
    // The clock jumps without StepClocks, so the view still holds the round it found on opening.
    // The click has to compare that round with the time itself.
    wallClock().SetUtcMs(kSeasonStartMs + c.clickAtMs);
    toasts.clear();
    ClickBattle(view);
    // An empty expectation allows toasts, but none that begins with "UI": rfind at position 0
    // returns 0 exactly for such a text.
    if (*c.expectedToast == '\0') {
        // Matchmaking itself answers here (the test has no message server).
        for (const std::string& toast : toasts) EXPECT_NE(toast.rfind("UI", 0), 0u) << toast;
    } else {
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts.front(), c.expectedToast);
    }
}

// The season ends at hour 10, so hour 11 is over; minute 150 falls between the rounds at hours 2
// and 3. A round that ended under the open view has its own toast, told apart by the trailing
// underscore. The last two cases click 1 ms and 300,001 ms before round 1 ends, and both still
// pass. GoogleTest builds test names from the case names, so these must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KingdomBattleCheckTest,
    testing::Values(BattleCheckCase{"SeasonOver", 11 * kHourMs, 11 * kHourMs, "UI83"},
                    BattleCheckCase{"BetweenRounds", 150 * 60'000, 150 * 60'000, "UI1098"},
                    BattleCheckCase{"RoundEndedWhileOpen", kHourMs, 150 * 60'000, "UI1098_"},
                    BattleCheckCase{"TheRoundsLastTableResultTime", 2 * kHourMs - 300'000, 2 * kHourMs - 1, ""},
                    BattleCheckCase{"JustBeforeTheResults", 2 * kHourMs - 300'001, 2 * kHourMs - 300'001, ""}),
    [](const testing::TestParamInfo<BattleCheckCase>& info) { return std::string(info.param.name); });

// In the shipped texts, whose prefix ends in a blank of its own: one blank before the time.
TEST_F(KingdomMainViewTest, ASeasonNotYetStartedSaysHowLongItIs) {
    testsupport::UpperStub::Get().uiString = [](int no) { return krov::TableUIString::GetUIString(no); };
    // Exactly one hour before the season starts, so the time left reads as one hour and zero
    // minutes.
    auto* view = Open(-kHourMs);
    ClickBattle(view);
    EXPECT_EQ(toasts, std::vector<std::string>{"시작까지  1시간 0분"});
}

TEST_F(KingdomMainViewTest, ANewMemberAndAPlayerWithoutTicketsMayNotFight) {
    // The player joined one second before the view opens, far too recently to fight.
    pool.AddKingdomData(krov::KingdomData::ConvertToData(
        HTTPResponse::Parse(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 2, "joinTime": ")" + Ms(kHourMs - 1000) +
                            R"("}]})"),
        nullptr));
    auto* view = Open(kHourMs);
    ClickBattle(view);
    EXPECT_EQ(toasts.back(), "UI103");
    // A join time that does not read is an unset time, long past: the wait does not hold.
    for (const char* joinTime : {"", "soon"}) {
        pool.AddKingdomData(krov::KingdomData::ConvertToData(
            HTTPResponse::Parse(std::string(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 2, "joinTime": ")") +
                                joinTime + R"("}]})"),
            nullptr));
        // The view is already open; opening it again makes it take up the newly pooled record.
        view->OpenViewWithSetData();
        toasts.clear();
        ClickBattle(view);
        // The test for an empty list must come first, because back() on an empty vector is
        // undefined.
        EXPECT_TRUE(toasts.empty() || toasts.back() != "UI103") << joinTime;
    }
    // Restores the join time of a day before the season, so the click gets past the waiting time
    // and is stopped by the missing ticket.
    Member("{}");
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::KingdomBattleTicket, 0);
    view->OpenViewWithSetData();
    ClickBattle(view);
    EXPECT_EQ(toasts.back(), "UI101");
}

TEST_F(KingdomMainViewTest, AWaitingDailyRewardOnlyPlaysTheFailureSound) {
    // The shipped sheet grants points after 1, 3 and 5 battles (rows 1, 2, 3).
    Member(R"({"lastDailyRewardTableNo": 0})", 3);
    // Opened before the season on purpose: without the waiting reward this click would answer with
    // a toast. The index counts from 0, so 1 is the second row, the one for 3 battles.
    auto* view = Open(-kHourMs);
    EXPECT_EQ(view->kingdomBattleDailyRewardIndex(), 1);
    ClickBattle(view);
    EXPECT_TRUE(toasts.empty()) << "not even the season check answers";
    Member(R"({"lastDailyRewardTableNo": 2})", 3);
    view->SetData();
    EXPECT_EQ(view->kingdomBattleDailyRewardIndex(), -1) << "the last claimed row is not offered again";
}

TEST_F(KingdomMainViewTest, DailyRewardsWithPointsSortByTicketCountKeepingSheetOrderOnTies) {
    // Written before Open, which builds the list. Row 3 has -1 in every reward link and drops out.
    // Rows 2 and 4 need 3 battles and row 1 needs 5, so the order becomes 2, 4, 1, with 2 before 4
    // as in the sheet.
    dataDir().Write("tabledata/517_KingdomDailyReward.txt",
                    "no\tkingdomTicketUseCount\tkingdomPointRewardLink1\tpointRewardCount1\tkingdomPointRewardLink2\t"
                    "pointRewardCount2\tkingdomPointRewardLink3\tpointRewardCount3\n"
                    "1\t5\t1\t100\t-1\t-1\t-1\t-1\n"
                    "2\t3\t2\t100\t-1\t-1\t-1\t-1\n"
                    "3\t3\t-1\t-1\t-1\t-1\t-1\t-1\n"
                    "4\t3\t3\t100\t-1\t-1\t-1\t-1\n");
    auto* view = Open(kHourMs);
    std::vector<int> rows;
    for (const auto* row : view->dailyRewardList()) rows.push_back(row->no());
    EXPECT_EQ(rows, (std::vector<int>{2, 4, 1}));
}

// Of two rows for the same battle count, the one claimed last is passed over for the next.
TEST_F(KingdomMainViewTest, TheDailyRewardClaimedLastGivesWayToTheNextRowOfTheSameCount) {
    dataDir().Write("tabledata/517_KingdomDailyReward.txt",
                    "no\tkingdomTicketUseCount\tkingdomPointRewardLink1\tpointRewardCount1\tkingdomPointRewardLink2\t"
                    "pointRewardCount2\tkingdomPointRewardLink3\tpointRewardCount3\n"
                    "1\t5\t1\t100\t-1\t-1\t-1\t-1\n"
                    "2\t3\t2\t100\t-1\t-1\t-1\t-1\n"
                    "4\t3\t3\t100\t-1\t-1\t-1\t-1\n");
    Member(R"({"lastDailyRewardTableNo": 2})", 3);
    auto* view = Open(kHourMs);
    ASSERT_EQ(view->dailyRewardList().size(), 3u);
    // The index is a place in the sorted list 2, 4, 1 and not a row number. Three battles match
    // rows 2 and 4, and row 2 is already claimed.
    EXPECT_EQ(view->kingdomBattleDailyRewardIndex(), 1) << "row 4, after row 2 in the list";
}

// The claim's reply recounts the waiting reward from the members it brings;
// a reward whose shop row is missing is logged and directs nothing.
TEST_F(KingdomMainViewTest, TheDailyRewardReplyRecountsTheRewardAndAMissingShopRowIsLogged) {
    // Needed before Open, so that the layout's product component can be created; its state is read
    // at the end.
    krov::RegisterShopComponents();
    Member(R"({"lastDailyRewardTableNo": 0})", 3);
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
    auto* view = Open(-kHourMs);
    ASSERT_EQ(view->kingdomBattleDailyRewardIndex(), 1);
    // The reply raises today's battles from 3 to 4. The sheet has rows for 1, 3 and 5 battles, so
    // none matches any more.
    const std::string reply = R"({"products": [], "productsFromPack": [], "wealth": [], "items": [], "kingdomMembers": [{"userNo": 7, "type": 2,
        "joinTime": ")" + Ms(-24 * kHourMs) + R"(", "dailyBattleCount": 4}]})";
    krov::GameRequestSender::Install([&reply](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
        onReply(HTTPResponse::Parse(request.Type() == "kingdom/ranking/daily/reward" ? reply : "{}"));
    });
    engine::LogCapture log;
    // No shop row has the number 999. The claim is still sent and its member data taken over; just
    // the reward display is left out.
    view->KingdomBattleDailyRewardOpenButtonClick(999);
    EXPECT_EQ(view->kingdomBattleDailyRewardIndex(), -1) << "four battles: no row waits";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[KingdomMainView] KingdomBattleDailyRewardOpenButtonClick, shopItemTableData is null. tableNo= 999"));
    EXPECT_FALSE(view->gameObject().GetComponent<krov::ProductDirectingComponent>()->isDirecting());
}

TEST_F(KingdomMainViewTest, TheDailyRewardPopupShowsTheRowsPointsAndItsOpenButtonClaims) {
    krov::RegisterCommonWidgetComponents();
    krov::RegisterShopComponents();
    UseShippedData("UIPrefab/KingdomBattleDailyRewardPopup.json");
    BuildPopups(R"({"name": "180_KingdomBattleDailyRewardPopup", "layout": "UIPrefab/KingdomBattleDailyRewardPopup"})");
    std::vector<std::string> paths;
    krov::GameRequestSender::Install([&paths](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
        paths.push_back(request.Type());
        onReply(HTTPResponse::Parse("{}"));
    });
    // The shipped row 2 (after 3 battles) pays 200 of shop item 2, gold.
    Member(R"({"lastDailyRewardTableNo": 0})", 3);
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
    auto* view = Open(-kHourMs);
    view->gameObject().Find("22_DailyReward/Button")->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* popup = krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomBattleDailyRewardPopup);
    ASSERT_TRUE(popup->isOpen());
    const std::string name = popup->gameObject().Find("2_RewardName")->GetComponent<engine::UILabel>()->text();
    // The ending is five characters long. The item's own name comes from the shipped texts and is
    // left open here.
    EXPECT_EQ(name.substr(name.size() - 5), " x200");
    EXPECT_TRUE(popup->gameObject().Find("10_Wealth")->activeSelf());
    EXPECT_FALSE(popup->gameObject().Find("11_Pack")->activeSelf());
    popup->gameObject().Find("90_Open")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(paths.back(), "kingdom/ranking/daily/reward");
    // Popups are reached through a static lookup, so the test takes down those it built.
    krov::PopupBase::DestroyAllView();
}

// The daily reward popup names a single item bare, more with " x" and the count, and none with the reward's place
// among the day's rewards.
TEST_F(KingdomMainViewTest, TheDailyRewardPopupNamesOneItemBareAndCountsMore) {
    krov::RegisterCommonWidgetComponents();
    krov::RegisterShopComponents();
    UseShippedData("UIPrefab/KingdomBattleDailyRewardPopup.json");
    BuildPopups(R"({"name": "180_KingdomBattleDailyRewardPopup", "layout": "UIPrefab/KingdomBattleDailyRewardPopup"})");
    dataDir().Write("tabledata/517_KingdomDailyReward.txt",
                    "no\tkingdomTicketUseCount\tkingdomPointRewardLink1\tpointRewardCount1\tkingdomPointRewardLink2\t"
                    "pointRewardCount2\tkingdomPointRewardLink3\tpointRewardCount3\n"
                    "1\t1\t2\t1\t-1\t-1\t-1\t-1\n"
                    "2\t3\t2\t5\t-1\t-1\t-1\t-1\n"
                    "3\t5\t2\t0\t-1\t-1\t-1\t-1\n");
    const std::string gold = krov::TableShopItem::GetData(2)->nameText();
    // All three rows link shop item 2 and differ in the count: 1, 5 and 0. With a count of 0 the
    // name falls back to the place given to SetData, here 1 of 3, although the row itself is the
    // third.
    const std::pair<int, std::string> cases[] = {{1, gold}, {2, gold + " x5"}, {3, "1 / 3"}};
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomBattleDailyRewardPopup>(krov::UIPopupNo::kKingdomBattleDailyRewardPopup);
    for (const auto& [row, name] : cases) {
        SCOPED_TRACE(row);
        popup->OpenDefaultPopup();
        popup->SetData(krov::TableKingdomDailyReward::GetData(row), 1, 3);
        ASSERT_TRUE(popup->isOpen());
        EXPECT_EQ(popup->gameObject().Find("2_RewardName")->GetComponent<engine::UILabel>()->text(), name);
    }
    krov::PopupBase::DestroyAllView();
}

}  // namespace kingdom_main_view_test
