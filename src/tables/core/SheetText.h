#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CellParse.h"

namespace krov {

// One data line of a sheet: its index in the file (the header is line 0)
// and its cells.
struct SheetLine {
    size_t lineIndex;
    std::vector<std::string_view> cells;
};

// Appends the cells of a line, cut at every TAB, empty cells kept. Cells
// are a few bytes long, so the TABs are found a word at a time rather than
// by a search call per cell.
void SplitAtTabs(std::string_view content, std::vector<std::string_view>& cells);

// The lines of a text: one more than its LFs.
inline size_t CountLines(std::string_view text) {
    size_t lines = 1;
    if (text.empty()) return lines;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))));
         ++at)
        ++lines;
    return lines;
}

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
            SplitAtTabs(content, line.cells);
            if (line.cells.size() >= 2) visit(static_cast<const SheetLine&>(line));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

// A per-language sheet text: each backslash-n becomes a line break.
std::string UnescapeLineBreaks(std::string_view text);

}  // namespace krov
