#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/CellParse.h"

namespace krov {

struct SheetLine;

// Cuts a text into its lines (at LF) and each line into its cells (at TAB,
// empty cells kept), a line ending at its first CR, and visits every line,
// the header and short lines included. One pass over the bytes finds every
// TAB, LF and CR, sixty-four bytes at a time, rather than a search for the
// line's end, another for its CR and a split of what is left; the pass runs
// from the first line to the last without stopping, its place held in
// registers rather than saved and restored at each line.
void CutSheetLines(std::string_view text, void (*visit)(void* context, const SheetLine& line), void* context);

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
    friend void CutSheetLines(std::string_view, void (*)(void*, const SheetLine&), void*);
    std::vector<std::string_view> room_;  // its first size_ are the line's
    size_t size_ = 0;
};

// One line of a sheet: its index in the file (the header is line 0) and its cells.
struct SheetLine {
    size_t lineIndex;
    SheetCells cells;
};

// The lines of a text: one more than its LFs, counted sixty-four bytes at a
// time where the processor compares bytes in groups, else one by one.
size_t CountLines(std::string_view text);

// Visits every line of a text as CutSheetLines cuts it.
template <class Visit>
void ForEachCutLine(std::string_view text, Visit&& visit) {
    CutSheetLines(
        text, [](void* context, const SheetLine& line) { (*static_cast<std::remove_reference_t<Visit>*>(context))(line); },
        &visit);
}

// Visits the data lines of a sheet: the header skipped, lines of fewer than
// 2 cells left out. The views point into `text`; one line record is reused
// for every line, so a large sheet is never held split.
template <class Visit>
void ForEachSheetLine(std::string_view text, Visit&& visit) {
    ForEachCutLine(text, [&visit](const SheetLine& line) {
        if (line.lineIndex > 0 && line.cells.size() >= 2) visit(line);
    });
}

// Visits the same data lines as ForEachSheetLine for a reader that takes
// their first cell alone: each line's index, its first cell and its number
// of cells, counted up to `cells` (a line has at least two). A line is read
// up to its first cell, then searched for its end only: it is never cut into
// all of its cells.
void VisitSheetLineStarts(std::string_view text, size_t cells,
                          void (*visit)(void* context, size_t lineIndex, std::string_view first, size_t cells),
                          void* context);

template <class Visit>
void ForEachSheetLineStart(std::string_view text, size_t cells, Visit&& visit) {
    VisitSheetLineStarts(
        text, cells,
        [](void* context, size_t lineIndex, std::string_view first, size_t counted) {
            (*static_cast<std::remove_reference_t<Visit>*>(context))(lineIndex, first, counted);
        },
        &visit);
}

// A per-language sheet text: each backslash-n becomes a line break.
std::string UnescapeLineBreaks(std::string_view text);

}  // namespace krov
