/*
 * Changes values of game objects over time. Update advances a factor between 0 and 1, eases it and
 * hands it to the OnUpdate of the concrete tween, which writes the result to its object. Begin
 * functions get their tween from Reuse, Add and punch functions from Fresh; they fill it in and
 * pass it to LandIfInstant, which settles tweens without a duration on the spot. A tween that runs
 * once ends in Finish, which writes the last value and disables the tween before callbacks run,
 * since those may restart or destroy it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Factors this close to an end count as the end: float steps of the frame
// clock rarely add up exactly.
constexpr float kEndSlack = 1e-5f;

// The tween whose onFinished delegates are running now; Finish sets it and puts the former one
// back.
Ref<UITweener> g_current;
}  // namespace

namespace {
// The customary constant of back easing, which carries the curve about 10 percent past its end.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershoot1 = kBackOvershoot + 1;
}  // namespace

// Input outside 0 to 1 is clamped, but the result is not: the Back curves go below 0 or above 1 on
// their way, so callers must cope with values past either end.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return t * (2 - t);
        case Ease::EaseInOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::EaseInOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * std::pow(1 - t, 5.0f);
        // The power alone would give 2^-10, about 0.001, at the start, so 0 is returned there
        // outright.
        case Ease::EaseInExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::EaseInBack: return kBackOvershoot1 * t * t * t - kBackOvershoot * t * t;
        case Ease::EaseOutBack: {
            const float u = t - 1;
            return 1 + kBackOvershoot1 * u * u * u + kBackOvershoot * u * u;
        }
        // Two half-size curves that meet at 0.5. At t = 0.25 the first gives EaseInBack(0.5) / 2 =
        // (0.338 - 0.425) / 2, about -0.044, a short dip below the start.
        case Ease::EaseInOutBack: return t < 0.5f ? Evaluate(Ease::EaseInBack, 2 * t) / 2
                                                  : 0.5f + Evaluate(Ease::EaseOutBack, 2 * t - 1) / 2;
    }
    return t;
}

Ease ParseEase(std::string_view name, Ease fallback) {
    // Most tweens of a layout name no easing.
    if (name.empty()) return fallback;
    // EaseIn, EaseOut and EaseInOut, which name no curve, stand for the sine ones.
    static constexpr std::pair<std::string_view, Ease> names[] = {
        {"Linear", Ease::Linear},           {"EaseInQuad", Ease::EaseInQuad},     {"EaseOutQuad", Ease::EaseOutQuad},
        {"EaseInOutQuad", Ease::EaseInOutQuad}, {"EaseInCubic", Ease::EaseInCubic}, {"EaseOutCubic", Ease::EaseOutCubic},
        {"EaseInOutCubic", Ease::EaseInOutCubic}, {"EaseIn", Ease::EaseInSine},     {"EaseOut", Ease::EaseOutSine},
        {"EaseInOut", Ease::EaseInOutSine}, {"EaseInBack", Ease::EaseInBack}, {"EaseOutBack", Ease::EaseOutBack},
        {"EaseInOutBack", Ease::EaseInOutBack}, {"EaseInOutQuint", Ease::EaseInOutQuint}};
    for (auto& [n, e] : names)
        if (name == n) return e;
    Log::Warning("Unknown easing '" + std::string(name) + "'");
    return fallback;
}

// Turns +z onto the given direction by yaw and pitch, without roll. Straight up, (0, 1, 0), gives
// pitch -90 and yaw 0; (1, 0, 0) gives yaw 90. A vector too short to have a direction gives the
// identity.
Quat LookRotation(Vec3 forward) {
    float len = forward.Magnitude();
    if (len < 1e-6f) return Quat::Identity();
    Vec3 f = forward * (1 / len);
    float yaw = std::atan2(f.x, f.z) * 180 / kPi;
    // Rounding can leave f.y a little beyond 1, where asin would return NaN; hence the clamp.
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 180 / kPi;
    return Quat::Euler(pitch, yaw, 0);
}

// --- tweener ----------------------------------------------------------------

UITweener* UITweener::current() { return g_current.get(); }

// Wipes the callbacks of an earlier use, so new ones have to be added after this call. What is not
// set here, such as method and ignoreTimeScale, keeps its value.
void UITweener::Prepare(UITweener& t, float duration, float delay) {
    t.duration = duration;
    t.delay = delay;
    t.style = Style::Once;
    t.onFinished.Clear();
    t.eventReceiver.reset();
    t.callWhenFinished.clear();
    t.Restart();
}

// Writes nothing to the object yet; the next Update does. playFrame_ is set here as well as in
// OnEnable, because a tween that is already enabled need not be enabled anew.
void UITweener::Restart() {
    factor_ = 0;
    amountPerDelta_ = 1;
    started_ = false;
    playFrame_ = Engine::Current().frameCount();
    SetEnabled(true);
}

void UITweener::OnEnable() { playFrame_ = Engine::Current().frameCount(); }

// Keeps the factor and does not run the delay again, so a tween at 0.7 that is told to play
// backwards goes from 0.7 down to 0.
void UITweener::Play(bool forward) {
    amountPerDelta_ = forward ? 1.0f : -1.0f;
    SetEnabled(true);
}

// For a tween running backwards the beginning is factor 1. The value is written at once, and
// clearing started_ makes the next Update run the delay and OnBegin again; the tween is not
// enabled here.
void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::SetTweenFactor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Sample(factor_, false);
}

namespace {
// Most tweens are linear: their ease is the clamp alone, without the call.
[[gnu::always_inline]] inline float Eased(Ease method, float factor) {
    return method == Ease::Linear ? std::clamp(factor, 0.0f, 1.0f) : Evaluate(method, factor);
}
}  // namespace

void UITweener::Sample(float factor, bool isFinished) { OnUpdate(Eased(method, factor), isFinished); }

void UITweener::Update() {
    Engine& e = Engine::Current();
    // The frame in which a tween starts counts as no time, since its delta passed before the
    // start. Otherwise a long frame would make the tween jump ahead.
    float dt = e.frameCount() == playFrame_ ? 0.0f : (ignoreTimeScale ? e.unscaledDeltaTime() : e.deltaTime());
    if (!started_) {
        started_ = true;
        // The delay is loaded at the first Update rather than when the tween is made, so it can
        // still be changed in between. OnBegin runs here without a delay, and below once a delay
        // is over.
        delayLeft_ = delay;
        if (delayLeft_ <= 0) OnBegin();
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over from the delay goes into the tween: with 0.010 s to wait and a frame of
        // 0.016 s, the factor advances by 0.006 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
        // The object may have changed during the wait. This comes before OnBegin, which can stop
        // other tweens on the object.
        if (fromCurrentOnStart) SetStartToCurrentValue();
        OnBegin();
    }
    float sign = amountPerDelta_ >= 0 ? 1.0f : -1.0f;
    // Without a duration the step is 2, which passes the end from wherever the factor stands
    // between 0 and 1.
    factor_ += duration > 0 ? sign * dt / duration : sign * 2;
    if (style == Style::Loop) {
        // Wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75 as its floor is -1.
        if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot: 1.2 becomes 0.8 and the direction flips. Below zero, -0.2
            // becomes 0.2 in the same way.
            factor_ = 1 - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }
    bool atEnd = sign > 0 ? factor_ >= 1 - kEndSlack : factor_ <= kEndSlack;
    if (style == Style::Once && atEnd) {
        // The slack ends here: the last sample is taken at exactly 0 or 1.
        factor_ = sign > 0 ? 1.0f : 0.0f;
        Finish();
    } else {
        // Sampled here, not through Sample: this runs for every tween every frame.
        OnUpdate(Eased(method, factor_), false);
    }
}

void UITweener::Finish() {
    Sample(factor_, true);
    // Disabled before the callbacks run, so that one of them can start the tween again without
    // having that undone here.
    SetEnabled(false);
    // Most tweens have nothing to tell when done: no delegate can run, so
    // none can destroy the tween or stand as the current one meanwhile.
    if (onFinished.empty() && callWhenFinished.empty()) {
        if (destroyOnFinish) Engine::Current().Destroy(this);
        return;
    }
    // A callback may destroy this tween, after which its members must not be touched; self tells
    // whether it is still there.
    Ref<UITweener> self(this);
    {
        // A delegate can finish another tween within this call, so the outer one is kept and
        // restored.
        Ref<UITweener> previous = g_current;
        g_current = self;
        onFinished.Execute();
        g_current = previous;
    }
    if (!self) return;
    if (!callWhenFinished.empty() && !Receiver().SendMessage(callWhenFinished))
        Log::Error("Tween: no operation '" + callWhenFinished + "' on '" + Receiver().name() + "'");
    // The message may have destroyed the tween as well, hence the second look at self.
    if (self && destroyOnFinish) Engine::Current().Destroy(this);
}

void UITweener::RemapReferences(const ReferenceMap& map) {
    eventReceiver = map.Map(eventReceiver);
    onFinished.RemapReferences(map);
}

// An unknown style becomes Once without a warning, unlike an unknown easing. Layout tweens ignore
// the time scale by default, whereas the Add functions turn that off.
void UITweener::ReadFields(const Fields& f) {
    const std::string_view s = f.GetText("style", "Once");
    style = s == "Loop" ? Style::Loop : s == "PingPong" ? Style::PingPong : Style::Once;
    method = ParseEase(f.GetText("method"), Ease::Linear);
    duration = f.GetFloat("duration", 1);
    delay = f.GetFloat("delay");
    ignoreTimeScale = f.GetBool("ignoreTimeScale", true);
    tweenGroup = f.GetInt("tweenGroup");
    eventReceiver = f.GetObject("eventReceiver");
    callWhenFinished = f.GetString("callWhenFinished");
}

namespace {
// A tween of no length lands on its end at once.
template <class T>
T* LandIfInstant(T* t) {
    // Needs the end values set beforehand. The delay and Finish are both skipped, so no callback
    // runs and destroyOnFinish is not acted on.
    if (t->duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}
}  // namespace

// --- alpha ------------------------------------------------------------------

UIRect* TweenAlpha::Target() const {
    // The kept rect holds while the object's last component is the one seen at the search. A
    // component added later, perhaps a panel that takes precedence, changes the last one and
    // forces a new search.
    UIRect* kept = target_.get();
    if (kept && !kept->IsDestroyRequested() && lastComponentSeen_.get() == gameObject().components().back().get())
        [[likely]]
        return kept;
    return FindTarget();
}

// A panel wins over another rect on the same object. Both cached members are written together,
// since Target relies on them as a pair.
UIRect* TweenAlpha::FindTarget() const {
    const GameObject& object = gameObject();
    UIRect* found = object.GetComponent<UIPanel>();
    if (!found) found = object.GetComponent<UIRect>();
    target_ = found;
    lastComponentSeen_ = object.components().back().get();
    return found;
}

float TweenAlpha::value() const {
    const UIRect* rect = Target();
    return rect ? rect->alpha() : 1;
}

void TweenAlpha::SetValue(float v) {
    if (UIRect* rect = Target()) rect->SetAlpha(v);
}

TweenAlpha* TweenAlpha::Begin(GameObject& go, float duration, float alpha, float delay) {
    auto* t = Reuse<TweenAlpha>(go, duration, delay);
    // Read from the object, so a new fade goes on from the alpha now showing.
    t->from = t->value();
    t->to = alpha;
    return LandIfInstant(t);
}

void TweenAlpha::ReadFields(const Fields& f) {
    UITweener::ReadFields(f);
    from = f.GetFloat("from", 1);
    to = f.GetFloat("to", 1);
}

// --- position, scale, rotation -------------------------------------------------

Vec3 TweenPosition::value() const { return worldSpace ? gameObject().position() : gameObject().localPosition(); }

void TweenPosition::SetValue(Vec3 v) {
    if (worldSpace)
        gameObject().SetPosition(v);
    else
        gameObject().SetLocalPosition(v);
}

TweenPosition* TweenPosition::Begin(GameObject& go, float duration, Vec3 position, bool worldSpace) {
    auto* t = Reuse<TweenPosition>(go, duration, 0);
    // Has to come before value(), which reads the world or the local position by this flag.
    t->worldSpace = worldSpace;
    t->from = t->value();
    t->to = position;
    return LandIfInstant(t);
}

TweenPosition* TweenPosition::Add(GameObject& go, float duration, Vec3 position, bool worldSpace, float delay) {
    auto* t = Fresh<TweenPosition>(go, duration, delay);
    t->worldSpace = worldSpace;
    t->from = t->value();
    t->to = position;
    // After a delay the start is read again, as the object may have moved by then.
    t->fromCurrentOnStart = true;
    t->ignoreTimeScale = false;
    return LandIfInstant(t);
}

void TweenPosition::ReadFields(const Fields& f) {
    UITweener::ReadFields(f);
    from = f.GetVec3("from");
    to = f.GetVec3("to");
    worldSpace = f.GetBool("worldSpace");
}

TweenScale* TweenScale::Begin(GameObject& go, float duration, Vec3 scale) {
    auto* t = Reuse<TweenScale>(go, duration, 0);
    t->from = go.localScale();
    t->to = scale;
    return LandIfInstant(t);
}

TweenScale* TweenScale::Add(GameObject& go, float duration, Vec3 scale, float delay) {
    auto* t = Fresh<TweenScale>(go, duration, delay);
    t->from = go.localScale();
    t->to = scale;
    t->fromCurrentOnStart = true;
    t->ignoreTimeScale = false;
    t->replacesRunning_ = true;
    return LandIfInstant(t);
}

// A newer scale tween made by Add replaces the running ones made so: two
// never write the same object's scale in one frame. Those still waiting out
// their delay are left to start in turn.
void TweenScale::OnBegin() {
    // Tweens made by Begin or read from a layout lack the flag, so they neither replace others nor
    // are replaced.
    if (!replacesRunning_) return;
    for (TweenScale* other : gameObject().GetComponents<TweenScale>()) {
        if (other == this || !other->replacesRunning_ || !other->isRunning()) continue;
        // Disabling stops its writes at once, whenever the destruction takes effect. It does not
        // pass through Finish, so its callbacks are not run from there.
        other->SetEnabled(false);
        Engine::Current().Destroy(other);
    }
}

void TweenScale::ReadFields(const Fields& f) {
    UITweener::ReadFields(f);
    from = f.GetVec3("from", Vec3::One());
    to = f.GetVec3("to", Vec3::One());
}

// Blends the angles, not the quaternions, so the numbers decide the way taken: 0 to 360 is a full
// turn, and 350 to 10 goes back through 180.
void TweenRotation::OnUpdate(float eased, bool) {
    Vec3 e = Lerp(from, to, eased);
    gameObject().SetLocalRotation(Quat::Euler(e.x, e.y, e.z));
}

TweenRotation* TweenRotation::Begin(GameObject& go, float duration, Vec3 euler) {
    auto* t = Reuse<TweenRotation>(go, duration, 0);
    t->from = go.localRotation().ToEuler();
    t->to = euler;
    return LandIfInstant(t);
}

TweenRotation* TweenRotation::Add(GameObject& go, float duration, Vec3 euler, float delay) {
    auto* t = Fresh<TweenRotation>(go, duration, delay);
    t->from = go.localRotation().ToEuler();
    t->to = euler;
    t->fromCurrentOnStart = true;
    t->ignoreTimeScale = false;
    return LandIfInstant(t);
}

void TweenRotation::ReadFields(const Fields& f) {
    UITweener::ReadFields(f);
    from = f.GetVec3("from");
    to = f.GetVec3("to");
}

// --- colour -----------------------------------------------------------------

Color TweenColor::value() const {
    auto* w = gameObject().GetComponent<UIWidget>();
    return w ? w->color : Color::White();
}

void TweenColor::SetValue(Color c) {
    // Without a widget the tween still runs its time and finishes, but writes nothing.
    if (auto* w = gameObject().GetComponent<UIWidget>()) w->color = c;
}

TweenColor* TweenColor::Begin(GameObject& go, float duration, Color color) {
    auto* t = Reuse<TweenColor>(go, duration, 0);
    t->from = t->value();
    t->to = color;
    return LandIfInstant(t);
}

void TweenColor::ReadFields(const Fields& f) {
    UITweener::ReadFields(f);
    from = f.GetColor("from");
    to = f.GetColor("to");
}

// --- fill -------------------------------------------------------------------

float TweenFill::value() const {
    auto* sprite = gameObject().GetComponent<UISprite>();
    return sprite ? sprite->fillAmount : 0;
}

void TweenFill::SetValue(float v) {
    if (auto* sprite = gameObject().GetComponent<UISprite>()) sprite->fillAmount = v;
}

void TweenFill::ReadFields(const Fields& f) {
    UITweener::ReadFields(f);
    from = f.GetFloat("from", 1);
    to = f.GetFloat("to", 1);
}

// --- value ------------------------------------------------------------------

TweenValue* TweenValue::Add(GameObject& go, float duration, float from, float to, std::string onUpdate, float delay) {
    auto* t = Fresh<TweenValue>(go, duration, delay);
    t->from = from;
    t->to = to;
    // Gives the value a proper reading before the first Update and through the delay.
    t->value_ = from;
    t->onUpdate = std::move(onUpdate);
    t->ignoreTimeScale = false;
    return LandIfInstant(t);
}

void TweenValue::OnUpdate(float eased, bool) {
    value_ = Lerp(from, to, eased);
    if (onValue) onValue(value_);
    if (onUpdate.empty()) return;
    // This is called frame after frame, so an operation the receiver lacks is logged once per
    // tween.
    if (!Receiver().SendMessage(onUpdate, {value_}) && !reportedMissing_) {
        reportedMissing_ = true;
        Log::Error("Tween: no operation '" + onUpdate + "' on '" + Receiver().name() + "'");
    }
}

void TweenValue::ReadFields(const Fields& f) {
    UITweener::ReadFields(f);
    from = f.GetFloat("from");
    to = f.GetFloat("to", 1);
    onUpdate = f.GetString("onUpdate");
}

// --- punch ------------------------------------------------------------------

namespace {
// A shake mostly starts from rest, unturned: the angles of the identity
// (to the bit) are worked out once.
Vec3 EulerOf(const Quat& rotation) {
    static const Quat identity = Quat::Identity();
    static const Vec3 identityAngles = identity.ToEuler();
    // A byte comparison tells -0 from 0; such a rotation just takes the longer way through
    // ToEuler.
    return std::memcmp(&rotation, &identity, sizeof rotation) == 0 ? identityAngles : rotation.ToEuler();
}
}  // namespace

TweenPunch* TweenPunch::PunchPosition(GameObject& go, Vec3 amount, float duration) {
    auto* t = Fresh<TweenPunch>(go, duration, 0);
    t->target = Target::Position;
    t->amount = amount;
    t->ignoreTimeScale = false;
    // Reads the pose that target names, so target is set first. The shake ends on the pose read
    // here, so the object should be at rest.
    t->SetStartToCurrentValue();
    return LandIfInstant(t);
}

TweenPunch* TweenPunch::PunchScale(GameObject& go, Vec3 amount, float duration) {
    auto* t = Fresh<TweenPunch>(go, duration, 0);
    t->target = Target::Scale;
    t->amount = amount;
    t->ignoreTimeScale = false;
    t->SetStartToCurrentValue();
    return LandIfInstant(t);
}

TweenPunch* TweenPunch::PunchRotation(GameObject& go, Vec3 amount, float duration) {
    auto* t = Fresh<TweenPunch>(go, duration, 0);
    t->target = Target::Rotation;
    t->amount = amount;
    t->ignoreTimeScale = false;
    t->SetStartToCurrentValue();
    return LandIfInstant(t);
}

// hasBase_ marks base_ as valid; a punch that reaches OnUpdate without one takes the object's pose
// then.
void TweenPunch::SetStartToCurrentValue() {
    switch (target) {
        case Target::Position: base_ = gameObject().localPosition(); break;
        case Target::Scale: base_ = gameObject().localScale(); break;
        case Target::Rotation: base_ = EulerOf(gameObject().localRotation()); break;
    }
    hasBase_ = true;
}

namespace {
// Bars shake alike, by the same amount from the same rest, for the same time
// and so through the same factors, shake after shake: where a shake stands
// at a factor (a sine, and for a turn its quaternion) is kept by everything
// it follows from and read back, to the bit, rather than worked out again.
struct PunchPose {
    struct Key {
        float factor;
        uint32_t stage;  // 0: a free slot; 1: swinging; 2: finished
        TweenPunch::Target target;
        Vec3 base, amount;
    };
    Key key;
    Vec3 value;
    Quat turn;  // of a rotation's value
};
// Padding bytes have no defined value and could make equal keys compare as different.
static_assert(sizeof(PunchPose::Key) == 9 * sizeof(float), "keys are compared by their bytes: no padding");
constexpr int kPunchPoseBits = 6;
constinit thread_local PunchPose t_punchPoses[1 << kPunchPoseBits]{};

PunchPose& PunchPoseSlot(float factor) {
    // The product wraps at 32 bits and its top 6 bits pick one of 64 slots. Only the factor counts
    // here, so shakes of different amounts can push each other out; that costs a recalculation,
    // not a wrong pose, because the whole key is compared.
    return t_punchPoses[(std::bit_cast<uint32_t>(factor) * 0x9E3779B1u) >> (32 - kPunchPoseBits)];
}

[[gnu::noinline]] void WorkOutPose(PunchPose& pose, const PunchPose::Key& key) {
    // Three swings that die down linearly and end at rest.
    const float t = key.factor;
    // Six half waves over the whole time, so t = 1/12 is the first peak: 1 * 11/12 = 0.917. A base
    // of 10 and an amount of 3 then give 12.75. A finished shake takes 0 outright and lands on its
    // base.
    const float swing = key.stage == 2 ? 0.0f : std::sin(t * kPi * 6) * (1 - t);
    pose.key = key;
    pose.value = key.base + key.amount * swing;
    // Other targets leave an old turn in the slot, which is harmless as OnUpdate reads it for
    // rotations alone.
    if (key.target == TweenPunch::Target::Rotation) pose.turn = Quat::Euler(pose.value.x, pose.value.y, pose.value.z);
}
}  // namespace

void TweenPunch::OnUpdate(float t, bool isFinished) {
    if (!hasBase_) SetStartToCurrentValue();
    const PunchPose::Key key{t, isFinished ? 2u : 1u, target, base_, amount};
    PunchPose& pose = PunchPoseSlot(t);
    // On a miss the slot is overwritten, so pose fits this tween either way. Anything new that
    // affects the pose has to go into the key too.
    if (std::memcmp(&pose.key, &key, sizeof key) != 0) WorkOutPose(pose, key);
    switch (target) {
        case Target::Position: gameObject().SetLocalPosition(pose.value); break;
        case Target::Scale: gameObject().SetLocalScale(pose.value); break;
        case Target::Rotation: gameObject().SetLocalRotation(pose.turn); break;
    }
}

// Restarts the kept punch when it has ended and sits on the same object. The target, amount and
// duration of this call are not passed on then, so a keeper serves one kind of shake.
TweenPunch* PunchKeeper::Punch(GameObject& go, TweenPunch::Target target, Vec3 amount, float duration, bool* isNew) {
    TweenPunch* kept = kept_.get();
    const bool again = kept && !kept->enabled() && kept->owner() == &go;
    if (isNew) *isNew = !again;
    if (again) {
        kept->Repunch();
        return kept;
    }
    TweenPunch* punch = target == TweenPunch::Target::Position ? TweenPunch::PunchPosition(go, amount, duration)
                        : target == TweenPunch::Target::Scale  ? TweenPunch::PunchScale(go, amount, duration)
                                                                : TweenPunch::PunchRotation(go, amount, duration);
    // A punch that landed at once is already disabled and is not kept. The kept one must outlast
    // its finish to be used again, so destroyOnFinish is turned off; a punch made while another is
    // kept retains its own setting.
    if (!kept && punch->enabled()) {
        punch->destroyOnFinish = false;
        kept_ = punch;
    }
    return punch;
}

// --- paths ------------------------------------------------------------------

const TweenPathPoints* TweenPathPoints::Find(const std::string& name) {
    // Searches the objects on each call and takes the first match, so names should be unique.
    for (auto* p : Engine::Current().FindObjectsOfType<TweenPathPoints>(true))
        if (p->pathName == name) return p;
    return nullptr;
}

void TweenPathPoints::ReadFields(const Fields& f) {
    pathName = f.GetString("pathName");
    nodes.clear();
    auto flat = f.GetFloats("nodes");
    // Three numbers make a node and an incomplete rest is dropped: seven numbers give two nodes.
    // Adding to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping round.
    for (size_t i = 0; i + 2 < flat.size(); i += 3) nodes.push_back({flat[i], flat[i + 1], flat[i + 2]});
}

TweenPath* TweenPath::Add(GameObject& go, std::vector<Vec3> points, float duration, float delay) {
    auto* t = Fresh<TweenPath>(go, duration, delay);
    t->points = std::move(points);
    t->ignoreTimeScale = false;
    return LandIfInstant(t);
}

void TweenPath::OnUpdate(float t, bool) {
    if (points.empty()) return;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Magnitude();
    // Measured by length, so the number of points does not affect the speed. With segments of 3
    // and 1 and t = 0.875, want is 3.5: the first takes 3, and 0.5 is half of the second.
    float want = total * t;
    // Stands for a path of one point, and where rounding or an easing past 1 leaves want beyond
    // the last segment.
    Vec3 pos = points.back();
    for (size_t i = 1; i < points.size(); ++i) {
        float len = (points[i] - points[i - 1]).Magnitude();
        if (want <= len) {
            // Two equal points make a segment of no length, which would divide zero by zero.
            pos = Lerp(points[i - 1], points[i], len > 0 ? want / len : 1);
            break;
        }
        want -= len;
    }
    gameObject().SetPosition(pos);
    if (!lookTarget) return;
    const Quat wanted = LookRotation(lookTarget->position() - pos);
    if (lookTime <= 0) {
        gameObject().SetRotation(wanted);
        return;
    }
    // Each angle turns the short way, by the frame's share of the look time.
    const float share = std::min(1.0f, Engine::Current().deltaTime() / lookTime);
    const auto turn = [share](float from, float to) {
        // From 350 to 10 the difference is -340; adding 540 gives 200, and taking off 180 leaves
        // +20, the short way. The 540 keeps the dividend positive, since fmod takes its sign.
        return from + (std::fmod(to - from + 540.0f, 360.0f) - 180.0f) * share;
    };
    const Vec3 from = gameObject().rotation().ToEuler();
    const Vec3 to = wanted.ToEuler();
    gameObject().SetRotation(Quat::Euler(turn(from.x, to.x), turn(from.y, to.y), turn(from.z, to.z)));
}

}  // namespace engine
