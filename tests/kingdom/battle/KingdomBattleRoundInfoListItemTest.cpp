/*
 * Tests one row of the kingdom battle's round list at a fixed wall clock. The fixture builds the
 * row from its layout, and a test hands SetData a schedule made relative to the current time, a
 * ranking and a round type. The clock's place within the schedule gives the progressing state,
 * while the type decides whether the row counts down and whether rank and score are shown. Labels,
 * part visibility and captured log lines are then checked, some of them after stepping the clocks.
 */
#include <gtest/gtest.h>

#include <string>

#include "kingdom/views/KingdomViewFixture.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/battle/KingdomBattleRoundInfoListItem.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_battle_round_info_list_item_test {

using Item = krov::KingdomBattleRoundInfoListItem;
using State = Item::RoundProgressingState;
using Type = Item::RoundType;

constexpr int64_t kNowMs = 1'800'000'000'000;

class KingdomBattleRoundInfoListItemTest : public kingdomtest::KingdomViewFixture {
protected:
    KingdomBattleRoundInfoListItemTest() : KingdomViewFixture({"ListItem/KingdomBattleRoundInfoListItem.json"}) {
        // The clock is fixed before the lobby's server time is asked for, so the schedules and the
        // row work from the same moment.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        auto* root = engine().Instantiate(
            engine::Prefab("Rows", R"({"name": "Rows", "children": [{"name": "Row", "layout": "ListItem/KingdomBattleRoundInfoListItem"}]})"),
            nullptr);
        item = root->GetComponentInChildren<Item>(true);
    }
    // Offsets count from kNowMs plus elapsedMs, and the times are passed as decimal text. With
    // 61'000 elapsed, a start offset of 2'000 lies 63'000 ms after kNowMs.
    std::shared_ptr<krov::KingdomScheduleData> Round(int64_t startFromNowMs, int64_t endFromNowMs) {
        const int64_t now = kNowMs + elapsedMs;
        return std::make_shared<krov::KingdomScheduleData>(krov::KingdomBattleScheduleType::Round,
                                                           std::to_string(now + startFromNowMs),
                                                           std::to_string(now + endFromNowMs), 0, 0, 0);
    }
    static std::shared_ptr<krov::KingdomRankingInfoData> Ranked() {
        return std::make_shared<krov::KingdomRankingInfoData>(krov::KingdomBattleScheduleType::Round, 1, 1, 3, 250, 0.1f);
    }
    engine::GameObject& Part(const char* name) const { return *item->gameObject().Find(name); }
    std::string Text(const char* name) const { return Part(name).GetComponent<engine::UILabel>()->text(); }

    Item* item = nullptr;
    // StepClocks does not update this: a test that steps the clocks and then builds another round
    // adds the stepped time by hand.
    int64_t elapsedMs = 0;
    engine::LogCapture log;
};

TEST_F(KingdomBattleRoundInfoListItemTest, TheClockSetsTheStateAndTheTypeWhatTheRowShows) {
    struct Case {
        const char* name;
        int64_t start, end;
        Type type;
        State state;
        bool showsStartsIn;
        const char* timer;
        const char* rank;
    };
    // The offsets put now before, inside or after the round. The last two cases share their times
    // and ranking, so the dash for rank and score comes from kNextRound alone.
    const Case cases[] = {
        {"waiting", 60'000, 120'000, Type::kCurRound, State::kWaitingStart, true, "", "3"},
        {"playing", -60'000, 60'000, Type::kCurRound, State::kPlaying, false, "UI284 ", "3"},
        {"ended", -120'000, -60'000, Type::kPrevRound, State::kEnd, false, "UI282", "3"},
        {"next round", -120'000, -60'000, Type::kNextRound, State::kEnd, false, "UI282", "-"},
    };
    for (const Case& c : cases) {
        item->SetData(Round(c.start, c.end), Ranked(), 4, c.type);
        EXPECT_EQ(item->progressingState(), c.state) << c.name;
        EXPECT_EQ(Text("1_RoundName"), "UI388") << c.name;
        EXPECT_EQ(Part("12_StartsIn").activeSelf(), c.showsStartsIn) << c.name;
        EXPECT_EQ(Part("3_Rank").activeSelf(), !c.showsStartsIn) << c.name;
        // This is a starts-with check, because a running countdown adds the time after its prefix.
        // The waiting case has an empty prefix, which matches whatever the hidden timer holds.
        EXPECT_EQ(Text("2_Timer").rfind(c.timer, 0), 0u) << c.name;
        EXPECT_EQ(Text("3_Rank"), c.rank) << c.name;
        EXPECT_EQ(Text("4_Score"), std::string(c.rank) == "-" ? "-" : "250") << c.name;
    }
}

