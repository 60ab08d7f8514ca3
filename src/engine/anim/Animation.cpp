#include "engine/anim/Animation.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/AnimationHash.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace engine {

int ParticleSystem::skinnedMeshUpdateRate = 1;

namespace {
AnimationClipInfo ReadClip(const Fields& f) {
    AnimationClipInfo clip;
    clip.name = f.GetString("name");
    clip.length = f.GetFloat("length", 1);
    clip.loop = f.GetBool("loop");
    for (auto& e : f.Children("events"))
        clip.events.push_back({e.GetFloat("time"), e.GetString("function"), e.GetString("parameter")});
    for (auto& k : f.Children("activeKeys"))
        clip.activeKeys.push_back({k.GetFloat("time"), k.GetString("path"), k.GetBool("active", true)});
    return clip;
}

void ApplyActiveKey(GameObject& object, const AnimationActiveKey& key) {
    if (GameObject* target = object.Find(key.path))
        target->SetActive(key.active);
    else
        Log::Error("Animation key '" + key.path + "' finds no object under '" + object.name() + "'");
}

// Calls the events and applies the active keys of `clip` whose time lies in (from, to], clip time.
void FireEvents(GameObject& object, const AnimationClipInfo& clip, float from, float to) {
    if ((clip.events.empty() && clip.activeKeys.empty()) || to <= from) return;
    float length = clip.length > 0 ? clip.length : 1;
    // Walk cycle by cycle so that a looping clip fires each pass.
    float cycleStart = std::floor(from / length) * length;
    for (float base = cycleStart; base < to; base += length) {
        for (auto& ev : clip.events) {
            float at = base + ev.time;
            if (at > from && at <= to) {
                MessageArgs args;
                if (!ev.parameter.empty()) args.emplace_back(ev.parameter);
                if (!object.SendMessage(ev.function, args))
                    Log::Warning("Animation event '" + ev.function + "' has no receiver on '" + object.name() + "'");
            }
        }
        for (auto& key : clip.activeKeys) {
            float at = base + key.time;
            if (at > from && at <= to) ApplyActiveKey(object, key);
        }
        if (!clip.loop) break;
    }
}

float FrameDelta(bool unscaled) {
    Engine& e = Engine::Current();
    return unscaled ? e.unscaledDeltaTime() : e.deltaTime();
}
}  // namespace

// --- animator ---------------------------------------------------------------

const Animator::StateMap Animator::kNoStates;
const Animator::TransitionList Animator::kNoTransitions;

Animator::Animator(const Animator& other)
    : Component((other.CatchUp(), other)),
      unscaledTime(other.unscaledTime),
      states_(other.states_),
      statesVersion_(other.statesVersion_),
      transitions_(other.transitions_),
      triggers_(other.triggers_),
      bools_(other.bools_),
      ints_(other.ints_),
      defaultState_(other.defaultState_),
      current_(other.current_),
      speed_(other.speed_),
      time_(other.time_),
      onClock_(other.onClock_),
      clockMark_(other.clockMark_),
      currentState_(other.currentState_),
      currentStateOwner_(other.currentStateOwner_) {}

Animator::~Animator() {
    if (firstStep_.on && Engine::HasCurrent()) LeaveFirstSteps();
}

Animator::StateMap& Animator::OwnStates() {
    if (!states_) {
        states_ = std::make_shared<StateMap>();
        ++statesVersion_;
    } else if (states_.use_count() > 1) {
        states_ = std::make_shared<StateMap>(*states_);
        ++statesVersion_;
        // The current state is looked up again in the set now held.
        currentStateOwner_ = nullptr;
    }
    return *states_;
}

Animator::TransitionList& Animator::OwnTransitions() {
    if (!transitions_)
        transitions_ = std::make_shared<TransitionList>();
    else if (transitions_.use_count() > 1)
        transitions_ = std::make_shared<TransitionList>(*transitions_);
    return *transitions_;
}

bool Animator::HasStateHash(int32_t nameHash) const {
    for (const auto& [name, state] : states())
        if (AnimationNameHash(name) == nameHash) return true;
    return false;
}

