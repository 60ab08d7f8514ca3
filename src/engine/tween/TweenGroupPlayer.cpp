#include "engine/tween/TweenGroupPlayer.h"

#include <cstring>

#include "engine/Layout.h"
#include "engine/tween/Tween.h"

namespace engine {

void UIPlayTween::Play(bool forward) {
    GameObject& target = tweenTarget ? *tweenTarget : gameObject();
    std::vector<UITweener*> tweeners =
        includeChildren ? target.GetComponentsInChildren<UITweener>(true) : target.GetComponents<UITweener>();
    for (UITweener* tweener : tweeners) {
        if (tweener->tweenGroup != tweenGroup) continue;
        tweener->SetEnabled(true);
        tweener->Play(forward);
        if (resetOnPlay) tweener->ResetToBeginning();
    }
}

void UIPlayTween::ReadFields(const Fields& fields) {
    tweenTarget = fields.GetObject("tweenTarget");
    tweenGroup = fields.GetInt("tweenGroup", tweenGroup);
    includeChildren = fields.GetBool("includeChildren", includeChildren);
    resetOnPlay = fields.GetBool("resetOnPlay", resetOnPlay);
}

void UIFollowTarget::ReadFields(const Fields& fields) { target = fields.GetObject("target"); }

void UIFollowTarget::LateUpdate() {
    const GameObject* followed = target.get();
    if (!followed) return;
    // Most frames change nothing: while the target's and the parent's poses
    // are kept at the versions placed from, and the local position holds
    // (compared by its bits, as placing it does), the frame costs a few loads.
    const GameObject& self = gameObject();
    const GameObject* parent = self.parent();
    const Vec3 local = self.localPosition();
    if (followed->keptWorldPoseVersion() == placedTargetVersion_ && parent == placedParent_ &&
        (!parent || parent->keptWorldPoseVersion() == placedParentVersion_) &&
        std::memcmp(&local, &placedLocalPosition_, sizeof local) == 0)
        return;
    Follow(*followed);
}

void UIFollowTarget::Follow(const GameObject& followed) {
    // The follower's world position is its parent's pose applied to its
    // local position: while the target, the parent and the local position
    // hold, placing it again would change nothing. Asking the follower's own
    // world pose instead would work it out again after every placing.
    GameObject& self = gameObject();
    const GameObject* parent = self.parent();
    const uint64_t targetVersion = followed.worldPoseVersion();
    const uint64_t parentVersion = parent ? parent->worldPoseVersion() : 0;
    const Vec3 local = self.localPosition();
    if (targetVersion == placedTargetVersion_ && parent == placedParent_ && parentVersion == placedParentVersion_ &&
        std::memcmp(&local, &placedLocalPosition_, sizeof local) == 0)
        return;
    self.SetPosition(followed.position());
    placedTargetVersion_ = targetVersion;
    placedParent_ = parent;
    placedParentVersion_ = parentVersion;
    placedLocalPosition_ = self.localPosition();
}

}  // namespace engine
