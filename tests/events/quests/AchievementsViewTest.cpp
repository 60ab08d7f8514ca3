#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/quests/AchievementsView.h"
#include "framework/MessagePopup.h"
#include "framework/enums/WealthType.h"
#include "state/records/events/QuestData.h"
#include "tables/core/TableUIString.h"

namespace {

using krov::AchievementSimpleInfo;
using krov::AchievementsView;
using krov::QuestData;

// Achievement quests 30, 31, 32 (orders 3, 1, 2) over a chain of four
// steps 40 -> 41 -> 42 -> 43 (target 2 each); the shipped achievement 1
// has three steps.
class AchievementsViewTest : public lobbytest::EventLobbyFixture {
protected:
    AchievementsViewTest() {
        for (const char* path : {"UIPrefab/AchievementsView.json", "SimpleInfo/AchievementSimpleInfo.json",
                                 "FX_Prefab/Fx_Achievement_Reward.json"})
            UseShippedData(path);
        for (const auto& [no, order] : std::vector<std::pair<int, int>>{{30, 3}, {31, 1}, {32, 2}})
            CopySheetRow("601_Quest", 1, no, {{"questOrder", std::to_string(order)}, {"beginDetailNo", "40"}});
        for (int no = 40; no < 44; ++no)
            CopySheetRow("602_QuestDetail", 1, no, {{"questLinkTableNo", no == 43 ? "-1" : std::to_string(no + 1)}});
    }
    static void Quest(int tableNo, int detailNo, int count, bool done) {
        krov::StorageUser::instance().SetQuestData(tableNo, std::make_shared<QuestData>(tableNo, detailNo, count, done, 0));
    }
    AchievementsView* Open() {
        LoadLobby();
        pending.clear();  // the lobby's own requests
        auto* view = dynamic_cast<AchievementsView*>(View(krov::UIViewNo::kAchievementsView));
        view->OpenView();
        return view;
    }
    static std::vector<int> Order(const AchievementsView& view) {
        std::vector<int> order;
        for (const auto& quest : view.questDataList()) order.push_back(quest->tableNo());
        return order;
    }
    static AchievementSimpleInfo* CellOf(AchievementsView& view, int tableNo) {
        for (const auto& cell : view.simpleInfoList())
            if (auto* info = dynamic_cast<AchievementSimpleInfo*>(cell.get());
                info && info->questSimpleData() && info->questSimpleData()->questData()->tableNo() == tableNo)
                return info;
        return nullptr;
    }
    std::string StepCount() { return Find("3_ContentsView/77_AchievementsView/1_Completed/1_Count")->GetComponent<engine::UILabel>()->text(); }
};

TEST_F(AchievementsViewTest, StarsGradeHowFarTheChainIsDone) {
    struct Case {
        int remaining;
        bool complete;
        int stars;
    };
    for (const Case& c : {Case{4, false, 0}, Case{3, false, 1}, Case{2, false, 2}, Case{1, false, 2}, Case{1, true, 3}})
        EXPECT_EQ(AchievementSimpleInfo::GetStarCount(4, c.remaining, c.complete), c.stars) << c.remaining;
}

TEST_F(AchievementsViewTest, ClaimableThenInProgressThenCompleteEachByOrder) {
    Quest(30, 41, 2, false);  // claimable
    Quest(31, 43, 2, true);   // complete
    Quest(32, 42, 0, false);  // in progress
    Quest(1, 1, 2, false);    // claimable, order 1
    AchievementsView* view = Open();
    EXPECT_EQ(Order(*view), (std::vector{1, 30, 32, 31}));
    // Done 0 + 1 + 2 + (3 + 1 for the complete last step), of 3 + 4 + 4 + 4 steps.
    EXPECT_EQ(StepCount(), "7 / 15");

    AchievementSimpleInfo* second = CellOf(*view, 30);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->currentStarCount(), 1) << "the second of four steps";
    EXPECT_EQ(CellOf(*view, 32)->currentStarCount(), 2) << "the third of four";
    EXPECT_EQ(CellOf(*view, 31)->currentStarCount(), 3);
    EXPECT_TRUE(second->gameObject().Find("4_Reward/6_Acquire")->activeSelf());
    EXPECT_FALSE(second->gameObject().Find("4_Reward/4_Gauge")->activeSelf());
    EXPECT_FALSE(CellOf(*view, 31)->gameObject().Find("4_Reward")->activeSelf()) << "complete: no rewards";
}

TEST_F(AchievementsViewTest, WarningsByWhatIsAtItsLimit) {
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(false, false, false), 0);
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(true, false, false), 753);
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(false, true, false), 754);
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(false, false, true), 755);
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(true, true, false), 756);
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(true, false, true), 757);
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(false, true, true), 758);
    EXPECT_EQ(AchievementsView::GetAcquireWarningUIString(true, true, true), 759);
}