void Animator::AddState(State state) {
    SettleTime();
    std::string name = state.clip.name;
    if (defaultState_.empty()) defaultState_ = name;
    OwnStates()[name] = std::move(state);
    currentStateOwner_ = nullptr;
    Schedule();  // the current state may be the one just added
}

void Animator::AddTransition(Transition transition) {
    SettleTime();
    OwnTransitions().push_back(std::move(transition));
    Schedule();  // a state that can be left needs the frames
}

void Animator::SetSpeed(float value) {
    SettleTime();
    speed_ = value;
}

double Animator::Clock() const {
    const Engine& e = Engine::Current();
    return unscaledTime ? e.unscaledTime() : e.time();
}

void Animator::SettleTime() {
    CatchUp();
    if (!onClock_) return;
    const double now = Clock();
    if (const State* state = CurrentState()) time_ += static_cast<float>(now - clockMark_) * speed_ * state->speed;
    clockMark_ = now;
}

void Animator::Schedule() {
    onClock_ = false;
    const State* state = CurrentState();
    if (state && KeepsTimeOnly(*state) && enableCalled() && !inUpdate_) return AwaitFirstStep();
    firstStep_.fromStart = false;
    if (firstStep_.on) LeaveFirstSteps();
    SetUpdating(state != nullptr);
}

void Animator::AwaitFirstStep() {
    SetUpdating(false);
    // The pass takes a component from its start.
    if (!firstStep_.started) {
        firstStep_.fromStart = true;
        return;
    }
    // The pass has still to come to its place this frame, or it comes next frame.
    const Engine& e = Engine::Current();
    const long steppedIn = e.frameCount() - (e.UpdatePassed(*this) ? 0 : 1);
    if (firstStep_.on)
        firstStep_.frame = steppedIn;
    else
        JoinFirstSteps(steppedIn);
}

void Animator::Start() {
    firstStep_.started = true;
    // The frame's Update pass, which comes after the starts, has this
    // frame's step still to take.
    if (std::exchange(firstStep_.fromStart, false)) JoinFirstSteps(Engine::Current().frameCount() - 1);
}

void Animator::JoinFirstSteps(long steppedIn) {
    std::vector<Animator*>& entered = Engine::Current().animatorFirstSteps_;
    firstStep_.on = true;
    firstStep_.frame = steppedIn;
    firstStep_.index = entered.size();
    entered.push_back(this);
}

void Animator::LeaveFirstSteps() {
    std::vector<Animator*>& entered = Engine::Current().animatorFirstSteps_;
    entered[firstStep_.index] = entered.back();
    entered[firstStep_.index]->firstStep_.index = firstStep_.index;
    entered.pop_back();
    firstStep_.on = false;
}

void Animator::TakeFirstStep() {
    LeaveFirstSteps();
    const State* state = CurrentState();
    if (!state) return;
    // As Update takes the first frame of a state that only keeps time.
    time_ += FrameDelta(unscaledTime) * speed_ * state->speed;
    clockMark_ = Clock();
    onClock_ = true;
}

void Animator::CatchUpInPass() const {
    if (Engine::Current().UpdatePassed(*this)) const_cast<Animator*>(this)->TakeFirstStep();
}

void Animator::TakeFirstSteps(std::vector<Animator*>& entered, long frame) {
    // From the end: one that leaves takes the last one's place, taken already.
    for (size_t i = entered.size(); i-- > 0;)
        if (Animator& a = *entered[i]; a.firstStep_.frame != frame) a.TakeFirstStep();
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!TryPlay(state, layer, normalizedTime))
        Log::Warning("Animator on '" + gameObject().name() + "': no state '" + state + "'");
}

bool Animator::TryPlay(const std::string& state, int /*layer*/, float normalizedTime) {
    const StateMap& known = states();
    auto it = known.find(state);
    if (it == known.end()) return false;
    Enter(*it, normalizedTime);
    return true;
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    const StateMap& known = states();
    if (auto it = known.find(state); it != known.end()) return Enter(*it, normalizedTime);
    Enter(*OwnStates().try_emplace(state).first, normalizedTime);
}

