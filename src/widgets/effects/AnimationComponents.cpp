/*
 * Holds small components that drive animators, legacy animations and a two-bone arm. Some act by
 * themselves when the object is enabled or updated; the others wait for a call or an animation
 * message. The controller and the player by index work on lists gathered in Awake and Start, so
 * their methods find nothing to play before that. Links to animations are tested before use, since
 * the target may be missing or already gone.
 */
#include "widgets/effects/AnimationComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "widgets/LinkedParts.h"

namespace krov {

namespace {
// 180 / pi: the solver works in radians, while the rotations are set in degrees.
constexpr float kRadiansToDegrees = 57.29578f;

// Serves as the bone's length, so the bone has to lie along the x axis when it is measured.
// Without a sprite the length is 0.
float Width(engine::GameObject& object) {
    auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->boundsSize.x : 0;
}
}  // namespace

// ---- PlayAnimationWhenEnable

void PlayAnimationWhenEnable::ReadFields(const engine::Fields& fields) {
    _startAnimationName = fields.GetString("startAnimationName");
}

void PlayAnimationWhenEnable::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _animator = gameObject().GetComponent<engine::Animator>();
    if (_animator) _animator->SetEnabled(false);
}

void PlayAnimationWhenEnable::OnEnable() {
    Initialize();
    if (!_animator) return;
    // Both Initialize and OnDisable leave the animator off, so it has to be switched on before
    // each play.
    _animator->SetEnabled(true);
    _animator->Play(_startAnimationName, 0, 0);
}

void PlayAnimationWhenEnable::OnDisable() {
    if (_animator) _animator->SetEnabled(false);
}

// ---- NonTimeScaleAnimationExtension

void NonTimeScaleAnimationExtension::StartNonTimeScaleAnimation() {
    auto* animation = gameObject().GetComponent<engine::Animation>();
    // The empty check has to come before front(), which needs at least one state.
    if (!animation || animation->states().empty()) return;
    StartRoutine(Play(animation->states().front().clip.name));
}

// The name is taken by value because the routine uses it after suspensions, when the caller's
// string may be gone.
engine::Routine NonTimeScaleAnimationExtension::Play(std::string clipName) {
    engine::Ref<engine::Animation> animation(gameObject().GetComponent<engine::Animation>());
    bool playing = true;
    float progress = 0;
    animation->Play(clipName);
    double last = engine::Time::unscaledTime();
    while (true) {
        // Looked up afresh in each pass: the animation can vanish while the routine waits, and the
        // routine then ends.
        engine::Animation::State* state = animation ? animation->GetState(clipName) : nullptr;
        if (!playing || !state) {
            co_await engine::NextFrame();
            co_return;
        }
        const double now = engine::Time::unscaledTime();
        // Progress adds up unscaled time, which keeps running when the game's time scale is 0.
        progress += static_cast<float>(now - last);
        last = now;
        // Normalized time is the share of the clip that has passed: 0.5 seconds of a 2 second clip
        // give 0.25. A clip without length goes straight to its end, which avoids a division by
        // zero.
        state->SetNormalizedTime(state->length() > 0 ? progress / state->length() : 1);
        if (progress >= state->length()) {
            // A loop restarts at 0 and drops the overshoot: 2.1 seconds into a 2 second clip
            // begins again at 0, not 0.1. A clip that does not loop holds its last pose, and the
            // next pass ends the routine.
            if (state->clip.loop)
                progress = 0;
            else
                playing = false;
        }
        // The pose stands for the frame: set after every update of it.
        co_await engine::WaitForEndOfFrame();
    }
}

// ---- IK

void IK::ReadFields(const engine::Fields& fields) {
    targetPos = fields.GetObject("targetPos");
    invert = fields.GetBool("invert");
    toggleIK = fields.GetBool("toggleIK");
}

void IK::RemapReferences(const engine::ReferenceMap& map) { targetPos = map.Map(targetPos); }

void IK::Start() {
    engine::GameObject& self = gameObject();
    engine::GameObject* child = self.GetChild(0);
    // The z angles are saved, the bones straightened and measured, and the angles put back. Only z
    // is restored, since the bones turn in the plane.
    const float a = self.localRotation().ToEuler().z;
    const float b = child ? child->localRotation().ToEuler().z : 0;
    // The bone lengths are measured straight.
    if (child) child->SetLocalRotation(engine::Quat::Euler(0, 0, 0));
    self.SetLocalRotation(engine::Quat::Euler(0, 0, invert ? 180.0f : 0.0f));
    d1 = Width(self);
    d2 = child ? Width(*child) : 0;
    self.SetLocalRotation(engine::Quat::Euler(0, 0, a));
    if (child) child->SetLocalRotation(engine::Quat::Euler(0, 0, b));
}

