/*
 * Drives the weekly quest page of the event popup inside a loaded lobby, checking its gauge bar,
 * its automatic claims, its refresh countdown and its points animation. The fixture's constructor
 * lays down the table rows, a test then stores quest records with Quest, and Open shows the page,
 * which draws from those records and may send requests at once. Sent requests show up in paths and
 * bodies, while pending holds those still waiting for Answer. Because the replies carry no
 * progress, a test changes the records itself before it answers, then moves time on with Step,
 * RunFor or StepClocks.
 */
#include <algorithm>
#include <string>

#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/popup/EventPopup.h"
#include "events/popup/WeeklyQuests.h"
#include "framework/enums/ServerType.h"
#include "state/StorageEvent.h"
#include "state/records/events/QuestData.h"
#include "tables/content/GuideTables.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace weekly_quests_test {

using krov::EventQuestPopupDetailWeekly;
using krov::QuestData;

// Reply body for a claim with its lists empty: it grants nothing and names no quest, so a gauge
// that moves after it does so because of a Quest call in the test.
constexpr const char* kEmptyReward =
    R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})";

// The weekly event 11 on gauge quest 40: thresholds 10, 20, 40 on steps
// 50 -> 51 -> 52; weekly quests 60 and 61 on steps 70 (target 3, 30 points)
// and 71 (target 5, 200 points).
class WeeklyQuestsTest : public lobbytest::EventLobbyFixture {
protected:
    WeeklyQuestsTest() {
        for (const char* path : {"UIPrefab/EventPopup.json", "UIPrefab/EventQuestTargetList.json", "ListItem/EventPopupDetailRewardObject.json", "ListItem/EventQuestButton.json",
                                 "UIPrefab/BoosterPackDetailInfoTooltip.json", "ListItem/WeeklyGaugeEventQuestInfo.json",
                                 "ListItem/WeeklyGaugeReward.json", "ListItem/WeeklyQuestPoint.json",
                                 "Directing/WeeklyGaugeQuestGainWealthUIDirectingObject.json"})
            UseShippedData(path);
        // Columns not named here keep the values of row 1, so a test that depends on another
        // column has to override it.
        CopySheetRow("601_Quest", 1, 40, {{"questType", "3"}, {"beginDetailNo", "50"}});
        CopySheetRow("1105_EventQuest", 1, 11, {{"eventUIType", "11"}, {"questTableLink", "40"}});
        // These are running totals, not amounts per step: with 25 points the 10 and 20 are reached
        // and 15 more are needed for the 40.
        const int thresholds[] = {10, 20, 40};
        // A link of -1 ends the chain, so the last threshold, 40, is also the total the bar is
        // measured against.
        for (int i = 0; i < 3; ++i)
            CopySheetRow("602_QuestDetail", 1, 50 + i,
                         {{"questTargetType", "144"}, {"questCount", std::to_string(thresholds[i])},
                          {"questLinkTableNo", i < 2 ? std::to_string(51 + i) : "-1"}});
        for (const auto& [quest, step, target, points] :
             std::vector<std::tuple<int, int, int, int>>{{60, 70, 3, 30}, {61, 71, 5, 200}}) {
            // Each weekly quest has a type of its own: 26 for quest 60 and 27 for quest 61.
            CopySheetRow("601_Quest", 1, quest, {{"questType", std::to_string(26 + quest - 60)}, {"beginDetailNo", std::to_string(step)}});
            CopySheetRow("602_QuestDetail", 1, step,
                         {{"questCount", std::to_string(target)}, {"questClearGauge", std::to_string(points)},
                          {"questLinkTableNo", "-1"}});
        }
    }
    // Stores a new record under tableNo. Called after Open, it plays the server's part in changing
    // progress, and it has to come before Answer so that the page finds the new state when the
    // reply arrives. The default nextRefresh of 9e14 ms lies far beyond the 1.8e12 the countdown
    // tests use as now.
    static void Quest(int tableNo, int detailNo, int count, bool done = false, double nextRefresh = 9e14) {
        krov::StorageUser::instance().SetQuestData(tableNo, std::make_shared<QuestData>(tableNo, detailNo, count, done, nextRefresh));
    }
    // One weekly quest done and two to claim (60 and 61), the page opened.
    EventQuestPopupDetailWeekly* OpenWithTwoClaimsDue() {
        Quest(40, 50, 0);
        // The counts equal the targets of 3 and 5 while done stays false, which is what makes both
        // quests claimable.
        Quest(60, 70, 3);
        Quest(61, 71, 5);
        return Open();
    }
    // Table rows and records must be in place before this call, since the page may send its first
    // claim while it opens.
    EventQuestPopupDetailWeekly* Open() {
        LoadLobby();
        // Drops what loading the lobby sent, so that a test can compare paths with exactly the
        // requests of the page.
        pending.clear();
        paths.clear();
        bodies.clear();
        // The increase of 11 is the number of the event row set up in the constructor, which links
        // on to gauge quest 40.
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
            R"([{"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 11}])"));
        krov::PopupBase::GetPopup<krov::EventPopup>(krov::UIPopupNo::kEventQuestPopup)->OpenDefaultPopup();
        return Find("5_PopupView/700_EventPopup/10_Details/5_QuestWeekly")->GetComponent<EventQuestPopupDetailWeekly>();
    }
};

