#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"

namespace krov {

// Plays a named animator state from its start whenever the object is switched on.
class PlayAnimationWhenEnable : public engine::Component {
public:
    PlayAnimationWhenEnable() = default;
    // A copy finds its own animator.
    PlayAnimationWhenEnable(const PlayAnimationWhenEnable& other)
        : engine::Component(other), _startAnimationName(other._startAnimationName) {}
    void Initialize();
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Animator> _animator;
    std::string _startAnimationName;
    bool _isInitialize = false;
};

// Plays the first clip of its legacy animation in real time, so that it
// runs while the game's time is stopped.
class NonTimeScaleAnimationExtension : public engine::Component {
public:
    void StartNonTimeScaleAnimation();

protected:
    void Awake() override { StartNonTimeScaleAnimation(); }
    void OnEnable() override { StartNonTimeScaleAnimation(); }

private:
    engine::Routine Play(std::string clipName);
};

// Two-bone planar inverse kinematics: the object is the first bone, its
// first child the second, both reaching for the target.
class IK : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetPos;
    bool invert = false;
    float d1 = 0, d2 = 0;
    bool toggleIK = false;
    float theta1 = 0, theta2 = 0;
    bool outOfRange = false;
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Start() override;
    void Update() override;
};

// Starts, freezes, skips and rewinds every legacy animation of its tree.
class AnimationController : public engine::Component {
public:
    void StartAnimation();
    void StopAnimation();
    void SkipAnimation();
    void ResetAnimation();

protected:
    void Awake() override;

private:
    template <class F>
    void ForEachState(F f);
    std::vector<engine::Ref<engine::Animation>> _animations;
};

// Runs an end action when the animation event "EndAnimator" fires.
class AnimatorEventListener : public engine::Component {
public:
    void SetEndAction(std::function<void()> action) { _animatorEndAction = std::move(action); }
    void EndAnimator();
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

private:
    std::function<void()> _animatorEndAction;
};

// Plays one clip of a legacy animation by its index.
class SelectedAnimationPlay : public engine::Component {
public:
    void AnimationPlayByIndex(int index);
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Animation> _targetAnimationObject;
    std::vector<std::string> _animationClipList;
};

}  // namespace krov
