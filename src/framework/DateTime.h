#pragma once

#include <compare>
#include <cstdint>

namespace krov {

// A calendar date-time as 100-ns ticks since 0001-01-01 00:00:00. Its time
// zone is not recorded: callers know whether they hold UTC or local time.
struct DateTime {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;

    // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999.
    static constexpr int64_t kMinTicks = 0;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t kMinUnixMilliseconds = (kMinTicks - kUnixEpochTicks) / kTicksPerMillisecond;
    static constexpr int64_t kMaxUnixMilliseconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;

    static constexpr bool IsInRange(int64_t unixMilliseconds) {
        return unixMilliseconds >= kMinUnixMilliseconds && unixMilliseconds <= kMaxUnixMilliseconds;
    }
    // A time outside the calendar's range is held at its nearer end.
    static constexpr DateTime FromUnixMilliseconds(int64_t ms) {
        if (ms < kMinUnixMilliseconds) return {kMinTicks};
        if (ms > kMaxUnixMilliseconds) return {kMaxTicks};
        return {kUnixEpochTicks + ms * kTicksPerMillisecond};
    }
    // The device's time now, from the engine's wall clock.
    static DateTime UtcNow();
    static DateTime Now();

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace krov
