/*
 * Slides the stage logo and map name in and out with a position tween, and separately counts the
 * waiting seconds in a polling routine. The directing needs Initialize before SetAppear, because
 * both end points of the move are taken there; SetDisappear moves back and then destroys the
 * object. The checker initializes itself in OpenChecker and destroys its object when the polled
 * play state has passed WAIT.
 */
#include "battleui/BattleStartWait.h"

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "rules/RuleSupport.h"
#include "rules/SpriteNames.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/StageTables.h"

namespace krov {

namespace {
constexpr float kCheckInterval = 0.1f;

BattleManagerBase* CurrentManager() {
    BattleController* controller = BattleController::instance();
    return controller ? controller->battleManager() : nullptr;
}
}  // namespace

// --- BattleStartWaitDirecting ---

void BattleStartWaitDirecting::Initialize() {
    // The flag is set before the lookup, so a failed lookup is logged once and not tried again;
    // the parent then stays null and SetAppear does nothing.
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _directingParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kDirectingParent));
    if (!_directingParent) {
        Debug::LogError("[BattleStartWaitDirecting] Initialize, no directing parent. " + gameObject().name());
        return;
    }
    _directingParentOriginPosition = _directingParent->localPosition();
    auto directing = TREE::GetChildList<engine::GameObject>(_directingParent);
    _logoSprite = PartOf<engine::UISprite>(directing, static_cast<int>(DirectingParts::kLogo));
    _mapName = PartOf<engine::UILabel>(directing, static_cast<int>(DirectingParts::kMapName));
    // Both start hidden and are shown further down only when the stage has a logo type or a map
    // name, so without stage data neither appears.
    if (_logoSprite) _logoSprite->gameObject().SetActive(false);
    if (_mapName) _mapName->gameObject().SetActive(false);
    // The logo's width serves as the target x in local space: a logo 300 wide moves the parent to
    // x 300 at its original y. Without a logo the target x is 0.
    const float logoWidth = _logoSprite ? static_cast<float>(_logoSprite->width) : 0;
    _directingParentTargetPosition = engine::Vec3{logoWidth, _directingParentOriginPosition.y, 0};

    const TableStageData* stage = StageManager::instance().curStageData();
    if (!stage) return;
    if (stage->iPType() != IPType{} && _logoSprite) {
        _logoSprite->spriteName = KROVUtil::GetIPTypeLogoSpriteName(stage->iPType());
        _logoSprite->gameObject().SetActive(true);
    }
    if (!stage->mapNameText().empty() && _mapName) {
        _mapName->SetText(stage->mapNameText());
        _mapName->gameObject().SetActive(true);
    }
}

void BattleStartWaitDirecting::SetAppear() {
    if (!_directingParent) return;
    // Starts from the origin again, so a repeated call replays the whole slide.
    _directingParent->SetLocalPosition(_directingParentOriginPosition);
    MoveTo(_directingParentTargetPosition, false);
}

void BattleStartWaitDirecting::SetDisappear() {
    // Without a parent there is no tween whose end could destroy the object, so it ends at once.
    if (!_directingParent) {
        DirectingEnd();
        return;
    }
    MoveTo(_directingParentOriginPosition, true);
}

void BattleStartWaitDirecting::MoveTo(engine::Vec3 position, bool endWhenDone) {
    // Stops earlier moves first, or an unfinished slide in would pull against the slide out.
    for (engine::TweenPosition* tween : gameObject().GetComponentsInChildren<engine::TweenPosition>(true))
        tween->SetEnabled(false);
    engine::TweenPosition* move = engine::TweenPosition::Begin(*_directingParent, DURATION_TIME, position);
    move->method = engine::Ease::EaseInOutCubic;
    // Drops callbacks still on the tween, so that a slide in can't end in DirectingEnd.
    move->onFinished.Clear();
    if (endWhenDone) {
        // The object may be destroyed before the tween finishes, hence the guarded reference
        // instead of a bare this.
        move->onFinished.Add([self = engine::Ref<BattleStartWaitDirecting>(this)] {
            if (self) self->DirectingEnd();
        });
    }
}

void BattleStartWaitDirecting::DirectingEnd() { engine::Engine::Current().Destroy(&gameObject()); }

// --- BattleStartWaitChecker ---

void BattleStartWaitChecker::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _waitTime = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(&gameObject()),
                                        static_cast<int>(Parts::kWaitTime));
}

void BattleStartWaitChecker::OpenChecker() {
    Initialize();
    StartRoutine(StartWaitCheck(), kWaitCheckRoutine);
}

engine::Routine BattleStartWaitChecker::StartWaitCheck() {
    float waited = 0;
    while (true) {
        co_await *YieldUtil::GetWaitForSeconds(kCheckInterval);
        BattleManagerBase* manager = CurrentManager();
        // Without a manager the loop keeps polling and adds no time, so only polls that find a
        // waiting battle are counted.
        if (!manager) continue;
        // Relies on the order of PlayState: every state after WAIT ends the check.
        if (manager->playState() > PlayState::WAIT) {
            engine::Engine::Current().Destroy(&gameObject());
            co_return;
        }
        waited += kCheckInterval;
        // The cast drops the fraction, so the label changes about every tenth poll: 2.5 seconds
        // waited still reads 2.
        if (_waitTime)
            _waitTime->SetText(rules::FormatUIString("[BattleStartWaitChecker] StartWaitCheck", kWaitTimeUIString,
                                                     {static_cast<int>(waited)}));
    }
}

}  // namespace krov
