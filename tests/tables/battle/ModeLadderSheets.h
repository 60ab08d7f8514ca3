#pragma once

#include <string>
#include <vector>

#include "tables/core/StringTableLoader.h"
#include "tables/core/TableFixture.h"

namespace testsupport {

// One sheet line of a fixed number of cells, each "-1" until set.
class SheetRow {
public:
    SheetRow(int no, int cellCount) : cells_(static_cast<size_t>(cellCount), "-1") { cells_[0] = std::to_string(no); }
    SheetRow& Set(int column, std::string value) {
        cells_.at(static_cast<size_t>(column)) = std::move(value);
        return *this;
    }
    SheetRow& Set(int column, int value) { return Set(column, std::to_string(value)); }
    // Sets consecutive cells from `column` on.
    SheetRow& Run(int column, const std::vector<std::string>& values) {
        for (size_t i = 0; i < values.size(); ++i) Set(column + static_cast<int>(i), values[i]);
        return *this;
    }
    // The first `count` cells only: a line too short for its table.
    SheetRow& Truncate(int count) {
        cells_.resize(static_cast<size_t>(count));
        return *this;
    }
    std::string Line() const {
        std::string line;
        for (size_t i = 0; i < cells_.size(); ++i) line += (i ? "\t" : "") + cells_[i];
        return line + "\n";
    }

private:
    std::vector<std::string> cells_;
};

// A table fixture with UI strings 20001-20003 in Korean and English.
class ModeLadderTableTest : public TableFixture {
protected:
    ModeLadderTableTest() {
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n20001\tname 1\n20002\tname 2\n20003\tname 3\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n20001\tko 1\n20002\tko 2\n20003\tko 3\n");
        WriteSheet("tabledatalocalize/1001_UIString_ENG", "no\ttext\n20001\ten 1\n20002\ten 2\n20003\ten 3\n");
    }
    void WriteRows(const std::string& path, const std::vector<SheetRow>& rows) {
        std::string text = "no\theader\n";
        for (const auto& row : rows) text += row.Line();
        WriteSheet(path, text);
    }
    static void ChangeLanguage(krov::LocalizingNations nation) {
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
    }
};

}  // namespace testsupport