void IK::Update() {
    if (!targetPos) return;
    const engine::Vec3 target = targetPos->position();
    const engine::Vec3 self = gameObject().position();
    const float dx = target.x - self.x, dy = target.y - self.y;
    // The law of cosines gives the cosine of the bend at the second bone. With both lengths 1 and
    // the target at (1, 1), c is 0 and theta2 is 90 degrees; reach and bend are then 1, so theta1
    // is 0: the first bone lies along x and the second points straight up to the target.
    const float c = (dx * dx + dy * dy - d1 * d1 - d2 * d2) / (2 * d1 * d2);
    outOfRange = std::abs(c) > 1;
    // acos has no result outside -1 to 1. The clamp stretches the arm straight towards a target
    // that is too far and folds it back for one that is too near.
    theta2 = std::acos(std::clamp(c, -1.0f, 1.0f));
    // The opposite bend reaches the same point from the other side: for the target (1, 1) the
    // angles become theta1 = 90 and theta2 = -90 degrees.
    if (invert) theta2 = -theta2;
    if (dx == 0 && dy == 0) {
        theta1 = 0;
    } else {
        const float reach = d1 + d2 * std::cos(theta2);
        const float bend = d2 * std::sin(theta2);
        theta1 = std::atan2(dy * reach - dx * bend, dx * reach + dy * bend);
    }
    // With toggleIK off, the angles and outOfRange are still brought up to date, but the bones are
    // not turned.
    if (!toggleIK) return;
    gameObject().SetLocalRotation(engine::Quat::Euler(0, 0, theta1 * kRadiansToDegrees));
    if (engine::GameObject* child = gameObject().GetChild(0))
        child->SetLocalRotation(engine::Quat::Euler(0, 0, theta2 * kRadiansToDegrees));
}

// ---- AnimationController

void AnimationController::Awake() {
    // Gathered once, so animations added to the tree later are not controlled.
    _animations.clear();
    for (auto* animation : gameObject().GetComponentsInChildren<engine::Animation>(true))
        _animations.emplace_back(animation);
}

// Passes each state by reference, so that f can change it, and skips animations that have been
// destroyed.
template <class F>
void AnimationController::ForEachState(F f) {
    for (auto& animation : _animations)
        if (animation)
            for (auto& state : animation->states()) f(state);
}

void AnimationController::StartAnimation() {
    for (auto& animation : _animations)
        if (animation) animation->Play();
    // StopAnimation leaves the speeds at 0, and a state played at that speed would stand still.
    ForEachState([](engine::Animation::State& s) { s.speed = 1; });
}

void AnimationController::StopAnimation() {
    ForEachState([](engine::Animation::State& s) { s.speed = 0; });
}

// Moves the time alone; speeds stay as they are, so a frozen animation jumps to its end and
// remains frozen.
void AnimationController::SkipAnimation() {
    ForEachState([](engine::Animation::State& s) { s.SetNormalizedTime(1); });
}

void AnimationController::ResetAnimation() {
    ForEachState([](engine::Animation::State& s) { s.SetNormalizedTime(0); });
}

// ---- AnimatorEventListener

void AnimatorEventListener::EndAnimator() {
    if (_animatorEndAction) _animatorEndAction();
}

bool AnimatorEventListener::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name != "EndAnimator") return false;
    EndAnimator();
    return true;
}

// ---- SelectedAnimationPlay

void SelectedAnimationPlay::ReadFields(const engine::Fields& fields) {
    _targetAnimationObject = LinkedComponent<engine::Animation>(fields, "targetAnimationObject");
}

void SelectedAnimationPlay::RemapReferences(const engine::ReferenceMap& map) {
    _targetAnimationObject = map.Map(_targetAnimationObject);
}

void SelectedAnimationPlay::Start() {
    // The indices follow the order of the states at this moment. Until Start has run with a target
    // the list is empty, and every index is rejected.
    _animationClipList.clear();
    if (!_targetAnimationObject) {
        engine::Log::Error("[SelectedAnimationPlay] Start : _targetAnimationObject is NULL");
        return;
    }
    for (auto& state : _targetAnimationObject->states()) {
        _animationClipList.push_back(state.clip.name);
        engine::Log::Info("Animation Clip Name : " + state.clip.name);
    }
}

void SelectedAnimationPlay::AnimationPlayByIndex(int index) {
    if (!_targetAnimationObject) {
        engine::Log::Warning("[SelectedAnimationPlay] AnimationPlayByIndex : _targetAnimationObject is NULL");
        return;
    }
    // Stops before the index is checked, so a wrong index also ends the clip that was playing.
    if (_targetAnimationObject->isPlaying()) _targetAnimationObject->Stop();
    if (index < 0 || index >= static_cast<int>(_animationClipList.size())) {
        engine::Log::Error("[SelectedAnimationPlay] AnimationPlayByIndex : Wrong Index. Index[" + std::to_string(index) +
                           "]");
        return;
    }
    _targetAnimationObject->Play(_animationClipList[index]);
}

bool SelectedAnimationPlay::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    if (name != "AnimationPlayByIndex") return false;
    // The index is read as a float and cut towards zero: 2.9 plays clip 2.
    AnimationPlayByIndex(static_cast<int>(engine::MessageFloat(args, 0)));
    return true;
}

}  // namespace krov
