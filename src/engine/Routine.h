#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class AsyncOperation;
class Component;

namespace detail {
struct RoutineState;
class RoutineScheduler;

// The routines of one owner in the scheduler's list, in the order they were
// started, chained through their states; the owner keeps it, so that a
// start or a stop finds the owner's routines without a search.
struct OwnedStates {
    RoutineState* first = nullptr;
    RoutineState* last = nullptr;
};
// Lets the owner's routines go of their chain as the owner goes: they may
// stay in the scheduler's list a little longer than it.
void ForgetOwner(OwnedStates& chain) noexcept;

// What a suspended routine waits for. A routine that runs, ended or was
// stopped waits for nothing that could hold. The plain waits for a frame or
// a time come first: the frame's walk tells them from the others by one
// compare.
enum class WaitKind : unsigned char {
    Never,
    LaterFrame,
    ScaledTime,
    UnscaledTime,
    Poll,
    RepeatedScaledTime,
    Countdown,
    FrameStep
};

// A wait of `seconds` of scaled time that the scheduler begins again itself
// each time it ends, without resuming the routine, until `wake` is set: for
// a routine that would only check something and wait as long again, while
// whatever could change the check's answer sets `wake`.
struct RepeatedWait {
    double seconds = 0;
    bool wake = false;
};

// A timer that the scheduler counts down itself, in the routine's turn of
// every later frame, by the frame's scaled step times `rate(context)`, and
// resumes the routine once it has run out: for a routine that would only
// take a step off a timer each frame. With `testsFirst` a turn resumes it
// when the time left is already out (a loop that tests, then steps), else
// when its own step runs it out (one that steps, then tests).
struct CountdownWait {
    float* left = nullptr;
    float (*rate)(const void* context) = nullptr;
    const void* context = nullptr;
    bool testsFirst = false;
    // Takes this turn's step; true when the routine is to resume.
    [[gnu::always_inline]] bool Turn(float deltaTime) const {
        if (testsFirst && !(*left > 0)) return true;
        *left -= deltaTime * rate(context);
        return !testsFirst && *left <= 0;
    }
};

// A step that the scheduler takes itself, in the routine's turn of every
// later frame, with the frame's scaled step time, and resumes the routine
// once the step answers true: for a routine that would only do a frame's
// work and wait for the next frame.
struct FrameStepWait {
    bool (*step)(void* context, float deltaTime) = nullptr;
    void* context = nullptr;
};

// What a routine's state shares with those that hold it and those that
// only watch it: the state goes as the last hold goes (its frame, its
// condition and its child with it) and its memory as the last watcher goes
// too. Counted in place, without atomics: routines live on the engine's
// thread.
struct StateCounts {
    // The scheduler's list, a routine awaiting it as its child, a visit.
    unsigned holds = 0;
    // Handles, the waits on it, its children's link back, the end-of-frame list.
    unsigned watchers = 0;
    bool done = false;
};
// Frees a state that none holds or watches any more.
void FreeState(StateCounts& state) noexcept;

// A watch on a routine's state, which keeps its memory but not the routine.
class StateWatch {
public:
    StateWatch() = default;
    explicit StateWatch(StateCounts* state) noexcept : state_(state) {
        if (state_) ++state_->watchers;
    }
    StateWatch(const StateWatch& o) noexcept : StateWatch(o.state_) {}
    StateWatch(StateWatch&& o) noexcept : state_(std::exchange(o.state_, nullptr)) {}
    StateWatch& operator=(StateWatch o) noexcept {
        std::swap(state_, o.state_);
        return *this;
    }
    [[gnu::always_inline]] ~StateWatch() {
        if (state_ && --state_->watchers == 0 && state_->holds == 0) FreeState(*state_);
    }
    // The state while something holds it, else none.
    StateCounts* held() const { return state_ && state_->holds ? state_ : nullptr; }
    // True for a watch made on a state, even once the state went.
    bool watches() const { return state_ != nullptr; }
    // True once the routine ended or went (also for no watch).
    bool IsDone() const { return !state_ || !state_->holds || state_->done; }

private:
    StateCounts* state_ = nullptr;
};

// A wait for a later frame, and a time reached in it, where the scheduler
// checks it in place.
struct TimedSlot {
    WaitKind waitKind = WaitKind::Never;
    long waitFrame = 0;
    double waitUntil = 0;
};

// The frame count and clocks of the running engine, which the waits of
// every frame read: kept here, so that making a wait costs no call.
struct RunningClocks {
    const long* frameCount = nullptr;
    const double* time = nullptr;
    const double* unscaledTime = nullptr;
};
inline RunningClocks runningClocks;
[[noreturn]] void NoEngineRunning();
inline const RunningClocks& Clocks() {
    if (!runningClocks.frameCount) [[unlikely]]
        NoEngineRunning();
    return runningClocks;
}
inline long RunningFrameCount() { return *Clocks().frameCount; }
}  // namespace detail

