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
// The marks of a block of bytes, a bit per byte: all of them (TABs, LFs,
// CRs) and the line ends (LFs, CRs) among them.
struct BlockMarks {
    uint64_t all;
    uint64_t ends;
};

// A block is 64 bytes, four vector loads: its marks fill one word, so that a
// block's fixed work (the load, the line end test, the room check) comes once
// per four loads.
constexpr size_t kBlock = 64;

#if defined(__SSE2__)
[[gnu::always_inline]] inline BlockMarks MarksAt(const char* from) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i tab = _mm_set1_epi8('\t');
    BlockMarks marks{0, 0};
#pragma GCC unroll 4
    for (unsigned part = 0; part < kBlock / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + part * 16));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
        const __m128i all = _mm_or_si128(ends, _mm_cmpeq_epi8(bytes, tab));
        marks.all |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(all))) << (part * 16);
        marks.ends |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(ends))) << (part * 16);
    }
    return marks;
}
#endif

// The marks of the block from `from`; the bytes past `end` are none.
[[gnu::always_inline]] inline BlockMarks MarksOfBlock(const char* from, const char* end) {
#if defined(__SSE2__)
    if (end - from >= static_cast<ptrdiff_t>(kBlock)) [[likely]]
        return MarksAt(from);
    // The text's last bytes, padded with bytes that are no mark.
    char tail[kBlock] = {};
    std::memcpy(tail, from, static_cast<size_t>(end - from));
    return MarksAt(tail);
#else
    BlockMarks marks{0, 0};
    for (const char* at = from; at != end && at != from + kBlock; ++at) {
        const uint64_t bit = uint64_t{1} << (at - from);
        if (*at == '\n' || *at == '\r') marks.ends |= bit;
        if (*at == '\t' || *at == '\n' || *at == '\r') marks.all |= bit;
    }
    return marks;
#endif
}

// The place of a block's lowest mark.
[[gnu::always_inline]] inline size_t LowestMark(uint64_t marks) {
    return static_cast<size_t>(static_cast<unsigned>(std::countr_zero(marks)));
}

// A block holds at most one mark a byte, and the line's last cell follows
// them: the room a line keeps free before it takes another block.
constexpr size_t kRoomPerBlock = kBlock + 1;
}  // namespace