TEST_F(WeeklyQuestsTest, ThresholdsSitAlongTheBarWhichShowsThePointsOfTheTotal) {
    // Step 51 has the threshold 20, so a count of 25 leaves the first reward received and the
    // second reached but not yet claimed.
    Quest(40, 51, 25);
    Quest(60, 70, 0);
    EventQuestPopupDetailWeekly* page = Open();
    ASSERT_NE(page, nullptr);
    auto* gauge = page->weeklyGaugeQuestTarget();
    ASSERT_NE(gauge, nullptr);
    const auto& icons = page->eventPopupDetailRewardObjectList();
    ASSERT_EQ(icons.size(), 3u);
    // The full bar is 800 wide for 40 points, 20 a point, and each icon sits 30 left of its
    // threshold: 10 x 20 - 30 = 170, 20 x 20 - 30 = 370, 40 x 20 - 30 = 770.
    const float xs[] = {170, 370, 770};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(icons[i]->gameObject().localPosition().x, xs[i]);
    engine::GameObject& bar = gauge->gameObject();
    // 25 points x 20 = 500.
    EXPECT_EQ(bar.Find("30_Gauge")->GetComponent<engine::UISprite>()->width, 500);
    EXPECT_EQ(bar.Find("31_Total")->GetComponent<engine::UILabel>()->text(), "25/40");
    EXPECT_TRUE(icons[0]->isReceived());
    EXPECT_TRUE(icons[1]->isProgress());
    EXPECT_TRUE(bar.Find("4_Receive")->activeSelf()) << "25 reached the threshold of 20";
}

TEST_F(WeeklyQuestsTest, AShortBarIsDrawnSimpleAndTheButtonSitsUnderTheCurrentReward) {
    Quest(40, 51, 15);
    EventQuestPopupDetailWeekly* page = Open();
    engine::GameObject& bar = page->weeklyGaugeQuestTarget()->gameObject();
    auto* sprite = bar.Find("30_Gauge")->GetComponent<engine::UISprite>();
    EXPECT_EQ(sprite->width, 300);
    EXPECT_EQ(sprite->type, engine::UISprite::Type::Sliced);
    engine::GameObject* button = bar.Find("4_Receive");
    EXPECT_FALSE(button->activeSelf()) << "15 is below 20";
    // World positions are compared because the icon and the button need not share a parent.
    const engine::Vec3 icon = page->eventPopupDetailRewardObjectList()[1]->gameObject().position();
    EXPECT_FLOAT_EQ(button->position().x, icon.x);
    EXPECT_LT(button->position().y, icon.y) << "moved 65 down in its own space";

    page->weeklyGaugeQuestTarget()->SetGaugeSize(0);
    EXPECT_EQ(sprite->type, engine::UISprite::Type::Simple);
    // A size beyond the full bar is cut to 800.
    page->weeklyGaugeQuestTarget()->SetGaugeSize(900);
    EXPECT_EQ(sprite->width, 800);
}

