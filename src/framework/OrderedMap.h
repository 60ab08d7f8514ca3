#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace krov {

// A map that enumerates its entries in insertion order; lookups are hashed.
// Erasing keeps the order of the remaining entries.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    // Adds the entry unless the key is present; true when it was added.
    bool Add(const K& key, V value) {
        if (!index_.try_emplace(key, entries_.size()).second) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // Makes room for `count` entries, so that filling the map from a list
    // of known length grows neither the entries nor the index on the way.
    void reserve(size_t count) {
        entries_.reserve(count);
        index_.reserve(count);
    }
    // Adds or replaces in place (a replaced entry keeps its position).
    void Set(const K& key, V value) {
        if (auto* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        Add(key, std::move(value));
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        index_.erase(it);
        for (auto& [k, i] : index_)
            if (i > at) --i;
        return true;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const K& key) const { return index_.count(key) > 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace krov
