#include "tables/core/SheetStrings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace krov {

namespace {
constexpr std::size_t kFirstSlots = 256;

std::uint64_t Load64(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}
std::uint64_t Load32(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return word;
}

// Eight bytes at a time, each word mixed by a multiply; cells are short. The
// last bytes are read as whole words that may overlap those before them
// (the length is mixed in first), never byte by byte.
std::size_t HashText(std::string_view text) {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    const char* data = text.data();
    const std::size_t size = text.size();
    std::uint64_t hash = size * kMix;
    auto mix = [&](std::uint64_t word) {
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 29;
    };
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) mix(Load64(data + at));
    if (at < size) {
        if (size >= 8)
            mix(Load64(data + size - 8));
        else if (size >= 4)
            mix(Load32(data) | Load32(data + size - 4) << 32);
        else
            mix(std::uint64_t{static_cast<unsigned char>(data[0])} |
                std::uint64_t{static_cast<unsigned char>(data[size / 2])} << 8 |
                std::uint64_t{static_cast<unsigned char>(data[size - 1])} << 16);
    }
    // The slot is taken from the low bits, which a multiply alone leaves
    // depending on the low bytes only: texts that differ at their end (a
    // run of "Text 1", "Text 2", ...) would crowd into a few stretches.
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}
}  // namespace

const std::string* SheetStrings::Intern(std::string_view text) {
    if (text.empty()) return Empty();
    if (slots_.empty()) slots_.resize(kFirstSlots);
    const std::size_t hash = HashText(text);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (; slots_[at].text; at = (at + 1) & mask)
        if (slots_[at].hash == hash && *slots_[at].text == text) return slots_[at].text;
    // A new text goes to the free slot its search ended at, or to the one
    // it finds once the slots have grown.
    if ((count_ + 1) * 2 > slots_.size()) at = GrowFor(hash);
    const std::string* kept = &texts_.emplace_back(text);
    ++count_;
    slots_[at] = {hash, kept};
    return kept;
}

std::size_t SheetStrings::GrowFor(std::size_t hash) {
    Grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].text) at = (at + 1) & mask;
    return at;
}

const std::string SheetStrings::kEmpty;

void SheetStrings::Place(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots_[at].text) at = (at + 1) & mask;
    slots_[at] = slot;
}

void SheetStrings::Reserve(size_t texts) {
    size_t slots = std::max<size_t>(slots_.size(), kFirstSlots);
    while (slots < (count_ + texts) * 2) slots *= 2;
    if (slots != slots_.size()) Rehash(slots);
}

void SheetStrings::Grow() { Rehash(slots_.size() * 2); }

void SheetStrings::Rehash(size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.text) Place(slot);
}

}  // namespace krov
