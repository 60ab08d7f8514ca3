/*
 * Checks the gold rush panel, its tickets, the notice for the next ticket and the ranking list
 * against a fixed clock. SetTickets feeds ticket rows through the user reply; the ticket data then
 * answers how many are ready and when the next one is due, and asking for the next also stores a
 * local push. Open shows the panel, which draws from the same data, so tickets and story progress
 * must be set before it. Requests collect in the menu fixture and are answered by hand. Ticket
 * rows and the notice hook are global and are reset after each test.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "framework/TimeSpan.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "modes/goldrush/GoldRushMode.h"
#include "platform/Device.h"
#include "rules/DisplayTexts.h"
#include "rules/LocalAlarms.h"
#include "state/records/modes/GoldRushBattleTicketData.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/ServerTimeManager.h"

namespace goldrushmodetest {

using krov::BattleModeType;

// Both clocks start here. The ticket times are offsets from it, and a negative offset is a reset
// time that has already passed.
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kMinuteMs = 60'000;

// Ticket rows as the user reply carries them, reset times relative to now.
void SetTickets(std::vector<int64_t> offsetsMs, const std::string& extraRow = "") {
    // Each offset becomes one row, so an offset of minus one minute gives the reset time
    // 1799999940000. No offsets and no extra row give an empty list, which is how the tests take
    // all tickets away.
    std::string rows;
    for (int64_t offset : offsetsMs)
        rows += std::string(rows.empty() ? "" : ",") + R"({"userNo": 5, "tableNo": 90, "count": 1, "resetTime": ")" +
                std::to_string(kNowMs + offset) + R"("})";
    // Added as raw JSON, so a test can pass a row that the offsets cannot express, such as a reset
    // time that is no number.
    if (!extraRow.empty()) rows += std::string(rows.empty() ? "" : ",") + extraRow;
    krov::StorageUser::instance().SetShopItemActLimitDataList(krov::HTTPResponse::Parse("[" + rows + "]"));
}

// Pins down the text of a record and the choice of a ranking background, neither of which needs
// the menu fixture.
TEST(GoldRushTimeRecordTest, BattleTimeLessTheScoreWithoutALeadingZero) {
    struct Case {
        float battleTime;
        int score;
        const char* text;
    };
    // The battle time is in seconds and the score in milliseconds: 60 less 12.5 gives 47.50. Below
    // one second the zero before the point is left out, as in .50, and a score over the battle
    // time gives a negative text.
    for (const Case& c : {Case{60, 12'500, "47.50"}, Case{60, 59'500, ".50"}, Case{60, 60'000, ".00"},
                          Case{60, 61'250, "-1.25"}, Case{180, 0, "180.00"}})
        EXPECT_EQ(krov::GoldRushTimeRecordText(c.battleTime, c.score), c.text) << c.score;
    EXPECT_EQ(krov::GoldRushRankingSimpleInfo::BackgroundImageName(2), "ranking_bg_2");
    // Ranks without a background of their own use number 4, unless the second argument names
    // another. Rank 0 ignores that argument and stays with number 4.
    EXPECT_EQ(krov::GoldRushRankingSimpleInfo::BackgroundImageName(7), "ranking_bg_4");
    EXPECT_EQ(krov::GoldRushRankingSimpleInfo::BackgroundImageName(7, 2), "ranking_bg_2") << "a default named by the layout";
    EXPECT_EQ(krov::GoldRushRankingSimpleInfo::BackgroundImageName(0, 2), "ranking_bg_4") << "rank 0 has its own";
}

class GoldRushModeTest : public modestest::BattleMenuFixture {
protected:
    // Prepares the clocks and the alarm path. Local pushes are switched on and the notice hook is
    // installed here, so that a ticket query in a test leaves a stored alarm that can be read
    // back.
    GoldRushModeTest() {
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        UseShippedData("SimpleInfo/GoldRushRankingSimpleInfo.json");
        platform::Device::SetPlatform(platform::RuntimePlatform::Android);
        krov::LocalPushManager::instance()->isLocalPushEnable(true);
        // The hook takes its delay as 32-bit milliseconds, which reaches just under 25 days; the
        // ticket test checks what becomes of a longer one.
        krov::GoldRushBattleTicketData::ChargeNotice::Install([](int pushNotificationTableNo, int32_t delayMilliseconds) {
            return krov::KROVUtil::AddLocalPushData(pushNotificationTableNo, delayMilliseconds);
        });
    }
    // The hook is removed before the tickets are emptied, so that the clean-up cannot store
    // another notice.
    ~GoldRushModeTest() override {
        krov::GoldRushBattleTicketData::ChargeNotice::Install(nullptr);
        krov::StorageUser::instance().SetShopItemActLimitDataList(krov::HTTPResponse::Parse("[]"));
    }

    // Refers to the live record, so each call sees the rows of the latest SetTickets.
    const krov::GoldRushBattleTicketData& tickets() { return krov::StorageUser::instance().goldRushBattleTicketData(); }
    // Opens the menu directly at gold rush and returns its panel. The check does not stop the
    // test, so the result is null if another panel was opened.
    krov::BattleMenuPageModeDetailComponentGoldRush* Open() {
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::GoldRush);
        auto* panel = dynamic_cast<krov::BattleMenuPageModeDetailComponentGoldRush*>(page->currentPanel());
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Paths are relative to the gold rush panel, while Find in the fixture starts from the menu.
    engine::GameObject* PanelPart(const std::string& path) {
        return Find("11_BattleMenuPageModeDetailParent/14_GoldRush/" + path);
    }
    std::string PlayText() { return Find("30_PlayButton/PlayButton/1_Label")->GetComponent<engine::UILabel>()->text(); }
    void Play() { Click("30_PlayButton/PlayButton"); }
    // A player with no stored alarms reads as an empty object, so the tests can count entries
    // without a special case.
    nlohmann::json StoredPushes() {
        return nlohmann::json::parse(engine().prefs().GetString("PUSH_ALARM_DATA", "{}"));
    }
    // The stored due time of the first alarm, in UTC milliseconds.
    int64_t FirstStoredDueMs() {
        // At least one alarm must be stored, as the first entry is read without a check. The
        // launch time is kept in local time, so the clock's offset is needed to get back to UTC; a
        // text that cannot be read gives 0, which no expected time equals.
        return krov::LocalPushBase::ParseLaunchTime(StoredPushes().begin().value()["_pushLaunchTime"].get<std::string>(),
                                                    wallClock().LocalOffsetMs())
            .value_or(0);
    }
};

TEST_F(GoldRushModeTest, AMissingRuleIsAskedForOnceMoreWhenTheReplyLacksItAndThenNoMore) {
    // Two is the first request and a single repeat; a higher count would mean that the panel goes
    // on asking for a rule the server does not send.
    EXPECT_EQ(RuleRequestsWhenNoReplyHasTheRule(BattleModeType::GoldRush), 2);
}

TEST_F(GoldRushModeTest, TicketsCountWhatTheLobbyClockHasPassed) {
    // Only the first of the three reset times has passed, so three tickets exist and one can be
    // used.
    SetTickets({-kMinuteMs, 10 * kMinuteMs, 20 * kMinuteMs});
    EXPECT_EQ(tickets().GetTicketMaxCount(), 3);
    EXPECT_EQ(tickets().GetTicketAvailableCount(), 1);

    // No ticket at all has no next ticket, rather than an overflowing date, and no notice.
    SetTickets({});
    EXPECT_EQ(tickets().GetTicketMinCoolTime(), std::nullopt);
    EXPECT_TRUE(StoredPushes().empty());

    // The later time comes first on purpose: the next ticket must be the earliest reset, not the
    // first row.
    SetTickets({20 * kMinuteMs, 10 * kMinuteMs});
    EXPECT_EQ(tickets().GetTicketAvailableCount(), 0);
    EXPECT_EQ(tickets().GetTicketMinCoolTime(), krov::DateTime::FromUnixMilliseconds(kNowMs + 10 * kMinuteMs));
    // Read after GetTicketMinCoolTime, because asking for the cool time is what stores the notice.
    const auto pushes = StoredPushes();
    ASSERT_EQ(pushes.size(), 1u) << "the same call announces the next ticket";
    EXPECT_EQ(FirstStoredDueMs(), kNowMs + 10 * kMinuteMs);

    // A reset past the 32-bit delay is announced at the latest delay the
    // notice takes, not at a wrapped (negative, so immediate) one.
    constexpr int64_t kThirtyDaysMs = 30LL * 24 * 60 * kMinuteMs;
    // Thirty days are 2,592,000,000 ms, above the 32-bit limit of 2,147,483,647. The cool time
    // itself stays exact; only the delay of the notice is cut, to 2,147,483,000 ms once whole
    // seconds are kept.
    SetTickets({kThirtyDaysMs});
    EXPECT_EQ(tickets().GetTicketMinCoolTime(), krov::DateTime::FromUnixMilliseconds(kNowMs + kThirtyDaysMs));
    EXPECT_EQ(FirstStoredDueMs(), kNowMs + std::numeric_limits<int32_t>::max() / 1000 * 1000)
        << "the stored form keeps whole seconds";

    engine::LogCapture log;
    // The unreadable row still counts as a ticket the player owns, but it is neither ready nor a
    // candidate for the next reset.
    SetTickets({10 * kMinuteMs}, R"({"userNo": 5, "tableNo": 90, "count": 1, "resetTime": "soon"})");
    EXPECT_EQ(tickets().GetTicketMaxCount(), 2);
    EXPECT_EQ(tickets().GetTicketAvailableCount(), 0);
    EXPECT_EQ(tickets().GetTicketMinCoolTime(), krov::DateTime::FromUnixMilliseconds(kNowMs + 10 * kMinuteMs));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StorageUser] [GoldRushBattleTicketData] reset time, "));
}

TEST_F(GoldRushModeTest, WithoutATicketThePanelCountsDownAndPlayIsRefused) {
    // All three are still to come and the earliest is in the middle, so the panel must show 0 of 3
    // and count down from ten minutes.
    SetTickets({20 * kMinuteMs, 10 * kMinuteMs, 30 * kMinuteMs});
    Open();
    EXPECT_EQ(PlayText(), krov::TableUIString::GetUIString(1299) + " (0 / 3)");
    EXPECT_TRUE(PanelPart("1_BattleButton/100_Timer")->activeSelf());
    EXPECT_EQ(PanelPart("1_BattleButton/100_Timer/2_TimerLabel")->GetComponent<engine::UILabel>()->text(),
              krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(10 * kMinuteMs)));
    // Drops whatever opening the page may have shown, so the list holds only the answer to Play.
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(1115)});
    // The panel may have asked for its ranking, but a refused Play must send no request.
    EXPECT_TRUE(paths.empty() || paths == std::vector<std::string>{"ranking/goldrush"});

    // The charge notice is due with the next ticket; each drawing registers
    // it again under the push row's one alarm id, which replaces it.
    engine::LogCapture log;
    // Drawn twice on purpose: the second drawing meets an alarm that is already stored and must
    // not add another.
    page->currentPanel()->SetUI();
    page->currentPanel()->SetUI();
    const auto pushes = StoredPushes();
    ASSERT_EQ(pushes.size(), 1u) << pushes.dump();
    EXPECT_EQ(FirstStoredDueMs(), kNowMs + 10 * kMinuteMs);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Already contain key"));

    // Once the clock passes it, the ticket is back and the countdown hides.
    EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby,
                                                                     std::to_string(kNowMs + 11 * kMinuteMs)));
    // Eleven minutes are past the first ticket but not the ones at twenty and thirty, so one of
    // three is back. The panel is drawn again because the button text and the timer are checked as
    // SetUI leaves them.
    page->currentPanel()->SetUI();
    EXPECT_FALSE(PanelPart("1_BattleButton/100_Timer")->activeSelf());
    EXPECT_EQ(PlayText(), krov::TableUIString::GetUIString(1299) + " (1 / 3)");
}

TEST_F(GoldRushModeTest, AStoryLockedPanelLeavesThePlayTextAndRefusesWithTheSubStory) {
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    const int limit = index->GetBattleModeLimitStory(BattleModeType::GoldRush, 0);
    // A limit of 0 would mean that no story can lock the mode, and the test would prove nothing.
    ASSERT_GT(limit, 0);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit - 1);
    // A ticket is ready, so the refusal below can come only from the story lock.
    SetTickets({-kMinuteMs});
    Open();
    // While locked, the label stays without the ticket count that an open panel adds.
    EXPECT_EQ(PlayText(), krov::TableUIString::GetUIString(1299));
    EXPECT_TRUE(PanelPart("10_DisableBackground")->activeSelf());
    toasts.clear();
    Play();
    ASSERT_EQ(toasts.size(), 1u);
    // The prefix must stand at position 0. Only the beginning is compared, as the rest names the
    // sub-story.
    EXPECT_EQ(toasts[0].rfind("Locked until ", 0), 0u) << toasts[0];
}

TEST_F(GoldRushModeTest, TheRankingIsAskedOnceAndShowsItsRowsAndTheOpponent) {
    SetTickets({-kMinuteMs});
    Open();
    // Opening the panel asks for the ranking exactly once; the count at the end makes sure that
    // drawing again does not repeat it.
    ASSERT_EQ(std::count(paths.begin(), paths.end(), "ranking/goldrush"), 1);
    // Other requests may be queued ahead of the ranking. They are answered in order, with their
    // paths dropped alongside, until the ranking is the next to be answered.
    while (!pending.empty() && paths.front() != "ranking/goldrush") {
        paths.erase(paths.begin());
        Answer();
    }
    // Carries both the rows and the number of the opponent, so this one reply fills the list and
    // the opponent's block on the panel.
    Answer(R"({"goldRushAITableNo": 1, "rankings": [
        {"userNo": 9, "rank": 1, "score": 12500, "nick": "[b]Ace"},
        {"userNo": 10, "rank": 2, "score": 59500, "nick": "Bee"}]})");
    engine::GameObject* addon = Find("10_CenterAddon/2_GoldRushRanking");
    ASSERT_TRUE(addon->activeSelf());
    auto* list = addon->GetComponent<krov::BattleMenuPageCenterAddonGoldRushRanking>()->listViewerComponent();
    ASSERT_EQ(list->dataList().size(), 2u);
    auto* first = list->simpleInfoList().at(0).get();
    // The name must appear exactly as sent, with its bracketed tag as plain text and not taken as
    // label markup.
    EXPECT_EQ(first->gameObject().Find("7_UserNameLabel")->GetComponent<engine::UILabel>()->text(), "[b]Ace");
    EXPECT_EQ(first->gameObject().Find("0_Background")->GetComponent<engine::UISprite>()->spriteName, "ranking_bg_1");
    // The expected name comes from the table row that the reply points to, number 1, and not from
    // the reply itself.
    const auto* ai = krov::TableTutorialAI::GetData(1);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(PanelPart("11_CurrentAiInfo/2_Name")->GetComponent<engine::UILabel>()->text(), ai->aiNameText());

    // Marks how many requests there were so far, so that only those sent by the second drawing are
    // counted.
    const size_t asked = paths.size();
    page->currentPanel()->SetUI();
    EXPECT_EQ(std::count(paths.begin() + static_cast<long>(asked), paths.end(), "ranking/goldrush"), 0);
}

}  // namespace goldrushmodetest
