#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace krov {

// The rows of a table by number, enumerated in insertion (file) order.
// Entries sit in one vector and the numbers in an open-addressed array of
// entry positions, so a sheet's index is sized once from its line count
// instead of allocating a node per row.
template <class V>
class RowIndex {
public:
    using Entry = std::pair<int, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    void reserve(size_t rows) {
        entries_.reserve(rows);
        if (SlotsFor(rows) > slots_.size()) Rehash(SlotsFor(rows));
    }
    // Adds the entry unless the number is present; true when it was added.
    bool Add(int key, V value) {
        if (SlotsFor(entries_.size() + 1) > slots_.size()) Rehash(SlotsFor(entries_.size() + 1));
        uint32_t* slot = SlotOf(key);
        if (*slot) return false;
        entries_.emplace_back(key, std::move(value));
        *slot = static_cast<uint32_t>(entries_.size());
        return true;
    }
    V* Find(int key) {
        const uint32_t at = slots_.empty() ? 0 : *SlotOf(key);
        return at ? &entries_[at - 1].second : nullptr;
    }
    const V* Find(int key) const { return const_cast<RowIndex*>(this)->Find(key); }
    bool Contains(int key) const { return Find(key) != nullptr; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

private:
    // A power of two at least twice the rows, so that probes stay short.
    static size_t SlotsFor(size_t rows) {
        size_t slots = 16;
        while (slots < rows * 2) slots *= 2;
        return slots;
    }
    static size_t Home(int key, size_t mask) {
        // Row numbers often run in steps; the multiply spreads them over the slots.
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    // The slot that holds `key`, or the empty one where it would go.
    uint32_t* SlotOf(int key) {
        const size_t mask = slots_.size() - 1;
        size_t at = Home(key, mask);
        while (slots_[at] && entries_[slots_[at] - 1].first != key) at = (at + 1) & mask;
        return &slots_[at];
    }
    void Rehash(size_t slots) {
        slots_.assign(slots, 0);
        for (size_t i = 0; i < entries_.size(); ++i) *SlotOf(entries_[i].first) = static_cast<uint32_t>(i + 1);
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;  // entry position + 1; 0 is empty
};

}  // namespace krov
