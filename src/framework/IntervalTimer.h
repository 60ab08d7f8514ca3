#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>

namespace krov {

// The time a timer thread reads and sleeps on. Injectable so that tests
// drive timer threads without real waits.
class TimerClock {
public:
    virtual ~TimerClock() = default;
    // UTC milliseconds since 1970-01-01.
    virtual int64_t UtcNowMs() const = 0;
    // Blocks the calling timer thread until `untilMs` or a stop request;
    // false when stopped.
    virtual bool SleepUntil(int64_t untilMs, std::stop_token stop) = 0;
    // A timer thread is about to start (called on the starting thread) and
    // has ended (called on the timer thread, as its last step).
    virtual void ThreadStarting() {}
    virtual void ThreadEnded() {}
};

class SystemTimerClock final : public TimerClock {
public:
    int64_t UtcNowMs() const override;
    bool SleepUntil(int64_t untilMs, std::stop_token stop) override;

private:
    std::mutex mutex_;
    std::condition_variable_any wake_;
};

// Time that moves only when told. Advance returns once every timer thread
// has done what fell due and sleeps again, or has ended.
class FakeTimerClock final : public TimerClock {
public:
    explicit FakeTimerClock(int64_t utcMs = 0) : now_(utcMs) {}
    int64_t UtcNowMs() const override;
    bool SleepUntil(int64_t untilMs, std::stop_token stop) override;
    void ThreadStarting() override;
    void ThreadEnded() override;
    void Advance(int64_t ms);

private:
    bool AllThreadsAsleep() const;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    int64_t now_;
    int threads_ = 0;
    std::multiset<int64_t> sleepers_;  // wake-up times of the sleeping threads
};

// Calls `tick` on a thread of its own every interval, fixed when the timer
// is made, until a tick answers false. A tick that decides to stop while the
// timer is enabled again keeps it running, so no enabling is lost.
class IntervalTimer {
public:
    using Tick = std::function<bool()>;

    IntervalTimer(std::shared_ptr<TimerClock> clock, int intervalMs, Tick tick);
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    void Enable();
    // Ticks no more, without waiting for a tick under way, which runs to its end.
    void Disable();
    // Stops the thread and waits for it; call without holding what a tick locks.
    void Stop();
    bool running() const;
    const TimerClock& clock() const { return *clock_; }

private:
    void Run(std::stop_token stop, int64_t next);

    std::shared_ptr<TimerClock> clock_;
    const int intervalMs_;
    Tick tick_;
    mutable std::mutex mutex_;
    bool running_ = false;
    uint64_t enableCount_ = 0;
    std::jthread thread_;
};

}  // namespace krov