TEST_F(WeeklyQuestsTest, DoneWeeklyQuestsAreClaimedOneAfterThePreviousReply) {
    EventQuestPopupDetailWeekly* page = OpenWithTwoClaimsDue();
    // The first claim leaves during Open, before any Step.
    ASSERT_EQ(paths, (std::vector<std::string>{"quest/reward"}));
    EXPECT_EQ(bodies.back()["tableNo"], 60);
    EXPECT_TRUE(page->isClaiming());
    Step();
    EXPECT_EQ(paths.size(), 1u) << "the second waits for the first reply";
    Quest(60, 70, 3, true);
    // The gauge gains the 30 points of quest 60, as the server would have added them.
    Quest(40, 50, 30);
    Answer(kEmptyReward);
    Step();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(bodies.back()["tableNo"], 61);
    // Record 61 is not marked done here, so claiming ends because the sequence has run out, not
    // because the records changed.
    Answer(kEmptyReward);
    Step();
    EXPECT_FALSE(page->isClaiming());
    EXPECT_TRUE(page->weeklyGaugeQuestList()[0]->gameObject().Find("20_Clear")->activeSelf());
}

TEST_F(WeeklyQuestsTest, AFailedClaimHoldsTheSequenceUntilThePageHides) {
    EventQuestPopupDetailWeekly* page = OpenWithTwoClaimsDue();
    ASSERT_EQ(paths.size(), 1u);
    pending.clear();  // the request failed: the handler never calls back
    RunFor(0.5);
    EXPECT_TRUE(page->isClaiming()) << "still waiting for the reply";
    EXPECT_EQ(paths.size(), 1u) << "the next claim waits behind it";
    page->gameObject().SetActive(false);
    EXPECT_FALSE(page->isClaiming());
}

// Showing the page again while a claim is in flight starts the claims anew;
// the earlier sequence is stopped, not only forgotten: left running it would
// claim every later quest a second time.
TEST_F(WeeklyQuestsTest, ShowingThePageAgainMidClaimStopsTheEarlierSequence) {
    EventQuestPopupDetailWeekly* page = OpenWithTwoClaimsDue();
    ASSERT_EQ(paths.size(), 1u);
    // Runs while the claim of quest 60 is unanswered and its record still claimable, so two
    // sequences would be alive if the first were not stopped.
    page->RefreshUI();
    Quest(60, 70, 3, true);
    // Answers until nothing is waiting, which gives a leftover sequence its chance to send a
    // second claim of 61.
    while (!pending.empty()) {
        Answer(kEmptyReward);
        Step();
    }
    int claimsOf61 = 0;
    for (const auto& body : bodies)
        if (body.contains("tableNo") && body["tableNo"] == 61) ++claimsOf61;
    EXPECT_EQ(claimsOf61, 1);
    EXPECT_FALSE(page->isClaiming());
}

