#pragma once

// Times the socket.io clients compute around their messages. Heartbeats carry
// the device's UTC clock in 100-ns ticks since 0001-01-01, echoed by the server.

#include <cstdint>

namespace krov::proto {

// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
inline constexpr std::int64_t kTicksPerMillisecond = 10'000;

// The round trip of a heartbeat in milliseconds, truncated toward zero;
// negative when the device clock was set back meanwhile.
std::int64_t LatencyMilliseconds(std::int64_t nowTicks, std::int64_t sentTicks);

// The latency as the requests' CurrentLatency: made non-negative, in whole milliseconds.
std::uint32_t CurrentLatency(std::int64_t latencyMilliseconds);

// A tick count as milliseconds since 1970-01-01 UTC, truncated toward zero.
std::int64_t UnixMilliseconds(std::int64_t ticks);

}  // namespace krov::proto
