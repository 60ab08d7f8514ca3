/*
 * Plays a short animation for a cleared quest: the displayer grows and fades in, then shrinks and
 * fades out while a target object moves from the star's place to its own. DisplayQuestClear stores
 * the title, target and end action and starts the coroutine under a fixed name, so a new call
 * replaces a running animation. Initialize prepares the widgets, tween settings and waits that the
 * coroutine uses.
 */
#include "events/quests/ClearQuestDisplayer.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"

namespace krov {

void ClearQuestDisplayer::Initialize() {
    // DisplayQuestClear calls this each time, so only the first call does the lookups.
    if (_isInitialized) return;
    _isInitialized = true;
    _widget = gameObject().GetComponent<engine::UIWidget>();
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _questTitle = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kQuestTitle));
    _starObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kStar));
    _displayerDirectingStartHash = {DISPLAYER_START_DIRECTING_TIME, engine::Ease::EaseInOutQuint, false};
    _displayerDirectingEndHash = {DISPLAYER_END_DIRECTING_TIME, engine::Ease::Linear, false};
    // The last value selects world space, matching the destination, which is read as a world
    // position.
    _directingTargetHash = {TARGET_DIRECTING_TIME, engine::Ease::EaseInOutSine, true};
    _waitDisplayerDirectingHalfTime = YieldUtil::GetWaitForSeconds(DISPLAYER_DIRECTING_HALF_TIME);
    _waitTargetDirecting = YieldUtil::GetWaitForSeconds(TARGET_DIRECTING_TIME);
}

void ClearQuestDisplayer::SetActive(bool isActive) { gameObject().SetActive(isActive); }

void ClearQuestDisplayer::DisplayQuestClear(const std::string& title, const std::string& /*info*/,
                                            engine::GameObject* directingTarget,
                                            std::function<void()> directingEndAction) {
    Initialize();
    if (_questTitle) _questTitle->SetText(title);
    _directingTarget = engine::Ref<engine::GameObject>(directingTarget);
    // Overwrites the action of an animation still running, which is then stopped, so that older
    // action is not called.
    _directingEndAction = std::move(directingEndAction);
    StopRoutine(kDirectingRoutine);
    SetActive(false);
    SetActive(true);
    StartRoutine(Directing(), kDirectingRoutine);
}

engine::Routine ClearQuestDisplayer::Directing() {
    if (!_directingTarget) co_return;
    if (_widget) _widget->SetAlpha(0);
    gameObject().SetLocalScale(engine::Vec3{0.01f, 0.01f, 0.01f});
    if (_starObject) _starObject->SetActive(true);
    _directingTarget->SetActive(false);
    engine::TweenScale::Begin(gameObject(), _displayerDirectingStartHash.time, engine::Vec3::One())->method =
        _displayerDirectingStartHash.ease;
    engine::TweenAlpha::Begin(gameObject(), DISPLAYER_START_DIRECTING_TIME, 1);
    co_await *_waitDisplayerDirectingHalfTime;

    engine::TweenScale::Begin(gameObject(), _displayerDirectingEndHash.time, engine::Vec3{})->method =
        _displayerDirectingEndHash.ease;
    engine::TweenAlpha::Begin(gameObject(), DISPLAYER_END_DIRECTING_TIME, 0);
    // Tested again because the target may have been destroyed during the wait.
    if (_directingTarget) {
        // Read before the target is moved onto the star; afterwards its own place would be lost
        // and the tween would go nowhere.
        const engine::Vec3 destination = _directingTarget->position();
        if (_starObject) {
            _starObject->SetActive(false);
            _directingTarget->SetPosition(_starObject->position());
        }
        _directingTarget->SetActive(true);
        engine::TweenPosition::Begin(*_directingTarget, _directingTargetHash.time, destination,
                                     _directingTargetHash.isWorldSpace)
            ->method = _directingTargetHash.ease;
    }
    // Waits as long as the target's flight takes, so the end action runs on arrival.
    co_await *_waitTargetDirecting;
    if (_directingEndAction) _directingEndAction();
    SetActive(false);
}

}  // namespace krov
