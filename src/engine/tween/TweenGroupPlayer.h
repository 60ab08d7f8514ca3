#pragma once

#include "engine/Object.h"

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

    void Play(bool forward);
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override { tweenTarget = map.Map(tweenTarget); }
};

// Keeps its object at the world position of a target object, for widgets
// that hover over something on the field.
class UIFollowTarget final : public Component {
public:
    Ref<GameObject> target;

    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override { target = map.Map(target); }

protected:
    void LateUpdate() override;

private:
    // Works out the poses and places the follower when they moved; kept out
    // of line, so that the frames that change nothing save no registers.
    [[gnu::noinline]] void Follow(const GameObject& followed);
    // What the follower was last placed from; it starts at a version no
    // pose has, so the first frame always places it.
    uint64_t placedTargetVersion_ = ~uint64_t{0};
    const GameObject* placedParent_ = nullptr;
    uint64_t placedParentVersion_ = 0;
    Vec3 placedLocalPosition_;
};

}  // namespace engine
