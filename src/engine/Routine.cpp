#include "engine/Routine.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<> parent) {
    return Engine::Current().routines().StartChild(Release(), detail::StateOf(parent));
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine '" + (state ? state->name : std::string()) + "' failed: " + what);
}

bool RoutineHandle::IsDone() const {
    auto s = state_.lock();
    return !s || s->done;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) Engine::Current().routines().Stop(s);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) {
    detail::SetWaitCondition(h, {[w = state_] {
                                 auto s = w.lock();
                                 return !s || s->done;
                             }});
}

namespace detail {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

RoutineState& StateOf(std::coroutine_handle<> h) {
    return *Routine::Handle::from_address(h.address()).promise().state;
}

void SetWaitCondition(std::coroutine_handle<> h, const WaitCondition& wait) {
    WaitCondition& held = StateOf(h).wait;
    // The waits for a frame or a time carry no function: only their numbers are copied.
    if (wait.ready || held.ready) held.ready = wait.ready;
    held.kind = wait.kind;
    held.frame = wait.frame;
    held.until = wait.until;
}

namespace {
constexpr double kTimeSlack = 1e-6;

// The frame's count and clocks, read once for all the routines a frame checks.
struct FrameMoment {
    long frame;
    double time;
    double unscaledTime;
    static FrameMoment Now() {
        const Engine& engine = Engine::Current();
        return {engine.frameCount(), engine.time(), engine.unscaledTime()};
    }
};

bool HoldsAt(const WaitCondition& wait, const FrameMoment& now) {
    if (wait.kind == WaitCondition::Kind::Poll) return wait.ready && wait.ready();
    if (now.frame <= wait.frame) return false;
    switch (wait.kind) {
        case WaitCondition::Kind::ScaledTime: return now.time + kTimeSlack >= wait.until;
        case WaitCondition::Kind::UnscaledTime: return now.unscaledTime + kTimeSlack >= wait.until;
        default: return true;
    }
}

// A wait that never holds: what a running routine waits for.
void Clear(WaitCondition& wait) {
    wait.ready = nullptr;
    wait.kind = WaitCondition::Kind::Poll;
}
}  // namespace

bool Holds(const WaitCondition& wait) { return HoldsAt(wait, FrameMoment::Now()); }

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Routine::Handle handle, const Component* owner, std::string name) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = owner;
    state->name = std::move(name);
    handle.promise().state = state.get();
    states_.push_back(state);
    return state;
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine, const Component* owner, std::string name) {
    if (!routine) return nullptr;
    auto state = Adopt(routine.Release(), owner, std::move(name));
    Resume(*state);
    return state;
}

bool RoutineScheduler::StartChild(Routine::Handle child, RoutineState& parent) {
    auto state = Adopt(child, parent.owner, parent.name);
    state->parent = parent.weak_from_this();
    RunStep(*state);
    if (state->done) return false;
    parent.child = state;
    parent.wait = {[w = std::weak_ptr<RoutineState>(state)] {
        auto s = w.lock();
        return !s || s->done;
    }};
    return true;
}

void RoutineScheduler::RunStep(RoutineState& state) {
    if (state.done || !state.handle) return;
    Clear(state.wait);
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done()) End(state);
}

void RoutineScheduler::End(RoutineState& state) {
    state.done = true;
    ended_ = true;
}

void RoutineScheduler::Resume(RoutineState& state) {
    RunStep(state);
    // A finished child hands control straight back to the routine awaiting it.
    RoutineState* cur = &state;
    while (cur->done) {
        auto parent = cur->parent.lock();
        if (!parent || parent->done || parent->child.get() != cur) break;
        parent->child.reset();
        RunStep(*parent);
        cur = parent.get();
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    End(*state);
    Clear(state->wait);
    if (state->child) Stop(state->child);
    if (!state->running && state->handle) {
        auto h = std::exchange(state->handle, {});
        h.destroy();
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->owner == owner) Stop(std::shared_ptr<RoutineState>(states_[i]));
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->owner == owner && states_[i]->name == name && !states_[i]->parent.lock())
            Stop(std::shared_ptr<RoutineState>(states_[i]));
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < states_.size(); ++i) Stop(std::shared_ptr<RoutineState>(states_[i]));
    Collect();
}

void RoutineScheduler::ResumeWaiting() {
    // Only the next frame moves the frame's count and clocks.
    const FrameMoment now = FrameMoment::Now();
    size_t n = states_.size();
    for (size_t i = 0; i < n && i < states_.size(); ++i) {
        // A resumed routine may start others, which moves the list but not
        // the states, and none is dropped before the loop ends.
        RoutineState& s = *states_[i];
        if (!s.done && !s.running && HoldsAt(s.wait, now)) Resume(s);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    if (!ended_) return;
    // One that ended while it ran is collected once it has returned.
    bool endedRunning = false;
    std::erase_if(states_, [&endedRunning](const std::shared_ptr<RoutineState>& s) {
        if (!s->done) return false;
        if (!s->running) return true;
        endedRunning = true;
        return false;
    });
    ended_ = endedRunning;
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->done; }));
}

}  // namespace detail

WaitCondition NextFrame() {
    return {nullptr, WaitCondition::Kind::LaterFrame, Engine::Current().frameCount()};
}

WaitCondition WaitSeconds(double seconds) {
    const Engine& engine = Engine::Current();
    return {nullptr, WaitCondition::Kind::ScaledTime, engine.frameCount(), engine.time() + seconds};
}

WaitCondition WaitRealSeconds(double seconds) {
    const Engine& engine = Engine::Current();
    return {nullptr, WaitCondition::Kind::UnscaledTime, engine.frameCount(), engine.unscaledTime() + seconds};
}

WaitCondition WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

WaitCondition WaitWhile(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

WaitCondition WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {[op = std::move(operation)] { return !op || op->isDone(); }};
}

}  // namespace engine
