/*
 * Runs the battle wave table, the win-card level table and the card level sheets against small
 * sheets written by each test. A test writes its rows under the sheet's path first, then reads
 * them back through the static accessors or through free functions such as GetWaveDeckLimits that
 * take a wave row. The wave tests share a battle rule with key 3, and lookups of key 9 stand for a
 * rule or level that the sheet lacks. Log captures check that a failed lookup is reported as well
 * as answered with an empty value.
 */
#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/CardLevelTables.h"
#include "tables/battle/TableWave.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/core/SheetRow.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;
using ::testing::ElementsAre;
using testsupport::Sheet;
using testsupport::SheetRow;

// Adds a writer for the 40-cell wave row to the table fixture, so that a test states just its wave
// count and its groups.
class WaveAndCardLevelTest : public testsupport::TableFixture {
protected:
    // Battle rule 3: five waves' groups interleaved from column 15.
    void WriteWave(int waveCount, std::initializer_list<const char*> groups) {
        // Key 3 and the thirteen fixed cells fill columns 0 to 13, with the percentages 50 and 30
        // in columns 5 and 6 and the unit types from column 7 on. A group is five cells: period,
        // least cards, most cards, mana, spell cards. Five groups from column 15 end at column 39,
        // so a longer list would overrun the row.
        SheetRow row(3, 40);
        row.Run(1, {"5", "3", "100", "10", "50", "30", "1", "-1", "4", "5", "-1", "-1", "-1"});
        row.Set(14, waveCount).Run(15, groups);
        WriteSheet("tabledata/241_Wave", Sheet(40, {row.Line()}));
    }
};

TEST_F(WaveAndCardLevelTest, WaveListsTakeTheirOwnCellsOfEachGroup) {
    // Four groups are given for a wave count of 3, which separates what the count limits (the
    // total time) from what it does not (the lists).
    WriteWave(
        3, {"30", "2", "4", "12", "1", "40", "3", "5", "16", "1", "50", "4", "6", "0", "2", "60", "1", "1", "1", "1"});
    EXPECT_EQ(TableWave::GetCastleDamagePercentage(3), 50);
    // The type cells hold 1, -1, 4, 5: the -1 in the middle is skipped and the later types move
    // up.
    EXPECT_THAT(TableWave::GetAvailableUnitTypeList(3),
                ElementsAre(UnitSummonType::Unit, UnitSummonType::Spell, UnitSummonType::Building));
    EXPECT_THAT(TableWave::GetPeriodList(3), ElementsAre(30, 40, 50, 60));
    EXPECT_THAT(TableWave::GetMaxManaList(3), ElementsAre(12, 16, 0, 1));
    // The order counts from 0, so order 2 is the third group; GetWaveDeckLimits below counts waves
    // from 1.
    EXPECT_EQ(TableWave::GetMaxSpellCardCountByOrder(3, 2), 2);

    const auto& wave = *TableWave::GetData(3);
    // 30 + 40 + 50 = 120; the fourth period, 60, is left out.
    EXPECT_EQ(WaveTotalProgressionTime(wave), 120) << "only the first waveCount periods count";
    const WaveDeckLimits third = GetWaveDeckLimits(wave, 3);
    EXPECT_EQ(third.minCardCount, 4);
    EXPECT_EQ(third.maxCardCount, 6);
    // The third group's mana cell is 0, which means no limit, while the first group's 12 is one.
    EXPECT_FALSE(third.HasManaLimit());
    EXPECT_TRUE(GetWaveDeckLimits(wave, 1).HasManaLimit());
    EXPECT_EQ(GetWaveDeckLimits(wave, 4).maxCardCount, 1) << "the row's own cells, past waveCount too";
    // Waves start at 1, so wave 0 has no group and gets zeros.
    EXPECT_EQ(GetWaveDeckLimits(wave, 0).maxCardCount, 0);
    EXPECT_TRUE(IsWaveUnitTypeAvailable(wave, UnitSummonType::Spell));
    EXPECT_FALSE(IsWaveUnitTypeAvailable(wave, UnitSummonType::Camp));
}

