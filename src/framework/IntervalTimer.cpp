/*
 * Runs a periodic callback on its own thread against a replaceable clock. Enable starts the
 * thread, and Run alternates between sleeping on the clock and ticking. Disable and Stop end it
 * through the stop token, which also wakes a sleeper. The timer's mutex is not held during a tick,
 * so running() can be asked meanwhile.
 */
#include "framework/IntervalTimer.h"

#include <chrono>

namespace krov {

int64_t SystemTimerClock::UtcNowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool SystemTimerClock::SleepUntil(int64_t untilMs, std::stop_token stop) {
    const std::chrono::system_clock::time_point until{std::chrono::milliseconds(untilMs)};
    std::unique_lock lock(mutex_);
    // The predicate is constantly false, so spurious wake-ups go back to sleep and just the
    // deadline or a stop ends the wait.
    wake_.wait_until(lock, stop, until, [] { return false; });
    return !stop.stop_requested();
}

int64_t FakeTimerClock::UtcNowMs() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool FakeTimerClock::SleepUntil(int64_t untilMs, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    auto slot = sleepers_.insert(untilMs);
    changed_.notify_all();
    changed_.wait(lock, stop, [&] { return now_ >= untilMs; });
    sleepers_.erase(slot);
    changed_.notify_all();
    return !stop.stop_requested();
}

void FakeTimerClock::ThreadStarting() {
    std::lock_guard lock(mutex_);
    ++threads_;
}

void FakeTimerClock::ThreadEnded() {
    std::lock_guard lock(mutex_);
    --threads_;
    changed_.notify_all();
}

bool FakeTimerClock::AllThreadsAsleep() const {
    int asleep = 0;
    // A sleeper whose time has come stays in the set until its thread wakes; leaving it uncounted
    // makes Advance wait for it.
    for (int64_t until : sleepers_)
        if (until > now_) ++asleep;
    return asleep == threads_;
}

void FakeTimerClock::Advance(int64_t ms) {
    std::unique_lock lock(mutex_);
    now_ += ms;
    changed_.notify_all();
    // With a 100 ms interval started at 0, Advance(250) lets the ticks for 100 and 200 run and
    // returns once the thread sleeps until 300.
    changed_.wait(lock, [&] { return AllThreadsAsleep(); });
}

IntervalTimer::IntervalTimer(std::shared_ptr<TimerClock> clock, int intervalMs, Tick tick)
    : clock_(std::move(clock)), intervalMs_(intervalMs), tick_(std::move(tick)) {}

IntervalTimer::~IntervalTimer() { Stop(); }

void IntervalTimer::Enable() {
    std::unique_lock lock(mutex_);
    ++enableCount_;
    if (running_) return;
    // A thread that stopped itself, or was disabled amid a tick, ends first;
    // it takes the lock on its way out.
    std::jthread ending = std::move(thread_);
    lock.unlock();
    if (ending.joinable()) ending.join();
    lock.lock();
    running_ = true;
    clock_->ThreadStarting();
    // Counted from now, not from whenever the thread gets going.
    const int64_t start = clock_->UtcNowMs();
    thread_ = std::jthread([this, start](std::stop_token stop) { Run(stop, start); });
}

void IntervalTimer::Disable() {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    running_ = false;
    thread_.request_stop();
}

void IntervalTimer::Stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

bool IntervalTimer::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void IntervalTimer::Run(std::stop_token stop, int64_t next) {
    for (;;) {
        // Each due time comes from the last one, so slow ticks cause no drift; overdue sleeps
        // return at once and the ticks catch up.
        next += intervalMs_;
        if (!clock_->SleepUntil(next, stop)) break;
        uint64_t enabledBefore;
        {
            std::lock_guard lock(mutex_);
            enabledBefore = enableCount_;
        }
        if (tick_()) continue;
        std::lock_guard lock(mutex_);
        // An Enable during the tick raises the count, say from 3 to 4, and the loop then goes on
        // despite the false answer.
        if (enableCount_ == enabledBefore) break;
    }
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    clock_->ThreadEnded();
}

}  // namespace krov