void CutSheetLines(std::string_view text, void (*visit)(void* context, const SheetLine& line), void* context) {
    SheetLine line{0, {}};
    SheetCells& cells = line.cells;
    cells.room_.resize(2 * kRoomPerBlock);
    const char* const data = text.data();
    const char* const textEnd = data + text.size();
    // The scan's place and the cells' room in locals, as pointers, so that
    // they stay in registers from line to line; each cell is written without
    // a check of room, which is made once a block.
    uint64_t marks = 0;  // the marks of the block not yet taken, a bit per byte
    uint64_t ends = 0;   // the LFs and CRs of that block
    const char* block = data;
    const char* next = data;  // where the next block starts
    const char* cell = data;
    std::string_view* first = cells.room_.data();
    std::string_view* out = first;
    std::string_view* roomEnd = first + cells.room_.size();
    const auto cut = [&](const char* at) {
        *out++ = std::string_view(cell, static_cast<size_t>(at - cell));
        cell = at + 1;
    };
    // Hands the line cut so far to the visitor; the next one starts at `lineStart`.
    const auto emit = [&](const char* lineStart) {
        cells.size_ = static_cast<size_t>(out - first);
        visit(context, line);
        ++line.lineIndex;
        out = first;
        cell = lineStart;
    };
    const auto take = [&](const char* at) {
        block = at;
        next = at + kBlock;
        const BlockMarks taken = MarksOfBlock(at, textEnd);
        marks = taken.all;
        ends = taken.ends;
    };
    for (;;) {
        // The block's TABs before its first line end left are cells each.
        const uint64_t endsLeft = marks & ends;
        uint64_t tabs = endsLeft ? marks & ((endsLeft & (0u - endsLeft)) - 1) : marks;
        marks ^= tabs;
        for (; tabs; tabs &= tabs - 1) cut(block + LowestMark(tabs));
        if (endsLeft) {
            const char* const at = block + LowestMark(endsLeft);
            marks &= marks - 1;
            cut(at);
            if (*at == '\n') {
                emit(cell);
                continue;
            }
            // Past the line's CR only its LF counts: the first LF of the
            // block, or the first after it.
            const char* lf = nullptr;
            for (uint64_t rest = marks & ends; rest; rest &= rest - 1)
                if (block[LowestMark(rest)] == '\n') {
                    lf = block + LowestMark(rest);
                    break;
                }
            if (lf) {
                marks &= ~((uint64_t{2} << (lf - block)) - 1);
                emit(lf + 1);
                continue;
            }
            lf = next >= textEnd ? nullptr : static_cast<const char*>(std::memchr(next, '\n', static_cast<size_t>(textEnd - next)));
            if (!lf) {
                emit(textEnd);
                return;
            }
            // The scan goes on in the LF's block, after the LF.
            take(data + (static_cast<size_t>(lf - data) & ~(kBlock - 1)));
            const unsigned after = static_cast<unsigned>(lf - block) + 1;
            marks = after == kBlock ? 0 : marks >> after << after;
            emit(lf + 1);
            continue;
        }
        if (next >= textEnd) {
            *out++ = std::string_view(cell, static_cast<size_t>(textEnd - cell));
            emit(textEnd);
            return;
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

namespace {
// The first of a line's marks from `from` on: its first TAB, LF or CR with
// `withTab`, else its LF; `end` when there is none. Sixteen bytes are
// compared at once where there are sixteen to read: a line's first cell and
// most of its rest fit in one or two such reads, cheaper than a call.
[[gnu::always_inline]] inline const char* FindMark(const char* from, const char* end, bool withTab) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i tab = _mm_set1_epi8('\t');
    for (; end - from >= 16; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        __m128i marks = _mm_cmpeq_epi8(bytes, lf);
        if (withTab) marks = _mm_or_si128(marks, _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, tab)));
        if (const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(marks))) return from + std::countr_zero(found);
    }
#endif
    if (withTab) {
        while (from != end && (static_cast<unsigned char>(*from) >= 14 || (*from != '\t' && *from != '\n' && *from != '\r')))
            ++from;
        return from;
    }
    const void* found = from == end ? nullptr : std::memchr(from, '\n', static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}
}  // namespace

void VisitSheetLineStarts(std::string_view text, size_t cells,
                          void (*visit)(void* context, size_t lineIndex, std::string_view first, size_t cells),
                          void* context) {
    const char* const end = text.data() + text.size();
    const auto find = [](const char* from, const char* to, char c) {
        return static_cast<const char*>(from == to ? nullptr : std::memchr(from, c, static_cast<size_t>(to - from)));
    };
    const char* start = text.data();
    for (size_t lineIndex = 0;; ++lineIndex) {
        // The first cell ends at a TAB, or the line with it at an LF or its first CR.
        const char* const at = FindMark(start, end, true);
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
            visit(context, lineIndex, std::string_view(start, static_cast<size_t>(at - start)), counted);
        }
        const char* const lf = at != end && *at == '\n' ? at : FindMark(at, end, false);
        if (lf == end) return;
        start = lf + 1;
    }
}

size_t CountLines(std::string_view text) {
    size_t breaks = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const auto matches = [&lf](const char* from) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), lf);
    };
    // Each byte lane counts the LFs of its place in up to 255 / 4 blocks
    // before the lanes are summed, so that no lane passes 255.
    constexpr int kBlocksPerSum = 255 / 4;
    while (end - at >= static_cast<ptrdiff_t>(kBlock)) {
        __m128i counts = _mm_setzero_si128();
        for (int blocks = 0; blocks < kBlocksPerSum && end - at >= static_cast<ptrdiff_t>(kBlock); ++blocks, at += kBlock) {
            const __m128i pairs = _mm_add_epi8(_mm_add_epi8(matches(at), matches(at + 16)),
                                               _mm_add_epi8(matches(at + 32), matches(at + 48)));
            counts = _mm_sub_epi8(counts, pairs);
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        breaks += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; at != end; ++at) breaks += *at == '\n';
    return breaks + 1;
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
