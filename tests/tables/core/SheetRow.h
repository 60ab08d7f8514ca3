#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// One sheet line built cell by cell: every cell starts as "-1", the empty
// list cell, so a test sets only the cells it is about.
class SheetRow {
public:
    SheetRow(int no, int columns) : cells_(static_cast<size_t>(columns), "-1") { cells_[0] = std::to_string(no); }

    SheetRow& Set(int column, const std::string& text) {
        cells_.at(static_cast<size_t>(column)) = text;
        return *this;
    }
    SheetRow& Set(int column, int value) { return Set(column, std::to_string(value)); }
    // Cells from `column` on, one after another.
    SheetRow& Run(int column, std::initializer_list<const char*> texts) {
        for (const char* text : texts) Set(column++, text);
        return *this;
    }
    SheetRow& Run(int column, const std::vector<std::string>& texts) {
        for (const auto& text : texts) Set(column++, text);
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

// A sheet of a header with `columns` cells and the given lines.
inline std::string Sheet(int columns, std::initializer_list<std::string> lines) {
    std::string text = "no";
    for (int c = 1; c < columns; ++c) text += "\tc" + std::to_string(c);
    text += "\n";
    for (const auto& line : lines) text += line;
    return text;
}

}  // namespace testsupport