TEST_F(AchievementsViewTest, GoldAndCandyAtTheirLimitsAskBeforeTheClaimWhichRaisesTheStepCount) {
    Quest(30, 41, 2, false);
    auto& user = krov::StorageUser::instance();
    user.SetUserWealth(krov::WealthType::Gold, 999'999'999'999);
    user.SetUserWealth(krov::WealthType::Candy, 999'999'999'999);
    AchievementsView* view = Open();
    const std::string before = StepCount();
    const size_t sent = paths.size();
    CellOf(*view, 30)->OnAcquire();
    EXPECT_EQ(paths.size(), sent);
    krov::MessagePopup* ask = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(ask, nullptr);
    bool says = false;
    for (auto* label : ask->gameObject().GetComponentsInChildren<engine::UILabel>(true))
        says = says || label->text() == krov::TableUIString::GetUIString(756);
    EXPECT_TRUE(says);
    ask->OkButtonClick();
    ASSERT_EQ(paths.back(), "quest/reward");
    EXPECT_EQ(bodies.back()["tableNo"], 30);
    Quest(30, 42, 0, false);  // the reply moved the quest on
    Answer(R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})");
    EXPECT_EQ(before, "1 / 15");
    EXPECT_EQ(StepCount(), "2 / 15");
    EXPECT_EQ(CellOf(*view, 30)->currentStarCount(), 2);
}

// Fault: a chain 50 -> 51 -> 50 that never reaches the record's step 52
// would be walked for ever while the done steps are counted.
TEST_F(AchievementsViewTest, TheStepCountEndsAChainThatLoopsBackBeforeTheCurrentStep) {
    CopySheetRow("601_Quest", 1, 33, {{"questOrder", "4"}, {"beginDetailNo", "50"}});
    CopySheetRow("602_QuestDetail", 1, 50, {{"questLinkTableNo", "51"}});
    CopySheetRow("602_QuestDetail", 1, 51, {{"questLinkTableNo", "50"}});
    CopySheetRow("602_QuestDetail", 1, 52, {{"questLinkTableNo", "-1"}});
    Quest(33, 52, 0, false);
    engine::LogCapture log;
    Open();
    EXPECT_EQ(StepCount().rfind("2 / ", 0), 0u) << StepCount() << ": the two steps of the loop, once each";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AchievementsView] SetCompletedStepCount, quest detail chain loops at 50"));
}

// A chain whose last step links to a missing row counts the steps that are
// there: 60 of quest 33, whose record stands on it, is one step of one.
// Fault: the count stopped at the missing row with a table error, leaving
// the list and the step count undrawn.
TEST_F(AchievementsViewTest, AChainLinkingToAMissingStepCountsTheStepsThatAreThere) {
    CopySheetRow("601_Quest", 1, 33, {{"questOrder", "4"}, {"beginDetailNo", "60"}});
    CopySheetRow("602_QuestDetail", 1, 60, {{"questLinkTableNo", "61"}});
    Quest(33, 60, 2, true);
    AchievementsView* view = Open();
    // Done 1 of the 3 shipped steps + 3 x 4 of quests 30 to 32 + 1.
    EXPECT_EQ(StepCount(), "1 / 16");
    ASSERT_NE(CellOf(*view, 33), nullptr);
    EXPECT_EQ(CellOf(*view, 33)->currentStarCount(), 3) << "complete on its only step";
}

// The progress is the count over the target as it stands: a step of target
// -2 (a table slip) is below it and shows its gauge, no claim button.
TEST_F(AchievementsViewTest, AStepOfANegativeTargetShowsItsGauge) {
    CopySheetRow("602_QuestDetail", 1, 44, {{"questCount", "-2"}, {"questLinkTableNo", "-1"}});
    Quest(30, 44, 0, false);
    AchievementsView* view = Open();
    engine::GameObject& cell = CellOf(*view, 30)->gameObject();
    EXPECT_TRUE(cell.Find("4_Reward/4_Gauge")->activeSelf());
    EXPECT_EQ(cell.Find("4_Reward/5_Count")->GetComponent<engine::UILabel>()->text(), "0 / -2");
    EXPECT_FALSE(cell.Find("4_Reward/6_Acquire")->activeSelf());
}

// A claim that lights the second star plays the reward effect under that star only, for a second.
TEST_F(AchievementsViewTest, AClaimPlaysTheRewardEffectOnTheNewlyLitStar) {
    Quest(30, 41, 2, false);
    AchievementsView* view = Open();
    engine::GameObject& cell = CellOf(*view, 30)->gameObject();
    auto children = [&](const char* star) { return cell.Find(std::string("1_Stars/") + star)->childCount(); };
    const int firstBefore = children("1_Star"), secondBefore = children("2_Star"), thirdBefore = children("3_Star");
    CellOf(*view, 30)->OnAcquire();
    ASSERT_EQ(paths.back(), "quest/reward");
    Quest(30, 42, 0, false);  // the reply moved the quest on
    Answer(R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})");
    EXPECT_EQ(children("1_Star"), firstBefore) << "lit before the claim";
    EXPECT_EQ(children("2_Star"), secondBefore + 1);
    EXPECT_EQ(children("3_Star"), thirdBefore) << "still dark";
    RunFor(1.1);
    EXPECT_EQ(children("2_Star"), secondBefore) << "the effect is gone after a second";
}

}  // namespace
