#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CellParse.h"

namespace krov {

// The cells of one line, views into the sheet's text. The cutter writes
// them into room it keeps from line to line and grows only for a line
// longer than any before.
class SheetCells {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string_view* data() const { return room_.data(); }
    const std::string_view* begin() const { return room_.data(); }
    const std::string_view* end() const { return room_.data() + size_; }
    const std::string_view& operator[](size_t i) const { return room_[i]; }

private:
    friend class SheetLineCutter;
    std::vector<std::string_view> room_;  // its first size_ are the line's
    size_t size_ = 0;
};

// One data line of a sheet: its index in the file (the header is line 0)
// and its cells.
struct SheetLine {
    size_t lineIndex;
    SheetCells cells;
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
    uint32_t ends_ = 0;   // the LFs and CRs of that block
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

// Visits the same data lines as ForEachSheetLine for a reader that takes
// their first cell alone: each line's index, its first cell and its number
// of cells, counted up to `cells` (a line has at least two). A line is read
// up to its first cell, then searched for its end only: it is never cut into
// all of its cells.
template <class Visit>
void ForEachSheetLineStart(std::string_view text, size_t cells, Visit&& visit) {
    const char* const end = text.data() + text.size();
    const auto find = [](const char* from, const char* to, char c) {
        return static_cast<const char*>(from == to ? nullptr : std::memchr(from, c, static_cast<size_t>(to - from)));
    };
    const char* start = text.data();
    for (size_t lineIndex = 0;; ++lineIndex) {
        // The first cell ends at a TAB, or the line with it at an LF or its first CR.
        const char* at = start;
        while (at != end && *at != '\t' && *at != '\n' && *at != '\r') ++at;
        if (at != end && *at == '\t' && lineIndex > 0) {
            size_t counted = 2;
            if (counted < cells) {
                const char* const lf = find(at + 1, end, '\n');
                const char* const lineEnd = lf ? lf : end;
                const char* const cr = find(at + 1, lineEnd, '\r');
                const char* const stop = cr ? cr : lineEnd;
                for (const char* tab = at; counted < cells && (tab = find(tab + 1, stop, '\t')); ++counted) {
                }
            }
            visit(lineIndex, std::string_view(start, static_cast<size_t>(at - start)), counted);
        }
        const char* const lf = at != end && *at == '\n' ? at : find(at, end, '\n');
        if (!lf) return;
        start = lf + 1;
    }
}

// A per-language sheet text: each backslash-n becomes a line break.
std::string UnescapeLineBreaks(std::string_view text);

}  // namespace krov