// A row that counts more waves than it gives periods measures only the
// periods it has, instead of reading past its list.
TEST_F(WaveAndCardLevelTest, ARowWithFewerPeriodsThanWavesSumsThePeriodsItHas) {
    WriteWave(4, {"30", "2", "4", "12", "1", "40", "3", "5", "16", "1"});
    const auto& wave = *TableWave::GetData(3);
    ASSERT_THAT(wave.periodList(), ElementsAre(30, 40));
    EXPECT_EQ(WaveTotalProgressionTime(wave), 70);
    // The sheet has been read above, so the fixture is reset before another version of it is
    // written.
    Reset();
    WriteWave(-1, {"30", "2", "4", "12", "1"});
    EXPECT_EQ(WaveTotalProgressionTime(*TableWave::GetData(3)), 0) << "a negative wave count measures no period";
}

// A list that stops before a wave gives 0 for that list alone: the others keep their cells.
TEST_F(WaveAndCardLevelTest, AShortWaveListLeavesTheOtherLimitsOfTheWave) {
    // The spell list ends up as 1, 1 because the third group's last cell is -1. Wave 3 then finds
    // no third entry there, but still finds 4, 6 and 9 in the other lists.
    WriteWave(3, {"30", "2", "4", "12", "1", "40", "3", "5", "16", "1", "50", "4", "6", "9", "-1"});
    const WaveDeckLimits third = GetWaveDeckLimits(*TableWave::GetData(3), 3);
    EXPECT_EQ(third.maxSpellCardCount, 0);
    EXPECT_EQ(third.minCardCount, 4);
    EXPECT_EQ(third.maxCardCount, 6);
    EXPECT_EQ(third.maxMana, 9);
}

