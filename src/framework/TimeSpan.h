#pragma once

#include <cstdint>

#include "framework/DateTime.h"

namespace krov {

// A length of time in 100-ns ticks; negative when it points back.
struct TimeSpan {
    int64_t ticks = 0;

    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return {ms * DateTime::kTicksPerMillisecond}; }
    static constexpr TimeSpan Between(DateTime from, DateTime to) { return {to.ticks - from.ticks}; }
    // Whole milliseconds, truncated toward zero.
    constexpr int64_t TotalMilliseconds() const { return ticks / DateTime::kTicksPerMillisecond; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / DateTime::kTicksPerSecond; }
    // The milliseconds part below the whole second (0 to 999, signed like the span).
    constexpr int Milliseconds() const { return static_cast<int>(TotalMilliseconds() % 1000); }

    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

constexpr DateTime operator+(DateTime time, TimeSpan span) { return {time.ticks + span.ticks}; }

}  // namespace krov
