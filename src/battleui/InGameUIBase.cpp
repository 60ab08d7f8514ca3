/*
 * Gives battle widgets a set-up that runs once and lets the start directing be cut short.
 * StartDirectingAnchors::Collect has to run before Skip: it goes from the view to the top and
 * bottom anchors, on to the directing parent below each, and keeps the tweens found there. Skip
 * then passes both lists to SkipStartDirectionTweeners.
 */
#include "battleui/InGameUIBase.h"

#include "engine/tween/Tween.h"
#include "framework/TREE.h"

namespace krov {

void InGameUIBase::Initialize() {
    if (_isInitialize) return;
    // Set before OnInitialize, so a call to Initialize from inside the set-up returns at once.
    _isInitialize = true;
    OnInitialize();
}

namespace {
engine::GameObject* DirectingParentOf(const std::map<int, engine::GameObject*>& anchors, int anchor) {
    auto it = anchors.find(anchor);
    if (it == anchors.end()) return nullptr;
    auto parents = TREE::GetChildList<engine::GameObject>(it->second);
    auto parent = parents.find(static_cast<int>(StartDirectingAnchors::DirectingParentPart::kDirectingParent));
    return parent == parents.end() ? nullptr : parent->second;
}

}  // namespace

void InGameUIBase::SkipStartDirectionTweeners(const std::vector<engine::UITweener*>& tweeners) {
    for (engine::UITweener* tweener : tweeners) {
        if (tweener->tweenGroup != START_DIRECTION_TWEENER_GROUP_NO) continue;
        // A tween of 1 s with a delay of 3 s becomes 0.4 s with 1 s. The tween itself is changed,
        // so a second skip would shorten it again, to 0.16 s.
        tweener->duration *= 0.4f;
        tweener->delay -= START_DIRECTION_TWEENER_SKIP_TIME;
        // Switching it off and on is what makes the tween start over with the new times.
        tweener->SetEnabled(false);
        tweener->SetEnabled(true);
    }
}

void StartDirectingAnchors::Collect(const engine::GameObject& view) {
    auto anchors = TREE::GetChildList<engine::GameObject>(&view);
    _topDirectingParent = DirectingParentOf(anchors, static_cast<int>(AnchorParentParts::kTopAnchorParent));
    _bottomDirectingParent = DirectingParentOf(anchors, static_cast<int>(AnchorParentParts::kBottomAnchorParent));
    _hasTopTweeners = _topDirectingParent != nullptr;
    if (_topDirectingParent) _startTopDirectionTweeners = _topDirectingParent->GetComponentsInChildren<engine::UITweener>();
    if (_bottomDirectingParent)
        _startBottomDirectionTweeners = _bottomDirectingParent->GetComponentsInChildren<engine::UITweener>();
}

void StartDirectingAnchors::Skip() const {
    if (!_hasTopTweeners) return;
    InGameUIBase::SkipStartDirectionTweeners(_startTopDirectionTweeners);
    InGameUIBase::SkipStartDirectionTweeners(_startBottomDirectionTweeners);
}

}  // namespace krov
