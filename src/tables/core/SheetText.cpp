#include "tables/core/SheetText.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace krov {

namespace {
// The TABs, LFs and CRs of the sixteen bytes from `at`, a bit per byte; the
// bytes past the text's end are none.
uint32_t MarksOfBlock(const char* data, size_t at, size_t size) {
#if defined(__SSE2__)
    if (at + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(ends, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')))));
    }
#endif
    uint32_t marks = 0;
    for (size_t i = at; i < size && i < at + 16; ++i)
        if (data[i] == '\t' || data[i] == '\n' || data[i] == '\r') marks |= uint32_t{1} << (i - at);
    return marks;
}
}  // namespace

bool SheetLineCutter::Next(SheetLine& line) {
    if (done_) return false;
    line.lineIndex = lineIndex_++;
    std::vector<std::string_view>& cells = line.cells;
    cells.clear();
    const char* const data = text_.data();
    const size_t size = text_.size();
    // The scan's place in locals, so that it stays in registers for the line.
    uint32_t marks = marks_;
    size_t block = block_;
    size_t next = next_;
    size_t cell = lineStart_;
    bool cut = false;  // past the line's CR: only its LF counts
    for (;;) {
        while (!marks) {
            if (next >= size) {
                if (!cut) cells.emplace_back(data + cell, size - cell);
                done_ = true;
                return true;
            }
            block = next;
            next += 16;
            marks = MarksOfBlock(data, block, size);
        }
        const size_t at = block + static_cast<size_t>(std::countr_zero(marks));
        marks &= marks - 1;
        const char mark = data[at];
        if (mark == '\n') {
            if (!cut) cells.emplace_back(data + cell, at - cell);
            lineStart_ = at + 1;
            marks_ = marks;
            block_ = block;
            next_ = next;
            return true;
        }
        if (cut) continue;
        cells.emplace_back(data + cell, at - cell);
        cut = mark == '\r';
        cell = at + 1;
    }
}

std::string UnescapeLineBreaks(std::string_view text) {
    // Most texts have no backslash and are taken whole.
    const size_t first = text.find('\\');
    if (first == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    out.append(text.substr(0, first));
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace krov
