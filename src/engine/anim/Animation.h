#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

// A call made by name on the animated object when a clip passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string parameter;  // passed when not empty
};

// A clip's key on the active flag of an object below the animated one.
struct AnimationActiveKey {
    float time = 0;
    std::string path;  // from the animated object, as GameObject::Find takes it
    bool active = true;
};

// A clip as the stand-ins see it: a name, a length, events and the keys
// that show or hide objects while it plays.
struct AnimationClipInfo {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationActiveKey> activeKeys{};
};

// A state machine of clips: states, transitions on triggers, booleans,
// integers or the end of a clip; the current state and its normalised time. States
// come from the layout ("states", "transitions", "defaultState") or from
// the layout resource named by "controller". A state that fires no event or key
// and that no transition can leave only keeps time: the animator then
// leaves the frame's updates and works its time out from the frame clock.
class Animator final : public Component {
public:
    // Its states and transitions are read once per layout part and copied,
    // unless they come from a controller, which each copy loads. The copies
    // only read them: they share one set, and a copy that adds a state or a
    // transition takes a set of its own first.
    static constexpr bool kReadsOnlyItsFields = true;
    static bool ReadsOnlyItsFieldsIn(const Fields& fields);
    Animator() = default;
    // A copy starts outside the first frames taken apart; what it copies is
    // the original's time with this frame's step taken if its place is passed.
    Animator(const Animator& other);
    ~Animator() override;
    struct State {
        AnimationClipInfo clip;
        float speed = 1;
    };
    struct Transition {
        std::string from;  // "Any": from every state
        std::string to;
        std::string trigger;
        std::string boolName;
        bool boolValue = true;
        std::string intName;  // taken when the integer equals intValue
        int intValue = 0;
        float exitTime = -1;  // >= 0: when the normalised time reaches it
    };
    struct StateInfo {
        std::string name;
        float normalizedTime = 0;
        float length = 0;
        bool loop = false;
        bool IsName(const std::string& n) const { return name == n; }
    };

    bool unscaledTime = false;

    float speed() const { return speed_; }
    // The new speed counts from now on.
    void SetSpeed(float value);

    void AddState(State state);
    void AddTransition(Transition transition);
    bool HasState(const std::string& name) const { return states().count(name) > 0; }
    // Whether a state's name has this hash (AnimationNameHash).
    bool HasStateHash(int32_t nameHash) const;
    // Starts a state; an unknown state is logged and changes nothing.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    // Starts a state if it has it, without a warning for one it lacks, and
    // says whether it had it: one lookup for callers that check first.
    bool TryPlay(const std::string& state, int layer = 0, float normalizedTime = 0);
    // A state looked up once and started again and again without the lookup:
    // states are only ever added, so what FindState gives stays this
    // animator's state while its `statesVersion` stays the same (a copy
    // that shared its states takes its own set before it changes one).
    using StateEntry = std::pair<const std::string, State>;
    const StateEntry* FindState(const std::string& state) const {
        const StateMap& known = states();
        auto it = known.find(state);
        return it != known.end() ? &*it : nullptr;
    }
    uint32_t statesVersion() const { return statesVersion_; }
    // Starts a state FindState gave on this animator at its current
    // `statesVersion`, as TryPlay would.
    void PlayState(const StateEntry& entry, int /*layer*/ = 0, float normalizedTime = 0) {
        Enter(entry, normalizedTime);
    }
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    void ReadFields(const Fields& fields) override;
    // Moves time on by `seconds` (Update does this with the frame time).
    void Advance(float seconds);

