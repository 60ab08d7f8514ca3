#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>

#include "framework/enums/BattleModeType.h"
#include "modes/league/LeagueMode.h"
#include "net/http/GameServerBattleRules.h"
#include "net/socket/MatchmakingManager.h"
#include "state/SmallRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/indexes/BattleModeStageData.h"

namespace leaguemodetest {

using krov::BattleModeType;

class LeagueModeTest : public modestest::BattleMenuFixture {
protected:
    LeagueModeTest() {
        krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
            R"([{"no": 2, "startTime": "1700000000000", "endTime": "1900000000000", "quests": [], "rewardLinks": []}])"));
    }
    ~LeagueModeTest() override { krov::LeagueDataManager::instance().ClearAllData(); }
    krov::BattleMenuPageModeDetailComponentBase* Panel() {
        return page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::League);
    }
    int Limit() {
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        return index->GetBattleModeLimitStory(BattleModeType::League, 0);
    }
    static std::string StartKey() { return "leagueBattleStartTime" + std::to_string(modestest::kUserNo); }
};

TEST_F(LeagueModeTest, ANewSeasonLightsTheMarkOnlyUntilThePanelShowsIt) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->HasNewMarkActivatedReason());
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    EXPECT_EQ(krov::QVPlayerPrefs::GetString(StartKey()), "1700000000000");
    EXPECT_FALSE(Panel()->HasNewMarkActivatedReason());

    // An unclaimed season reward lights it even outside the league.
    LinkLeagueRecord(true, 10);
    ASSERT_NE(me->leagueUserData(), nullptr);
    EXPECT_TRUE(Panel()->HasNewMarkActivatedReason());

    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit() - 1);
    EXPECT_FALSE(Panel()->HasNewMarkActivatedReason()) << "a locked league shows no mark";
}

TEST_F(LeagueModeTest, TheResultPhaseAsksForTheNextSeasonAndAnEndedRuleIsAnnounced) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    auto* league = dynamic_cast<krov::BattleMenuPageModeDetailComponentLeague*>(Panel());
    ASSERT_NE(league, nullptr);
    paths.clear();
    league->ScheduleTimerEndAction(krov::KROVBattleScheduleTimer::RunningState::kProcessResult);
    EXPECT_EQ(paths, std::vector<std::string>{"league/schedule"});
    paths.clear();
    league->ScheduleTimerEndAction(krov::KROVBattleScheduleTimer::RunningState::kRun);
    EXPECT_TRUE(std::none_of(paths.begin(), paths.end(), [](const std::string& p) { return p == "league/schedule"; }))
        << "any other phase only redraws";

    toasts.clear();
    league->CurrentBattleRuleRemainingTimeEndAction();
    EXPECT_TRUE(toasts.empty()) << "no league search to cancel, so no failure sound";
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::TableUIString::GetUIString(1258));
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
}

TEST_F(LeagueModeTest, TheStartWaitsForTheLeagueUnlockThenGoesToMatchmaking) {
    ASSERT_GT(Limit(), 0);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit() - 1);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("Locked until ", 0), 0u) << toasts[0];

    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit());
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    // Without a matchmaking connection the request is refused with its own toast.
    const std::vector<std::string> started = toasts;
    toasts.clear();
    krov::MatchmakingManager::instance()->RequestMatching(BattleModeType::League);
    EXPECT_FALSE(started.empty());
    EXPECT_EQ(started, toasts);
}

TEST_F(LeagueModeTest, AMissingRuleIsAskedForOnceMoreWhenTheReplyLacksItAndThenNoMore) {
    EXPECT_EQ(RuleRequestsWhenNoReplyHasTheRule(BattleModeType::League), 2);
}

TEST_F(LeagueModeTest, TheArrivingRuleGivesThePanelTheServersRuleAndItsStageRecord) {
    krov::BattleRuleSource::Install(std::make_shared<krov::GameServerBattleRules>());
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    auto* league = dynamic_cast<krov::BattleMenuPageModeDetailComponentLeague*>(Panel());
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->currentBattleRuleData(), nullptr);
    EXPECT_EQ(league->battleRuleTableData(), nullptr);

    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    const int ruleNo = index->GetBattleRuleData(BattleModeType::League, 0)->battleRuleTableData()->no();
    ASSERT_FALSE(pending.empty());
    Answer(R"({"battleRuleList": [{"battleMode": 12, "battleRule": )" + std::to_string(ruleNo) +
           R"(, "endTime": "4000000000000"}]})");
    ASSERT_NE(league->currentBattleRuleData(), nullptr);
    EXPECT_EQ(league->currentBattleRuleData()->battleRuleTableNo(), ruleNo);
    ASSERT_NE(league->battleRuleTableData(), nullptr);
    EXPECT_EQ(league->battleRuleTableData()->battleRuleTableData()->no(), ruleNo);
}

}  // namespace leaguemodetest