void Animator::Enter(const std::pair<const std::string, State>& entry, float normalizedTime) {
    const State& entered = entry.second;
    current_ = entry.first;
    currentState_ = &entered;
    currentStateOwner_ = this;
    time_ = normalizedTime * entered.clip.length;
    Schedule();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    CatchUp();
    StateInfo info;
    const StateMap& known = states();
    auto it = known.find(current_);
    if (it == known.end()) return info;
    info.name = current_;
    info.length = it->second.clip.length;
    info.loop = it->second.clip.loop;
    const float time =
        time_ + (onClock_ ? static_cast<float>(Clock() - clockMark_) * speed_ * it->second.speed : 0.f);
    info.normalizedTime = info.length > 0 ? time / info.length : 1;
    return info;
}

void Animator::OnEnable() {
    if (current_.empty() && !defaultState_.empty())
        Enter(defaultState_, 0);
    else
        Schedule();
}

void Animator::OnDisable() {
    // A disabled animator's time stands still.
    SettleTime();
    onClock_ = false;
    if (firstStep_.on) LeaveFirstSteps();
}

void Animator::Update() {
    // Without a current state the frame's time has nothing to move: the
    // animator rests until a state is entered or added.
    const State* state = CurrentState();
    if (!state) {
        SetUpdating(false);
        return;
    }
    inUpdate_ = true;
    AdvanceIn(*state, FrameDelta(unscaledTime));
    inUpdate_ = false;
    // Its first frame counted, a state that only keeps time goes on the clock.
    state = CurrentState();
    if (state && KeepsTimeOnly(*state)) {
        clockMark_ = Clock();
        onClock_ = true;
        SetUpdating(false);
    }
}

void Animator::Advance(float seconds) {
    SettleTime();
    if (const State* state = CurrentState()) AdvanceIn(*state, seconds);
}

const Animator::State* Animator::FindCurrentState() {
    const StateMap& known = states();
    auto it = known.find(current_);
    currentState_ = it != known.end() ? &it->second : nullptr;
    currentStateOwner_ = this;
    return currentState_;
}

void Animator::AdvanceIn(const State& state, float seconds) {
    float before = time_;
    time_ += seconds * speed_ * state.speed;
    // Most clips only keep time: nothing fires and nothing leads on.
    if (state.clip.events.empty() && state.clip.activeKeys.empty() && transitions().empty()) return;
    FireEvents(gameObject(), state.clip, before, time_);
    float normalized = state.clip.length > 0 ? time_ / state.clip.length : 1;
    for (auto& t : transitions()) {
        if (t.from != "Any" && t.from != current_) continue;
        bool go = false;
        if (!t.trigger.empty()) {
            auto trig = triggers_.find(t.trigger);
            go = trig != triggers_.end() && trig->second;
            if (go) triggers_.erase(trig);
        } else if (!t.boolName.empty()) {
            go = GetBool(t.boolName) == t.boolValue && t.to != current_;
        } else if (!t.intName.empty()) {
            go = GetInteger(t.intName) == t.intValue && t.to != current_;
        } else if (t.exitTime >= 0) {
            go = normalized >= t.exitTime;
        }
        if (!go) continue;
        if (auto to = states().find(t.to); to != states().end()) {
            Enter(*to, 0);
            return;
        }
    }
}

void Animator::ReadStates(const Fields& f) {
    for (auto& s : f.Children("states")) {
        State state;
        state.clip = ReadClip(s);
        state.speed = s.GetFloat("speed", 1);
        AddState(std::move(state));
    }
    for (auto& t : f.Children("transitions")) {
        Transition tr;
        tr.from = t.GetString("from", "Any");
        tr.to = t.GetString("to");
        tr.trigger = t.GetString("trigger");
        tr.boolName = t.GetString("bool");
        tr.boolValue = t.GetBool("value", true);
        tr.intName = t.GetString("int");
        tr.intValue = t.GetInt("equals");
        tr.exitTime = t.GetFloat("exitTime", -1);
        AddTransition(std::move(tr));
    }
    if (f.Has("defaultState")) defaultState_ = f.GetString("defaultState");
}