TEST_F(WaveAndCardLevelTest, WaveDamageScoreCutsTheFractionAtEachStep) {
    WriteWave(1, {"30", "2", "4", "12", "1"});
    const auto& wave = *TableWave::GetData(3);  // camps 50 %, guardians 30 %
    // The score is a hundredth of the damage taken at the kind's percentage. For a camp, 1234500
    // at 50 % is 617250, and 6172.5 is cut to 6172. For a guardian, 1000 at 30 % is 300 and scores
    // 3, while 99 falls below one point. Units and buildings score nothing however large the
    // damage.
    struct Case {
        UnitSummonType kind;
        uint64_t damage;
        uint64_t score;
    } cases[] = {
        {UnitSummonType::Camp, 1234500, 6172},  {UnitSummonType::Guardian, 99, 0},
        {UnitSummonType::Guardian, 1000, 3},    {UnitSummonType::Unit, 1000000, 0},
        {UnitSummonType::Building, 500000, 0},  {UnitSummonType::Camp, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(WaveDamageScore(wave, c.kind, c.damage), c.score) << c.damage;
}

// A negative percentage in the sheet would wrap round the unsigned
// arithmetic into a score of trillions; it scores nothing instead.
TEST_F(WaveAndCardLevelTest, ANegativePercentageScoresNothing) {
    // The row is built by hand because WriteWave fixes both percentages at positive values.
    SheetRow row(3, 40);
    row.Run(1, {"5", "3", "100", "10", "-50", "-1", "1", "-1", "-1", "-1", "-1", "-1", "-1"});
    row.Set(14, 1).Run(15, {"30", "2", "4", "12", "1"});
    WriteSheet("tabledata/241_Wave", Sheet(40, {row.Line()}));
    const auto& wave = *TableWave::GetData(3);
    // Proves that -50 reaches the row unchanged, so the zeros below come from the scoring and not
    // from the reading.
    ASSERT_EQ(wave.castleDamagePercentage(), -50);
    EXPECT_EQ(WaveDamageScore(wave, UnitSummonType::Camp, 1234500), 0u);
    EXPECT_EQ(WaveDamageScore(wave, UnitSummonType::Guardian, 1234500), 0u);
}

// A battle rule without a wave row is no fault of the caller's: each
// accessor logs the number and answers the empty value of its column.
TEST_F(WaveAndCardLevelTest, WaveAccessorsOfAMissingRuleLogAndAnswerEmpty) {
    WriteWave(3, {"30", "2", "4", "12", "1"});
    // The lambdas capture nothing, so they convert to plain function pointers and accessors of
    // different return types fit one list.
    const std::vector<std::pair<const char*, bool (*)()>> accessors = {
        {"GetNo", [] { return TableWave::GetNo(9) == 0; }},
        {"GetFirstWaveStartWaitTime", [] { return TableWave::GetFirstWaveStartWaitTime(9) == 0; }},
        {"GetCastleDamagePercentage", [] { return TableWave::GetCastleDamagePercentage(9) == 0; }},
        {"GetWaveCount", [] { return TableWave::GetWaveCount(9) == 0; }},
        {"GetAvailableUnitTypeList", [] { return TableWave::GetAvailableUnitTypeList(9).empty(); }},
        {"GetPeriodList", [] { return TableWave::GetPeriodList(9).empty(); }},
        {"GetMaxManaList", [] { return TableWave::GetMaxManaList(9).empty(); }},
    };
    for (const auto& [name, answersEmpty] : accessors) {
        // A fresh capture for each accessor, so that a line logged by an earlier one cannot
        // satisfy the check.
        engine::LogCapture log;
        // Starts as false so that an accessor that throws also fails the check for emptiness.
        bool empty = false;
        EXPECT_NO_THROW(empty = answersEmpty()) << name;
        EXPECT_TRUE(empty) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 9")) << name;
    }
    EXPECT_EQ(TableWave::GetData(9), nullptr);
}

// The last column is the running total of the one before it: 10, 10 + 20 = 30, 30 + 30 = 60. The
// guide score of a level is the total of the level before it, so level 3 gives level 2's 30 and
// level 1 gives 0.
TEST_F(WaveAndCardLevelTest, WinCardLevelRules) {
    WriteSheet("tabledata/910_WinCardLevel", Sheet(4, {"1\t200\t10\t10\n", "2\t201\t20\t30\n", "3\t202\t30\t60\n"}));
    EXPECT_EQ(WinCardRankTier(0), LadderTier::UnrankedLeague);
    EXPECT_EQ(WinCardRankTier(-3), LadderTier::UnrankedLeague);
    EXPECT_EQ(WinCardRankTier(2), LadderTier::Bronze3);
    {
        engine::LogCapture log;
        EXPECT_EQ(WinCardGuideScore(1), 0);
        EXPECT_FALSE(log.Contains("The key is not valid")) << "no level 0 is looked up";
    }
    EXPECT_EQ(WinCardGuideScore(3), 30);
    EXPECT_EQ(WinCardExpGain(1, 4, 7), 13) << "rest of level 1 (10 - 4) plus 7";
    engine::LogCapture log;
    EXPECT_EQ(TableWinCardLevel::GetAccuExp(9), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 9"));
    // A level past the end of the sheet has no tier, unlike a level of 0 or below, which counts as
    // unranked.
    EXPECT_EQ(WinCardRankTier(9), LadderTier::NONE);
}

TEST_F(WaveAndCardLevelTest, CardLevelSheetsReadTheirColumns) {
    WriteSheet("tabledata/59_RarityStartLv", Sheet(2, {"1\t0\n", "3\t4\n"}));
    EXPECT_EQ(TableRarityStartLv::GetStartLevel(3), 4);
    EXPECT_EQ(TableRarityStartLv::GetTableCount(), 2);
    WriteSheet("tabledata/63_RecommendedDeck",
               Sheet(11, {SheetRow(1, 11).Set(1, 3).Set(2, 2).Run(3, {"101", "-1", "103"}).Line()}));
    EXPECT_EQ(TableRecommendedDeck::GetWorld(1), LadderTier::Show2);
    EXPECT_EQ(TableRecommendedDeck::GetSortNumber(1), 2);
    EXPECT_THAT(TableRecommendedDeck::GetCardTableNoList(1), ElementsAre(101, 103)) << "a cell -1 adds nothing";
}

}  // namespace
