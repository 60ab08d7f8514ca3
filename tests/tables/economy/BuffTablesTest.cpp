/*
 * Writes small buff sheets into the test's data folder and reads them back through TableBuff and
 * TableBuffPercentage. Cells are laid out by position and the table parses its sheet when it is
 * first asked for something, so each test writes the sheet before it calls an accessor. The checks
 * cover plain columns, the display number and its text, a cell that can't be converted, and rows
 * that don't exist.
 */
#include <gmock/gmock.h>

#include "EconomyTableFixture.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/WealthType.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableBuffPercentage.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;

constexpr const char* kBuff = "tabledata/810_Buff";

class BuffTablesTest : public testsupport::EconomyTableFixture {
protected:
    // Cell 0 is the row number, cell 11 the calculation type and cell 12 the value; cells 23 and
    // 24 name strings the fixture has already written. A test that needs other columns fills its
    // own SheetRow.
    static std::string Buff(int no, const char* calculateType, const char* value) {
        return SheetRow(no, 25).Set(11, calculateType).Set(12, value).Set(23, 700).Set(24, 701).Line();
    }
};

TEST_F(BuffTablesTest, ReadsItsColumns) {
    SheetRow row(1, 25);
    // The run fills cells 1 to 15, so type "1" and value "0.2" land in cells 11 and 12, and the
    // apply types start at cell 13.
    row.Run(1, {"1", "15", "buff/", "gold", "gold_sub", "1", "20", "86400", "60", "1", "1", "0.2", "701", "-1", "2"});
    row.Set(23, 700).Set(24, 701);
    WriteRows(kBuff, 25, {row.Line()});
    EXPECT_EQ(TableBuff::GetEmoticonUseType(1), 1);
    EXPECT_EQ(TableBuff::GetShopItemLink(1), 15);
    EXPECT_EQ(TableBuff::GetBuffUIRoute(1) + TableBuff::GetSubBuffIconName(1), "buff/gold_sub");
    EXPECT_EQ(TableBuff::GetImmediatelyEffectValue(1), 20);
    EXPECT_EQ(TableBuff::GetBuffContinueTime(1), 86400);
    EXPECT_EQ(TableBuff::GetBuffCoolDownTime(1), 60);
    EXPECT_EQ(TableBuff::GetBuffContinueImmediately(1), ShopBuffType::GoldUp);
    EXPECT_EQ(TableBuff::GetCalculateType(1), RankCalculateType::Percentage);
    EXPECT_FLOAT_EQ(TableBuff::GetBuffContinueImmediatelyValue(1), 0.2f);
    // Cells 13 to 15 hold 701, -1 and 2; the -1 is dropped and two entries remain. This 701 is a
    // wealth type, while the 701 in cell 24 is a string key.
    EXPECT_THAT(TableBuff::GetBuffApplyTypeList(1), ElementsAre(WealthType::SlotOpenPack, WealthType::Candy));
    EXPECT_EQ(TableBuff::GetBuffApplyTooltipStringText(1), "ko 700");
    EXPECT_EQ(TableBuff::GetPackOpenStringText(1), "ko 701");
}

TEST_F(BuffTablesTest, DisplayValueAndText) {
    struct Case {
        const char* calculateType;
        const char* value;
        float shown;
        const char* text;
    } cases[] = {
        {"1", "0.2", 20.0f, "20%"},
        {"1", "0.155", 15.5f, "15%"},  // truncated, not rounded
        {"1", "-0.155", -15.5f, "-15%"},
        {"0", "1500", 1500.0f, "1,500"},
        {"0", "99.9", 99.9f, "99"},
        {"0", "0", 0.0f, "0"},
        {"2", "0.5", 0.0f, ""},  // another calculation type
        {"0", "1e20", 1e20f, "2,147,483,647"},  // beyond the int range: saturated
    };
    std::string lines;
    int no = 0;
    for (const auto& c : cases) lines += Buff(++no, c.calculateType, c.value);
    WriteSheet(kBuff, testsupport::Sheet(25, {lines}));
    // Each case became one line, so row n is case n. The second loop relies on this when it counts
    // the row numbers again from 1.
    ASSERT_EQ(TableBuff::GetTableCount(), no);
    no = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.calculateType) + " " + c.value);
        // A fresh capture for each case: neither the unhandled type 2 nor the saturated 1e20 may
        // log anything.
        engine::LogCapture log;
        ++no;
        EXPECT_FLOAT_EQ(TableBuff::GetBuffApplyInfoValue(no), c.shown);
        EXPECT_EQ(TableBuff::GetBuffApplyInfoValueString(no), c.text);
        EXPECT_EQ(TableBuff::GetBuffApplyInfoValueString(TableBuff::GetData(no)), c.text);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(BuffTablesTest, NonFiniteValuesAreRefusedByTheSheetsLoad) {
    WriteRows(kBuff, 25, {Buff(1, "1", "0.5"), Buff(2, "0", "nan")});
    engine::LogCapture log;
    // Row 1 is valid, but asking for it loads the whole sheet, and the bad cell in row 2 fails
    // that load.
    EXPECT_THROW(TableBuff::GetBuffApplyInfoValueString(1), TableLoadError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "line 2 cell 12 'nan' does not convert"));
}

TEST_F(BuffTablesTest, MissingRowsAreLoggedAndGiveNothing) {
    WriteRows(kBuff, 25, {Buff(1, "1", "0.2")});
    engine::LogCapture log;
    EXPECT_EQ(TableBuff::GetBuffApplyInfoValue(999), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TableBuffWrap] GetBuffApplyInfoValue, buffTableData is null. TableNo= \t additionalData= 999"));
    EXPECT_EQ(TableBuff::GetBuffApplyInfoValueString(999), "");
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "[TableBuffWrap] GetBuffApplyInfoValueString, buffTableData is null. TableNo= \t additionalData= 999"));
    // A nullptr selects the overload that takes a row. It has no row number to report, so its
    // message ends earlier than the one for 999.
    EXPECT_EQ(TableBuff::GetBuffApplyInfoValue(nullptr), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TableBuffWrap] GetBuffApplyInfoValue, buffTableData is null."));
    EXPECT_EQ(TableBuff::GetBuffApplyInfoValueString(nullptr), "");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[TableBuffWrap] GetBuffApplyInfoValueString, buffTableData is null."));
    // The display functions report a missing row in their own words and return 0 or an empty text,
    // without the key error that other accessors log.
    EXPECT_FALSE(log.Contains("The key is not valid"));
}

TEST_F(BuffTablesTest, PercentagesPairRarityWithPercentage) {
    WriteRows("tabledata/811_BuffPercentage", 13,
              {SheetRow(1, 13).Run(1, {"2", "1", "1", "0.1", "-1", "0.05", "3", "0.02"}).Line()});
    EXPECT_EQ(TableBuffPercentage::GetBuffPercentageType(1), ShopBuffType::CardUp);
    EXPECT_EQ(TableBuffPercentage::GetCardIncludeRarity(1), CardRarity::Normal);
    // The cells from 3 on are the pairs 1/0.1, -1/0.05 and 3/0.02. Each list drops its own empty
    // cells, so there are two rarities beside three percentages, and position 1 holds Unique in
    // one list and 0.05 in the other.
    EXPECT_THAT(TableBuffPercentage::GetCardRarityList(1), ElementsAre(CardRarity::Normal, CardRarity::Unique));
    EXPECT_THAT(TableBuffPercentage::GetBuffPercentageList(1), ElementsAre(0.1f, 0.05f, 0.02f));
}

}  // namespace
