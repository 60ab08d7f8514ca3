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
    const uint64_t targetVersion = followed->worldPoseVersion();
    if (targetVersion == placedTargetVersion_ && self.worldPoseVersion() == placedVersion_) return;
    self.SetPosition(followed->position());
    placedTargetVersion_ = followed->worldPoseVersion();
    placedVersion_ = self.worldPoseVersion();
}

}  // namespace engine
