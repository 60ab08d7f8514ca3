#include <gtest/gtest.h>

#include "wire/protocol/SocketTime.h"

#include <cstdint>

namespace {

TEST(SocketTimeTest, LatencyTruncatesTowardZero) {
    const std::int64_t now = 639'000'000'000'000'000;
    EXPECT_EQ(krov::proto::LatencyMilliseconds(now, now - 250'000), 25);
    EXPECT_EQ(krov::proto::LatencyMilliseconds(now, now - 99'999), 9);
    EXPECT_EQ(krov::proto::LatencyMilliseconds(now, now + 125'000), -12);
    EXPECT_EQ(krov::proto::CurrentLatency(-12), 12u);
    EXPECT_EQ(krov::proto::CurrentLatency(35), 35u);
    EXPECT_EQ(krov::proto::CurrentLatency(INT64_MIN), UINT32_MAX) << "held at the top, not wrapped";
    EXPECT_EQ(krov::proto::UnixMilliseconds(krov::proto::kUnixEpochTicks + 12'345'678), 1234);
}

}  // namespace
