#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace krov {

// One data line of a sheet: its index in the file (the header is line 0)
// and its cells.
struct SheetLine {
    size_t lineIndex;
    std::vector<std::string_view> cells;
};

// Splits a sheet: lines at LF, the header skipped, each line cut at its first
// CR and split at TAB with empty cells kept; lines of fewer than 2 cells are
// left out. The views point into `text`.
std::vector<SheetLine> SplitSheet(std::string_view text);

// Cell conversions; false when the cell does not convert.
bool ParseCell(std::string_view cell, int& out);
bool ParseCell(std::string_view cell, int64_t& out);
bool ParseCell(std::string_view cell, float& out);
bool ParseCell(std::string_view cell, double& out);
bool ParseCell(std::string_view cell, bool& out);
bool ParseCell(std::string_view cell, std::string& out);
template <class E>
    requires std::is_enum_v<E>
bool ParseCell(std::string_view cell, E& out) {
    int value = 0;
    if (!ParseCell(cell, value)) return false;
    out = static_cast<E>(value);
    return true;
}

// A per-language sheet text: each backslash-n becomes a line break.
std::string UnescapeLineBreaks(std::string_view text);

}  // namespace krov
