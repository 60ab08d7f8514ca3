/*
 * Checks when the interval timer ticks, stops and starts again, using a fake clock that moves only
 * when a test advances it. The callback's answer decides whether the timer goes on, but Enable and
 * Disable can overrule it while it runs. Ticks run on the timer's thread, so the counters are
 * atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

#include "framework/IntervalTimer.h"

namespace {

using krov::FakeTimerClock;
using krov::IntervalTimer;

TEST(IntervalTimerTest, TicksOnItsThreadUntilATickStopsIt) {
    auto clock = std::make_shared<FakeTimerClock>(1000);
    std::atomic<int> ticks = 0;
    IntervalTimer timer(clock, 100, [&] { return ++ticks < 3; });
    timer.Enable();
    clock->Advance(99);
    EXPECT_EQ(ticks, 0);
    clock->Advance(1);
    EXPECT_EQ(ticks, 1);
    clock->Advance(250);  // two more ticks fell due; the third stops it
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.running());
    clock->Advance(1000);
    EXPECT_EQ(ticks, 3);
    timer.Enable();
    clock->Advance(100);
    EXPECT_EQ(ticks, 4);
    // The fourth tick answered false as well (4 < 3), so Stop meets a timer that has already
    // stopped and must cope with that.
    timer.Stop();
    EXPECT_FALSE(timer.running());
}

TEST(IntervalTimerTest, EnablingWhileATickDecidesToStopKeepsItRunning) {
    auto clock = std::make_shared<FakeTimerClock>();
    std::atomic<int> ticks = 0;
    // The callback is built before the timer exists, so it reaches it through this pointer, which
    // is set before the first Enable.
    IntervalTimer* self = nullptr;
    IntervalTimer timer(clock, 100, [&] {
        if (++ticks == 1) self->Enable();  // a change arrives while the first tick stops
        return false;
    });
    self = &timer;
    timer.Enable();
    clock->Advance(100);
    EXPECT_TRUE(timer.running());
    clock->Advance(100);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.running());
}

// The tick waits for the test to let it go; the wait gives up after a while
// only so that a timer that waits for its tick fails instead of hanging.
TEST(IntervalTimerTest, DisablingDoesNotWaitForATickUnderWay) {
    auto clock = std::make_shared<FakeTimerClock>();
    std::latch tickStarted(1);
    std::mutex mutex;
    std::condition_variable released;
    bool letGo = false;
    std::atomic<bool> disableReturned = false;
    std::atomic<bool> tickEndedAfterDisable = false;
    std::atomic<int> ticks = 0;
    IntervalTimer timer(clock, 100, [&] {
        if (++ticks > 1) return true;
        tickStarted.count_down();
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(10), [&] { return letGo; });
        // disableReturned is set before letGo, so a released tick reads true; if Disable waited
        // for the tick, the wait would time out and read false.
        tickEndedAfterDisable = disableReturned.load();
        return true;
    });
    timer.Enable();
    // Advance returns only once due ticks are done, and this tick waits for the test, so advancing
    // needs a thread of its own.
    std::thread advance([&] { clock->Advance(100); });
    tickStarted.wait();
    timer.Disable();
    disableReturned = true;
    EXPECT_FALSE(timer.running());
    {
        std::lock_guard lock(mutex);
        letGo = true;
    }
    released.notify_all();
    advance.join();
    EXPECT_TRUE(tickEndedAfterDisable) << "the tick under way ran on after the timer was disabled";
    clock->Advance(1000);
    EXPECT_EQ(ticks, 1) << "no tick after the one under way";
    timer.Enable();
    EXPECT_TRUE(timer.running());
    clock->Advance(100);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
