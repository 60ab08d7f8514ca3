#include <gmock/gmock.h>

#include <array>
#include <set>

#include "ModeLadderSheets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/enums/BattleEnums.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/TutorialAIScript.h"

namespace {

using krov::LineType;
using krov::TableTutorialAI;
using krov::TutorialAIScript;
using testsupport::SheetRow;
using ::testing::ElementsAre;

constexpr int64_t kTicksPerSecond = 10'000'000;

// A row whose script steps are (lane, time, card) triples from step 0 on.
SheetRow AIRow(int no, const std::vector<std::array<int, 3>>& steps) {
    SheetRow row(no, 115);
    row.Set(1, 20003).Run(2, {"800", "1500", "-100", "200", "-1", "1", "1", "0", "0", "portrait_1", "3", "1", "0", "0",
                              "200", "180", "1"});
    for (size_t k = 0; k < steps.size(); ++k)
        for (int c = 0; c < 3; ++c) row.Set(19 + 3 * static_cast<int>(k) + c, steps[k][static_cast<size_t>(c)]);
    return row;
}

SheetRow RuleRow(const std::string& increase, const std::string& burningIncrease) {
    return std::move(SheetRow(1, 54).Set(6, 20001).Set(14, increase).Set(16, burningIncrease));
}

class TutorialAITableTest : public testsupport::ModeLadderTableTest {
protected:
    void WriteAI(const std::vector<SheetRow>& rows) { WriteRows("tabledata/703_TutorialAI", rows); }
    void WriteRule(const std::string& increase, const std::string& burningIncrease) {
        WriteRows("tabledata/250_BattleRule", {RuleRow(increase, burningIncrease)});
    }
    TutorialAIScript Script(int aiNo, float roundingAddend = 0.0f) {
        return TutorialAIScript(*TableTutorialAI::GetData(aiNo), *krov::TableBattleRule::GetData(1), roundingAddend);
    }
};

TEST_F(TutorialAITableTest, ColumnsAndScriptTriples) {
    WriteAI({AIRow(1, {{2, 3, 101}, {1, 5, 102}, {3, 9, 103}}), AIRow(2, {{2, 1, 104}}).Set(23, "-1")});
    EXPECT_EQ(TableTutorialAI::GetAiNameText(1), "ko 3");
    EXPECT_EQ(TableTutorialAI::GetAITrophymin(1), 800);
    EXPECT_EQ(TableTutorialAI::GetAITrophyMinusPermissibleRange(1), -100);
    EXPECT_EQ(TableTutorialAI::GetMapData(1), -1);
    EXPECT_EQ(TableTutorialAI::GetAIFancyicon(1), "portrait_1");
    EXPECT_FLOAT_EQ(TableTutorialAI::GetAICostSpeed(1), 1.0f);
    EXPECT_EQ(TableTutorialAI::GetLVCalibrationType(1), krov::LVCalibrationType::NONE);
    EXPECT_EQ(TableTutorialAI::GetInitMana(1), 200);
    EXPECT_EQ(TableTutorialAI::GetLimitTime(1), 180);
    EXPECT_EQ(TableTutorialAI::GetAIFunctionData(1), 1);
    EXPECT_THAT(TableTutorialAI::GetSummonLineList(1), ElementsAre(LineType::Middle, LineType::Top, LineType::Bottom));
    EXPECT_THAT(TableTutorialAI::GetSummonTimeList(1), ElementsAre(3, 5, 9));
    EXPECT_THAT(TableTutorialAI::GetUnitNoLinkList(1), ElementsAre(101, 102, 103));
    EXPECT_EQ(TableTutorialAI::GetUnitNoLinkByOrder(1, 2), 103);
    EXPECT_THROW(TableTutorialAI::GetSummonTimeByOrder(1, 3), std::out_of_range);
    EXPECT_THAT(TableTutorialAI::GetSummonTimeList(2), ElementsAre(1)) << "the second step's time cell alone";
    EXPECT_THROW(TableTutorialAI::GetLimitTime(3), krov::TableKeyError);
}

TEST_F(TutorialAITableTest, ScriptCyclesWithTheFiveManaWait) {
    WriteAI({AIRow(1, {{2, 3, 101}, {1, 5, 102}, {3, 9, 103}})});
    WriteRule("0.5", "1.5");
    TutorialAIScript script = Script(1);
    EXPECT_EQ(script.FirstStepDueTicks(), 3 * kTicksPerSecond + 3);
    std::vector<int> cards;
    std::vector<int64_t> waits;
    for (int s = 0; s < 7; ++s) {
        cards.push_back(script.CurrentStep().cardTableNo);
        waits.push_back(script.Advance(false));
    }
    EXPECT_THAT(cards, ElementsAre(101, 102, 103, 101, 102, 103, 101));
    // 5 mana at 0.5 per second is 10 s, plus the first step's 3 s.
    EXPECT_THAT(waits, ElementsAre(2 * kTicksPerSecond, 4 * kTicksPerSecond, 13 * kTicksPerSecond,
                                   2 * kTicksPerSecond, 4 * kTicksPerSecond, 13 * kTicksPerSecond,
                                   2 * kTicksPerSecond));
    EXPECT_EQ(script.CurrentStep().lane, LineType::Top);
    EXPECT_EQ(script.playedSteps(), 7);
}

TEST_F(TutorialAITableTest, WaitsShrinkWithCostSpeedAndBurning) {
    WriteAI({AIRow(1, {{2, 0, 101}, {2, 4, 102}}), AIRow(2, {{2, 0, 101}, {2, 4, 102}}).Set(13, "2")});
    WriteRule("0.5", "1.5");
    TutorialAIScript plain = Script(1);
    EXPECT_EQ(plain.Advance(true), 13'333'000) << "burning: 4 s divided by 1.5 / 0.5";
    TutorialAIScript fast = Script(2);
    EXPECT_EQ(fast.Advance(false), 2 * kTicksPerSecond);
    EXPECT_EQ(fast.Advance(true), 16'666'000) << "(5 / 0.5 + 0) s / 2 / 3";
}

TEST_F(TutorialAITableTest, RoundingAddendAndDataThatCannotPlay) {
    WriteAI({AIRow(1, {{2, 0, 101}, {2, 2, 102}}).Set(13, "3"), AIRow(2, {{2, 0, 101}, {2, 2, 102}}).Set(23, "-1"),
             AIRow(3, {})});
    WriteRule("0", "1.5");
    EXPECT_EQ(Script(1, 0.0f).Advance(false), 6666 * 1000) << "2/3 s truncates";
    EXPECT_EQ(Script(1, 0.5f).Advance(false), 6667 * 1000) << "or rounds";
    TutorialAIScript noMana = Script(1);
    noMana.Advance(false);
    EXPECT_EQ(noMana.Advance(false), TutorialAIScript::kNever) << "no mana gain: the next cycle never comes";

    engine::LogCapture log;
    TutorialAIScript misaligned = Script(2);
    EXPECT_EQ(misaligned.stepCount(), 1) << "only the steps all three lists share";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "script lists differ in length"));

    TutorialAIScript empty = Script(3);
    EXPECT_EQ(empty.FirstStepDueTicks(), TutorialAIScript::kNever);
    EXPECT_EQ(empty.Advance(false), TutorialAIScript::kNever);
    EXPECT_EQ(empty.CurrentStep().cardTableNo, 0);
}

TEST_F(TutorialAITableTest, ShownTrophiesStayInTheNarrowedRange) {
    WriteAI({AIRow(1, {{2, 0, 101}})});
    const auto& ai = *TableTutorialAI::GetData(1);
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(krov::DrawShownTrophies(ai, 1000, random));
    EXPECT_EQ(*seen.begin(), 900);
    EXPECT_EQ(*seen.rbegin(), 1200);
    EXPECT_EQ(krov::DrawShownTrophies(ai, 5000, random), 1500) << "player far above: the opponent's maximum";
    EXPECT_EQ(krov::DrawShownTrophies(ai, 0, random), 800) << "player far below: its minimum";

    engine::Random replay(42);
    int expected = krov::DrawShownTrophies(ai, 1000, replay);
    engine().random().Seed(42);
    EXPECT_EQ(krov::DrawShownTrophies(ai, 1000), expected) << "the engine's source by default";
}

}  // namespace
