#include "tables/core/SheetText.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace krov {

namespace {
// Calls `visit` with the bytes that mask `found` marks in a word at `at`,
// eight bits per byte (the SWAR form) or one (the SSE2 form), in order.
template <unsigned kBitsPerByte, class Word, class Visit>
void VisitMarked(size_t at, Word found, Visit& visit) {
    for (; found; found &= found - 1) visit(at + static_cast<size_t>(std::countr_zero(found)) / kBitsPerByte);
}

// Visits the place of every TAB of `data`, in order: 16 bytes at a time
// where SSE2 is there, 8 bytes at a time on little-endian machines.
template <class Visit>
void VisitTabs(const char* data, size_t size, Visit&& visit) {
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i tabs = _mm_set1_epi8('\t');
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        VisitMarked<1>(at, static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tabs))), visit);
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
        constexpr uint64_t kTabs = 0x0909090909090909ull;
        for (; at + 8 <= size; at += 8) {
            uint64_t word;
            std::memcpy(&word, data + at, 8);
            const uint64_t x = word ^ kTabs;
            // The high bit of each byte that was a TAB, exactly.
            VisitMarked<8>(at, ~(((x & kLow7) + kLow7) | x | kLow7), visit);
        }
    }
    for (; at < size; ++at)
        if (data[at] == '\t') visit(at);
}
}  // namespace

void SplitAtTabs(std::string_view content, std::vector<std::string_view>& cells) {
    const char* data = content.data();
    size_t tabs = 0;
    VisitTabs(data, content.size(), [&](size_t) { ++tabs; });
    // Sized first and then written through a pointer of its own, so that
    // the cuts stay in registers rather than in the vector's bounds.
    const size_t first = cells.size();
    cells.resize(first + tabs + 1);
    std::string_view* out = cells.data() + first;
    size_t cell = 0;
    VisitTabs(data, content.size(), [&](size_t tab) {
        *out++ = std::string_view(data + cell, tab - cell);
        cell = tab + 1;
    });
    *out = std::string_view(data + cell, content.size() - cell);
}

std::string UnescapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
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
