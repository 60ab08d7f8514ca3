#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace krov {

// A float truncated to an int as the game computes its whole numbers; one
// past what an int holds stays at its end (NaN is 0) instead of being
// undefined.
inline int SaturatingTruncate(float value) {
    // 2^31 is exact in a float; no int lies at or beyond it, or below its negative.
    constexpr float kPastInt = 2147483648.0f;
    if (std::isnan(value)) return 0;
    if (value >= kPastInt) return std::numeric_limits<int>::max();
    if (value < -kPastInt) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A 64-bit whole number narrowed to an int: one past what an int holds stays
// at its end instead of wrapping.
inline int SaturatingNarrow(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace krov
