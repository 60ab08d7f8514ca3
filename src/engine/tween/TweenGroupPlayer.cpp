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
    // The follower's world position is its parent's pose applied to its
    // local position: while the target, the parent and the local position
    // hold, placing it again would change nothing. Asking the follower's own
    // world pose instead would work it out again after every placing. Most
    // frames change nothing, so this test is kept to a few loads: the local
    // position is compared by its bits, as placing it does.
    const GameObject& self = gameObject();
    const GameObject* parent = self.parent();
    const uint64_t targetVersion = followed->worldPoseVersion();
    const uint64_t parentVersion = parent ? parent->worldPoseVersion() : 0;
    const Vec3 local = self.localPosition();
    if (targetVersion == placedTargetVersion_ && parent == placedParent_ && parentVersion == placedParentVersion_ &&
        std::memcmp(&local, &placedLocalPosition_, sizeof local) == 0)
        return;
    PlaceAt(*followed, targetVersion, parentVersion);
}

void UIFollowTarget::PlaceAt(const GameObject& followed, uint64_t targetVersion, uint64_t parentVersion) {
    GameObject& self = gameObject();
    self.SetPosition(followed.position());
    placedTargetVersion_ = targetVersion;
    placedParent_ = self.parent();
    placedParentVersion_ = parentVersion;
    placedLocalPosition_ = self.localPosition();
}

}  // namespace engine
