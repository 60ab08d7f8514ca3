#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tables/core/StringTableLoader.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableFixture.h"

namespace testsupport {

// Sheets of the battle tables built cell by cell, over a small UI-string
// table: numbers 100 to 103 in Korean (the start language) and English;
// 103 has no English text and falls back to the base sheet.
class BattleTableFixture : public TableFixture {
protected:
    BattleTableFixture() {
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n100\tbase 100\n101\tbase 101\n102\tbase 102\n103\tbase 103\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n100\tko 100\n101\tko 101\n102\tko 102\n103\tko 103\n");
        WriteSheet("tabledatalocalize/1001_UIString_ENG", "no\ttext\n100\ten 100\n101\ten 101\n102\ten 102\n");
    }

    static void ChangeLanguage(krov::LocalizingNations nation) {
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
    }

    // A sheet line: `cells` with `changes` applied by column.
    static std::string Line(std::vector<std::string> cells, const std::map<int, std::string>& changes = {}) {
        for (const auto& [column, text] : changes) cells.at(static_cast<size_t>(column)) = text;
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
        return line + "\n";
    }
    // A header line for a sheet of `columns` cells.
    static std::string Header(int columns) {
        std::vector<std::string> names;
        for (int c = 0; c < columns; ++c) names.push_back("c" + std::to_string(c));
        return Line(names);
    }
    // Writes the sheet at `path`: a header for `columns` cells, then `lines`.
    void WriteTable(const std::string& path, int columns, const std::string& lines) {
        WriteSheet(path, Header(columns) + lines);
    }

    struct FaultySheet {
        const char* name;
        std::string lines;
    };
    // Each sheet fails the first access of `Table` with `Error` and leaves it
    // unloaded. A text number missing from the UI strings fails with the
    // missing-key error of the UI-string lookup.
    template <class Table, class Error = krov::TableLoadError>
    void ExpectLoadFailures(const std::string& path, int columns, const std::vector<FaultySheet>& sheets) {
        for (const auto& sheet : sheets) {
            SCOPED_TRACE(sheet.name);
            Reset();
            WriteTable(path, columns, sheet.lines);
            EXPECT_THROW(Table::GetTableCount(), Error);
            EXPECT_FALSE(Table::IsLoaded());
        }
    }
};

}  // namespace testsupport
