/*
 * Checks two settings tables, one of 92 columns and one of five, whose values are normally read
 * from row 1. Each test writes its sheet before the first call that loads the table. An absent row
 * is treated more mildly than in the kingdom and quest tables: the accessors log the key and
 * return an empty value, where those throw. A row with too few cells, in contrast, stops the whole
 * load.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "tables/core/SheetRow.h"
#include "tables/core/TableFixture.h"
#include "tables/core/TableInGameConfig.h"
#include "tables/core/TableInitTable.h"

namespace {

using krov::TableInGameConfig;
using krov::TableInitTable;
using ::testing::ElementsAre;
using testsupport::Sheet;
using testsupport::SheetRow;

class InitTableTest : public testsupport::TableFixture {};

TEST_F(InitTableTest, ColumnsSitWhereTheSheetPutsThem) {
    SheetRow row(1, 92);
    // Cells 1 to 66 hold their own position, so a result of 17 means that cell 17 was read. The
    // replacements for cells 2, 49 and 56 have to follow this loop, which would otherwise
    // overwrite them.
    for (int c = 1; c <= 66; ++c) row.Set(c, c);
    row.Set(2, "0.5").Set(49, "Kingdom deck").Set(56, "0.3").Set(91, 14);
    // Starting cards: number, level, quantity per triple.
    row.Run(67, {"101", "2", "3", "102", "4", "5"});
    WriteSheet("tabledata/902_InitTable", Sheet(92, {row.Line()}));

    EXPECT_EQ(TableInitTable::GetUpdateImage(1), 1);
    EXPECT_FLOAT_EQ(TableInitTable::GetWarpDirectTime(1), 0.5f);
    EXPECT_EQ(TableInitTable::GetNickNameLimitMax(1), 17);
    EXPECT_EQ(TableInitTable::GetReviewActivateCondition(1), static_cast<krov::LadderTier>(29));
    EXPECT_EQ(TableInitTable::GetPingLimitTime(1), 31);
    EXPECT_EQ(TableInitTable::GetLadderTierLimit(1), static_cast<krov::LadderTier>(36));
    EXPECT_EQ(TableInitTable::GetEndLeague(1), static_cast<krov::LadderTier>(40));
    EXPECT_EQ(TableInitTable::GetInGameStartVibration(1), 48);
    EXPECT_EQ(TableInitTable::GetKingdomDeckName(1), "Kingdom deck");
    EXPECT_FLOAT_EQ(TableInitTable::GetAdvertisementRewardPackProbability(1), 0.3f);
    EXPECT_EQ(TableInitTable::GetHeartBeatTime(1), 59);
    EXPECT_EQ(TableInitTable::GetReplayCommentLimit(1), 66);
    // The triples (101, 2, 3) and (102, 4, 5) are split by column into three lists. The remaining
    // starting-card cells, up to 90, are unset and add nothing.
    EXPECT_THAT(TableInitTable::GetInitUnitNoList(1), ElementsAre(101, 102));
    EXPECT_THAT(TableInitTable::GetInitUnitLevelList(1), ElementsAre(2, 4));
    EXPECT_THAT(TableInitTable::GetInitUnitQuantityList(1), ElementsAre(3, 5));
    EXPECT_EQ(TableInitTable::GetInitUnitQuantityByOrder(1, 1), 5);
    EXPECT_EQ(TableInitTable::GetWinCardMaxLvLimit(1), 14);
}

TEST_F(InitTableTest, EachStartingCardListSkipsItsOwnEmptyCells) {
    // A triple whose number is "-1" but whose level is not: the level list runs ahead.
    SheetRow row(1, 92);
    for (int c = 1; c <= 66; ++c) row.Set(c, 0);
    row.Run(67, {"-1", "7", "1", "103", "8", "1"});
    WriteSheet("tabledata/902_InitTable", Sheet(92, {row.Line()}));
    // The triples are (-1, 7, 1) and (103, 8, 1). Card 103 was written with level 8, but order 0
    // now pairs it with 7.
    EXPECT_THAT(TableInitTable::GetInitUnitNoList(1), ElementsAre(103));
    EXPECT_THAT(TableInitTable::GetInitUnitLevelList(1), ElementsAre(7, 8));
    EXPECT_EQ(TableInitTable::GetInitUnitLevelByOrder(1, 0), 7) << "never padded to keep the triples aligned";
}

// GetData is silent about an absent row, so the log has to be checked before the first accessor
// call, which writes the error. Reading by order gives 0 here as well, not an out-of-range
// exception.
TEST_F(InitTableTest, MissingRowOneIsNoneForGetDataAndTheEmptyValueForAccessors) {
    SheetRow row(2, 92);
    for (int c = 1; c <= 66; ++c) row.Set(c, 0);
    WriteSheet("tabledata/902_InitTable", Sheet(92, {row.Line()}));
    WriteSheet("tabledata/904_InGameConfig", Sheet(5, {"2\t1\t0\t1\t1\n"}));
    engine::LogCapture log;
    EXPECT_EQ(TableInitTable::GetData(1), nullptr);
    EXPECT_EQ(TableInGameConfig::GetData(1), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(TableInitTable::GetHeartBeatTime(1), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 1"));
    EXPECT_TRUE(TableInitTable::GetInitUnitNoList(1).empty());
    EXPECT_EQ(TableInitTable::GetInitUnitNoByOrder(1, 0), 0);
    EXPECT_EQ(TableInGameConfig::GetIsRoundingValue(1), 0);
}

// The header has 92 columns and the row 91 cells. GetData would answer nullptr for a row that is
// merely absent, but here the load itself fails, so it throws and the table stays unloaded.
TEST_F(InitTableTest, ShortRowDoesNotLoad) {
    WriteSheet("tabledata/902_InitTable", Sheet(92, {SheetRow(1, 91).Line()}));
    EXPECT_THROW(TableInitTable::GetData(1), krov::TableLoadError);
    EXPECT_FALSE(TableInitTable::IsLoaded());
}

// The four values differ, so swapped columns would show. The -1 comes back as it is, because these
// are single values and not list cells.
TEST_F(InitTableTest, InGameConfigReadsItsFourSwitches) {
    WriteSheet("tabledata/904_InGameConfig", Sheet(5, {"1\t-1\t0\t1\t2\n"}));
    const auto* config = TableInGameConfig::GetData(1);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->isRoundingValue(), -1);
    EXPECT_EQ(config->systemSummonLatency(), 0);
    EXPECT_EQ(TableInGameConfig::GetUseColdGameRequestInDestroyUnitResponse(1), 1);
    EXPECT_EQ(TableInGameConfig::GetIsViewingPrologueAfterAB(1), 2);
}

}  // namespace
