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
      placedTargetVersion_(other.placedTargetVersion_),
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

void UIFollowTarget::LateUpdate() {
    const GameObject* followed = target_.get();
    if (!followed) return Rest();
    // Most frames change nothing: while the target's and the parent's poses
    // are kept at the versions placed from, and the local position holds
    // (compared by its bits, as placing it does), the frame costs a few loads.
    const GameObject& self = gameObject();
    const GameObject* parent = self.parent();
    const Vec3 local = self.localPosition();
    if (followed->keptWorldPoseVersion() == placedTargetVersion_ && parent == placedParent_ &&
        (!parent || parent->keptWorldPoseVersion() == placedParentVersion_) &&
        std::memcmp(&local, &placedLocalPosition_, sizeof local) == 0) {
        if (++idleFrames_ == kIdleFramesBeforeRest) Rest();
        return;
    }
    idleFrames_ = 0;
    Follow(*followed);
}

void UIFollowTarget::Follow(const GameObject& followed) {
    // The follower's world position is its parent's pose applied to its
    // local position: it is placed again once the target, the parent or the
    // local position changed. A pose not kept is worked out under a version
    // none had before, so the check that sent it here holds as it is placed.
    // Asking the follower's own world pose instead would work it out again
    // after every placing.
    GameObject& self = gameObject();
    const GameObject* parent = self.parent();
    const uint64_t targetVersion = followed.worldPoseVersion();
    const uint64_t parentVersion = parent ? parent->worldPoseVersion() : 0;
    self.SetPosition(followed.position());
    placedTargetVersion_ = targetVersion;
    placedParent_ = parent;
    placedParentVersion_ = parentVersion;
    placedLocalPosition_ = self.localPosition();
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