bool Animator::ReadsOnlyItsFieldsIn(const Fields& f) { return !f.Has("controller"); }

void Animator::ReadFields(const Fields& f) {
    speed_ = f.GetFloat("speed", 1);
    unscaledTime = f.GetBool("unscaledTime");
    if (f.Has("controller")) {
        std::string path = f.GetString("controller");
        auto controller = Engine::Current().resources().Load<Prefab>(path);
        if (controller && controller->valid())
            ReadStates(Fields(controller->json(), nullptr));
        else
            Log::Error("Animator controller '" + path + "' could not be read");
    }
    ReadStates(f);
}

// --- legacy animation -------------------------------------------------------

void Animation::AddClip(AnimationClipInfo clip) {
    if (defaultClip.empty()) defaultClip = clip.name;
    states_.push_back({std::move(clip)});
    SetUpdating(true);
}

Animation::State* Animation::GetState(const std::string& clip) {
    for (auto& s : states_)
        if (s.clip.name == clip) return &s;
    return nullptr;
}

bool Animation::Play() { return Play(defaultClip); }

bool Animation::Play(const std::string& clip) {
    State* state = GetState(clip);
    if (!state) return false;
    for (auto& s : states_) s.enabled = &s == state;
    // Keys at the clip's first instant hold as soon as it plays from its start.
    if (state->time <= 0)
        for (const AnimationActiveKey& key : std::vector<AnimationActiveKey>(state->clip.activeKeys))
            if (key.time <= 0) ApplyActiveKey(gameObject(), key);
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& clip) const {
    for (auto& s : states_)
        if (s.clip.name == clip) return s.enabled;
    return false;
}

void Animation::Update() {
    // Without clips there is nothing to advance until one is added.
    if (states_.empty()) {
        SetUpdating(false);
        return;
    }
    float dt = FrameDelta(false);
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].enabled) continue;
        float before = states_[i].time;
        states_[i].time += dt * states_[i].speed;
        AnimationClipInfo clip = states_[i].clip;  // events may add clips
        FireEvents(gameObject(), clip, before, before + dt * states_[i].speed);
        if (i >= states_.size()) break;
        State& s = states_[i];
        if (!s.clip.loop && s.time >= s.clip.length) {
            // A clip played once stops at its end and rewinds.
            s.enabled = false;
            s.time = 0;
        }
    }
}

void Animation::ReadFields(const Fields& f) {
    for (auto& c : f.Children("clips")) AddClip(ReadClip(c));
    if (f.Has("defaultClip")) defaultClip = f.GetString("defaultClip");
    playAutomatically = f.GetBool("playAutomatically", true);
}

// --- particles ----------------------------------------------------------------

[[gnu::always_inline]] inline bool ParticleSystem::Advance(float delta) {
    if (emitting_) {
        time_ += delta;
        if (time_ >= duration) {
            if (loop) {
                time_ = duration > 0 ? std::fmod(time_, duration) : 0;
            } else {
                emitting_ = false;
                endedByItself_ = true;
                drainLeft_ = startLifetime - (time_ - duration);
                time_ = duration;
            }
        }
    } else if (drainLeft_ > 0) {
        drainLeft_ -= delta;
    }
    // Stopped with nothing left to drain, it waits for the next Play.
    return emitting_ || drainLeft_ > 0;
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component((other.CatchUp(), other)),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      unscaledTime(other.unscaledTime),
      emitting_(other.emitting_),
      endedByItself_(other.endedByItself_),
      paused_(other.paused_),
      loopOnClock_(other.loopOnClock_),
      simulationSpeed_(other.simulationSpeed_),
      time_(other.time_),
      drainLeft_(other.drainLeft_),
      loopClockMark_(other.loopClockMark_) {}

ParticleSystem::~ParticleSystem() {
    if (stepped_.on && Engine::HasCurrent()) LeaveSteppedTogether();
    // Its handles go empty: a wait watching it is told, and lets it go.
    TellWatchers();
    for (WatchLink* link = watchers_.first; link; link = link->next) link->system = nullptr;
}

void ParticleSystem::TellWatchersNow() const {
    for (const WatchLink* link = watchers_.first; link; link = link->next) link->wait->wake = true;
}

void ParticleSystem::Play(bool withChildren) {
    CatchUp();
    paused_ = false;
    if (!emitting_) {
        emitting_ = true;
        endedByItself_ = false;
        time_ = 0;
    }
    if (loop)
        RunLoopOnClock();
    else
        KeepStepping();
    if (withChildren && owner())
        for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    CatchUp();
    if (emitting_) {
        HoldLoopClock();
        emitting_ = false;
        endedByItself_ = false;
        drainLeft_ = startLifetime;
        KeepStepping();
        TellWatchers();
    }
    if (withChildren && owner())
        for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Stop(false);
}

void ParticleSystem::Pause() {
    CatchUp();
    HoldLoopClock();
    paused_ = true;
    TellWatchers();
}

void ParticleSystem::Clear() {
    CatchUp();
    drainLeft_ = 0;
    TellWatchers();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    CatchUp();
    if (emitting_ || drainLeft_ > 0) return true;
    if (withChildren && owner())
        for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this && child->IsAlive(false)) return true;
    return false;
}

