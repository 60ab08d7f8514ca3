/*
 * Checks that a table gives the same answers when a worker has read its sheet ahead. The sheet in
 * the fixture's data folder decides what the table shows, and the worker's rows are used only if
 * they came from the same text. Each test writes its sheets, starts a worker through ReadAheadFrom
 * and then calls a TableAhead accessor, which runs the load. Since the values are the same on both
 * paths, taken() is what tells them apart.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "support/TempDir.h"
#include "tables/core/SheetsAhead.h"
#include "tables/core/Table.h"
#include "tables/core/TableUIString.h"
#include "TableFixture.h"

namespace krov {

#define KROV_TABLE_Ahead(X) X(SCALAR, int, power, Power) X(SCALAR, std::string, sprite, Sprite) X(TEXT, title, Title)
KROV_TABLE_ROW(Ahead)

class TableAhead : public TableBase<TableAhead, TableAheadData> {
public:
    KROV_TABLE_ACCESSORS(Ahead)
    TableAhead();
};

KROV_TABLE_DEFINE(Ahead, "tabledata/9998_Ahead")

}  // namespace krov

namespace {

using krov::SheetsAhead;
using krov::TableAhead;

// Row 9 holds the edge cells: power -1 must come back as a number and the empty sprite as an empty
// string, also from rows the worker read.
constexpr const char* kSheet = "no\tpower\tsprite\ttitle\n7\t70\tknight\t100\n9\t-1\t\t101\n";
constexpr const char* kOtherSheet = "no\tpower\tsprite\ttitle\n7\t71\tarcher\t101\n";
constexpr const char* kMalformedSheet = "no\tpower\tsprite\ttitle\n7\tseventy\tknight\t100\n";

class SheetsAheadTest : public testsupport::TableFixture {
protected:
    SheetsAheadTest() {
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n100\tbase hundred\n101\tbase one-oh-one\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n100\thundred-ko\n101\tone-oh-one-ko\n");
    }
    // A worker reading the sheets of `folder`.
    static std::unique_ptr<SheetsAhead> ReadAheadFrom(const std::string& folder) {
        auto ahead = std::make_unique<SheetsAhead>(folder);
        krov::ReadAhead<TableAhead>(*ahead);
        ahead->Start();
        return ahead;
    }
};

// Whatever the worker read, the table shows the sheet its load reads, its
// texts resolved, and a failure is reported by the load alone.
TEST_F(SheetsAheadTest, TheTableShowsTheSheetItsLoadReads) {
    struct Case {
        const char* name;
        const char* sheet;         // as the load reads it
        const char* aheadSheet;    // as the worker reads it; none for no file
        // whether the load uses the worker's rows
        bool taken;
    } cases[] = {
        {"the same text", kSheet, kSheet, true},
        {"changed after the worker read it", kSheet, kOtherSheet, false},
        {"malformed for the worker only", kSheet, kMalformedSheet, false},
        {"missing for the worker", kSheet, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WriteSheet("tabledata/9998_Ahead", c.sheet);
        testsupport::TempDir elsewhere;
        if (c.aheadSheet) elsewhere.Write("tabledata/9998_Ahead.txt", c.aheadSheet);
        engine::LogCapture log;
        // Declared after `elsewhere` and `log`, so it is destroyed before both of them.
        const auto ahead = ReadAheadFrom(elsewhere.path());
        // The first access runs the load. In the second case the worker read power 71 and archer,
        // so 70 and knight below show that its rows were not used.
        ASSERT_EQ(TableAhead::GetTableCount(), 2);
        EXPECT_EQ(TableAhead::GetPower(7), 70);
        EXPECT_EQ(TableAhead::GetSprite(7), "knight");
        EXPECT_EQ(TableAhead::GetTitleText(7), "hundred-ko") << "texts resolved as for a sheet read by its load";
        EXPECT_EQ(TableAhead::GetPower(9), -1);
        EXPECT_EQ(TableAhead::GetSprite(9), "");
        EXPECT_EQ(TableAhead::GetTitleText(9), "one-oh-one-ko");
        EXPECT_EQ(ahead->taken(), c.taken ? 1u : 0u);
        EXPECT_TRUE(log.Lines().empty()) << "the worker logs nothing";
    }
}

TEST_F(SheetsAheadTest, AMalformedSheetFailsItsLoadOnceAsWithoutTheWorker) {
    WriteSheet("tabledata/9998_Ahead", kMalformedSheet);
    engine::LogCapture log;
    const auto ahead = ReadAheadFrom(dataDir().path());
    EXPECT_THROW(TableAhead::GetData(7), krov::TableLoadError);
    // The worker read the same bad cell, so a second line here would mean that it had logged as
    // well.
    EXPECT_EQ(log.Count("tabledata/9998_Ahead"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cell 1 'seventy' does not convert"));
    EXPECT_EQ(ahead->taken(), 0u);
}

TEST_F(SheetsAheadTest, RowsServeOneLoadOnly) {
    WriteSheet("tabledata/9998_Ahead", kSheet);
    const auto ahead = ReadAheadFrom(dataDir().path());
    EXPECT_EQ(TableAhead::GetPower(7), 70);
    // Drops the table and the resource cache but keeps the worker object, so an answer of 70 below
    // would mean that its rows were used twice.
    Reset();
    WriteSheet("tabledata/9998_Ahead", kOtherSheet);
    EXPECT_EQ(TableAhead::GetPower(7), 71) << "a load after a clear reads the sheet anew";
    EXPECT_EQ(ahead->taken(), 1u);
}

}  // namespace