    // Takes the first frames of the states entered that only keep time
    // (the engine's list), once the frame's Update pass is over.
    static void TakeFirstSteps(std::vector<Animator*>& entered, long frame);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    double Clock() const;
    // Adds the time the frame clock ran since the mark, when on the clock.
    void SettleTime();
    // Back in the frame's updates after a change (Update puts a state that
    // only keeps time on the clock).
    void Schedule();
    void Enter(const std::string& state, float normalizedTime);
    void Enter(const std::pair<const std::string, State>& entry, float normalizedTime);
    void AdvanceIn(const State& state, float seconds);
    // Fires nothing and leads nowhere: its frames only move the time on.
    bool KeepsTimeOnly(const State& state) const {
        return state.clip.events.empty() && state.clip.activeKeys.empty() && transitions().empty();
    }
    // A state that only keeps time needs one frame of the pass (the first,
    // which its clock then goes on from), and nothing else of it: the
    // animator stays out of the pass and the frame's first steps take that
    // frame after the pass, as its own Update would have in its place.
    void AwaitFirstStep();
    void JoinFirstSteps(long steppedIn);
    void LeaveFirstSteps();
    void TakeFirstStep();
    // Takes this frame's first step now if the Update pass passed its place.
    void CatchUp() const {
        if (firstStep_.on && firstStep_.frame != detail::RunningFrameCount()) CatchUpInPass();
    }
    void CatchUpInPass() const;
    void ReadStates(const Fields& fields);
    // The current state, looked up once per entry rather than every frame; a
    // copied animator finds its own.
    const State* CurrentState() { return currentStateOwner_ == this ? currentState_ : FindCurrentState(); }
    const State* FindCurrentState();
    using StateMap = std::map<std::string, State>;
    using TransitionList = std::vector<Transition>;
    const StateMap& states() const { return states_ ? *states_ : kNoStates; }
    const TransitionList& transitions() const { return transitions_ ? *transitions_ : kNoTransitions; }
    // The states or transitions to change, this animator's own.
    StateMap& OwnStates();
    TransitionList& OwnTransitions();
    static const StateMap kNoStates;
    static const TransitionList kNoTransitions;
    // None until the first is added; shared with the copies made from this one.
    std::shared_ptr<StateMap> states_;
    // Counts the sets this animator has held, so that entries found in one
    // are never taken for entries of the next.
    uint32_t statesVersion_ = 0;
    std::shared_ptr<TransitionList> transitions_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::string defaultState_;
    std::string current_;
    float speed_ = 1;
    float time_ = 0;  // seconds into the current state's clip (at clockMark_ when on the clock)
    bool onClock_ = false;
    double clockMark_ = 0;
    const State* currentState_ = nullptr;
    const Animator* currentStateOwner_ = nullptr;  // this once currentState_ is looked up
    // Its place among the first steps taken after the pass.
    struct FirstStep {
        bool on = false;
        long frame = 0;  // the frame whose step it has (or had no need of)
        size_t index = 0;
        bool started = false;
        // Entered before it started: it joins the first steps as it starts.
        bool fromStart = false;
    };
    FirstStep firstStep_;
    // Its own Update runs: a state entered meanwhile is left to the rest of it.
    bool inUpdate_ = false;
};

// Legacy clip playback: named states with time, speed and normalised time.
class Animation final : public Component {
public:
    struct State {
        AnimationClipInfo clip;
        float time = 0;
        float speed = 1;
        bool enabled = false;
        float length() const { return clip.length; }
        float normalizedTime() const { return clip.length > 0 ? time / clip.length : 0; }
        void SetNormalizedTime(float t) { time = t * clip.length; }
    };

    std::string defaultClip;
    bool playAutomatically = true;

    void AddClip(AnimationClipInfo clip);
    // Plays the default clip (or the named one) from where it stands; false when there is none.
    bool Play();
    bool Play(const std::string& clip);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& clip) const;
    State* GetState(const std::string& clip);
    // The clips' play states; a clip is added through AddClip alone (an
    // animation without clips leaves the frame's updates until one comes).
    std::vector<State>& states() { return states_; }
    void ReadFields(const Fields& fields) override;

protected:
    void Start() override {
        if (playAutomatically) Play();
    }
    void Update() override;

private:
    std::vector<State> states_;
};

class Engine;
class ParticleStopWait;

// A particle emitter's timing: it emits for `duration` (again and again when
// looping); the last particles live `startLifetime` longer. A looping emitter
// has nothing to do from frame to frame until it is stopped, so it leaves the
// frame's updates and works its place in the loop out from the frame clock.
// One that plays on otherwise is stepped with the others once the frame's
// Update pass is over, as it would have been in its place in the pass: what
// asks for its state in between finds it stepped if its place is passed.
class ParticleSystem final : public Component {
public:
    static constexpr bool kReadsOnlyItsFields = true;
    // Set before it plays.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    bool unscaledTime = false;

    // How often skinned meshes that emit particles are re-read (every n-th frame).
    static int skinnedMeshUpdateRate;

    ParticleSystem() = default;
    // A copy starts from where the original stands now, outside the steps.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause();
    void Clear();
    bool isPlaying() const {
        CatchUp();
        return !paused_ && (emitting_ || (endedByItself_ && drainLeft_ > 0));
    }
    bool isPaused() const { return paused_; }
    bool isStopped() const {
        CatchUp();
        return !emitting_ && drainLeft_ <= 0;
    }
    // Emitting or with particles left (here or, with children, below).
    bool IsAlive(bool withChildren = true) const;
    float time() const;
    // Scales the system's own clock (slowed objects play their effects slower).
    float simulationSpeed() const { return simulationSpeed_; }
    void SetSimulationSpeed(float speed);
    void ReadFields(const Fields& fields) override;

