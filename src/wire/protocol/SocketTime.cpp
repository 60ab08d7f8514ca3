#include "wire/protocol/SocketTime.h"

#include <cmath>

namespace krov::proto {

std::int64_t LatencyMilliseconds(std::int64_t nowTicks, std::int64_t sentTicks) {
    // The echoed time is the server's to send: the difference of two tick
    // counts may pass the 64-bit range, its count of milliseconds never does.
    return static_cast<std::int64_t>((static_cast<__int128>(nowTicks) - sentTicks) / kTicksPerMillisecond);
}

std::uint32_t CurrentLatency(std::int64_t latencyMilliseconds) {
    // Through single precision as the server expects; a latency beyond the
    // 32-bit range is held at its top instead of wrapping round.
    const float magnitude = std::fabs(static_cast<float>(latencyMilliseconds));
    if (magnitude >= 4294967296.0f) return UINT32_MAX;
    return static_cast<std::uint32_t>(magnitude);
}

std::int64_t UnixMilliseconds(std::int64_t ticks) { return (ticks - kUnixEpochTicks) / kTicksPerMillisecond; }

}  // namespace krov::proto
