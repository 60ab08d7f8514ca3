#include <gtest/gtest.h>

#include "support/PlatformGameStub.h"
#include "ViewFixture.h"
#include "engine/Log.h"
#include "framework/KROVTimer.h"
#include "framework/PlatformGameHooks.h"

namespace {

using krov::DateTime;
using krov::KROVTimer;
using krov::TimeSpan;

class KROVTimerTest : public viewtest::ViewFixture {
protected:
    KROVTimerTest() {
        holder = engine::GameObject::Create("Timer");
        timer = holder->AddComponent<KROVTimer>();
        timer->SetTimeType(KROVTimer::TimeType::kLocal);
        timer->SetTimerAction([this](TimeSpan left) { ticks.push_back(left.TotalMilliseconds()); });
        timer->SetTimeEndAction([this] { ++ends; });
    }
    DateTime In(int64_t ms) { return DateTime::UtcNow() + TimeSpan::FromMilliseconds(ms); }
    void RunClocks(double seconds, double step = 0.05) {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) StepClocks(step);
    }

    engine::GameObject* holder = nullptr;
    KROVTimer* timer = nullptr;
    std::vector<int64_t> ticks;
    int ends = 0;
};

TEST_F(KROVTimerTest, EndAlreadyPastRunsTheEndOnceWithoutTicks) {
    engine::LogCapture log;
    timer->StartTimer(In(-2000));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(ticks.empty());
    EXPECT_FALSE(timer->isPlayTimer());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Timer] StartTimer, _endTime is over"));
    RunClocks(1);
    EXPECT_EQ(ends, 1);
}

// The end counts in whole milliseconds: one less than a millisecond ahead is
// already over, so the countdown ends at once without a tick of no time left.
TEST_F(KROVTimerTest, AnEndUnderAMillisecondAheadIsAlreadyOver) {
    engine::LogCapture log;
    timer->StartTimer(DateTime::UtcNow() + TimeSpan{DateTime::kTicksPerMillisecond / 2});
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(ticks.empty());
    EXPECT_FALSE(timer->isPlayTimer());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Timer] StartTimer, _endTime is over"));
}

TEST_F(KROVTimerTest, TicksAtOnceThenJustAfterEachWholeSecond) {
    timer->StartTimer(In(3000), 500);
    EXPECT_EQ(timer->endTime(), In(3500));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], 3500);
    EXPECT_TRUE(timer->isPlayTimer());
    RunClocks(4);
    ASSERT_GE(ticks.size(), 5u);
    // After the first wait (0.5 s) and a frame the time left sits just below 3 s, and so on.
    for (size_t i = 1; i + 1 < ticks.size(); ++i) {
        EXPECT_LT(ticks[i], 3000 - 1000 * static_cast<int64_t>(i - 1)) << i;
        EXPECT_GT(ticks[i], 3000 - 1000 * static_cast<int64_t>(i - 1) - 150) << i;
    }
    EXPECT_LE(ticks.back(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer->isPlayTimer());
}

TEST_F(KROVTimerTest, StartingAgainReplacesTheCountdown) {
    timer->StartTimer(In(1500));
    timer->StartTimer(In(5000));
    RunClocks(2);
    EXPECT_EQ(ends, 0);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i], 2000) << "only the new countdown ticks";
}

// Started again towards an end already over, the running countdown ends
// there: its end runs once, at once, and the countdown it replaced neither
// ticks on nor runs the end a second time.
TEST_F(KROVTimerTest, StartingAgainTowardsAnEndAlreadyOverEndsTheRunningCountdownOnce) {
    timer->StartTimer(In(5000));
    const size_t ticksBefore = ticks.size();
    timer->StartTimer(In(-1000));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer->isPlayTimer());
    RunClocks(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ticks.size(), ticksBefore);
}

TEST_F(KROVTimerTest, EndActionsRunInOrder) {
    std::vector<int> order;
    timer->SetTimeEndAction(std::vector<std::function<void()>>{[&] { order.push_back(1); }, [&] { order.push_back(2); }});
    timer->StartTimer(In(200));
    RunClocks(0.5);
    EXPECT_EQ(order, (std::vector{1, 2}));
}

// Marking the timer stopped after the end action would leave a countdown the
// end action started running while flagged stopped: it would count on and
// StopTimer, seeing it stopped, could not stop it.
TEST_F(KROVTimerTest, ACountdownStartedByTheEndActionRunsAndStops) {
    timer->SetTimeEndAction([this] {
        if (++ends == 1) timer->StartTimer(In(2000));
    });
    timer->StartTimer(In(200));
    RunClocks(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timer->isPlayTimer()) << "the second countdown runs";
    timer->StopTimer();
    EXPECT_FALSE(timer->isPlayTimer());
    RunClocks(3);
    EXPECT_EQ(ends, 1) << "stopped, it never ends";
}

TEST_F(KROVTimerTest, ResumesOnReactivationUnlessReleased) {
    timer->StartTimer(In(2000));
    holder->SetActive(false);
    RunClocks(3);
    EXPECT_EQ(ends, 0) << "inactive: no routine";
    const size_t ticksBefore = ticks.size();
    holder->SetActive(true);
    EXPECT_EQ(ends, 1) << "the countdown ended while inactive: the end runs at once";
    EXPECT_EQ(ticks.size(), ticksBefore + 1);

    timer->StartTimer(In(2000));
    timer->ReleaseTimer();
    holder->SetActive(false);
    holder->SetActive(true);
    RunClocks(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(KROVTimerTest, StartOnAnInactiveObjectWaitsForActivation) {
    engine::LogCapture log;
    holder->SetActive(false);
    timer->StartTimer(In(1000));
    EXPECT_TRUE(log.Contains("[KROVTimer] StartTimer, Can't start timer. Object inactive! Name= Timer"));
    EXPECT_TRUE(ticks.empty());
    holder->SetActive(true);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(KROVTimerTest, LobbyServerClockIsNotTheDeviceClock) {
    DateTime server = DateTime::FromUnixMilliseconds(5'000'000);
    const auto hooks = testsupport::PlatformGameStub::Install();
    hooks->lobbyServerTime = [&server] { return server; };
    timer->SetTimeType(KROVTimer::TimeType::kLobbyServer);
    timer->StartTimer(server + TimeSpan::FromMilliseconds(1000));
    wallClock().AdvanceMs(10'000);
    RunClocks(0.5);
    EXPECT_EQ(ends, 0) << "a device clock jump does not end it";
    server = server + TimeSpan::FromMilliseconds(2000);
    RunClocks(1.5);
    EXPECT_EQ(ends, 1);
}

TEST_F(KROVTimerTest, PausedTimeScaleHoldsTheWaits) {
    timer->StartTimer(In(3300));
    engine().SetTimeScale(0);
    RunClocks(5);
    EXPECT_EQ(ticks.size(), 1u);
    engine().SetTimeScale(1);
    RunClocks(0.4);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_LE(ticks.back(), 0) << "the time left is worked out from the clock";
    EXPECT_EQ(ends, 1);
}

}  // namespace