    // Steps those stepped together (the engine's list) by this frame's
    // deltas, once the frame's Update pass is over, and ends the drains that
    // rest and end in this frame.
    static void StepTogether(Engine& engine, long frame, float delta, float unscaledDelta);

protected:
    void Awake() override {
        if (playOnAwake) Play(false);
    }
    void OnEnable() override { RunLoopOnClock(); }
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    double Clock() const;
    // Where a loop running on the frame clock stands now.
    float LoopTime() const;
    // A looping emitter that plays and is enabled runs on the frame clock.
    void RunLoopOnClock();
    // Keeps the loop's place in time_ and stops it on the frame clock.
    void HoldLoopClock();
    // A frame of `delta` seconds of its own clock; false once it has
    // nothing left to do until it plays again.
    bool Advance(float delta);
    // Goes on with (or stops) the frame's steps, in the pass or stepped.
    void KeepStepping();
    void StopStepping();
    // Leaves the pass for the steps taken together, from its own Update
    // (stepped in this frame already) or from its Start (not yet).
    void JoinSteppedTogether(bool steppedThisFrame = true);
    void LeaveSteppedTogether();
    void StepOnce(long frame, float delta, float unscaledDelta);
    // A drain only tells, until it ends, that it has not ended: on a frame
    // step that holds still, its end frame is worked out ahead by the same
    // float steps, and it rests off the list until then.
    void Rest(Engine& engine, long frame, float delta);
    // Takes the steps it rested through, up to the last frame, and goes
    // back to the list.
    void Wake(Engine& engine);
    void LeaveRest(Engine& engine);
    static void EndRests(Engine& engine, long frame);
    // Takes this frame's step now if the Update pass passed its place; one
    // resting goes back to the list first, even in the frame it came to
    // rest in, since what asks may change it next.
    void CatchUp() const {
        if (stepped_.on && (stepped_.frame != detail::RunningFrameCount() || stepped_.resting)) CatchUpInPass();
    }
    void CatchUpInPass() const;

    bool emitting_ = false;
    bool endedByItself_ = false;
    bool paused_ = false;
    bool loopOnClock_ = false;
    float simulationSpeed_ = 1;
    float time_ = 0;
    float drainLeft_ = 0;
    // The frame clock's reading when a loop on it was at time_.
    double loopClockMark_ = 0;
    // Its place among those stepped together; a copy starts outside.
    struct SteppedTogether {
        bool on = false;
        // Off the list while its drain rests (drainLeft_ stands at frame).
        bool resting = false;
        long frame = 0;  // the last frame it was stepped
        size_t index = 0;  // in the list, or among those resting
        long restEnd = 0;  // the frame whose step ends its drain
        float restEndValue = 0;  // drainLeft_ after that step
        bool started = false;
        // Played before it started: it joins those stepped together as it
        // starts, rather than the Update pass, which its first Update would
        // only take it out of.
        bool fromStart = false;
        SteppedTogether() = default;
        SteppedTogether(const SteppedTogether&) {}
        SteppedTogether& operator=(const SteppedTogether&) { return *this; }
    };
    SteppedTogether stepped_;

    // The waits told when it may stop playing; a copy starts with none.
    friend class ParticleStopWait;
    struct WatchLink {
        ParticleSystem* system = nullptr;
        WatchLink* next = nullptr;
        detail::RepeatedWait* wait = nullptr;
    };
    struct Watchers {
        WatchLink* first = nullptr;
        Watchers() = default;
        Watchers(const Watchers&) {}
        Watchers& operator=(const Watchers&) { return *this; }
    };
    Watchers watchers_;
    // Called wherever it may stop playing, or its handles go empty.
    void TellWatchers() const {
        if (watchers_.first) [[unlikely]]
            TellWatchersNow();
    }
    void TellWatchersNow() const;
};

// Waits until one of the systems may have stopped playing, in waits of
// `seconds` of scaled time, the first from now: the routine resumes at the
// end of the first wait in which one stopped, paused, was cleared or went.
// The ends of the waits before it come and go without the routine, which
// would only have found the systems playing as they were when it began to
// wait, and waited as long again. For a routine that checks that none
// plays every `seconds`:
//
//   engine::ParticleStopWait untilOneStops(particles, 0.2f);
//   while (untilOneStops.AnyPlaying()) co_await untilOneStops;
//
// It watches the systems that live as it is made, each through a link of
// its own that the system empties as it goes: the link is the handle, so a
// wait needs no handles of its own. Each await waits on those still there.
class ParticleStopWait {
public:
    ParticleStopWait(std::span<const Ref<ParticleSystem>> systems, double seconds);
    // The systems of `tree` that GetComponentsInChildren without the
    // inactive ones lists now, in its order.
    ParticleStopWait(const GameObject& tree, double seconds);
    ParticleStopWait(const ParticleStopWait&) = delete;
    ParticleStopWait& operator=(const ParticleStopWait&) = delete;
    ~ParticleStopWait();

    // Whether one of the systems, asked in their order while they live, plays.
    bool AnyPlaying() const;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> routine);
    void await_resume() const noexcept {}

private:
    // Keeps the system's link; once all are kept, Watch hands them to their systems.
    void Keep(ParticleSystem* system);
    void Watch();

    detail::RepeatedWait wait_;
    // One link per system watched: mostly one, kept in place.
    ParticleSystem::WatchLink firstLink_;
    std::vector<ParticleSystem::WatchLink> moreLinks_;
};

}  // namespace engine
