#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace krov {

// The rows of a table by number, enumerated in insertion (file) order.
// Entries sit in one vector and the numbers in an open-addressed array of
// entry positions, so a sheet's index is sized once from its line count
// instead of allocating a node per row. Sheets number their rows mostly in
// runs (1, 2, 3 ..., or 101-114, 201-214 ...): a multiplicative hash by the
// golden ratio sets consecutive numbers evenly apart over the whole array,
// so that a run fills no stretch of neighbouring slots and probes stay short.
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
        const size_t count = entries_.size();
        if (slots_.size() < (count + 1) * 2) Rehash(SlotsFor(count + 1));
        Slot& slot = SlotOf(key);
        if (slot.position) return false;
        entries_.emplace_back(key, std::move(value));
        slot = {key, static_cast<uint32_t>(count + 1)};
        return true;
    }
    V* Find(int key) {
        if (slots_.empty()) return nullptr;
        const uint32_t position = SlotOf(key).position;
        return position ? &entries_[position - 1].second : nullptr;
    }
    const V* Find(int key) const { return const_cast<RowIndex*>(this)->Find(key); }
    bool Contains(int key) const { return Find(key) != nullptr; }
    // Empties the index; its room stays for the next filling.
    void clear() {
        entries_.clear();
        slots_.assign(slots_.size(), Slot{});
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

private:
    struct Slot {
        int key = 0;
        uint32_t position = 0;  // in entries_, plus one; 0 is empty
    };
    static constexpr size_t kFirstSlots = 16;

    // A power of two at least twice the rows, so that probes stay short.
    static size_t SlotsFor(size_t rows) {
        size_t slots = kFirstSlots;
        while (slots < rows * 2) slots *= 2;
        return slots;
    }
    // The top bits of the number times the golden ratio, as many as index the slots.
    size_t Home(int key) const {
        const uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(product >> shift_);
    }
    // The slot that holds `key`, or the empty one where it would go.
    Slot& SlotOf(int key) {
        const size_t mask = slots_.size() - 1;
        size_t at = Home(key);
        while (slots_[at].position && slots_[at].key != key) at = (at + 1) & mask;
        return slots_[at];
    }
    void Rehash(size_t slots) {
        slots_.assign(slots, Slot{});
        shift_ = static_cast<unsigned>(64 - std::countr_zero(slots));
        for (size_t i = 0; i < entries_.size(); ++i) SlotOf(entries_[i].first) = {entries_[i].first, static_cast<uint32_t>(i + 1)};
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    unsigned shift_ = 64;  // 64 less the bits that index the slots
};

}  // namespace krov
