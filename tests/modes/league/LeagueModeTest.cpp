/*
 * Checks the league panel of the battle menu: when its new mark lights, what its timers trigger,
 * when the play button starts matchmaking, and how it takes a battle rule from the server. The
 * fixture gives the shared league manager one long season, and the tests then vary the stored
 * start time, the player's story progress, the league record and the quest counts. Results are
 * read from the panel itself or from the request paths and toasts collected by the base fixture,
 * which the tests empty before the step they measure.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>

#include "framework/enums/BattleModeType.h"
#include "modes/league/LeagueMode.h"
#include "net/http/GameServerBattleRules.h"
#include "net/socket/MatchmakingManager.h"
#include "state/SmallRecords.h"
#include "state/records/events/QuestData.h"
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
        // Times are milliseconds written as text. The season spans 200,000,000,000 ms, more than
        // six years, and carries no quests, so a test that needs pass quests sets the schedule
        // again.
        krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
            R"([{"no": 2, "startTime": "1700000000000", "endTime": "1900000000000", "quests": [], "rewardLinks": []}])"));
    }
    // The manager is a singleton and outlives the test, so the season has to be taken out again.
    ~LeagueModeTest() override { krov::LeagueDataManager::instance().ClearAllData(); }
    // Looked up on each call instead of being stored, so it follows `page` when a test reloads it.
    krov::BattleMenuPageModeDetailComponentBase* Panel() {
        return page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::League);
    }
    // The story number that opens the league: with Limit() - 1 it is locked, with Limit() it is
    // open.
    int Limit() {
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        return index->GetBattleModeLimitStory(BattleModeType::League, 0);
    }
    // The preference that remembers the seen season, one per user. It holds the season's start
    // time as text, so a season with another start counts as new.
    static std::string StartKey() { return "leagueBattleStartTime" + std::to_string(modestest::kUserNo); }
};

TEST_F(LeagueModeTest, ANewSeasonLightsTheMarkOnlyUntilThePanelShowsIt) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->HasNewMarkActivatedReason());
    // Opening the panel writes the season's start time to the preference, and that stored value is
    // what puts the mark out.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    EXPECT_EQ(krov::QVPlayerPrefs::GetString(StartKey()), "1700000000000");
    EXPECT_FALSE(Panel()->HasNewMarkActivatedReason());

    // An unclaimed season reward lights it even outside the league.
    LinkLeagueRecord(true, 10);
    ASSERT_NE(me->leagueUserData(), nullptr);
    EXPECT_TRUE(Panel()->HasNewMarkActivatedReason());

    // The unclaimed reward is still there, so this shows that the lock is stronger than a reason
    // to light the mark.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit() - 1);
    EXPECT_FALSE(Panel()->HasNewMarkActivatedReason()) << "a locked league shows no mark";
}

// Once the season is seen, a player in the league is marked only for a pass
// reward to collect: the season pass quest first, else the free one.
TEST_F(LeagueModeTest, ASeenSeasonMarksOnlyAPassRewardToCollectAndOnlyInTheLeague) {
    // Season pass quest 80 and free pass quest 81, each done at 10.
    EditShippedSheet("tabledata/601_Quest", nullptr,
                     {[](modestest::Cells& c) { c[0] = "80"; c[1] = "50"; c[4] = "90"; },
                      [](modestest::Cells& c) { c[0] = "81"; c[1] = "51"; c[4] = "92"; }});
    // Cell 4 of a quest row names its detail row, 80 to 90 and 81 to 92, and cell 6 of the detail
    // row is the count to reach. The QuestData records below use the same pairs.
    EditShippedSheet("tabledata/602_QuestDetail", nullptr,
                     {[](modestest::Cells& c) { c[0] = "90"; c[5] = "-1"; c[6] = "10"; },
                      [](modestest::Cells& c) { c[0] = "92"; c[5] = "-1"; c[6] = "10"; }});
    ReloadPage();
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": "1700000000000", "endTime": "1900000000000", "quests": [80, 81], "rewardLinks": []}])"));
    // Switches off the other two reasons for a mark: the stored start equals the schedule's, so
    // the season is not new, and the record linked next has no unclaimed reward. What remains is
    // the pass.
    krov::QVPlayerPrefs::SetString(StartKey(), "1700000000000");
    LinkLeagueRecord(false);
    struct Case {
        const char* name;
        bool inLeague;
        int seasonCount, freeCount;
        bool seasonDone;
        bool marked;
    };
    // With a goal of 10, a count of 10 is ready to collect and 5 is not. The first case has both
    // quests ready and still no mark, since the player is outside the league; the last has the
    // season pass at 10 but already collected, so the free one at 5 decides.
    const Case cases[] = {
        {"outside the league", false, 10, 10, false, false},
        {"nothing to collect", true, 5, 5, false, false},
        {"the season pass step", true, 10, 5, false, true},
        {"the free pass step", true, 5, 10, false, true},
        {"a collected season pass, the free one short", true, 10, 5, true, false},
    };
    auto& user = krov::StorageUser::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->setIsInLeague(c.inLeague);
        // Both quests are set again in each case under the same numbers, so no count carries over
        // from the case before.
        user.SetQuestData(80, std::make_shared<krov::QuestData>(80, 90, c.seasonCount, c.seasonDone, 0));
        user.SetQuestData(81, std::make_shared<krov::QuestData>(81, 92, c.freeCount, false, 0));
        EXPECT_EQ(Panel()->HasNewMarkActivatedReason(), c.marked);
    }
}

TEST_F(LeagueModeTest, TheResultPhaseAsksForTheNextSeasonAndAnEndedRuleIsAnnounced) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    // Panel() returns the base type, while the timer actions called below belong to the league's
    // own component.
    auto* league = dynamic_cast<krov::BattleMenuPageModeDetailComponentLeague*>(Panel());
    ASSERT_NE(league, nullptr);
    // Opening the page may send requests of its own; they are dropped so that the exact comparison
    // sees just the timer's request.
    paths.clear();
    league->ScheduleTimerEndAction(krov::KROVBattleScheduleTimer::RunningState::kProcessResult);
    EXPECT_EQ(paths, std::vector<std::string>{"league/schedule"});
    paths.clear();
    league->ScheduleTimerEndAction(krov::KROVBattleScheduleTimer::RunningState::kRun);
    EXPECT_TRUE(std::none_of(paths.begin(), paths.end(), [](const std::string& p) { return p == "league/schedule"; }))
        << "any other phase only redraws";

    // Two separate records are read here: `toasts` stays empty while the announcement is found in
    // ToastMessage::requests().
    toasts.clear();
    league->CurrentBattleRuleRemainingTimeEndAction();
    EXPECT_TRUE(toasts.empty()) << "no league search to cancel, so no failure sound";
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::TableUIString::GetUIString(1258));
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
}

TEST_F(LeagueModeTest, TheStartWaitsForTheLeagueUnlockThenGoesToMatchmaking) {
    // Keeps the next step meaningful: with a limit of 0 there would be no locked state to test.
    ASSERT_GT(Limit(), 0);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit() - 1);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    ASSERT_EQ(toasts.size(), 1u);
    // rfind with position 0 matches at the start of the text only, so this is a prefix check.
    EXPECT_EQ(toasts[0].rfind("Locked until ", 0), 0u) << toasts[0];

    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit());
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    // Without a matchmaking connection the request is refused with its own toast.
    const std::vector<std::string> started = toasts;
    toasts.clear();
    // The expected toast is produced, not spelled out: a direct matchmaking request must give the
    // same list as the click. The check that `started` is not empty keeps two empty lists from
    // passing as equal.
    krov::MatchmakingManager::instance()->RequestMatching(BattleModeType::League);
    EXPECT_FALSE(started.empty());
    EXPECT_EQ(started, toasts);
}

TEST_F(LeagueModeTest, AMissingRuleIsAskedForOnceMoreWhenTheReplyLacksItAndThenNoMore) {
    // Two requests are the first one and a single repeat; a higher count would mean that the panel
    // goes on asking.
    EXPECT_EQ(RuleRequestsWhenNoReplyHasTheRule(BattleModeType::League), 2);
}

TEST_F(LeagueModeTest, TheArrivingRuleGivesThePanelTheServersRuleAndItsStageRecord) {
    // Has to come before the page opens, because the opening is what asks for the rule.
    krov::BattleRuleSource::Install(std::make_shared<krov::GameServerBattleRules>());
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    auto* league = dynamic_cast<krov::BattleMenuPageModeDetailComponentLeague*>(Panel());
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->currentBattleRuleData(), nullptr);
    EXPECT_EQ(league->battleRuleTableData(), nullptr);

    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    // Taken from the stage index, so the reply names a rule that the loaded tables really have for
    // the league.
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
