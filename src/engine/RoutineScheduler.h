#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine::detail {

struct RoutineState;
// Lets a state go as its last hold goes.
void LetGo(RoutineState& state) noexcept;

// A hold on a routine's state, which keeps the routine.
class StateHold {
public:
    StateHold() = default;
    explicit StateHold(RoutineState* state) noexcept;
    StateHold(const StateHold& o) noexcept : StateHold(o.state_) {}
    StateHold(StateHold&& o) noexcept : state_(std::exchange(o.state_, nullptr)) {}
    StateHold& operator=(StateHold o) noexcept {
        std::swap(state_, o.state_);
        return *this;
    }
    ~StateHold() { reset(); }
    [[gnu::always_inline]] inline void reset() noexcept;
    RoutineState* get() const { return state_; }
    RoutineState* operator->() const { return state_; }
    RoutineState& operator*() const { return *state_; }
    explicit operator bool() const { return state_ != nullptr; }

private:
    RoutineState* state_ = nullptr;
};

// What it waits for (its TimedSlot) is checked in place each frame; Never while it runs.
struct RoutineState : TimedSlot, StateCounts {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::string name;
    std::function<bool()> poll;  // the polled condition of a Poll wait
    const RepeatedWait* repeated = nullptr;  // that of a RepeatedScaledTime wait
    const CountdownWait* countdown = nullptr;  // that of a Countdown wait
    const FrameStepWait* frameStep = nullptr;  // that of a FrameStep wait
    StateHold child;
    StateWatch parent;
    bool running = false;
    // Its polled condition is being checked: a stop meanwhile leaves the
    // condition and the frame to the end of the check.
    bool polling = false;
    // The owner's other states in the scheduler's list, before and after it.
    RoutineState* previousOwned = nullptr;
    RoutineState* nextOwned = nullptr;
    // The chain it is in, which its owner or the scheduler keeps; none once
    // its owner went.
    OwnedStates* ownedBy = nullptr;
    // The states before and after it in the scheduler's list, and its place
    // in the order of starts.
    RoutineState* previousListed = nullptr;
    RoutineState* nextListed = nullptr;
    unsigned long started = 0;
    // The next of the ended ones the scheduler is still to drop.
    RoutineState* nextEnded = nullptr;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
};

inline StateHold::StateHold(RoutineState* state) noexcept : state_(state) {
    if (state_) ++state_->holds;
}
[[gnu::always_inline]] inline void StateHold::reset() noexcept {
    if (RoutineState* const s = std::exchange(state_, nullptr); s && --s->holds == 0) LetGo(*s);
}
// A hold on the watched state, none once it went.
inline StateHold Hold(const StateWatch& watch) { return StateHold(static_cast<RoutineState*>(watch.held())); }

// Owns every started routine and resumes the due ones once a frame, in the
// order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();
    // Runs the routine until its first suspension; the handle to it answers
    // none once it ended and was dropped.
    StateWatch Start(Routine routine, const Component* owner, std::string&& name);
    // Runs a nested routine until its first suspension; true when it is still running.
    bool StartChild(Routine::Handle child, RoutineState& parent);
    void Stop(const StateHold& state);
    void StopOwnedBy(const Component* owner);
    void StopNamed(const Component* owner, const std::string& name);
    void StopAll();
    // Resumes every routine whose wait holds.
    void ResumeDue() {
        if (first_) ResumeWaiting();
    }
    std::size_t ActiveCount() const;
    // Holds a suspended routine for the end of the frame.
    void AtEndOfFrame(RoutineState& state) { endOfFrame_.emplace_back(&state); }
    // Resumes the routines held for the end of this frame.
    void ResumeAtEndOfFrame() {
        if (!endOfFrame_.empty()) ResumeEndOfFrame();
    }

private:
    // The chain of the owner's states: the owner's own, or the one of the
    // states started with none.
    OwnedStates& ChainOf(const Component* owner);
    // Calls visit(state) for each state of the owner in the list, in the
    // order they were started, those started meanwhile included.
    template <class Visit>
    void ForEachOwnedBy(const Component* owner, Visit visit);

    RoutineState& Adopt(Routine::Handle handle, const Component* owner, std::string&& name);
    void Unchain(RoutineState& state);
    void Unlist(RoutineState& state);
    // Runs the routine to its next wait or its end; true when it ended.
    [[gnu::always_inline]] inline bool Step(RoutineState& state);
    void Ended(RoutineState& state) {
        state.done = true;
        state.nextEnded = nullptr;
        *endedTail_ = &state;
        endedTail_ = &state.nextEnded;
    }
    void ResumeWaiting();
    void ResumeEndOfFrame();
    // Checks a Poll wait; a routine stopped by its own condition does not hold.
    bool PollHolds(RoutineState& state);
    // Takes a FrameStep wait's step; a routine stopped by its own step does not hold.
    [[gnu::always_inline]] inline bool FrameStepHolds(RoutineState& state, float deltaTime);
    // Runs a routine's own check of its wait; one that the check stopped
    // does not hold, and what the stop left goes once the check returned.
    template <class Check>
    bool CheckHolds(RoutineState& state, Check check);
    // Inline: the frame resumes many routines.
    [[gnu::always_inline]] inline void Resume(RoutineState& state);
    // Resumes one whose wait for a frame or a time holds.
    [[gnu::always_inline]] inline void ResumeTimed(RoutineState& state);
    // Resumes the routines that awaited one that ended, as far up as they end too.
    void HandBackToParents(RoutineState& ended);
    void RunStep(RoutineState& state);
    void Stop(RoutineState& state);
    // Drops the ended routines, if any ended since the last time; not while
    // the frame's routines are being resumed, whose list stays as it is.
    void Collect() {
        if (ended_ && !resuming_ && !walkingChains_ && !collecting_) CollectEnded();
    }
    void CollectEnded();

    // The list, in the order they were started, chained through the states;
    // the list holds each while it is in it.
    RoutineState* first_ = nullptr;
    RoutineState* last_ = nullptr;
    unsigned long starts_ = 0;
    // The states started with no owner.
    OwnedStates unowned_;
    std::vector<StateWatch> endOfFrame_;
    // The routines that ended and are still in the list, chained through
    // the states in the order they ended, so that dropping them walks only
    // these.
    RoutineState* ended_ = nullptr;
    RoutineState** endedTail_ = &ended_;
    bool resuming_ = false;
    // The ended ones are being dropped: those that end meanwhile are dropped
    // by the same pass.
    bool collecting_ = false;
    // The chains are being walked: the list keeps its states meanwhile.
    int walkingChains_ = 0;
};

RoutineState& StateOf(std::coroutine_handle<> h);
// Sets what a suspended routine waits for.
void SetWait(RoutineState& state, const WaitCondition& wait);
// Makes a suspended routine wait `wait.seconds` from now, and again, until
// a wait ends with `wait.wake` set; `wait` outlives the suspension.
void SetRepeatedWait(RoutineState& state, const RepeatedWait& wait);
// Makes a suspended routine wait for the countdown to run out; `wait`
// outlives the suspension.
void SetCountdownWait(RoutineState& state, const CountdownWait& wait);
// Makes a suspended routine wait for its step to answer true; `wait`
// outlives the suspension.
void SetFrameStepWait(RoutineState& state, const FrameStepWait& wait);

}  // namespace engine::detail
