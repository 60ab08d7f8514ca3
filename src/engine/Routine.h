#pragma once

#include <coroutine>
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
}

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
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    // True once the routine ended or was stopped (also for an empty handle).
    bool IsDone() const;
    void Stop();
    const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

private:
    std::weak_ptr<detail::RoutineState> state_;
};

struct WaitCondition;

namespace detail {
// What a suspended routine waits for; the frame loop checks it.
void SetWaitCondition(std::coroutine_handle<> h, const WaitCondition& wait);
bool Holds(const WaitCondition& wait);
}  // namespace detail

// A condition polled each frame, or a wait for a later frame (and a time
// reached in it), which the frame loop checks without a call.
struct WaitCondition {
    enum class Kind { Poll, LaterFrame, ScaledTime, UnscaledTime };
    std::function<bool()> ready;  // polled; none: never holds
    Kind kind = Kind::Poll;
    long frame = 0;    // the timed kinds hold only in a frame after this one
    double until = 0;  // and once their clock reaches this
    bool await_ready() const { return detail::Holds(*this); }
    void await_suspend(std::coroutine_handle<> h) { detail::SetWaitCondition(h, *this); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
WaitCondition NextFrame();
// Resumes on the first frame at or past the given scaled time from now.
WaitCondition WaitSeconds(double seconds);
// The same in real (unscaled) time.
WaitCondition WaitRealSeconds(double seconds);
// Resumes on the first frame the condition holds (checked now first).
WaitCondition WaitUntil(std::function<bool()> condition);
WaitCondition WaitWhile(std::function<bool()> condition);
// Resumes when the operation reports done.
WaitCondition WaitFor(std::shared_ptr<AsyncOperation> operation);

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;  // owned by the scheduler, which owns this frame

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

}  // namespace engine
