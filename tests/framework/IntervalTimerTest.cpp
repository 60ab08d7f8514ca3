#include <gtest/gtest.h>

#include <atomic>

#include "framework/IntervalTimer.h"

namespace {

using krov::FakeTimerClock;
using krov::IntervalTimer;

TEST(IntervalTimerTest, TicksOnItsThreadUntilATickStopsIt) {
    auto clock = std::make_shared<FakeTimerClock>(1000);
    std::atomic<int> ticks = 0;
    IntervalTimer timer(clock, [&] { return ++ticks < 3; });
    timer.Enable(100);
    clock->Advance(99);
    EXPECT_EQ(ticks, 0);
    clock->Advance(1);
    EXPECT_EQ(ticks, 1);
    clock->Advance(250);  // two more ticks fell due; the third stops it
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.running());
    clock->Advance(1000);
    EXPECT_EQ(ticks, 3);
    timer.Enable(100);
    clock->Advance(100);
    EXPECT_EQ(ticks, 4);
    timer.Stop();
    EXPECT_FALSE(timer.running());
}

TEST(IntervalTimerTest, EnablingWhileATickDecidesToStopKeepsItRunning) {
    auto clock = std::make_shared<FakeTimerClock>();
    std::atomic<int> ticks = 0;
    IntervalTimer* self = nullptr;
    IntervalTimer timer(clock, [&] {
        if (++ticks == 1) self->Enable(100);  // a change arrives while the first tick stops
        return false;
    });
    self = &timer;
    timer.Enable(100);
    clock->Advance(100);
    EXPECT_TRUE(timer.running());
    clock->Advance(100);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.running());
}

}  // namespace
