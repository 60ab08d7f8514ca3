#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The text parameters of one event, kept in the order they were added: the
// services' dashboards list them so. Events carry a handful, so lookups scan.
class EventParameters {
public:
    using value_type = std::pair<std::string, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    EventParameters() = default;
    EventParameters(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    // Adds the parameter, or replaces the value of a present one in its place.
    void Set(std::string key, std::string value) {
        for (auto& entry : entries_)
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        entries_.emplace_back(std::move(key), std::move(value));
    }
    const std::string& at(std::string_view key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return entry.second;
        throw std::out_of_range("no event parameter " + std::string(key));
    }
    bool contains(std::string_view key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return true;
        return false;
    }
    size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    friend bool operator==(const EventParameters&, const EventParameters&) = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace platform
