#include "tables/core/SheetText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace krov {

namespace {
// The marks of sixteen bytes, a bit per byte: all of them (TABs, LFs, CRs)
// and the line ends (LFs, CRs) among them.
struct BlockMarks {
    uint32_t all;
    uint32_t ends;
};

#if defined(__SSE2__)
[[gnu::always_inline]] inline BlockMarks MarksAt(const char* from) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i ends =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    const __m128i tabs = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'));
    return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(ends, tabs))),
            static_cast<uint32_t>(_mm_movemask_epi8(ends))};
}
#endif

// The marks of the sixteen bytes from `from`; the bytes past `end` are none.
[[gnu::always_inline]] inline BlockMarks MarksOfBlock(const char* from, const char* end) {
#if defined(__SSE2__)
    if (end - from >= 16) [[likely]]
        return MarksAt(from);
    // The text's last bytes, padded with bytes that are no mark.
    char tail[16] = {};
    std::memcpy(tail, from, static_cast<size_t>(end - from));
    return MarksAt(tail);
#else
    BlockMarks marks{0, 0};
    for (const char* at = from; at != end && at != from + 16; ++at) {
        const uint32_t bit = uint32_t{1} << (at - from);
        if (*at == '\n' || *at == '\r') marks.ends |= bit;
        if (*at == '\t' || *at == '\n' || *at == '\r') marks.all |= bit;
    }
    return marks;
#endif
}

// A block holds at most sixteen marks, and the line's last cell follows
// them: the room a line keeps free before it takes another block.
constexpr size_t kRoomPerBlock = 17;
}  // namespace

bool SheetLineCutter::Next(SheetLine& line) {
    if (done_) return false;
    line.lineIndex = lineIndex_++;
    SheetCells& cells = line.cells;
    const char* const data = text_.data();
    const char* const textEnd = data + text_.size();
    // The scan's place and the cells' room in locals, as pointers, so that
    // they stay in registers for the line; each cell is written without a
    // check of room, which is made once a block.
    uint32_t marks = marks_;
    uint32_t ends = ends_;
    const char* block = data + block_;
    const char* next = data + next_;
    const char* cell = data + lineStart_;
    if (cells.room_.size() < kRoomPerBlock) cells.room_.resize(64);
    std::string_view* first = cells.room_.data();
    std::string_view* out = first;
    std::string_view* roomEnd = first + cells.room_.size();
    const auto cut = [&](const char* at) {
        *out++ = std::string_view(cell, static_cast<size_t>(at - cell));
        cell = at + 1;
    };
    const auto keep = [&](const char* lineStart) {
        cells.size_ = static_cast<size_t>(out - first);
        lineStart_ = static_cast<size_t>(lineStart - data);
        marks_ = marks;
        ends_ = ends;
        block_ = static_cast<size_t>(block - data);
        next_ = static_cast<size_t>(next - data);
        return true;
    };
    const auto last = [&] {
        cells.size_ = static_cast<size_t>(out - first);
        done_ = true;
        return true;
    };
    const auto take = [&](const char* at) {
        block = at;
        next = at + 16;
        const BlockMarks taken = MarksOfBlock(at, textEnd);
        marks = taken.all;
        ends = taken.ends;
    };
    for (;;) {
        // The block's TABs before its first line end left are cells each.
        const uint32_t endsLeft = marks & ends;
        uint32_t tabs = endsLeft ? marks & ((endsLeft & (0u - endsLeft)) - 1) : marks;
        marks ^= tabs;
        for (; tabs; tabs &= tabs - 1) cut(block + static_cast<unsigned>(std::countr_zero(tabs)));
        if (endsLeft) {
            const char* const at = block + static_cast<unsigned>(std::countr_zero(endsLeft));
            marks &= marks - 1;
            cut(at);
            if (*at == '\n') return keep(cell);
            // Past the line's CR only its LF counts: the first LF of the
            // block, or the first after it.
            for (uint32_t rest = marks & ends; rest; rest &= rest - 1) {
                const char* const lf = block + static_cast<unsigned>(std::countr_zero(rest));
                if (*lf == '\n') {
                    marks &= ~((uint32_t{2} << (lf - block)) - 1);
                    return keep(lf + 1);
                }
            }
            const char* const lf =
                next >= textEnd ? nullptr : static_cast<const char*>(std::memchr(next, '\n', static_cast<size_t>(textEnd - next)));
            if (!lf) return last();
            // The scan goes on in the LF's block, after the LF.
            take(data + (static_cast<size_t>(lf - data) & ~size_t{15}));
            const unsigned after = static_cast<unsigned>(lf - block) + 1;
            marks = after == 16 ? 0 : marks >> after << after;
            return keep(lf + 1);
        }
        if (next >= textEnd) {
            *out++ = std::string_view(cell, static_cast<size_t>(textEnd - cell));
            return last();
        }
        if (static_cast<size_t>(roomEnd - out) < kRoomPerBlock) [[unlikely]] {
            const size_t used = static_cast<size_t>(out - first);
            cells.room_.resize(cells.room_.size() * 2);
            first = cells.room_.data();
            out = first + used;
            roomEnd = first + cells.room_.size();
        }
        take(next);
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
