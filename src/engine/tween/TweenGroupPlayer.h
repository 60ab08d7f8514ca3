#pragma once

#include "engine/Object.h"
#include "engine/ui/Delegate.h"

namespace engine {

// Plays the tweens of one group on a target object (and, when asked, its
// children) together, as one animation started from a single call.
class UIPlayTween final : public Component {
public:
    Ref<GameObject> tweenTarget;  // none: this object
    int tweenGroup = 0;
    bool includeChildren = false;
    // Each tween starts over from the beginning of its direction.
    bool resetOnPlay = true;

    // Run once every tween the last Play started has finished.
    EventDelegateList onFinished;

    void Play(bool forward);
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override {
        tweenTarget = map.Map(tweenTarget);
        onFinished.RemapReferences(map);
    }

private:
    // The tweens of the last Play still running.
    int playing_ = 0;
};

// Keeps its object at the world position of a target object, for widgets
// that hover over something on the field. Most stand still most of the
// time: after frames in which nothing moved, a follower rests out of the
// frame's LateUpdate calls until the target's or its own world position moves.
class UIFollowTarget final : public Component, private PositionWatcher {
public:
    UIFollowTarget() = default;
    // A copy is placed from where the original was, and is awake.
    UIFollowTarget(const UIFollowTarget& other);
    ~UIFollowTarget() override;

    GameObject* target() const { return target_.get(); }
    // Followed from the next LateUpdate on; none leaves the follower where it is.
    void SetTarget(GameObject* target);

    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override { SetTarget(map.Map(target_).get()); }

protected:
    void LateUpdate() override;

private:
    // Walking units move every other frame: one idle frame between moves
    // is no reason to rest.
    static constexpr int kIdleFramesBeforeRest = 2;
    // Places the follower on its target and remembers what it was placed
    // from: inline, as most frames of a follower of a walking unit place it.
    void Follow(const GameObject& followed);
    void Rest();
    void Wake();
    void StopWatching();
    void OnWorldPositionMoved() override { Wake(); }

    Ref<GameObject> target_;
    // What the follower was last placed from: the target's parent, that
    // parent's pose version and the target's local position, which is all
    // its world position comes from; the target's own pose is not kept, so
    // that its moves let nothing go. The version starts at one no pose has,
    // so the first frame always places it.
    const GameObject* placedTargetParent_ = nullptr;
    uint64_t placedTargetParentVersion_ = ~uint64_t{0};
    Vec3 placedTargetLocalPosition_;
    const GameObject* placedParent_ = nullptr;
    uint64_t placedParentVersion_ = 0;
    Vec3 placedLocalPosition_;
    int idleFrames_ = 0;
    // Out of the LateUpdate calls, watching the target's and its own position.
    bool resting_ = false;
};

}  // namespace engine
