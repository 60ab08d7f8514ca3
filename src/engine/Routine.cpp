#include "engine/Routine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "engine/BlockPool.h"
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

void* Routine::promise_type::operator new(std::size_t size) { return detail::TakeBlock(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { detail::GiveBlock(frame, size); }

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

void RoutineHandle::Stop() {
    if (const auto s = detail::Hold(state_)) Engine::Current().routines().Stop(s);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) {
    detail::SetWait(detail::StateOf(h), WaitCondition([w = state_] { return w.IsDone(); }));
}

namespace detail {

void LetGo(RoutineState& state) noexcept {
    // The watch the going keeps lets no watcher free the memory while its
    // frame, its child and its condition go: each of them may hold one.
    ++state.watchers;
    if (state.handle) std::exchange(state.handle, {}).destroy();
    state.parent = {};
    state.child.reset();
    state.poll = nullptr;
    if (--state.watchers == 0) FreeState(state);
}

namespace {
// The states let go, kept for the next starts on the thread: a frame starts
// and drops many routines. Their frames, conditions and links went as they
// were let go; what else a start sets it sets afresh.
thread_local RoutineState* t_spareStates = nullptr;

RoutineState& NewState() {
    RoutineState* const state = t_spareStates;
    if (!state) return *new (TakeBlock(sizeof(RoutineState))) RoutineState;
    MarkTaken(state, sizeof(RoutineState));
    t_spareStates = state->nextEnded;
    state->nextEnded = nullptr;
    state->running = state->polling = false;
    state->waitKind = WaitKind::Never;
    state->waitFrame = 0;
    state->waitUntil = 0;
    state->done = false;
    state->repeated = nullptr;
    state->name.clear();
    return *state;
}
}  // namespace

void FreeState(StateCounts& counts) noexcept {
    RoutineState* const state = static_cast<RoutineState*>(&counts);
    state->nextEnded = std::exchange(t_spareStates, state);
    // The leak checker reads no memory marked unreadable: a name's text
    // kept there would seem lost.
    if constexpr (kMarksKeptMemory) std::string().swap(state->name);
    MarkKept(state, sizeof(RoutineState));
}

RoutineState& StateOf(std::coroutine_handle<> h) {
    return *Routine::Handle::from_address(h.address()).promise().state;
}

namespace {
constexpr double kTimeSlack = 1e-6;

// The frame's count, and the times its clocks reach with the slack, worked
// out once for all the routines a frame checks; by the kind of wait, so
// that each needs one compare of its time, whatever its kind. A wait for a
// later frame has no time of its own: the infinite one always holds, and
// so does a polled condition's, whose check comes after. The one of no
// wait is none, which no compare holds.
static_assert(static_cast<size_t>(WaitKind::Never) == 0 && static_cast<size_t>(WaitKind::LaterFrame) == 1 &&
              static_cast<size_t>(WaitKind::ScaledTime) == 2 && static_cast<size_t>(WaitKind::UnscaledTime) == 3 &&
              static_cast<size_t>(WaitKind::Poll) == 4 && static_cast<size_t>(WaitKind::RepeatedScaledTime) == 5 &&
              static_cast<size_t>(WaitKind::Countdown) == 6 && static_cast<size_t>(WaitKind::FrameStep) == 7);
struct FrameMoment {
    long frame;
    std::array<double, 8> reached;
    double time;  // the scaled clock, which a repeated wait begins again from
    float deltaTime;  // the scaled step, which a countdown or a frame step takes
    static FrameMoment Now() {
        constexpr double kAlways = std::numeric_limits<double>::infinity();
        constexpr double kNever = std::numeric_limits<double>::quiet_NaN();
        const Engine& engine = Engine::Current();
        const double time = engine.time();
        return {engine.frameCount(),
                {kNever, kAlways, time + kTimeSlack, engine.unscaledTime() + kTimeSlack, kAlways, time + kTimeSlack,
                 kAlways, kAlways},
                time, engine.deltaTime()};
    }
};

// Whether a timed wait holds: once its clock reached its time, and only in
// a frame after the one it was made in. Most waits checked are for a time
// not reached yet: that compare comes first. Checked for any wait, it holds
// for none of no wait, and for every polled condition, which is checked
// then.
bool TimedHolds(WaitKind kind, long frame, double until, const FrameMoment& now) {
    return now.reached[static_cast<size_t>(kind)] >= until && now.frame > frame;
}

// Lets go of a polled condition; out of line, so that the timed waits,
// which mostly have none to let go, save no registers for it.
[[gnu::noinline]] void DropPoll(RoutineState& state) { state.poll = nullptr; }

// A wait that never holds: what a running routine waits for.
void Clear(RoutineState& state) {
    state.waitKind = WaitKind::Never;
    if (state.poll) DropPoll(state);
}
}  // namespace

namespace {
// The waits for a frame or a time carry no function: only their numbers are
// copied, first, so that nothing is kept across the rare call.
void SetTimedWait(RoutineState& state, WaitKind kind, long frame, double until) {
    state.waitKind = kind;
    state.waitFrame = frame;
    state.waitUntil = until;
    if (state.poll) DropPoll(state);
}
}  // namespace

void SetRepeatedWait(RoutineState& state, const RepeatedWait& wait) {
    const RunningClocks& clocks = Clocks();
    // Begun as a routine's own wait of that length would be.
    SetTimedWait(state, WaitKind::RepeatedScaledTime, *clocks.frameCount, *clocks.time + wait.seconds);
    state.repeated = &wait;
}

void SetCountdownWait(RoutineState& state, const CountdownWait& wait) {
    SetTimedWait(state, WaitKind::Countdown, *Clocks().frameCount, 0);
    state.countdown = &wait;
}

void SetFrameStepWait(RoutineState& state, const FrameStepWait& wait) {
    SetTimedWait(state, WaitKind::FrameStep, *Clocks().frameCount, 0);
    state.frameStep = &wait;
}

void SetWait(RoutineState& state, const WaitCondition& wait) {
    if (wait.kind != WaitKind::Poll) return SetTimedWait(state, wait.kind, wait.frame, wait.until);
    state.waitKind = wait.ready ? WaitKind::Poll : WaitKind::Never;
    // A condition is checked in every frame, the one it was made in too.
    state.waitFrame = std::numeric_limits<long>::min();
    state.poll = wait.ready;
}

OwnedStates& RoutineScheduler::ChainOf(const Component* owner) {
    // The scheduler alone changes a component's chain, also one it was handed as const.
    return owner ? const_cast<Component*>(owner)->routines_ : unowned_;
}

void ForgetOwner(OwnedStates& chain) noexcept {
    for (RoutineState* s = std::exchange(chain.first, nullptr); s;) {
        RoutineState* const next = std::exchange(s->nextOwned, nullptr);
        s->previousOwned = nullptr;
        s->ownedBy = nullptr;
        s = next;
    }
    chain.last = nullptr;
}

template <class Visit>
void RoutineScheduler::ForEachOwnedBy(const Component* owner, Visit visit) {
    const OwnedStates& chain = ChainOf(owner);
    if (!chain.first) return;
    // A visit may start others, which join the chain's end; none leaves the
    // list before the walk ends. Each is held through its visit.
    ++walkingChains_;
    for (RoutineState* s = chain.first; s; s = s->nextOwned) visit(StateHold(s));
    --walkingChains_;
}

RoutineState& RoutineScheduler::Adopt(Routine::Handle handle, const Component* owner, std::string&& name) {
    RoutineState& state = NewState();
    state.started = ++starts_;
    state.previousListed = last_;
    (last_ ? last_->nextListed : first_) = &state;
    last_ = &state;
    state.holds = 1;
    state.handle = handle;
    state.owner = owner;
    // Most routines go unnamed.
    if (!name.empty()) state.name = std::move(name);
    handle.promise().state = &state;
    handle.promise().timed = &state;
    OwnedStates& chain = ChainOf(owner);
    state.ownedBy = &chain;
    state.previousOwned = chain.last;
    (chain.last ? chain.last->nextOwned : chain.first) = &state;
    chain.last = &state;
    return state;
}

void RoutineScheduler::Unchain(RoutineState& state) {
    if (!state.ownedBy) return;
    OwnedStates& chain = *state.ownedBy;
    (state.previousOwned ? state.previousOwned->nextOwned : chain.first) = state.nextOwned;
    (state.nextOwned ? state.nextOwned->previousOwned : chain.last) = state.previousOwned;
    state.previousOwned = state.nextOwned = nullptr;
    state.ownedBy = nullptr;
}

void RoutineScheduler::Unlist(RoutineState& state) {
    (state.previousListed ? state.previousListed->nextListed : first_) = state.nextListed;
    (state.nextListed ? state.nextListed->previousListed : last_) = state.previousListed;
    state.previousListed = state.nextListed = nullptr;
}

StateWatch RoutineScheduler::Start(Routine routine, const Component* owner, std::string&& name) {
    if (!routine) return {};
    // The list keeps the state through its first step: one that ends in it
    // is only dropped once it has returned.
    RoutineState& state = Adopt(routine.Release(), owner, std::move(name));
    StateWatch watch(&state);
    Resume(state);
    return watch;
}

bool RoutineScheduler::StartChild(Routine::Handle child, RoutineState& parent) {
    const StateHold state(&Adopt(child, parent.owner, std::string(parent.name)));
    state->parent = StateWatch(&parent);
    RunStep(*state);
    if (state->done) return false;
    parent.child = state;
    SetWait(parent, WaitCondition([w = StateWatch(state.get())] { return w.IsDone(); }));
    return true;
}

bool RoutineScheduler::Step(RoutineState& state) {
    if (state.done || !state.handle) return false;
    Clear(state);
    state.running = true;
    state.handle.resume();
    state.running = false;
    // Also ended when it stopped itself on the way.
    if (state.handle.done() && !state.done) Ended(state);
    return state.done;
}

void RoutineScheduler::RunStep(RoutineState& state) { Step(state); }

void RoutineScheduler::Resume(RoutineState& state) {
    if (Step(state) && state.parent.held()) HandBackToParents(state);
}

void RoutineScheduler::ResumeTimed(RoutineState& state) {
    // Its wait was set as it suspended: it holds its frame, and no polled
    // condition, which the resume of any other wait let go. One that
    // stopped itself and waited on is only to be dropped.
    if (state.done) return;
    state.waitKind = WaitKind::Never;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done() && !state.done) Ended(state);
    if (state.done && state.parent.held()) HandBackToParents(state);
}

void RoutineScheduler::HandBackToParents(RoutineState& ended) {
    // A finished child hands control straight back to the routine awaiting it.
    RoutineState* cur = &ended;
    while (cur->done) {
        const StateHold parent = Hold(cur->parent);
        if (!parent || parent->done || parent->child.get() != cur) break;
        parent->child.reset();
        RunStep(*parent);
        cur = parent.get();
    }
}

void RoutineScheduler::Stop(const StateHold& state) {
    if (state) Stop(*state);
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.done) return;
    Ended(state);
    // A condition being checked is still running: it goes once it returns.
    if (state.polling)
        state.waitKind = WaitKind::Never;
    else
        Clear(state);
    if (state.child) Stop(*state.child);
    if (!state.running && !state.polling && state.handle) std::exchange(state.handle, {}).destroy();
}

template <class Check>
bool RoutineScheduler::CheckHolds(RoutineState& state, Check check) {
    state.polling = true;
    const bool holds = check();
    state.polling = false;
    if (!state.done) [[likely]]
        return holds;
    // Stopped by its own check: what the stop left is let go now.
    Clear(state);
    if (!state.running && state.handle) std::exchange(state.handle, {}).destroy();
    return false;
}

bool RoutineScheduler::PollHolds(RoutineState& state) {
    return CheckHolds(state, [&state] { return state.poll(); });
}

bool RoutineScheduler::FrameStepHolds(RoutineState& state, float deltaTime) {
    return CheckHolds(state, [&state, deltaTime] { return state.frameStep->step(state.frameStep->context, deltaTime); });
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    ForEachOwnedBy(owner, [this](const StateHold& s) { Stop(*s); });
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
    ForEachOwnedBy(owner, [this, &name](const StateHold& s) {
        if (s->name == name && !s->parent.held()) Stop(*s);
    });
}

void RoutineScheduler::StopAll() {
    for (RoutineState* s = first_; s; s = s->nextListed) Stop(StateHold(s));
    Collect();
}

void RoutineScheduler::ResumeWaiting() {
    // Only the next frame moves the frame's count and clocks.
    const FrameMoment now = FrameMoment::Now();
    // A resumed routine or a condition may start others, which join the
    // list's end, after the last one this frame checks. None is dropped
    // before the walk ends.
    resuming_ = true;
    RoutineState* const last = last_;
    for (RoutineState* state = first_;; state = state->nextListed) {
        RoutineState& s = *state;
        if (TimedHolds(s.waitKind, s.waitFrame, s.waitUntil, now)) {
            if (s.waitKind < WaitKind::Poll) [[likely]] {
                ResumeTimed(s);
            } else if (s.waitKind == WaitKind::RepeatedScaledTime && !s.repeated->wake) {
                // The routine would find nothing changed and wait as long again, from now.
                s.waitFrame = now.frame;
                s.waitUntil = now.time + s.repeated->seconds;
            } else if (s.waitKind == WaitKind::Countdown) {
                // The routine's own step, taken in its turn as it would take it.
                if (s.countdown->Turn(now.deltaTime)) ResumeTimed(s);
            } else if (s.waitKind == WaitKind::FrameStep) {
                // The routine's own frame, taken in its turn.
                if (FrameStepHolds(s, now.deltaTime)) ResumeTimed(s);
            } else if (s.waitKind != WaitKind::Poll || PollHolds(s)) {
                Resume(s);
            }
        }
        if (state == last) break;
    }
    resuming_ = false;
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Those that wait again wait for the next frame's end.
    const auto due = std::exchange(endOfFrame_, {});
    resuming_ = true;
    for (const auto& held : due)
        if (const auto s = Hold(held); s && !s->done && !s->running) Resume(*s);
    resuming_ = false;
    Collect();
}

void RoutineScheduler::CollectEnded() {
    // Dropped in the order they were started, as a sweep of the list would:
    // mostly one or two, put in order by insertion.
    RoutineState* sorted = nullptr;
    RoutineState* lastSorted = nullptr;
    for (RoutineState* s = std::exchange(ended_, nullptr); s;) {
        RoutineState* const next = s->nextEnded;
        if (!lastSorted || lastSorted->started < s->started) {
            s->nextEnded = nullptr;
            (lastSorted ? lastSorted->nextEnded : sorted) = s;
            lastSorted = s;
        } else {
            RoutineState** at = &sorted;
            while ((*at)->started < s->started) at = &(*at)->nextEnded;
            s->nextEnded = *at;
            *at = s;
        }
        s = next;
    }
    ended_ = sorted;
    endedTail_ = lastSorted ? &lastSorted->nextEnded : &ended_;
    // Those that end meanwhile join the end and are dropped in this pass too.
    collecting_ = true;
    RoutineState* kept = nullptr;
    RoutineState** keptTail = &kept;
    while (RoutineState* const s = ended_) {
        ended_ = s->nextEnded;
        if (!ended_) endedTail_ = &ended_;
        s->nextEnded = nullptr;
        // One that ended while it ran is collected once it has returned.
        if (s->running) {
            *keptTail = s;
            keptTail = &s->nextEnded;
            continue;
        }
        Unlist(*s);
        Unchain(*s);
        // The list's hold: the state may go with it.
        if (--s->holds == 0) LetGo(*s);
    }
    ended_ = kept;
    endedTail_ = kept ? keptTail : &ended_;
    collecting_ = false;
}

RoutineScheduler::~RoutineScheduler() {
    last_ = nullptr;
    for (RoutineState* s = std::exchange(first_, nullptr); s;) {
        RoutineState* const next = s->nextListed;
        // The owners that stay keep no chain of states that go.
        if (s->ownedBy) *std::exchange(s->ownedBy, nullptr) = {};
        // Out of the list and the chain, as a dropped one is: a later start may take the state again.
        s->previousListed = s->nextListed = s->previousOwned = s->nextOwned = nullptr;
        if (--s->holds == 0) LetGo(*s);
        s = next;
    }
}

std::size_t RoutineScheduler::ActiveCount() const {
    std::size_t active = 0;
    for (const RoutineState* s = first_; s; s = s->nextListed) active += !s->done;
    return active;
}

}  // namespace detail