TEST_F(WeeklyQuestsTest, WithEveryWeeklyQuestDoneTheCountdownRunsToTheirEarliestRefreshAndFetchesThemAgain) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    wallClock().SetUtcMs(kNowMs);
    // Server time and wall clock get the same value, so the refresh times below count directly
    // from kNowMs.
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
    Quest(40, 50, 0);
    Quest(60, 70, 3, true, kNowMs + 5'000);
    Quest(61, 71, 5, true, kNowMs + 2'000);
    EventQuestPopupDetailWeekly* page = Open();
    // The earlier of the two refresh times wins: 2 s, not 5 s.
    EXPECT_EQ(page->remainingTime(), kNowMs + 2'000);
    EXPECT_TRUE(paths.empty()) << "nothing to claim";
    // 25 steps of 0.1 s make 2.5 s, past the refresh at 2 s but short of the one at 5 s.
    for (int i = 0; i < 25; ++i) StepClocks(0.1);
    EXPECT_EQ(paths, (std::vector<std::string>{"user/quest"}));
}

TEST_F(WeeklyQuestsTest, ARefreshTimeTheServerLeavesPastAsksForTheQuestsOnceAndStopsTheCountdown) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    wallClock().SetUtcMs(kNowMs);
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
    Quest(40, 50, 0);
    Quest(60, 70, 3, true, kNowMs - 1'000);
    EventQuestPopupDetailWeekly* page = Open();
    ASSERT_EQ(paths, (std::vector<std::string>{"user/quest"})) << "the countdown was over already";
    // The empty list leaves record 60 with its refresh time in the past, the state in which a
    // countdown started anew would ask again at once.
    Answer(R"({"quests": []})");
    for (int i = 0; i < 5; ++i) StepClocks(0.1);
    EXPECT_EQ(paths, (std::vector<std::string>{"user/quest"})) << "not asked again after every reply";
    EXPECT_EQ(page->remainingTime(), 0);
}

TEST_F(WeeklyQuestsTest, AClaimedQuestsPointsFlyOnePieceAFrameThenTheBarCountsUpOneByOne) {
    Quest(40, 50, 0);
    Quest(60, 70, 3);
    EventQuestPopupDetailWeekly* page = Open();
    ASSERT_EQ(paths, (std::vector<std::string>{"quest/reward"}));
    engine::GameObject& bar = page->weeklyGaugeQuestTarget()->gameObject();
    auto* sprite = bar.Find("30_Gauge")->GetComponent<engine::UISprite>();
    auto* total = bar.Find("31_Total")->GetComponent<engine::UILabel>();
    Quest(60, 70, 3, true);
    // From 0 to 30 points, the bar has 600 to grow.
    Quest(40, 50, 30);
    Answer(kEmptyReward);
    // 30 pieces, batch 6 divides 30: a frame each (1 s), then 0.5 s before the first point.
    RunFor(1.3);
    EXPECT_EQ(sprite->width, 0) << "the bar waits for the last piece and the pause";
    EXPECT_FALSE(bar.Find("4_Receive")->activeSelf());
    // Now at 1.8 s, about 0.3 s into the count: some 6 points, or a width near 120.
    RunFor(0.5);
    EXPECT_GT(sprite->width, 0);
    EXPECT_LT(sprite->width, 600) << "one point every 0.05 s";
    // Counting 30 points takes 1.5 s from 1.5 s on, so it is over by about 3 s, well before the
    // 4.3 s reached here.
    RunFor(2.5);
    EXPECT_EQ(sprite->width, 600);
    EXPECT_EQ(total->text(), "30/40");
    EXPECT_TRUE(bar.Find("4_Receive")->activeSelf()) << "the first threshold of 10 is passed";
}

// A gauge step that links to itself: the reward walk stops after as many
// steps as the table has rows, so the page is drawn and the popup returns
// (without that stop the walk never ends and the test runs into its time-out).
TEST_F(WeeklyQuestsTest, AGaugeStepThatLinksToItselfIsWalkedAtMostOncePerTableRow) {
    // Replaces the constructor's row 50, so it has to run before Open builds the page.
    CopySheetRow("602_QuestDetail", 1, 50, {{"questTargetType", "144"}, {"questCount", "10"}, {"questLinkTableNo", "50"}});
    Quest(40, 50, 5);
    Quest(60, 70, 0);
    EventQuestPopupDetailWeekly* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->weeklyGaugeQuestTarget(), nullptr);
    const auto& icons = page->eventPopupDetailRewardObjectList();
    const auto drawn = std::count_if(icons.begin(), icons.end(),
                                     [](const auto* icon) { return icon->gameObject().activeSelf(); });
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, krov::TableQuestDetail::GetTableCount() + 1);
    EXPECT_EQ(page->weeklyGaugeQuestTarget()->gameObject().Find("31_Total")->GetComponent<engine::UILabel>()->text(),
              "5/10");
}

// A done weekly record whose quest has no table row is left blank, and so
// unclaimed: the row claims only what it could draw.
TEST_F(WeeklyQuestsTest, ADoneWeeklyQuestWithoutItsQuestRowIsNotClaimed) {
    Quest(40, 50, 0);
    // Stored under 60 but naming quest 99. Step 70 exists and its target of 3 is met, so the
    // absent row of quest 99 is the one thing that keeps it from being claimed.
    krov::StorageUser::instance().SetQuestData(60, std::make_shared<QuestData>(99, 70, 3, false, 9e14));
    EventQuestPopupDetailWeekly* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->weeklyGaugeQuestList().size(), 1u);
    EXPECT_FALSE(page->weeklyGaugeQuestList()[0]->IsAbleToClear());
    EXPECT_TRUE(paths.empty()) << "no claim for quest 99";
    EXPECT_FALSE(page->isClaiming());
}

TEST_F(WeeklyQuestsTest, PointsFlyAsFewerPiecesAboveFifty) {
    // Up to 50 points there is a piece for each point; from 51 on a piece stands for several, so
    // the count drops to 3 and then grows slowly.
    for (const auto& [points, pieces] : std::vector<std::pair<int, int>>{{30, 30}, {50, 50}, {51, 3}, {100, 5}, {200, 7}})
        EXPECT_EQ(EventQuestPopupDetailWeekly::GetDirectingPieceCount(points), pieces) << points;
}

}  // namespace weekly_quests_test
