#include "engine/tween/TweenGroupPlayer.h"

#include <cstring>

#include "engine/Layout.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// The key of the delegate a group leaves on each tween it plays.
constexpr const char* kGroupFinishKey = "UIPlayTween.finished";

}  // namespace

void UIPlayTween::Play(bool forward) {
    GameObject& target = tweenTarget ? *tweenTarget : gameObject();
    std::vector<UITweener*> tweeners =
        includeChildren ? target.GetComponentsInChildren<UITweener>(true) : target.GetComponents<UITweener>();
    playing_ = 0;
    const Ref<UIPlayTween> self(this);
    for (UITweener* tweener : tweeners) {
        if (tweener->tweenGroup != tweenGroup) continue;
        ++playing_;
        tweener->onFinished.Remove(kGroupFinishKey);
        tweener->onFinished.Add(EventDelegate(
            [self] {
                if (UIPlayTween* player = self.get(); player && --player->playing_ == 0) player->onFinished.Execute();
            },
            kGroupFinishKey, true));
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

UIFollowTarget::UIFollowTarget(const UIFollowTarget& other)
    : Component(other),
      target_(other.target_),
      placedTargetParent_(other.placedTargetParent_),
      placedTargetParentVersion_(other.placedTargetParentVersion_),
      placedTargetLocalPosition_(other.placedTargetLocalPosition_),
      placedParent_(other.placedParent_),
      placedParentVersion_(other.placedParentVersion_),
      placedLocalPosition_(other.placedLocalPosition_) {}

UIFollowTarget::~UIFollowTarget() {
    if (resting_) StopWatching();
}

void UIFollowTarget::SetTarget(GameObject* target) {
    Wake();
    target_ = target;
}

void UIFollowTarget::ReadFields(const Fields& fields) { SetTarget(fields.GetObject("target")); }

[[gnu::always_inline]] inline void UIFollowTarget::Follow(const GameObject& followed) {
    // The follower's world position is its parent's pose applied to its
    // local position, and the target's is its own parent's applied to its
    // own: it is placed again once either parent or local position changed.
    // A pose not kept is worked out under a version none had before, so the
    // check that sent it here holds as it is placed. Asking the follower's
    // own world pose instead would work it out again after every placing.
    GameObject& self = gameObject();
    const GameObject* parent = self.parent();
    const GameObject* targetParent = followed.parent();
    const uint64_t targetParentVersion = targetParent ? targetParent->worldPoseVersion() : 0;
    const Vec3 targetLocal = followed.localPosition();
    const uint64_t parentVersion = parent ? parent->worldPoseVersion() : 0;
    self.SetPositionTo(followed);
    placedTargetParent_ = targetParent;
    placedTargetParentVersion_ = targetParentVersion;
    placedTargetLocalPosition_ = targetLocal;
    placedParent_ = parent;
    placedParentVersion_ = parentVersion;
    placedLocalPosition_ = self.localPosition();
}

void UIFollowTarget::LateUpdate() {
    const GameObject* followed = target_.get();
    if (!followed) return Rest();
    // Most frames change nothing: while both local positions hold (compared
    // by their bits, as placing does; the target's, which moves most, first)
    // and the target's parent and the follower's parent are kept at the
    // versions placed from, the frame costs a few loads.
    const GameObject& self = gameObject();
    const GameObject* parent = self.parent();
    const GameObject* targetParent = followed->parent();
    const Vec3 local = self.localPosition();
    const Vec3 targetLocal = followed->localPosition();
    if (std::memcmp(&targetLocal, &placedTargetLocalPosition_, sizeof targetLocal) == 0 &&
        targetParent == placedTargetParent_ &&
        (targetParent ? targetParent->keptWorldPoseVersion() : 0) == placedTargetParentVersion_ &&
        parent == placedParent_ && (!parent || parent->keptWorldPoseVersion() == placedParentVersion_) &&
        std::memcmp(&local, &placedLocalPosition_, sizeof local) == 0) {
        if (++idleFrames_ == kIdleFramesBeforeRest) Rest();
        return;
    }
    idleFrames_ = 0;
    Follow(*followed);
}

// Only a move of the target, or of the follower itself (its local position,
// or its parent), could place it elsewhere; without a target only a new
// one could.
void UIFollowTarget::Rest() {
    idleFrames_ = 0;
    if (const GameObject* followed = target_.get()) {
        followed->WatchWorldPosition(*this);
        gameObject().WatchWorldPosition(*this);
    }
    resting_ = true;
    SetLateUpdating(false);
}

void UIFollowTarget::Wake() {
    if (!resting_) return;
    resting_ = false;
    StopWatching();
    SetLateUpdating(true);
}

void UIFollowTarget::StopWatching() {
    if (const GameObject* followed = target_.get()) followed->UnwatchWorldPosition(*this);
    if (owner()) gameObject().UnwatchWorldPosition(*this);
}

}  // namespace engine