// A wait kept from an earlier frame may hold already.
bool TimedWait::SuspendsUnlessHeld(std::coroutine_handle<> h) const {
    if (detail::TimedHolds(kind, frame, until, detail::FrameMoment::Now())) return false;
    detail::SetTimedWait(detail::StateOf(h), kind, frame, until);
    return true;
}

bool WaitCondition::await_ready() const {
    if (kind == detail::WaitKind::Poll) return ready && ready();
    return detail::TimedHolds(kind, frame, until, detail::FrameMoment::Now());
}

void WaitCondition::await_suspend(std::coroutine_handle<> h) const { detail::SetWait(detail::StateOf(h), *this); }

void Countdown::await_suspend(std::coroutine_handle<> h) const { detail::SetCountdownWait(detail::StateOf(h), wait_); }

void EachFrame::await_suspend(std::coroutine_handle<> h) const { detail::SetFrameStepWait(detail::StateOf(h), wait_); }

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    Engine::Current().routines().AtEndOfFrame(detail::StateOf(h));
}

void SecondsWait::await_suspend(std::coroutine_handle<> h) const {
    const Engine& engine = Engine::Current();
    detail::SetTimedWait(detail::StateOf(h), detail::WaitKind::ScaledTime, engine.frameCount(), engine.time() + seconds);
}

WaitCondition WaitUntil(std::function<bool()> condition) { return WaitCondition(std::move(condition)); }

WaitCondition WaitWhile(std::function<bool()> condition) {
    return WaitCondition([c = std::move(condition)] { return !c(); });
}

WaitCondition WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return WaitCondition([op = std::move(operation)] { return !op || op->isDone(); });
}

}  // namespace engine
