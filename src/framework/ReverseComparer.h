#pragma once

#include <functional>
#include <utility>

namespace krov {

// Turns a three-way comparer around, for descending sorts.
template <class T>
class ReverseComparer {
public:
    using Comparer = std::function<int(const T&, const T&)>;
    explicit ReverseComparer(Comparer comparer) : comparer_(std::move(comparer)) {}

    int Compare(const T& left, const T& right) const { return comparer_(right, left); }
    // For the standard algorithms.
    bool operator()(const T& left, const T& right) const { return Compare(left, right) < 0; }

private:
    Comparer comparer_;
};

}  // namespace krov