// A resumable routine: a C++20 coroutine that suspends on the awaitables
// below and is resumed by the engine's frame loop.
//
//   engine::Routine Fade(...) {
//       co_await engine::WaitSeconds(0.15);
//       co_await engine::NextFrame();
//   }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child and resumes when it ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// A started routine, seen from outside.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(detail::StateWatch s) : state_(std::move(s)) {}
    // True once the routine ended or was stopped (also for an empty handle).
    bool IsDone() const { return state_.IsDone(); }
    // True for a handle given by a start, even once its routine has ended.
    bool IsHeld() const { return state_.watches(); }
    void Stop();
    const detail::StateWatch& state() const { return state_; }

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

private:
    detail::StateWatch state_;
};

// A wait for a later frame, and a time reached in it: plain numbers, which
// the frame loop compares in place.
struct TimedWait {
    detail::WaitKind kind = detail::WaitKind::LaterFrame;
    long frame = 0;    // holds only in a frame after this one
    double until = 0;  // and once its clock reaches this
    bool await_ready() const noexcept { return false; }
    // Suspends the routine unless the wait holds already, which only one
    // made in an earlier frame can. Inline: a frame makes many waits.
    [[gnu::always_inline]] bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    bool SuspendsUnlessHeld(std::coroutine_handle<> h) const;
};

// A condition polled each frame, or a timed wait held as one.
struct WaitCondition {
    std::function<bool()> ready;  // polled; none: never holds
    detail::WaitKind kind = detail::WaitKind::Poll;
    long frame = 0;
    double until = 0;

    WaitCondition() = default;
    WaitCondition(std::function<bool()> condition) : ready(std::move(condition)) {}
    WaitCondition(const TimedWait& wait) : kind(wait.kind), frame(wait.frame), until(wait.until) {}
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes in a later frame once the timer `left` has run out, counted down
// in the routine's turn of each frame after this one by the frame's scaled
// step times `rate(context)`, without resuming the routine meanwhile (see
// detail::CountdownWait). The timer and the wait outlive the suspension.
class Countdown {
public:
    Countdown(float& left, float (*rate)(const void* context), const void* context, bool testsFirst)
        : wait_{&left, rate, context, testsFirst} {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    detail::CountdownWait wait_;
};

// Resumes in the first later frame whose step answers true: `stepper.Step(
// deltaTime)` is taken in the routine's turn of each frame after this one,
// with that frame's scaled step time, without resuming the routine
// meanwhile (see detail::FrameStepWait). The stepper outlives the suspension.
class EachFrame {
public:
    template <class Stepper>
    explicit EachFrame(Stepper& stepper)
        : wait_{[](void* context, float deltaTime) { return static_cast<Stepper*>(context)->Step(deltaTime); },
                &stepper} {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    detail::FrameStepWait wait_;
};

// Resumes at the end of this frame, once every late update ran; awaited
// at the end of a frame, at the end of the next.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// A wait of a fixed length counted from the moment it is awaited, in scaled
// time: one object serves every wait of that length.
struct SecondsWait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline TimedWait NextFrame() { return {detail::WaitKind::LaterFrame, detail::RunningFrameCount()}; }
// Resumes on the first frame at or past the given scaled time from now.
inline TimedWait WaitSeconds(double seconds) {
    const detail::RunningClocks& clocks = detail::Clocks();
    return {detail::WaitKind::ScaledTime, *clocks.frameCount, *clocks.time + seconds};
}
// The same in real (unscaled) time.
inline TimedWait WaitRealSeconds(double seconds) {
    const detail::RunningClocks& clocks = detail::Clocks();
    return {detail::WaitKind::UnscaledTime, *clocks.frameCount, *clocks.unscaledTime + seconds};
}
// Resumes on the first frame the condition holds (checked now first).
WaitCondition WaitUntil(std::function<bool()> condition);
WaitCondition WaitWhile(std::function<bool()> condition);
// Resumes when the operation reports done.
WaitCondition WaitFor(std::shared_ptr<AsyncOperation> operation);

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;  // owned by the scheduler, which owns this frame
    detail::TimedSlot* timed = nullptr;     // the state's timed wait

    // Routine frames come and go all through a frame: they are kept for reuse.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

[[gnu::always_inline]] inline bool TimedWait::await_suspend(std::coroutine_handle<> h) const {
    // Most waits are made as they are awaited, and one made in this frame
    // holds no sooner than the next: only one kept from an earlier frame
    // needs the clocks. A routine that runs waits for nothing, and holds no
    // polled condition to let go.
    if (frame < detail::RunningFrameCount()) [[unlikely]]
        return SuspendsUnlessHeld(h);
    *Routine::Handle::from_address(h.address()).promise().timed = {kind, frame, until};
    return true;
}

}  // namespace engine
