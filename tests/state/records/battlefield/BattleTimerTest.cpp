/*
 * Drives the battle clock through its two modes and checks the play time it returns and the share
 * of it that each update passes on. Local mode adds up frame times, while server mode works out
 * the elapsed time from the server's start, the gap and the pause. Lengths, start times and pauses
 * go in as milliseconds; the gap and the results are in ticks. A clock prepared with SetTimer must
 * be restarted before it counts, whereas SetTimerForSingle starts it at once. Both modes share the
 * cap at the total length and the previous play time from which the delta is taken.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "framework/DateTime.h"
#include "state/records/battlefield/BattleTimer.h"
#include "support/EngineFixture.h"

namespace {

using krov::BattleTimer;
using TimerState = BattleTimer::TimerState;

// Ticks in one second, at 100 nanoseconds each, so a millisecond is 10,000 ticks.
constexpr int64_t kSecond = 10'000'000;

class BattleTimerTest : public testsupport::EngineFixture {
protected:
    // One frame of `seconds`, then the clock's update in the given mode.
    int64_t Frame(BattleTimer& timer, double seconds, bool isLocal, int64_t& delta) {
        // The engine has to step first, because local mode reads the length of the current frame
        // from it.
        Step(seconds);
        return timer.UpdateTimer(delta, isLocal);
    }
};

TEST_F(BattleTimerTest, LocalBattleStartsPlayingWithTheAddedTime) {
    BattleTimer timer;
    // A local battle has no server to follow, so starting one must clear this gap. The length is
    // (180,000 + 3,000) ms x 10,000 = 1,830,000,000 ticks.
    timer.SetServerGapTime(7);
    timer.SetTimerForSingle(180'000, 3'000);
    EXPECT_EQ(timer.totalTimeTicks(), 1'830'000'000);
    EXPECT_EQ(timer.timerState(), TimerState::Playing);
    EXPECT_EQ(timer.playTimeTicks(), 0);
    EXPECT_EQ(timer.serverTimeTickGap(), 0);
    EXPECT_DOUBLE_EQ(timer.totalTimeSecond(), 183.0);
}

TEST_F(BattleTimerTest, LocalModeAddsTheFrameTimeInSinglePrecision) {
    BattleTimer timer;
    timer.SetTimerForSingle(10'000, 0);
    int64_t delta = -1;
    // A sixtieth of a second is 166,666.67 ticks, and the fraction is dropped, not rounded.
    EXPECT_EQ(Frame(timer, 1.0 / 60, true, delta), 166'666);
    EXPECT_EQ(delta, 166'666);
    EXPECT_EQ(timer.prevTimeTicks(), 0);
}

TEST_F(BattleTimerTest, APreparedClockWaitsUntilRestarted) {
    BattleTimer timer;
    timer.SetTimer(0, 10'000, 0);
    // Starting from -1 shows that a waiting clock still writes a delta of 0 instead of leaving the
    // caller's value alone.
    int64_t delta = -1;
    EXPECT_EQ(Frame(timer, 0.5, true, delta), 0);
    EXPECT_EQ(delta, 0);
    timer.RestartTimer();
    EXPECT_EQ(Frame(timer, 0.5, true, delta), kSecond / 2);
}

TEST_F(BattleTimerTest, PausedFramesAreLostAndEndedClocksStand) {
    BattleTimer timer;
    timer.SetTimerForSingle(10'000, 0);
    int64_t delta = 0;
    Frame(timer, 1.0, true, delta);
    timer.StopTimer();
    // Five seconds pass here and the clock stays at one. The next counted frame brings it to two,
    // so paused time is not made up later.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(timer, 1.0, true, delta), kSecond);
    EXPECT_EQ(delta, 0);
    timer.RestartTimer();
    EXPECT_EQ(Frame(timer, 1.0, true, delta), 2 * kSecond);
    timer.EndTimer();
    EXPECT_EQ(Frame(timer, 1.0, true, delta), 2 * kSecond);
    timer.RestartTimer();
    EXPECT_EQ(Frame(timer, 1.0, true, delta), 3 * kSecond) << "a restart revives even an ended clock";
}

TEST_F(BattleTimerTest, ServerModeCountsFromTheServerStartLessThePause) {
    wallClock().SetUtcMs(1'700'000'000'000);
    BattleTimer timer;
    // The battle began 10 s ago and 2 s were paused, which leaves 8 s, or 80,000,000 ticks. The
    // extra 3,000 ms lengthen the battle and do not shift its start. The first update passes all 8
    // s as its delta, since the previous play time is 0.
    timer.SetTimer(1'700'000'000'000 - 10'000, 60'000, 3'000);
    timer.SetAdjustPauseTime(2'000);
    timer.RestartTimer();
    int64_t delta = 0;
    EXPECT_EQ(timer.UpdateTimer(delta, false), 80'000'000);
    EXPECT_EQ(delta, 80'000'000);
}

TEST_F(BattleTimerTest, AGapThatJumpsBackHoldsThePlayTime) {
    wallClock().SetUtcMs(1'000'000);
    BattleTimer timer;
    timer.SetTimer(1'000'000, 60'000, 0);
    timer.RestartTimer();
    timer.SetServerGapTime(5 * kSecond);
    int64_t delta = 0;
    EXPECT_EQ(timer.UpdateTimer(delta, false), 5 * kSecond);
    engine::LogCapture log;
    // The elapsed time would now be 4 s, below the 5 s already reported. The clock keeps the
    // larger value and passes 0, so battle time does not run backwards.
    timer.SetServerGapTime(4 * kSecond);
    EXPECT_EQ(timer.UpdateTimer(delta, false), 5 * kSecond);
    EXPECT_EQ(delta, 0);
    EXPECT_TRUE(log.Contains("[BattleTimer] UpdateTimer, _playTimeTicks < _previousPlayTimeTicks."));
}

TEST_F(BattleTimerTest, PlayTimeStopsAtTheTotal) {
    BattleTimer timer;
    timer.SetTimerForSingle(1'000, 0);
    int64_t delta = 0;
    Frame(timer, 0.75, true, delta);
    // 0.75 + 0.75 s would be 1.5 s, but the length is 1 s. The play time is held there and the
    // delta shrinks to the remaining 0.25 s, so the deltas still add up to the length.
    EXPECT_EQ(Frame(timer, 0.75, true, delta), kSecond);
    EXPECT_EQ(delta, kSecond / 4) << "the frame passes only what is left";
    EXPECT_EQ(timer.leftTimeTicks(), 0);
    EXPECT_DOUBLE_EQ(timer.leftTimeSecond(), 0.0);
    Frame(timer, 0.75, true, delta);
    EXPECT_EQ(delta, 0);
}

TEST_F(BattleTimerTest, TheSyncTimeFreezesServerNow) {
    wallClock().SetUtcMs(2'000);
    BattleTimer timer;
    timer.SetTimer(0, 60'000, 0);
    timer.RestartTimer();
    // Server time is pinned at 2 s, so the 3 s added to the device clock do not count until the
    // pin is removed. The update after that jumps straight to 5 s.
    timer.SetClientSyncTime(krov::DateTime::UtcNow());
    wallClock().AdvanceMs(3'000);
    int64_t delta = 0;
    EXPECT_EQ(timer.UpdateTimer(delta, false), 2 * kSecond);
    timer.ResetClientSyncTime();
    EXPECT_EQ(timer.UpdateTimer(delta, false), 5 * kSecond);
}

TEST_F(BattleTimerTest, ResetKeepsTheServerGap) {
    BattleTimer timer;
    timer.SetServerGapTime(5'000'000);
    timer.SetTimerForSingle(1'000, 0);
    // The gap is set a second time because starting a local battle has just cleared it; this value
    // is the one the reset must keep.
    timer.SetServerGapTime(5'000'000);
    timer.ResetTimer();
    EXPECT_EQ(timer.serverTimeTickGap(), 5'000'000);
    EXPECT_EQ(timer.timerState(), TimerState::Wait);
    EXPECT_EQ(timer.totalTimeTicks(), 0);
    // One millisecond adds 10,000 ticks to the count at the Unix epoch.
    EXPECT_EQ(BattleTimer::ConvertMakeTime(1), 621'355'968'000'010'000);
}

TEST_F(BattleTimerTest, PreparingAndPauseAdjustmentsAreLogged) {
    engine::LogCapture log;
    BattleTimer timer;
    timer.SetTimer(0, 60'000, 0);
    EXPECT_TRUE(log.Contains("==============================Battle Start Timer"));
    timer.SetAdjustPauseTime(1'500);
    EXPECT_TRUE(log.Contains("[BattleTimer] SetAdjustPauseTime, _adjustPauseTicks= 15000000"));
}

// A resynchronisation puts the clock at a play time; the next frame counts
// from there and passes only its own time.
TEST_F(BattleTimerTest, ASetPlayTimeIsWhereTheNextFrameStarts) {
    BattleTimer timer;
    timer.SetTimerForSingle(60'000, 0);
    // The previous play time moves along with the play time. If it stayed at 0, the next frame
    // would pass 7.5 s at once.
    timer.SetPlayTime(7 * kSecond);
    EXPECT_EQ(timer.playTimeTicks(), 7 * kSecond);
    EXPECT_EQ(timer.prevTimeTicks(), 7 * kSecond);
    int64_t delta = 0;
    EXPECT_EQ(Frame(timer, 0.5, true, delta), 7 * kSecond + kSecond / 2);
    EXPECT_EQ(delta, kSecond / 2);
}

// A start time from the server beyond the calendar stands at the calendar's
// end instead of wrapping round 64 bits into some instant of the past, which
// would end the battle at its first frame.
TEST_F(BattleTimerTest, AStartTimeBeyondTheCalendarNeverEndsTheBattleAtOnce) {
    // Converted to ticks this is about ten times the 64-bit maximum, so the conversion must limit
    // the value instead of just multiplying.
    constexpr int64_t kFar = std::numeric_limits<int64_t>::max() / 1'000;
    EXPECT_EQ(BattleTimer::ConvertMakeTime(kFar), krov::DateTime::kMaxTicks);
    EXPECT_EQ(BattleTimer::ConvertMakeTime(-kFar), krov::DateTime::kMinTicks);
    wallClock().SetUtcMs(1'700'000'000'000);
    BattleTimer timer;
    timer.SetTimer(kFar, 60'000, 0);
    timer.RestartTimer();
    int64_t delta = -1;
    // A start still ahead of now gives a play time of 0, not a negative one, and the whole length
    // stays left.
    EXPECT_EQ(timer.UpdateTimer(delta, false), 0);
    EXPECT_EQ(delta, 0);
    EXPECT_EQ(timer.leftTimeTicks(), 60'000 * 10'000);
}

// Lengths and pauses from the server near the 64-bit limit wrap round as
// two's complement, as every client computes them, rather than being
// undefined (the sanitizer build stops at an overflow).
TEST_F(BattleTimerTest, LengthsAndPausesNearThe64BitLimitWrapRound) {
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
    wallClock().SetUtcMs(1'700'000'000'000);
    BattleTimer timer;
    timer.SetTimer(1'700'000'000'000, kHuge, 1);
    EXPECT_EQ(timer.totalTimeTicks(), 0) << "(2^63) x 10,000 wraps to 0";

    // A new length is needed first: with the total of 0 from above, the cap would hold the play
    // time at 0 and hide the effect of the pause.
    timer.SetTimer(1'700'000'000'000, 60'000, 0);
    timer.SetAdjustPauseTime(kHuge);  // (2^63 - 1) x 10,000 wraps to -10,000 ticks
    timer.RestartTimer();
    int64_t delta = 0;
    // No time has passed since the start, and subtracting a pause of -10,000 ticks gives +10,000.
    EXPECT_EQ(timer.UpdateTimer(delta, false), 10'000);
    EXPECT_EQ(delta, 10'000);

    // A length near the lowest value under a rejoin's play time: the time
    // left and the step back to the length wrap round too.
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min() / 10'000;
    timer.SetTimer(1'700'000'000'000, kLowest, 0);
    timer.SetPlayTime(kSecond);
    // Unsigned subtraction wraps by definition, so the expected value is computed without a signed
    // overflow of its own.
    const auto wrapped = [](int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    };
    EXPECT_EQ(timer.leftTimeTicks(), wrapped(kLowest * 10'000, kSecond));
    timer.RestartTimer();
    // The play time of 1 s lies above the negative length, so the cap pulls it back, and the delta
    // is the length minus that second.
    EXPECT_EQ(timer.UpdateTimer(delta, false), kLowest * 10'000) << "held at the length";
    EXPECT_EQ(delta, wrapped(kLowest * 10'000, kSecond));
}

}  // namespace
