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

// Cuts a text into its lines (at LF) and each line into its cells (at TAB,
// empty cells kept), a line ending at its first CR. One pass over the bytes
// finds every TAB, LF and CR, sixteen bytes at a time, rather than a search
// for the line's end, another for its CR and a split of what is left.
class SheetLineCutter {
public:
    explicit SheetLineCutter(std::string_view text) : text_(text) {}
    // Reads the next line, header included, into `line`; false past the last.
    bool Next(SheetLine& line);

private:
    std::string_view text_;
    size_t lineIndex_ = 0;
    size_t lineStart_ = 0;
    bool done_ = false;
    size_t block_ = 0;    // where the block of `marks_` starts
    size_t next_ = 0;     // where the next block starts
    uint32_t marks_ = 0;  // the marks of the block not yet taken, a bit per byte
};

// Visits the data lines of a sheet: the header skipped, lines of fewer than
// 2 cells left out. The views point into `text`; one line record is reused
// for every line, so a large sheet is never held split.
template <class Visit>
void ForEachSheetLine(std::string_view text, Visit&& visit) {
    SheetLineCutter cutter(text);
    SheetLine line{0, {}};
    while (cutter.Next(line))
        if (line.lineIndex > 0 && line.cells.size() >= 2) visit(static_cast<const SheetLine&>(line));
}

// A per-language sheet text: each backslash-n becomes a line break.
std::string UnescapeLineBreaks(std::string_view text);

}  // namespace krov