TEST_F(KingdomBattleRoundInfoListItemTest, OnlyTheCurrentRoundCountsDownAndItsStartTurnsItToPlaying) {
    // The start is 60 seconds away and 61 pass, so a row that did count down would have left the
    // waiting state.
    item->SetData(Round(60'000, 120'000), Ranked(), 1, Type::kPrevRound);
    StepClocks(61);
    elapsedMs += 61'000;
    EXPECT_EQ(item->progressingState(), State::kWaitingStart) << "a round other than the current one never counts down";

    item->SetData(Round(2'000, 120'000), Ranked(), 1, Type::kCurRound);
    StepClocks(0.1);
    EXPECT_EQ(Text("12_StartsIn").rfind("UI283 ", 0), 0u);
    // Thirty steps of 0.1 s after the first make 3.1 s, past the start at 2 s and far from the end
    // at 120 s.
    for (int i = 0; i < 30; ++i) StepClocks(0.1);
    EXPECT_EQ(item->progressingState(), State::kPlaying);
    EXPECT_TRUE(Part("2_Timer").activeSelf());
    EXPECT_FALSE(Part("12_StartsIn").activeSelf());
}

// In the shipped texts, whose prefixes end in a blank of their own: one blank before the time.
TEST_F(KingdomBattleRoundInfoListItemTest, TheCountdownsPartTheShippedTextAndTheTimeWithOneBlank) {
    testsupport::UpperStub::Get().uiString = [](int no) { return krov::TableUIString::GetUIString(no); };
    item->SetData(Round(90 * 60'000, 180 * 60'000), Ranked(), 1, Type::kCurRound);
    StepClocks(0.1);
    EXPECT_EQ(Text("12_StartsIn"), "시작까지  1시간 30분");
    // elapsedMs is still 0 although the clock has moved 0.1 s, so the end lies just under two
    // hours ahead and the label reads 1 hour 59 minutes.
    item->SetData(Round(-60'000, 2 * 3'600'000), Ranked(), 1, Type::kCurRound);
    StepClocks(0.1);
    EXPECT_EQ(Text("2_Timer"), "종료까지  1시간 59분");
}

TEST_F(KingdomBattleRoundInfoListItemTest, AMissingScheduleOrRankingOrAnUnreadableTimeIsLoggedAndShowsNothingNew) {
    item->SetData(nullptr, Ranked(), 1, Type::kCurRound);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KingdomBattleRoundInfoListItem] SetData, kingdomScheduleData is null"));
    // The start is a valid number and the end is not, so one unreadable time is enough to refuse
    // the schedule.
    auto unreadable = std::make_shared<krov::KingdomScheduleData>(krov::KingdomBattleScheduleType::Round,
                                                                  Round(0, 0)->startTime(), "soon", 0, 0, 0);
    item->SetData(unreadable, Ranked(), 1, Type::kCurRound);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the round times are unreadable"));
    item->SetData(Round(-60'000, 60'000), nullptr, 1, Type::kCurRound);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KingdomBattleRoundInfoListItem] SetData, kingdomRankingInfoData is null"));
    // The row was never drawn before in this test, so an empty name shows that none of the three
    // refused calls got as far as the labels.
    EXPECT_EQ(Text("1_RoundName"), "") << "nothing drawn without a ranking";
}

}  // namespace kingdom_battle_round_info_list_item_test
