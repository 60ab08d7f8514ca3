#include <gtest/gtest.h>

#include "wire/protocol/SocketTime.h"

#include <cstdint>
#include <string>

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

// An echo far from the device's clock (a hostile server) still gives the
// difference's own count of milliseconds, never a wrapped one, and a latency
// beyond the requests' range is sent at its top.
TEST(SocketTimeTest, AFarEchoGivesItsTrueLatency) {
    struct Case {
        std::int64_t now, sent, latency;
    };
    for (const Case& c : {Case{639'000'000'000'000'000, INT64_MIN, 986'237'203'685'477},
                          Case{INT64_MAX, INT64_MIN, 1'844'674'407'370'955},
                          Case{INT64_MIN, INT64_MAX, -1'844'674'407'370'955},
                          Case{639'000'000'000'000'000, INT64_MAX, -858'437'203'685'477}}) {
        SCOPED_TRACE(std::to_string(c.now) + " - " + std::to_string(c.sent));
        EXPECT_EQ(krov::proto::LatencyMilliseconds(c.now, c.sent), c.latency);
        EXPECT_EQ(krov::proto::CurrentLatency(krov::proto::LatencyMilliseconds(c.now, c.sent)), UINT32_MAX);
    }
}

}  // namespace
