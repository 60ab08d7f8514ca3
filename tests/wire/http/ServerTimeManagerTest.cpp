/*
 * Checks the clock that estimates server time as the device time plus a stored gap. Each test sets
 * a fake device clock, passes a server time in as text, and then reads the time, the next midnight
 * or whether an end has passed. A text that is refused leaves the stored gap as it was, and with
 * no gap stored the clock answers the device time and logs that. The last tests cover the limits
 * of the calendar and the hook through which the framework reads the same clock.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/PlatformGameHooks.h"
#include "framework/TimeSpan.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "support/EngineFixture.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::DateTime;
using krov::ServerTimeManager;
using krov::ServerType;

constexpr int64_t kDeviceNowMs = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
constexpr int64_t kDayMs = 86'400'000;

DateTime Ms(int64_t ms) { return DateTime::FromUnixMilliseconds(ms); }

class ServerTimeManagerTest : public testsupport::EngineFixture {
protected:
    ServerTimeManagerTest() { wallClock().SetUtcMs(kDeviceNowMs); }
    // One shared instance serves all the tests, so those on an unset clock need to start with no
    // gap stored.
    ServerTimeManager& clock() { return ServerTimeManager::instance(); }
    // Returns void because ASSERT_TRUE can only be used in such a function. The gap is measured
    // against the device clock at the moment of the call, so set that clock first.
    void SetServerMs(int64_t serverMs) {
        ASSERT_TRUE(clock().SetServerTimeGap(ServerType::kLobby, std::to_string(serverMs)));
    }
};

TEST_F(ServerTimeManagerTest, ServerClockRunsAheadOrBehindByTheMeasuredGap) {
    for (int64_t gap : {90'000LL, -90'000LL}) {
        SCOPED_TRACE(gap);
        SetServerMs(kDeviceNowMs + gap);
        EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs + gap));
        wallClock().AdvanceMs(5'000);
        EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs + 5'000 + gap)) << "follows the device clock";
        // Puts the device clock back so that the second gap is measured from the same start.
        wallClock().SetUtcMs(kDeviceNowMs);
    }
}

TEST_F(ServerTimeManagerTest, TimeIsOverAtAndBeforeServerNow) {
    SetServerMs(kDeviceNowMs + 90'000);
    EXPECT_TRUE(clock().IsTimeOver(ServerType::kLobby, Ms(kDeviceNowMs + 60'000)));
    // The end itself already counts as over; one millisecond later does not.
    EXPECT_TRUE(clock().IsTimeOver(ServerType::kLobby, Ms(kDeviceNowMs + 90'000)));
    EXPECT_FALSE(clock().IsTimeOver(ServerType::kLobby, Ms(kDeviceNowMs + 90'001)));
}

TEST_F(ServerTimeManagerTest, MidnightIsTheStartOfTheNextServerDay) {
    // Whole-number division drops the time of day: 1'700'000'000'000 becomes 1'699'920'000'000,
    // the 00:00 UTC before it.
    const int64_t dayStart = (kDeviceNowMs / kDayMs) * kDayMs;
    struct Case {
        int64_t serverMs;
        int64_t midnightMs;
    } cases[] = {
        {dayStart + kDayMs - 1, dayStart + kDayMs},    // 23:59:59.999
        {dayStart, dayStart + kDayMs},                 // exactly 00:00:00: a whole day later
        {dayStart + kDayMs / 2, dayStart + kDayMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverMs);
        SetServerMs(c.serverMs);
        EXPECT_EQ(clock().GetMidNightTime(ServerType::kLobby), Ms(c.midnightMs));
    }
}

TEST_F(ServerTimeManagerTest, AnUnsetClockAnswersTheDeviceTimeAndLogsEachCall) {
    engine::LogCapture log;
    EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs));
    EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs));
    // The message is written once per call and not just the first time, hence two.
    EXPECT_EQ(log.Count("[ServerTimeManager] GetServerTime, No server time unit data. type= kLobby"), 2);
}

TEST_F(ServerTimeManagerTest, ALaterMeasureReplacesTheGapAndBadTextKeepsIt) {
    engine::LogCapture log;
    SetServerMs(kDeviceNowMs + 1'000);
    EXPECT_TRUE(log.Contains("[ServerTimeUnitData] SetServerTimeGap, Gap(ms)= 1000"));
    SetServerMs(kDeviceNowMs + 2'500);
    // A new measure replaces the old gap and is not added to it, which would give 3'500.
    EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs + 2'500));
    EXPECT_FALSE(clock().SetServerTimeGap(ServerType::kLobby, "soon"));
    EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs + 2'500));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetServerTimeGap, serverTime is not a number.\t additionalData= soon"));
    // These differ from "soon" in looking like numbers, but no calendar time matches them; they
    // are refused rather than held at the calendar's ends.
    for (const char* outside : {"100000000000000000", "-100000000000000000", "1e300", "nan"}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(clock().SetServerTimeGap(ServerType::kLobby, outside));
        EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs + 2'500));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("additionalData= ") + outside));
    }
}

// A server time with a fraction of a millisecond is read as every server time
// is, rounded to the nearest whole millisecond (halves up), so
// the clock, and every countdown judged on it, stands a millisecond on from
// the half: 10 s before an end it shows 9.999 s left from "...000.5".
TEST_F(ServerTimeManagerTest, AFractionalServerTimeIsRoundedToTheNearestMillisecond) {
    const std::string now = std::to_string(kDeviceNowMs);
    const struct {
        std::string text;
        int64_t gapMs;
    } cases[] = {
        {now + ".4", 0}, {now + ".5", 1}, {now + ".6", 1}, {now + ".9999", 1},
        {std::to_string(kDeviceNowMs - 1) + ".5", 0}, {std::to_string(kDeviceNowMs - 1) + ".4", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(clock().SetServerTimeGap(ServerType::kLobby, c.text));
        EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs + c.gapMs));
        EXPECT_EQ(krov::TimeSpan::Between(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs + 10'000))
                      .TotalMilliseconds(),
                  10'000 - c.gapMs);
        // An end one millisecond ahead is over only if the clock was rounded up to it.
        EXPECT_EQ(clock().IsTimeOver(ServerType::kLobby, Ms(kDeviceNowMs + 1)), c.gapMs == 1);
    }
}

TEST_F(ServerTimeManagerTest, ARefusedFirstTextLeavesTheClockUnset) {
    engine::LogCapture log;
    EXPECT_FALSE(clock().SetServerTimeGap(ServerType::kLobby, ""));
    EXPECT_EQ(clock().GetServerTime(ServerType::kLobby), Ms(kDeviceNowMs));
    // A stored gap of zero would give the same time as no gap, so the log line is what shows the
    // clock is still unset.
    EXPECT_TRUE(log.Contains("[ServerTimeManager] GetServerTime, No server time unit data. type= kLobby"));
}

TEST(DateTimeTest, UnixTimesOutsideTheCalendarAreHeldAtItsEnds) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).ticks, DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(DateTime::kMaxUnixMilliseconds).ticks, 3'155'378'975'999'990'000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(DateTime::kMinUnixMilliseconds).ticks, 0);
    // Both extremes of the integer type must land on the calendar's ends without the conversion to
    // ticks overflowing.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN).ticks, DateTime::kMinTicks);
    // 1e300 fits no 64-bit integer, so the double has to be limited before it is converted.
    EXPECT_EQ(krov::Util::ConvertUnixTimeToDateTime(1e300), Ms(DateTime::kMaxUnixMilliseconds));
    EXPECT_EQ(krov::Util::ConvertUnixTimeToDateTime(-1e300), Ms(DateTime::kMinUnixMilliseconds));
}

TEST_F(ServerTimeManagerTest, TheInstalledHookGivesTheFrameworkTheLobbyClock) {
    SetServerMs(kDeviceNowMs + 7'000);
    // Comes before the install, since the hook is shared state behind PlatformGame's static calls;
    // the 7 s gap is set but must not show yet.
    EXPECT_EQ(krov::PlatformGame::LobbyServerTime(), Ms(kDeviceNowMs)) << "the device clock until installed";
    krov::LobbyServerClock::Install(std::make_shared<krov::LobbyClockOfServerTime>());
    EXPECT_EQ(krov::PlatformGame::LobbyServerTime(), Ms(kDeviceNowMs + 7'000));
    EXPECT_TRUE(krov::PlatformGame::IsLobbyTimeOver(Ms(kDeviceNowMs + 7'000)));
    EXPECT_FALSE(krov::PlatformGame::IsLobbyTimeOver(Ms(kDeviceNowMs + 7'001))) << "judged on the lobby clock";
    // 22:13:20 plus two hours is 00:13:20, so the two clocks disagree about which midnight comes
    // next, and the last check can tell which one was used.
    SetServerMs(kDeviceNowMs + 2 * 3'600'000);  // already the next day on the lobby clock
    EXPECT_EQ(krov::PlatformGame::GetLobbyMidNightTime(), krov::StartOfNextDay(Ms(kDeviceNowMs + 2 * 3'600'000)));
    EXPECT_NE(krov::PlatformGame::GetLobbyMidNightTime(), krov::StartOfNextDay(Ms(kDeviceNowMs)));
}

}  // namespace
