/*
 * Writes small sheets by hand and checks how the matching-condition and fusion tables read them
 * back. WriteRows puts one header line above the SheetRow lines, and the table's static accessors
 * then answer from that sheet. The tests cover good rows, lists with one or no entries, row
 * numbers the sheet lacks, and lines that are too short. A sheet has to be written before the
 * first accessor call of its test, because the accessors read what lies in the fixture's folder.
 */
#include <gmock/gmock.h>

#include "ModeLadderSheets.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/MatchingTables.h"

namespace {

using krov::TableFusionTable;
using krov::TableMainMatchingCondition;
using testsupport::ExpectEachFailsAfterItsLog;
using testsupport::SheetRow;
using ::testing::ElementsAre;

class MatchingFusionTablesTest : public testsupport::ModeLadderTableTest {};

TEST_F(MatchingFusionTablesTest, MatchingConditionRowsAndAnEmptyConditionList) {
    // Run fills the cells after the row number from column 1 on: next link, time increase, one
    // condition, AI matching. Row 2 gives its condition as -1, which marks an unused cell and is
    // left out of the list.
    WriteRows("tabledata/304_MainMatchingCondition",
              {SheetRow(1, 5).Run(1, {"2", "5", "0.25", "1"}), SheetRow(2, 5).Run(1, {"0", "10", "-1", "0"})});
    EXPECT_EQ(TableMainMatchingCondition::GetNextLink(1), 2);
    EXPECT_EQ(TableMainMatchingCondition::GetTimeIncrease(1), 5);
    EXPECT_FLOAT_EQ(TableMainMatchingCondition::GetMainMatchingConditionByOrder(1, 0), 0.25f);
    EXPECT_EQ(TableMainMatchingCondition::GetAIMatching(1), 1);
    EXPECT_TRUE(TableMainMatchingCondition::GetMainMatchingConditionList(2).empty());
    // Row 2 exists but its list is empty, so even order 0 is out of range. This is a different
    // error from the TableKeyError of a missing row.
    EXPECT_THROW(TableMainMatchingCondition::GetMainMatchingConditionByOrder(2, 0), std::out_of_range);
}

TEST_F(MatchingFusionTablesTest, AMissingMatchingConditionRowFailsEveryAccessorAfterItsLog) {
    WriteRows("tabledata/304_MainMatchingCondition", {SheetRow(1, 5).Run(1, {"2", "5", "0.25", "1"})});
    ExpectEachFailsAfterItsLog({
        {"GetNo", [] { TableMainMatchingCondition::GetNo(8); }},
        {"GetNextLink", [] { TableMainMatchingCondition::GetNextLink(8); }},
        {"GetTimeIncrease", [] { TableMainMatchingCondition::GetTimeIncrease(8); }},
        {"GetMainMatchingConditionList", [] { TableMainMatchingCondition::GetMainMatchingConditionList(8); }},
        {"GetMainMatchingConditionByOrder", [] { TableMainMatchingCondition::GetMainMatchingConditionByOrder(8, 0); }},
        {"GetAIMatching", [] { TableMainMatchingCondition::GetAIMatching(8); }},
    }, 8);
}

TEST_F(MatchingFusionTablesTest, FusionRowsAndAOneUnitSourceList) {
    // Row 4 fills one source cell fewer than row 7, so its list holds just unit 8 and order 1 lies
    // past its end.
    WriteRows("tabledata/61_FusionTable",
              {SheetRow(7, 5).Run(1, {"2", "116", "3", "4"}), SheetRow(2, 5).Run(1, {"3", "116", "5", "6"}),
               SheetRow(3, 5).Run(1, {"1", "115", "4", "3"}), SheetRow(4, 5).Run(1, {"1", "114", "8"})});
    EXPECT_EQ(TableFusionTable::GetFusionRanage(7), 2);
    EXPECT_THAT(TableFusionTable::GetSourceFusionUnitTableNoList(7), ElementsAre(3, 4));
    EXPECT_THAT(TableFusionTable::GetSourceFusionUnitTableNoList(4), ElementsAre(8));
    EXPECT_THROW(TableFusionTable::GetSourceFusionUnitTableNoByOrder(4, 1), std::out_of_range);

}

TEST_F(MatchingFusionTablesTest, AMissingFusionRowFailsEveryAccessorAfterItsLog) {
    WriteRows("tabledata/61_FusionTable", {SheetRow(7, 5).Run(1, {"2", "116", "3", "4"})});
    // GetData answers a missing row with null where the accessors below throw, so it is checked
    // apart from them.
    EXPECT_EQ(TableFusionTable::GetData(8), nullptr);
    ExpectEachFailsAfterItsLog({
        {"GetNo", [] { TableFusionTable::GetNo(8); }},
        {"GetFusionRanage", [] { TableFusionTable::GetFusionRanage(8); }},
        {"GetTargetFusionUnitCardTableNo", [] { TableFusionTable::GetTargetFusionUnitCardTableNo(8); }},
        {"GetSourceFusionUnitTableNoList", [] { TableFusionTable::GetSourceFusionUnitTableNoList(8); }},
        {"GetSourceFusionUnitTableNoByOrder", [] { TableFusionTable::GetSourceFusionUnitTableNoByOrder(8, 0); }},
    }, 8);
}

TEST_F(MatchingFusionTablesTest, ShortLinesFailTheLoads) {
    // Both tables need five columns, and these rows have four. Writing them succeeds; the error
    // comes out of the first GetData, which loads the sheet.
    WriteRows("tabledata/304_MainMatchingCondition", {SheetRow(1, 4)});
    WriteRows("tabledata/61_FusionTable", {SheetRow(1, 4)});
    EXPECT_THROW(TableMainMatchingCondition::GetData(1), krov::TableLoadError);
    EXPECT_THROW(TableFusionTable::GetData(1), krov::TableLoadError);
}

}  // namespace
