#include "engine/tween/TweenGroupPlayer.h"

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
    GameObject& self = gameObject();
    // The follower's world position is its parent's pose applied to its
    // local position: while the target, the parent and the local position
    // hold, placing it again would change nothing. Asking the follower's own
    // world pose instead would work it out again after every placing.
    const GameObject* parent = self.parent();
    const uint64_t targetVersion = followed->worldPoseVersion();
    const uint64_t parentVersion = parent ? parent->worldPoseVersion() : 0;
    if (targetVersion == placedTargetVersion_ && parent == placedParent_ && parentVersion == placedParentVersion_ &&
        self.localPosition() == placedLocalPosition_)
        return;
    self.SetPosition(followed->position());
    placedTargetVersion_ = targetVersion;
    placedParent_ = parent;
    placedParentVersion_ = parentVersion;
    placedLocalPosition_ = self.localPosition();
}

}  // namespace engine
