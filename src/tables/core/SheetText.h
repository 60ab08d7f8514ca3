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

// Visits the data lines of a sheet: lines at LF, the header skipped, each
// line cut at its first CR and split at TAB with empty cells kept; lines of
// fewer than 2 cells are left out. The views point into `text`; one line
// record is reused for every line, so a large sheet is never held split.
template <class Visit>
void ForEachSheetLine(std::string_view text, Visit&& visit) {
    SheetLine line{0, {}};
    size_t start = 0;
    for (size_t index = 0; start <= text.size(); ++index) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (index > 0) {
            std::string_view content = text.substr(start, end - start);
            if (size_t cr = content.find('\r'); cr != std::string_view::npos) content = content.substr(0, cr);
            line.lineIndex = index;
            line.cells.clear();
            // Cells are a few bytes long: a plain scan beats a search call per cell.
            const char* cell = content.data();
            for (const char *at = cell, *last = cell + content.size();; ++at) {
                if (at != last && *at != '\t') continue;
                line.cells.emplace_back(cell, static_cast<size_t>(at - cell));
                if (at == last) break;
                cell = at + 1;
            }
            if (line.cells.size() >= 2) visit(static_cast<const SheetLine&>(line));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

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
