#include "tables/core/SheetStrings.h"

#include <cstdint>
#include <cstring>

namespace krov {

namespace {
// Eight bytes at a time, each word mixed by a multiply; cells are short.
std::size_t HashText(std::string_view text) {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = text.size() * kMix;
    auto mix = [&](std::uint64_t word) {
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 29;
    };
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, text.data() + at, text.size() - at);
    mix(tail);
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}
}  // namespace

const std::string* SheetStrings::Intern(std::string_view text) {
    if (text.empty()) return Empty();
    if (slots_.empty()) slots_.resize(256);
    const std::size_t hash = HashText(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].text; at = (at + 1) & mask)
        if (slots_[at].hash == hash && *slots_[at].text == text) return slots_[at].text;
    const std::string* kept = &texts_.emplace_back(text);
    if (texts_.size() * 2 > slots_.size()) Grow();
    Place({hash, kept});
    return kept;
}

const std::string* SheetStrings::Empty() {
    static const std::string empty;
    return &empty;
}

void SheetStrings::Place(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots_[at].text) at = (at + 1) & mask;
    slots_[at] = slot;
}

void SheetStrings::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.text) Place(slot);
}

}  // namespace krov
