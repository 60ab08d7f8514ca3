/*
 * Pins down how sheet text becomes table rows and how a table answers afterwards: cell parsing,
 * lists, load errors, missing rows, clearing and language switches. Each test writes tab-separated
 * text into the fixture's data folder, and the first static accessor call loads the whole sheet. A
 * loaded table ignores later file changes, so tests that rewrite a sheet must drop the table or,
 * after a failed load, the resource cache before they read again. Two tables with the same columns
 * are used, because one throws on a missing row and the other answers an empty value.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/Table.h"
#include "tables/core/TableUIString.h"
#include "TableFixture.h"

namespace krov {

// A sample table with every column kind.
#define KROV_TABLE_Sample(X)                                  \
    X(SCALAR, int, power, Power)                              \
    X(SCALAR, float, speed, Speed)                            \
    X(SCALAR, std::string, spriteName, SpriteName)            \
    X(TEXT, title, Title)                                     \
    X(LIST, int, filterValueList, FilterValue, 3)             \
    X(TEXT_LIST, desc, Desc, 2)                               \
    X(GROUP, 2, 2)                                            \
    X(LIST, int, linkNoList, LinkNo, 2)                       \
    X(LIST, float, linkRateList, LinkRate, 2)
// Columns take their cells in the order listed, after the key in cell 0: power 1, speed 2,
// spriteName 3, title 4, filterValueList 5 to 7, desc 8 and 9. The group's two lists share cells
// 10 to 13 in turn, so linkNoList reads 10 and 12 and linkRateList 11 and 13. A full line
// therefore has 14 cells, and moving a column shifts the cells of those after it.
KROV_TABLE_ROW(Sample)

class TableSample : public TableBase<TableSample, TableSampleData> {
public:
    KROV_TABLE_ACCESSORS(Sample)
    TableSample();
};

// The path has no extension; WriteSheet adds ".txt" when a test writes the file.
KROV_TABLE_DEFINE(Sample, "tabledata/9999_Sample")

// The same columns in a table whose missing rows answer the empty value.
#define KROV_TABLE_SampleEmpty(X) KROV_TABLE_Sample(X)
KROV_TABLE_ROW(SampleEmpty)

class TableSampleEmpty : public TableBase<TableSampleEmpty, TableSampleEmptyData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(SampleEmpty)
    TableSampleEmpty();
};

KROV_TABLE_DEFINE(SampleEmpty, "tabledata/9998_SampleEmpty")

}  // namespace krov

namespace {

using krov::TableSample;
using krov::TableSampleEmpty;
using ::testing::ElementsAre;

// String 102 has a Korean text but no English one, which the test of a failing language switch
// relies on.
constexpr const char* kUIString = "no\tuIString\n100\tbase hundred\n101\tbase one-oh-one\n102\tbase 102\n";
constexpr const char* kUIStringKOR = "no\ttext\n100\thundred-ko\n101\tone-oh-one-ko\n102\t102-ko\n";
constexpr const char* kUIStringENG = "no\ttext\n100\thundred\n101\tone-oh-one\n";

class TableFormatTest : public testsupport::TableFixture {
protected:
    TableFormatTest() {
        WriteSheet("tabledata/1001_UIString", kUIString);
        WriteSheet("tabledatalocalize/1001_UIString_KOR", kUIStringKOR);
        WriteSheet("tabledatalocalize/1001_UIString_ENG", kUIStringENG);
    }
    // Puts the header line in front of `rows`, which must bring their own line ends. The header
    // names differ from the column names, as sprite does from spriteName; what counts is the
    // position of a cell.
    void WriteSample(const std::string& rows, const char* path = "tabledata/9999_Sample") {
        WriteSheet(path, "no\tpower\tspeed\tsprite\ttitle\tf1\tf2\tf3\td1\td2\ta1\tb1\ta2\tb2\n" + rows);
    }
};

TEST_F(TableFormatTest, LinesCellsAndListRuns) {
    // Only rows 12 and 3 come out of this text. What follows the carriage return in row 12 is
    // dropped, and the empty line, the line with just a carriage return and the line with the
    // single cell 5 add no row and no error.
    WriteSample(
        "12\t5\t1.5\t-1\t100\t3\t-1\t7\t100\t101\t40\t0.5\t41\t0.25\r\tignored after CR\n"
        "\n\r\n5\n"
        "3\t-1\t0\t\t101\t-1\t-1\t-1\t-1\t100\t-1\t-1\t42\t1\n");
    EXPECT_EQ(TableSample::GetTableCount(), 2);
    EXPECT_EQ(TableSample::GetPower(12), 5);
    EXPECT_FLOAT_EQ(TableSample::GetSpeed(12), 1.5f);
    EXPECT_EQ(TableSample::GetSpriteName(12), "-1") << "a string cell -1 stays text";
    EXPECT_THAT(TableSample::GetFilterValueList(12), ElementsAre(3, 7));
    // The order counts list entries, not cells: the cells 3, -1, 7 give the list 3, 7, so order 1
    // is the third cell.
    EXPECT_EQ(TableSample::GetFilterValueByOrder(12, 1), 7);
    EXPECT_THAT(TableSample::GetLinkNoList(12), ElementsAre(40, 41)) << "interleaved group cells";
    EXPECT_THAT(TableSample::GetLinkRateList(12), ElementsAre(0.5f, 0.25f));
    EXPECT_EQ(TableSample::GetPower(3), -1) << "a scalar -1 is a value";
    EXPECT_EQ(TableSample::GetSpriteName(3), "");
    EXPECT_TRUE(TableSample::GetFilterValueList(3).empty());
    // The first desc cell is -1 and adds nothing, so the text of the second cell, 100, moves to
    // the front.
    EXPECT_THAT(TableSample::GetDescTextList(3), ElementsAre("hundred-ko"));
    EXPECT_THAT(TableSample::GetLinkNoList(3), ElementsAre(42));
}

// Only a cell that is exactly "-1" adds nothing; the cells after it still
// count, and the lists of a group can end up of different lengths.
TEST_F(TableFormatTest, OnlyAnExactMinusOneCellIsNoEntry) {
    // In the third case the cell " -1" is not exactly "-1", so it is read as the number -1 and
    // becomes an entry. In the last case a1=10, b1=1, a2=-1, b2=2 give one link number but two
    // rates. The same order in both lists then no longer has to mean the same pair of cells.
    struct Case {
        const char* name;
        const char* filterCells;  // the three cells of the run
        const char* groupCells;   // the four cells of the group: a1 b1 a2 b2
        std::vector<int> filterValues;
        std::vector<int> linkNos;
        std::vector<float> linkRates;
    } cases[] = {
        {"a gap in a run", "3\t-1\t5", "-1\t-1\t-1\t-1", {3, 5}, {}, {}},
        {"a run of gaps", "-1\t-1\t-1", "-1\t-1\t-1\t-1", {}, {}, {}},
        {"-1 after a blank", " -1\t-1\t4", "-1\t-1\t-1\t-1", {-1, 4}, {}, {}},
        {"a gap in one member", "-1\t-1\t-1", "10\t1\t-1\t2", {}, {10}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the table loaded for the previous case would go on answering, and the new
        // sheet would not be read.
        Reset();
        WriteSample(std::string("1\t1\t0\tx\t100\t") + c.filterCells + "\t-1\t-1\t" + c.groupCells + "\n");
        EXPECT_EQ(TableSample::GetFilterValueList(1), c.filterValues);
        EXPECT_EQ(TableSample::GetLinkNoList(1), c.linkNos);
        EXPECT_EQ(TableSample::GetLinkRateList(1), c.linkRates);
    }
}

// A number cell may pad its number with any white space and carries one
// sign at most.
TEST_F(TableFormatTest, NumberCellsTakeWhiteSpaceAroundAndOneSign) {
    // White space may stand before the sign or after the digits but not between them, so "+ 7"
    // fails where " 7 " loads. A cell of white space alone holds no number and fails too. One bad
    // cell in either column is enough to fail the load.
    struct Case {
        const char* powerCell;
        const char* speedCell;
        bool loads;
        int power;
        float speed;
    } cases[] = {
        {" 7 ", "1.5", true, 7, 1.5f},
        {"\v-7\f", "-2.5e1", true, -7, -25.0f},
        {"+7", "+.5", true, 7, 0.5f},
        {"+-7", "1.5", false, 0, 0.0f},
        {"-+7", "1.5", false, 0, 0.0f},
        {"7", "+-1.5", false, 0, 0.0f},
        {"+ 7", "1.5", false, 0, 0.0f},
        {" ", "1.5", false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("power '") + c.powerCell + "' speed '" + c.speedCell + "'");
        Reset();
        WriteSample(std::string("1\t") + c.powerCell + "\t" + c.speedCell + "\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
        if (!c.loads) {
            EXPECT_THROW(TableSample::GetData(1), krov::TableLoadError);
            continue;
        }
        const krov::TableSampleData* row = nullptr;
        EXPECT_NO_THROW(row = TableSample::GetData(1));
        // EXPECT_NO_THROW lets the test run on after a failure, so a null row has to be skipped
        // before it is read.
        if (!row) continue;
        EXPECT_EQ(row->power(), c.power);
        EXPECT_FLOAT_EQ(row->speed(), c.speed);
    }
}

TEST_F(TableFormatTest, SheetKeepsFileOrderAndHeaderOnlySheetIsEmpty) {
    WriteSample("9\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
                "2\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
                "5\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    std::vector<int> order;
    // The rows come in the order of their lines, not sorted by key, so code that walks the sheet
    // can depend on the order in the file.
    for (auto& [no, row] : TableSample::GetSheet()) order.push_back(no);
    EXPECT_THAT(order, ElementsAre(9, 2, 5));

    Reset();
    WriteSheet("tabledata/9999_Sample", "1\t2\t3\n");
    // Read as a row, this line would have key 1 and too few cells, and the load would fail. A
    // sheet without rows loads as an empty table instead, and GetData answers null.
    EXPECT_EQ(TableSample::GetTableCount(), 0) << "the header holds numbers and is still skipped";
    EXPECT_EQ(TableSample::GetData(1), nullptr);
}

TEST_F(TableFormatTest, MissingKeyIsSilentForGetDataAndFailsElsewhere) {
    WriteSample("1\t1\t0\tx\t100\t4\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    engine::LogCapture log;
    EXPECT_EQ(TableSample::GetData(999), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_THROW(TableSample::GetPower(999), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 999"));
    EXPECT_THROW(TableSample::GetTitleText(999), krov::TableKeyError);
    EXPECT_THROW(TableSample::GetNo(999), krov::TableKeyError);
    // An order beyond the list fails to its caller and is not logged.
    const size_t logged = log.Lines().size();
    // Row 1 has the filter cells 4, -1, -1 and so a single entry; order 1 is already past the end.
    EXPECT_THROW(TableSample::GetFilterValueByOrder(1, 1), std::out_of_range);
    EXPECT_EQ(log.Lines().size(), logged);
    EXPECT_EQ(TableSample::GetNo(1), 1);
}

TEST_F(TableFormatTest, ATableThatAnswersEmptyLogsTheMissingRowAndAnswersTheEmptyValueOfEachKind) {
    WriteSample("1\t1\t0\tx\t100\t4\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n", "tabledata/9998_SampleEmpty");
    struct Case {
        const char* accessor;
        // A lambda without captures converts to a plain function pointer, so each accessor can sit
        // in the table whatever type it returns.
        bool (*answersEmpty)();
    } cases[] = {
        {"GetNo", [] { return TableSampleEmpty::GetNo(-1) == 0; }},
        {"GetPower", [] { return TableSampleEmpty::GetPower(-1) == 0; }},
        {"GetSpeed", [] { return TableSampleEmpty::GetSpeed(-1) == 0.0f; }},
        {"GetSpriteName", [] { return TableSampleEmpty::GetSpriteName(-1).empty(); }},
        {"GetTitleText", [] { return TableSampleEmpty::GetTitleText(-1).empty(); }},
        {"GetFilterValueList", [] { return TableSampleEmpty::GetFilterValueList(-1).empty(); }},
        {"GetFilterValueByOrder", [] { return TableSampleEmpty::GetFilterValueByOrder(-1, 0) == 0; }},
        {"GetDescTextList", [] { return TableSampleEmpty::GetDescTextList(-1).empty(); }},
        {"GetDescTextByOrder", [] { return TableSampleEmpty::GetDescTextByOrder(-1, 1).empty(); }},
        {"GetLinkRateByOrder", [] { return TableSampleEmpty::GetLinkRateByOrder(-1, 0) == 0.0f; }},
    };
    for (const Case& c : cases) {
        // A new capture for each case makes every accessor log its own missing row; a line left by
        // an earlier case can't satisfy the check.
        engine::LogCapture log;
        EXPECT_TRUE(c.answersEmpty()) << c.accessor;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : -1")) << c.accessor;
    }
    EXPECT_THROW(TableSampleEmpty::GetFilterValueByOrder(1, 1), std::out_of_range) << "a present row keeps its order check";
}

TEST_F(TableFormatTest, AMissingRowStillSwitchesTheLanguageOfATextTable) {
    WriteSample("1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n", "tabledata/9998_SampleEmpty");
    EXPECT_EQ(TableSampleEmpty::GetTitleText(1), "hundred-ko");
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
    // Row 7 does not exist, yet this call switches the texts of the rows that do. The check on row
    // 1 below reads it through GetData, which does not switch the language by itself, so "hundred"
    // can only come from this call.
    EXPECT_EQ(TableSampleEmpty::GetTitleText(7), "");
    EXPECT_EQ(TableSampleEmpty::localizedTableKeyNations(), krov::LocalizingNations::ENG);
    EXPECT_EQ(TableSampleEmpty::GetData(1)->titleText(), "hundred");
}

TEST_F(TableFormatTest, AUIStringNumberWithoutARowFailsOnlyTheLoadOfATableWhoseMissingRowsFail) {
    // Title number 555 is in none of the UI string sheets. The table that answers empty loads all
    // the same, with an empty title and a logged error. The other one lets the TableKeyError out
    // of its load and stays unloaded.
    const std::string row = "1\t1\t0\tx\t555\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n";
    WriteSample(row, "tabledata/9998_SampleEmpty");
    WriteSample(row);
    engine::LogCapture log;
    EXPECT_EQ(TableSampleEmpty::GetTitleText(1), "");
    // Checked before TableSample is touched, so the logged line belongs to the load of
    // TableSampleEmpty.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 555"));
    EXPECT_THROW(TableSample::GetData(1), krov::TableKeyError);
    EXPECT_FALSE(TableSample::IsLoaded());
}

TEST_F(TableFormatTest, MalformedSheetsLeaveTheTableUnloadedAndTheNextAccessRetries) {
    struct Case {
        const char* name;
        std::string rows;
    } cases[] = {
        {"short line", "1\t1\t0\n"},
        {"bad number", "1\tx\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"},
        {"bad key", "one\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"},
        {"duplicate key", "1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WriteSample(c.rows);
        engine::LogCapture log;
        EXPECT_THROW(TableSample::GetData(1), krov::TableLoadError);
        // A failed load keeps no part of the sheet. In the duplicate key case the first line is
        // good by itself, but it is not kept either.
        EXPECT_FALSE(TableSample::IsLoaded());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tabledata/9999_Sample"));
    }
    Reset();
    EXPECT_THROW(TableSample::GetData(1), krov::TableLoadError) << "missing sheet";
    WriteSample("1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    // The failed load left no table to clear, so dropping the cached resources is enough for the
    // new text to be read.
    krov::ResourceLoader::ReleaseAllResource();
    EXPECT_NE(TableSample::GetData(1), nullptr) << "the next access loads the whole sheet again";
}

// The load names the first cell in line order that does not convert, also
// inside a group, whose lists are read member after member, and before a
// line that is short as well.
TEST_F(TableFormatTest, ALoadNamesTheFirstBadCellInLineOrder) {
    // Lines count from 1 after the header, cells from 0 at the key. In the fourth case b1 is bad
    // in cell 11 and a2 in cell 12: reading all of linkNoList first would meet cell 12 first, yet
    // cell 11 must be named. The sixth case has 12 of 14 cells and a bad one in cell 11, and the
    // bad cell is reported rather than the length. Of two short lines, the last case names the
    // first.
    struct Case {
        const char* rows;
        const char* logged;
    } cases[] = {
        {"1\t1\t0\tx\tt\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n", "line 1 cell 4 't' does not convert"},
        {"1\t1\t0\tx\t100\t-1\tz\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n", "line 1 cell 6 'z' does not convert"},
        {"1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\tq\t-1\t-1\t-1\t-1\n", "line 1 cell 9 'q' does not convert"},
        {"1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t40\tb\ta\t-1\n", "line 1 cell 11 'b' does not convert"},
        {"1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\ta\tb\n", "line 1 cell 12 'a' does not convert"},
        {"1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\tb\n", "line 1 cell 11 'b' does not convert"},
        {"1\tx\t0\n", "line 1 cell 1 'x' does not convert"},
        {"1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t40\n", "line 1 has 11 cells, fewer than the table reads"},
        {"1\t1\t0\n2\t1\n", "line 1 has 3 cells, fewer than the table reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Reset();
        WriteSample(c.rows);
        engine::LogCapture log;
        EXPECT_THROW(TableSample::GetData(1), krov::TableLoadError);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::string("[TableSingleton] Load, tabledata/9999_Sample: ") + c.logged));
    }
}

// A sheet that does not load leaves nothing behind: each access tries the
// whole load again, within one frame too.
TEST_F(TableFormatTest, AFailedLoadIsTriedAgainAtEveryAccess) {
    engine::LogCapture log;
    // No sheet has been written yet, so each of the three calls runs into the missing file and
    // logs it once. A remembered failure would give a lower count.
    for (int row = 1; row <= 3; ++row) EXPECT_THROW(TableSample::GetData(row), krov::TableLoadError);
    EXPECT_EQ(log.Count("tabledata/9999_Sample"), 3);
    WriteSample("1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    krov::ResourceLoader::ReleaseAllResource();
    EXPECT_NE(TableSample::GetData(1), nullptr) << "in the same frame";
}

TEST_F(TableFormatTest, ClearAllDropsTablesAndTheyRegisterAgain) {
    WriteSample("1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    EXPECT_EQ(TableSample::GetPower(1), 1);
    WriteSample("1\t2\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    krov::ResourceLoader::ReleaseAllResource();
    // The file now says 2 and the cache is empty, but a loaded table does not look at either
    // again; it takes a clear to get the new value.
    EXPECT_EQ(TableSample::GetPower(1), 1) << "loaded once";
    const auto* held = TableSample::GetData(1);
    krov::TableSingletonManager::ClearAllTableSingleton();
    EXPECT_FALSE(TableSample::IsLoaded());
    EXPECT_EQ(TableSample::GetPower(1), 2);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->power(), 1) << "a row taken before keeps its old values";
    // The reload above put the table back among those a clear reaches, so this call drops it
    // again. The second call finds it already gone and must do no harm.
    krov::TableSingletonManager::ClearAllTableSingleton();
    krov::TableSingletonManager::ClearAllTableSingleton();
    EXPECT_FALSE(TableSample::IsLoaded());
}

// A row offers the texts of its text columns; their UI-string numbers stay
// the table's own.
template <class Row>
concept OffersTexts = requires(const Row& row) {
    row.titleText();
    row.descTextList();
};
// Either number accessor is enough to satisfy this concept, so the negated assertion below holds
// only while a row offers neither of them. An accessor that is private counts as not offered.
template <class Row>
concept OffersTextNumbers = requires(const Row& row) { row.title(); } || requires(const Row& row) { row.descList(); };
static_assert(OffersTexts<krov::TableSampleData>);
static_assert(!OffersTextNumbers<krov::TableSampleData>);

TEST_F(TableFormatTest, TextColumnsFollowTheLanguageLazily) {
    // The desc cells hold 101 before 100, so the expected texts show that a text list keeps the
    // order of its cells and is not sorted by number.
    WriteSample("1\t1\t0\tx\t100\t-1\t-1\t-1\t101\t100\t-1\t-1\t-1\t-1\n");
    EXPECT_EQ(TableSample::GetTitleText(1), "hundred-ko");
    EXPECT_THAT(TableSample::GetDescTextList(1), ElementsAre("one-oh-one-ko", "hundred-ko"));
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
    // GetData hands out the row without looking at the language, so code that reads texts from a
    // held row can see the old one.
    const auto* row = TableSample::GetData(1);
    EXPECT_EQ(row->titleText(), "hundred-ko") << "the property keeps the old language until an accessor runs";
    EXPECT_EQ(TableSample::GetTitleText(1), "hundred");
    // The accessor call rewrote the texts inside the existing rows, so the pointer taken before
    // the switch now shows the new language without another GetData.
    EXPECT_EQ(row->titleText(), "hundred");
    EXPECT_EQ(TableSample::GetDescTextByOrder(1, 0), "one-oh-one");
    EXPECT_EQ(TableSample::localizedTableKeyNations(), krov::LocalizingNations::ENG);
}

// Without a language the texts are never resolved: each keeps its cell.
TEST_F(TableFormatTest, WithoutALanguageATextKeepsTheNumberOfItsCell) {
    WriteSample("1\t1\t0\tx\t100\t-1\t-1\t-1\t101\t-1\t-1\t-1\t-1\t-1\n");
    // The language is set before the first access, so the load itself leaves the cells alone:
    // title 100 stays the text "100", and the desc cell -1 still adds no entry.
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::NONE);
    EXPECT_EQ(TableSample::GetTitleText(1), "100");
    EXPECT_THAT(TableSample::GetDescTextList(1), ElementsAre("101"));
    EXPECT_EQ(TableSample::localizedTableKeyNations(), krov::LocalizingNations::NONE);
}

// A language switch that meets a UI-string number the UI strings no longer
// have fails to the text's reader; the table counts as switched, so the rows
// before that one read the new language and it and the rows after it the old.
TEST_F(TableFormatTest, ASwitchThatMeetsAMissingUIStringLeavesTheLaterRowsInTheOldLanguage) {
    // The switch goes through the rows in this order. Row 1 gets its English text, row 2 stops it
    // at number 102, and row 3 is not reached although 101 has an English text.
    WriteSample("1\t1\t0\tx\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
                "2\t1\t0\tx\t102\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
                "3\t1\t0\tx\t101\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    ASSERT_EQ(TableSample::GetTitleText(3), "one-oh-one-ko");
    WriteSheet("tabledata/1001_UIString", "no\tuIString\n100\tbase hundred\n101\tbase one-oh-one\n");
    krov::ResourceLoader::ReleaseAllResource();
    // Only the UI strings are dropped, so that they are read again without 102. Clearing all
    // tables would also drop the loaded rows, and with them the Korean texts that this test
    // expects to survive.
    krov::TableUIString::ClearTableSingleton();
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
    engine::LogCapture log;
    // Row 1 has an English text of its own; the call throws because it switches the whole table
    // and fails at row 2.
    EXPECT_THROW(TableSample::GetTitleText(1), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 102"));
    EXPECT_EQ(TableSample::localizedTableKeyNations(), krov::LocalizingNations::ENG);
    // The same call now succeeds, because the table already counts as English and does not try the
    // switch again. Rows 2 and 3 therefore stay Korean on later reads too, with no further error.
    EXPECT_EQ(TableSample::GetTitleText(1), "hundred");
    EXPECT_EQ(TableSample::GetTitleText(2), "102-ko");
    EXPECT_EQ(TableSample::GetTitleText(3), "one-oh-one-ko");
}

TEST_F(TableFormatTest, HeldRowsKeepTheirCellsAfterAClearAndRowsShareEqualTexts) {
    WriteSample(
        "1\t1\t0\tsprite_with_a_long_shared_name\t100\t4\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
        "2\t2\t0\tsprite_with_a_long_shared_name\t100\t-1\t5\t6\t-1\t-1\t-1\t-1\t-1\t-1\n");
    // A shared row, unlike the table, survives the clear below, and its texts and lists must live
    // as long as it does.
    const auto held = TableSample::GetDataShared(2);
    // Compares addresses, not contents: both rows must refer to the same string object.
    EXPECT_EQ(&TableSample::GetSpriteName(1), &TableSample::GetSpriteName(2)) << "one text for equal cells";
    // The run has three cells, -1, 5 and 6, but only two are entries, so the capacity must be 2
    // and not 3.
    EXPECT_EQ(TableSample::GetFilterValueList(2).capacity(), 2u) << "a list sized to its cells";
    krov::TableSingletonManager::ClearAllTableSingleton();
    EXPECT_EQ(held->spriteName(), "sprite_with_a_long_shared_name");
    EXPECT_EQ(held->titleText(), "hundred-ko");
    EXPECT_THAT(held->filterValueList(), ElementsAre(5, 6));
}

}  // namespace
