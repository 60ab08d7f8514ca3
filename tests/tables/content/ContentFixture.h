#pragma once

#include <initializer_list>
#include <string>

#include "tables/core/SheetRow.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableFixture.h"

namespace testsupport {

// A table fixture with UI strings 1-9 in Korean (the start language) and in
// English, and -1 so that a text cell left at "-1" resolves too.
class ContentFixture : public TableFixture {
protected:
    ContentFixture() {
        std::string korean = "no\ttext\n-1\t\n", english = "no\ttext\n-1\t\n";
        for (int n = 1; n <= 9; ++n) {
            korean += std::to_string(n) + "\tko " + std::to_string(n) + "\n";
            english += std::to_string(n) + "\ten " + std::to_string(n) + "\n";
        }
        WriteSheet("tabledata/1001_UIString", korean);
        WriteSheet("tabledatalocalize/1001_UIString_KOR", korean);
        WriteSheet("tabledatalocalize/1001_UIString_ENG", english);
    }

    // A sheet of `columns` cells a line.
    void WriteRows(const std::string& path, int columns, std::initializer_list<SheetRow> rows) {
        std::string lines;
        for (const auto& row : rows) lines += row.Line();
        WriteSheet(path, Sheet(columns, {lines}));
    }
    static void UseEnglish() { krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG); }
};

}  // namespace testsupport