float ParticleSystem::time() const {
    CatchUp();
    return loopOnClock_ ? LoopTime() : time_;
}

void ParticleSystem::SetSimulationSpeed(float speed) {
    CatchUp();
    const bool onClock = loopOnClock_;
    HoldLoopClock();
    simulationSpeed_ = speed;
    if (onClock) RunLoopOnClock();
}

double ParticleSystem::Clock() const {
    const Engine& e = Engine::Current();
    return unscaledTime ? e.unscaledTime() : e.time();
}

float ParticleSystem::LoopTime() const {
    const float at = time_ + static_cast<float>(Clock() - loopClockMark_) * simulationSpeed_;
    if (at < duration) return at;
    return duration > 0 ? std::fmod(at, duration) : 0;
}

void ParticleSystem::RunLoopOnClock() {
    if (loopOnClock_ || !emitting_ || !loop || paused_ || !enableCalled()) return;
    loopClockMark_ = Clock();
    loopOnClock_ = true;
    StopStepping();
}

void ParticleSystem::HoldLoopClock() {
    if (!loopOnClock_) return;
    time_ = LoopTime();
    loopOnClock_ = false;
}

void ParticleSystem::OnDisable() {
    // Back in the pass's terms: it would join the pass again as it is enabled.
    if (stepped_.on) {
        // This frame's step, taken now, may let its last particles go, which
        // takes it off the list already.
        CatchUp();
        if (stepped_.on) {
            LeaveSteppedTogether();
            SetUpdating(true);
        }
    }
    HoldLoopClock();
}

void ParticleSystem::Update() {
    if (paused_) return;
    if (!Advance(FrameDelta(unscaledTime) * simulationSpeed_)) {
        TellWatchers();
        return SetUpdating(false);
    }
    JoinSteppedTogether();
}

void ParticleSystem::KeepStepping() {
    if (stepped_.on) return;
    if (stepped_.started) return SetUpdating(true);
    stepped_.fromStart = true;
    SetUpdating(false);
}

void ParticleSystem::StopStepping() {
    stepped_.fromStart = false;
    if (stepped_.on)
        LeaveSteppedTogether();
    else
        SetUpdating(false);
}

void ParticleSystem::Start() {
    stepped_.started = true;
    // The frame's Update pass, which comes after the starts, has this
    // frame's step still to take.
    if (std::exchange(stepped_.fromStart, false)) JoinSteppedTogether(false);
}

void ParticleSystem::JoinSteppedTogether(bool steppedThisFrame) {
    std::vector<ParticleSystem*>& stepped = Engine::Current().steppedParticles_;
    SetUpdating(false);
    stepped_.on = true;
    stepped_.frame = Engine::Current().frameCount() - (steppedThisFrame ? 0 : 1);
    stepped_.index = stepped.size();
    stepped.push_back(this);
}

