#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace krov {

class InGameSummonDataBase;

// Every object on the field by ascending sequence number: the order every
// walk uses. The objects sit side by side in one array: new objects take
// ever higher numbers, so an insertion is an append, a walk reads
// contiguous memory and a lookup is a binary search.
class FieldUnitList {
public:
    using Object = std::shared_ptr<InGameSummonDataBase>;
    using value_type = std::pair<uint64_t, Object>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    void reserve(size_t count) { _entries.reserve(count); }

    iterator find(uint64_t seq) {
        const auto it = LowerBound(seq);
        return it != _entries.end() && it->first == seq ? begin() + (it - _entries.cbegin()) : end();
    }
    const_iterator find(uint64_t seq) const {
        const auto it = LowerBound(seq);
        return it != _entries.end() && it->first == seq ? it : end();
    }
    size_t count(uint64_t seq) const { return find(seq) != end() ? 1 : 0; }
    bool contains(uint64_t seq) const { return find(seq) != end(); }
    // The object with that number, or null; no reference is taken.
    InGameSummonDataBase* Get(uint64_t seq) const {
        const auto it = find(seq);
        return it != end() ? it->second.get() : nullptr;
    }

    // Keeps an object already held under that number, as a map does.
    std::pair<iterator, bool> emplace(uint64_t seq, Object object) {
        if (_entries.empty() || _entries.back().first < seq) {
            _entries.emplace_back(seq, std::move(object));
            return {end() - 1, true};
        }
        const auto at = begin() + (LowerBound(seq) - _entries.cbegin());
        if (at->first == seq) return {at, false};
        return {_entries.emplace(at, seq, std::move(object)), true};
    }
    const Object& at(uint64_t seq) const {
        const auto it = find(seq);
        if (it == end()) throw std::out_of_range("no field object " + std::to_string(seq));
        return it->second;
    }
    Object& operator[](uint64_t seq) { return emplace(seq, nullptr).first->second; }
    size_t erase(uint64_t seq) {
        const auto it = find(seq);
        if (it == end()) return 0;
        _entries.erase(it);
        return 1;
    }
    iterator erase(const_iterator it) { return _entries.erase(it); }

private:
    const_iterator LowerBound(uint64_t seq) const {
        return std::lower_bound(_entries.begin(), _entries.end(), seq,
                                [](const value_type& entry, uint64_t key) { return entry.first < key; });
    }

    std::vector<value_type> _entries;
};

}  // namespace krov
