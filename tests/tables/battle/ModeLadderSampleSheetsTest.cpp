/*
 * Checks that the repository's mode, rule, tutorial, ladder, matching and fusion sheets load and
 * agree with each other. The fixture's constructor copies the sheets into the test's data folder,
 * and the table classes then load them from there. One test looks at row counts; the other walks
 * the rows and follows the numbers that link one sheet to another. A failure here usually means
 * that a sheet was edited without its partners, so SCOPED_TRACE names the row at fault.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "framework/enums/LadderTier.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/MatchingTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::AllOf;
using ::testing::Ge;
using ::testing::Le;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Eq;

// Lies outside the run of rules 1 to 3, so the range checks on rule numbers have to allow it
// separately.
constexpr int kTutorialStageRule = 100;

// Reads the repository's own sheets (and the UI strings their texts name).
class ModeLadderSampleSheetsTest : public testsupport::TableFixture {
protected:
    // The UI strings are copied along with the tables because the tier names are looked up in
    // them. A test that reads a further table needs that table's sheet in this list.
    ModeLadderSampleSheetsTest() {
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledata/240_BattleMode",
                                 "tabledata/250_BattleRule", "tabledata/703_TutorialAI", "tabledata/301_LadderTier",
                                 "tabledata/302_LadderPoint", "tabledata/708_LadderAI",
                                 "tabledata/304_MainMatchingCondition", "tabledata/61_FusionTable"})
            CopyRepositorySheet(path);
    }
};

TEST_F(ModeLadderSampleSheetsTest, EverySheetLoads) {
    EXPECT_GT(TableBattleMode::GetTableCount(), 0);
    EXPECT_EQ(TableBattleRule::GetTableCount(), 4) << "the rules 1 to 3 and the tutorial stage's rule 100";
    EXPECT_GT(TableTutorialAI::GetTableCount(), 0);
    // The three ranges add up to the total: 17 + 22 + 33 = 72. Adding or removing a tier means
    // changing the number and the text together.
    EXPECT_EQ(TableLadderTier::GetTableCount(), 72) << "the story tiers 1 to 17, the league tiers 99 to 120, the arena tiers 200 to 232";
    EXPECT_GT(TableLadderPoint::GetTableCount(), 0);
    EXPECT_GT(TableLadderAI::GetTableCount(), 0);
    EXPECT_GT(TableMainMatchingCondition::GetTableCount(), 0);
    EXPECT_GT(TableFusionTable::GetTableCount(), 0);
}

TEST_F(ModeLadderSampleSheetsTest, SheetsFitTheSharedNumbering) {
    for (const auto& [no, mode] : TableBattleMode::GetSheet()) {
        SCOPED_TRACE(no);
        EXPECT_EQ(no, static_cast<int>(mode->modeType())) << "a mode's row is numbered by its type";
        // Comparing addresses shows that the lookup by type leads back to this very row. If two
        // rows had the same type, the lookup could return just one of them and the other would
        // fail here.
        EXPECT_EQ(TableBattleMode::GetDataByType(mode->modeType()), mode.get()) << "one row per mode type";
        // Together with the count of four rules above, this means a mode can name no rule that the
        // sheet lacks. Each also accepts an empty list, so a mode without rules passes.
        EXPECT_THAT(mode->battleRuleList(), Each(AnyOf(AllOf(Ge(1), Le(3)), Eq(kTutorialStageRule))));
    }
    // The tutorial's first story stage is fought on a rule of its own number, the first rule's with an
    // eleven-tile bottom lane, whose tiles 9 and 10 the tutorial's cards are summoned on.
    EXPECT_EQ(TableBattleRule::GetMapData(kTutorialStageRule), 1);
    // One entry per lane, so the three counts here match the three placed cards below.
    EXPECT_THAT(TableBattleRule::GetTileCountList(kTutorialStageRule), ElementsAre(9, 11, 11));
    EXPECT_THAT(TableBattleRule::GetPlacementUnitList(kTutorialStageRule), ElementsAre(115, 116, 115));
    EXPECT_THAT(TableBattleMode::GetData(100)->battleRuleList(), Contains(kTutorialStageRule)) << "a rule of the first world";
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TableBattleRule::GetMapData(n), n);
        EXPECT_THAT(TableBattleRule::GetTileInitTableList(n), ElementsAre(n, n, n));
        // The two lists are read by the same lane index, so a rule needs as many fixed-tile
        // entries as it has lanes.
        EXPECT_EQ(TableBattleRule::GetFixedTileIList(n).size(), TableBattleRule::GetTileCountList(n).size());
        EXPECT_THAT(TableBattleRule::GetPlacementUnitList(n), Each(AllOf(Ge(101), Le(116))));
    }
    for (const auto& [no, ai] : TableTutorialAI::GetSheet()) {
        SCOPED_TRACE(no);
        EXPECT_THAT(ai->unitNoLinkList(), Each(AllOf(Ge(101), Le(116))));
        // The three lists are parallel: entry i gives a card, its line and its time. A list of
        // another length would leave some summon without its line or time.
        EXPECT_EQ(ai->summonLineList().size(), ai->unitNoLinkList().size());
        EXPECT_EQ(ai->summonTimeList().size(), ai->unitNoLinkList().size());
    }
    for (int tier = 1; tier <= 10; ++tier) {
        SCOPED_TRACE(tier);
        EXPECT_EQ(static_cast<int>(TableLadderTier::GetLadderTier(tier)), tier);
        EXPECT_THAT(TableLadderTier::GetBaseMapInfo(tier), AllOf(Ge(1), Le(3)));
        // A tier's matching condition is the number of a ladder point row, so each tier from 1 to
        // 10 must name one that exists, for normal and for plunder battles.
        EXPECT_NE(TableLadderPoint::GetData(TableLadderTier::GetNormalBattleMatchingCondition(tier)), nullptr);
        EXPECT_NE(TableLadderPoint::GetData(TableLadderTier::GetPlunderBattleMatchingCondition(tier)), nullptr);
        for (int ai : TableLadderTier::GetTrainingAILinkList(tier)) EXPECT_NE(TableTutorialAI::GetData(ai), nullptr);
    }
    // The arena tiers: the win-card levels name them, and their readers show each one's name and map.
    for (int tier = static_cast<int>(LadderTier::Rookie); tier <= static_cast<int>(LadderTier::Zantimer); ++tier) {
        SCOPED_TRACE(tier);
        const TableLadderTierData* row = TableLadderTier::GetData(tier);
        // An assertion, since the lines below read through the pointer and a missing tier would
        // otherwise crash the test.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(static_cast<int>(row->ladderTier()), tier);
        EXPECT_FALSE(row->tierNameStringText().empty());
        EXPECT_EQ(row->dioramaMapResourceRoute(), "Diorama/");
        EXPECT_TRUE(row->appearUnitList().empty()) << "cards appear at the story tiers only";
    }
    EXPECT_EQ(TableLadderTier::GetData(static_cast<int>(LadderTier::Rookie))->tierNameStringText(), "루키");
    EXPECT_EQ(TableLadderTier::GetData(static_cast<int>(LadderTier::Sliver3))->tierNameStringText(), "실버 3");
    EXPECT_EQ(TableLadderTier::GetData(static_cast<int>(LadderTier::Zantimer))->tierNameStringText(), "잔티머");
    for (const auto& [no, fusion] : TableFusionTable::GetSheet()) {
        SCOPED_TRACE(no);
        // The two columns count differently: the target is a card number from 101 to 116, while
        // the sources are unit numbers from 1 to 16.
        EXPECT_THAT(fusion->targetFusionUnitCardTableNo(), AllOf(Ge(101), Le(116)));
        EXPECT_THAT(fusion->sourceFusionUnitTableNoList(), Each(AllOf(Ge(1), Le(16))));
    }
}

}  // namespace