void ParticleSystem::LeaveSteppedTogether() {
    Engine& e = Engine::Current();
    if (stepped_.resting) {
        LeaveRest(e);
    } else {
        std::vector<ParticleSystem*>& stepped = e.steppedParticles_;
        stepped[stepped_.index] = stepped.back();
        stepped[stepped_.index]->stepped_.index = stepped_.index;
        stepped.pop_back();
    }
    stepped_.on = false;
}

namespace {
// The frame steps are compared as bits, as the steps would add them.
bool SameStep(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
// A drain longer than this many frames is stepped rather than worked out ahead.
constexpr long kLongestRest = 1L << 16;
}  // namespace

void ParticleSystem::Rest(Engine& engine, long frame, float delta) {
    // The product StepOnce takes each frame: both deltas are this one.
    const float step = delta * simulationSpeed_;
    float left = drainLeft_;
    // A drain the step does not shorten, or would take very long to end, goes
    // on being stepped. Once the step shortens it, it shortens what is left
    // after it too, which is nearer zero.
    if (!(step > 0) || left - step == left || left > step * kLongestRest) return;
    long steps = 0;
    // Four steps at a time while the drain outlasts them, then one at a time;
    // the steps are taken in the order the frames take them.
    for (float ahead; (ahead = left - step - step - step - step) > 0; left = ahead) steps += 4;
    do {
        left -= step;
        ++steps;
    } while (left > 0);
    Engine::ParticleRests& rests = engine.restingParticles_;
    std::vector<ParticleSystem*>& stepped = engine.steppedParticles_;
    stepped[stepped_.index] = stepped.back();
    stepped[stepped_.index]->stepped_.index = stepped_.index;
    stepped.pop_back();
    const long end = frame + steps;
    if (rests.systems.empty() || end < rests.nextEnd) rests.nextEnd = end;
    rests.delta = delta;
    stepped_.resting = true;
    stepped_.restEnd = end;
    stepped_.restEndValue = left;
    stepped_.index = rests.systems.size();
    rests.systems.push_back(this);
}

void ParticleSystem::LeaveRest(Engine& engine) {
    std::vector<ParticleSystem*>& resting = engine.restingParticles_.systems;
    resting[stepped_.index] = resting.back();
    resting[stepped_.index]->stepped_.index = stepped_.index;
    resting.pop_back();
    stepped_.resting = false;
}

void ParticleSystem::Wake(Engine& engine) {
    // Every frame it rested through had the step it rests on, and ended
    // nothing: its end frame is still to come.
    const float step = engine.restingParticles_.delta * simulationSpeed_;
    for (const long upTo = engine.frameCount() - 1; stepped_.frame < upTo; ++stepped_.frame) drainLeft_ -= step;
    LeaveRest(engine);
    std::vector<ParticleSystem*>& stepped = engine.steppedParticles_;
    stepped_.index = stepped.size();
    stepped.push_back(this);
}

void ParticleSystem::EndRests(Engine& engine, long frame) {
    std::vector<ParticleSystem*>& resting = engine.restingParticles_.systems;
    long next = LONG_MAX;
    // From the end: one that leaves takes the last one's place, looked at already.
    for (size_t i = resting.size(); i-- > 0;) {
        ParticleSystem& p = *resting[i];
        if (p.stepped_.restEnd != frame) {
            next = std::min(next, p.stepped_.restEnd);
            continue;
        }
        p.drainLeft_ = p.stepped_.restEndValue;
        p.stepped_.frame = frame;
        p.LeaveRest(engine);
        p.stepped_.on = false;
        p.TellWatchers();
    }
    engine.restingParticles_.nextEnd = next;
}

[[gnu::always_inline]] inline void ParticleSystem::StepOnce(long frame, float delta, float unscaledDelta) {
    stepped_.frame = frame;
    if (paused_) return;
    if (!Advance((unscaledTime ? unscaledDelta : delta) * simulationSpeed_)) {
        LeaveSteppedTogether();
        TellWatchers();
    }
}

void ParticleSystem::CatchUpInPass() const {
    Engine& e = Engine::Current();
    auto* self = const_cast<ParticleSystem*>(this);
    if (stepped_.resting) self->Wake(e);
    if (stepped_.frame != e.frameCount() && e.UpdatePassed(*this))
        self->StepOnce(e.frameCount(), e.deltaTime(), e.unscaledDeltaTime());
}

void ParticleSystem::StepTogether(Engine& engine, long frame, float delta, float unscaledDelta) {
    Engine::ParticleRests& rests = engine.restingParticles_;
    if (!rests.systems.empty()) {
        if (!SameStep(delta, rests.delta) || !SameStep(unscaledDelta, rests.delta)) [[unlikely]] {
            // Another step from this frame on: each takes its own steps again.
            while (!rests.systems.empty()) rests.systems.back()->Wake(engine);
        } else if (frame == rests.nextEnd) {
            EndRests(engine, frame);
        }
    }
    // Either clock gives the same step: which one a system follows does not
    // matter while it rests.
    const bool mayRest = SameStep(delta, unscaledDelta);
    std::vector<ParticleSystem*>& stepped = engine.steppedParticles_;
    // From the end: one that leaves takes the last one's place, stepped already.
    for (size_t i = stepped.size(); i-- > 0;) {
        ParticleSystem& p = *stepped[i];
        if (p.stepped_.frame == frame) continue;
        p.StepOnce(frame, delta, unscaledDelta);
        if (!p.emitting_ && mayRest && p.stepped_.on && !p.paused_) p.Rest(engine, frame, delta);
    }
}

ParticleStopWait::ParticleStopWait(std::span<const Ref<ParticleSystem>> systems, double seconds)
    : wait_{seconds, false} {
    for (const Ref<ParticleSystem>& handle : systems)
        if (ParticleSystem* system = handle.get()) Keep(system);
    Watch();
}

ParticleStopWait::ParticleStopWait(const GameObject& tree, double seconds) : wait_{seconds, false} {
    tree.VisitComponentsInChildren<ParticleSystem>(false, [this](ParticleSystem* system) {
        Keep(system);
        return false;
    });
    Watch();
}

void ParticleStopWait::Keep(ParticleSystem* system) {
    if (!firstLink_.system) {
        firstLink_.system = system;
        return;
    }
    moreLinks_.push_back({system, nullptr, nullptr});
}

void ParticleStopWait::Watch() {
    // The links stay where they are from here on: the systems point at them.
    const auto watch = [this](ParticleSystem::WatchLink& link) {
        link.next = link.system->watchers_.first;
        link.wait = &wait_;
        link.system->watchers_.first = &link;
    };
    if (!firstLink_.system) return;
    watch(firstLink_);
    for (ParticleSystem::WatchLink& link : moreLinks_) watch(link);
}

ParticleStopWait::~ParticleStopWait() {
    const auto unlink = [](ParticleSystem::WatchLink& link) {
        if (ParticleSystem* system = link.system) {
            ParticleSystem::WatchLink** at = &system->watchers_.first;
            while (*at != &link) at = &(*at)->next;
            *at = link.next;
        }
    };
    unlink(firstLink_);
    for (ParticleSystem::WatchLink& link : moreLinks_) unlink(link);
}

bool ParticleStopWait::AnyPlaying() const {
    const auto plays = [](const ParticleSystem::WatchLink& link) { return link.system && link.system->isPlaying(); };
    if (plays(firstLink_)) return true;
    for (const ParticleSystem::WatchLink& link : moreLinks_)
        if (plays(link)) return true;
    return false;
}

void ParticleStopWait::await_suspend(std::coroutine_handle<> routine) {
    // A system stops playing only through its own calls and steps: those
    // tell the links, which are in place before the routine waits. What
    // they told before this await was seen by the routine's own check.
    wait_.wake = false;
    detail::SetRepeatedWait(detail::StateOf(routine), wait_);
}

void ParticleSystem::ReadFields(const Fields& f) {
    duration = f.GetFloat("duration", duration);
    loop = f.GetBool("loop", loop);
    playOnAwake = f.GetBool("playOnAwake", playOnAwake);
    startLifetime = f.GetFloat("startLifetime", startLifetime);
    unscaledTime = f.GetBool("unscaledTime");
}

}  // namespace engine
