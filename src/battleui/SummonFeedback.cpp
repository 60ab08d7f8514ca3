/*
 * Drives the on-screen feedback around summoning a card: a tag that follows a target and compares
 * the player's mana with the card's cost, a one-shot cost effect, a clock that starts at the spawn
 * moment, and randomly picked warnings. Each of these sets itself up once behind a flag; the first
 * three do so on first use, while the warnings need Initialize with their limits before they can
 * show. Mana and spawn time are polled by routines, and a warning ends when its animation's
 * message comes back through a callback.
 */
#include "battleui/SummonFeedback.h"

#include <cmath>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "battleui/RunningBattle.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/LayoutMisses.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConfigHandler.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/YieldUtil.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/MultiPurpose.h"
#include "widgets/TextEffects.h"

namespace krov {

namespace {
constexpr int kLevelTextString = 399;
constexpr float kManaCheckInterval = 0.1f;
constexpr float kAppearShare = 0.3f;
constexpr float kFadeTime = 0.25f;
constexpr const char* kAnimationEndMessage = "AnimationEnd";

// Keeps a component already on the object and adds one only where there is none, so set-up does
// not stack a second tween.
template <class T>
T* ComponentOrAdded(engine::GameObject& object) {
    T* component = object.GetComponent<T>();
    return component ? component : object.AddComponent<T>();
}

// The player's whole mana; 0 outside a battle.
int MyWholeMana() {
    std::shared_ptr<UserData> me = StorageBattle::instance().GetMyUserData();
    if (!me || !me->inGameUserData()) return 0;
    return me->inGameUserData()->wholeMana();
}

void ScaleTo(engine::GameObject& object, float duration, float scale) {
    engine::TweenScale* tween = engine::TweenScale::Begin(object, duration, engine::Vec3{scale, scale, scale});
    tween->method = engine::Ease::EaseInOutBack;
}
}  // namespace

// --- SummonUnitInfoUI ---

void SummonUnitInfoUI::Initialize() {
    // SetData calls this every time; without the guard the SetActive(false) at the end would run
    // again on a tag in use.
    if (_isInitialize) return;
    _isInitialize = true;
    if (!(_uiFollowTarget = gameObject().GetComponent<engine::UIFollowTarget>()))
        LayoutMisses::ReportComponent(gameObject(), typeid(engine::UIFollowTarget));
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _manaLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kManaLabel));
    _unitNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kUnitNameLabel));
    _levelLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kLevelLabel));
    _arrow = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kArrow));
    gameObject().SetActive(false);
}

void SummonUnitInfoUI::SetData(engine::GameObject* target, const CardData* cardData) {
    Initialize();
    if (!target || !cardData) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (_uiFollowTarget) _uiFollowTarget->SetTarget(target);
    // Shared ownership keeps the row alive after the caller's card is gone, so OnEnable can start
    // the routine from it without a new SetData.
    _currentCardTableData = cardData->sharedCardTableData();
    const TableCardData* row = _currentCardTableData.get();
    if (_unitNameLabel) _unitNameLabel->SetText(row ? row->nameText() : std::string());
    if (_levelLabel)
        _levelLabel->SetText(TextFormat::Format(TableUIString::GetUIString(kLevelTextString),
                                                {KROVUtil::GetCardUILevel(cardData)}, TextFormat::MissingArgument::Empty));
    // The routine reads the cost once, when it starts, so a new card needs a new run. Stopping
    // also clears the flag that would make StartUpdateManaUI return early.
    StopUpdateManaUI();
    StartUpdateManaUI();
}

void SummonUnitInfoUI::OnEnable() {
    if (_isInitialize && !_isRunUpdateManaUI) StartUpdateManaUI();
}

void SummonUnitInfoUI::StartUpdateManaUI() {
    // The null check here is what lets UpdateManaUI use the row without one of its own.
    if (!_currentCardTableData || _isRunUpdateManaUI || !gameObject().activeInHierarchy()) return;
    StartRoutine(UpdateManaUI(), kUpdateManaUIRoutine);
}

void SummonUnitInfoUI::StopUpdateManaUI() {
    StopRoutine(kUpdateManaUIRoutine);
    // The routine clears the flag only when it reaches its end, so a stop has to clear it here.
    _isRunUpdateManaUI = false;
}

engine::Routine SummonUnitInfoUI::UpdateManaUI() {
    _isRunUpdateManaUI = true;
    const int cost = _currentCardTableData->summonCost();
    while (true) {
        const int mana = MyWholeMana();
        const bool isEnough = mana >= cost;
        if (_manaLabel) {
            _manaLabel->SetText(std::to_string(mana) + "/" + std::to_string(cost));
            // The label is active only while mana is short, and the comparison avoids a SetActive
            // call on each pass that changes nothing. With a cost of 5, mana 3 shows "3/5" and
            // puts the arrow at its top position; mana 5 hides the label and puts the arrow at the
            // bottom.
            if (_manaLabel->gameObject().activeSelf() == isEnough) _manaLabel->gameObject().SetActive(!isEnough);
        }
        if (_arrow) _arrow->SetLocalPosition(isEnough ? ARROW_BOTTOM_POS : ARROW_TOP_POS);
        // The first reading that covers the cost ends the run; later mana changes are seen only
        // after SetData or OnEnable starts another.
        if (isEnough) break;
        co_await engine::WaitSeconds(kManaCheckInterval);
    }
    _isRunUpdateManaUI = false;
}

// --- ConsumeSummonCost ---

void ConsumeSummonCost::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _playTween = gameObject().GetComponent<engine::UIPlayTween>();
    _timerEndAction = gameObject().GetComponent<TimerEndAction>();
    _uiMultiPurposeObject = gameObject().GetComponentInChildren<UIMultiPurposeObject>(true);
    if (_uiMultiPurposeObject) _uiMultiPurposeObject->Initialize();
}

void ConsumeSummonCost::Play() {
    // Lets Play be called without earlier set-up. A component the object lacks just drops its own
    // step.
    Initialize();
    if (_playTween) _playTween->Play(true);
    if (_timerEndAction) _timerEndAction->StartTimer();
}

// --- SummonProgress ---

void SummonProgress::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _widget = gameObject().GetComponent<engine::UIWidget>();
    _tweenAlpha = ComponentOrAdded<engine::TweenAlpha>(gameObject());
    // The tweens stay off from set-up on, so they do not run before Direction has given them their
    // ranges and durations.
    _tweenAlpha->SetEnabled(false);
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (engine::GameObject* clock = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kClockSprite))) {
        _clockSprite = clock->GetComponent<engine::UISprite>();
        _clockTweenFill = ComponentOrAdded<engine::TweenFill>(*clock);
        _clockTweenFill->SetEnabled(false);
    }
    if ((_arrowSprite = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kArrowSprite)))) {
        _arrowTweenRotation = ComponentOrAdded<engine::TweenRotation>(*_arrowSprite);
        _arrowTweenRotation->SetEnabled(false);
    }
    _updateWaitForSeconds = YieldUtil::GetWaitForSeconds(0.1f);
}

void SummonProgress::SetData(int64_t spawnTimeTick, const TableCardData& cardTableData) {
    Initialize();
    _spawnTimeTicks = spawnTimeTick;
    BattleManagerBase* manager = RunningBattleManager();
    // Ticks are integers, so a difference below 1 means the spawn moment is now or past: spawn at
    // 500 with play time 500 gives 0 and turns the object off. Having no running battle ends the
    // same way.
    if (!manager || spawnTimeTick - manager->battleTimer().playTimeTicks() < 1) {
        Debug::LogWarning("[SummonProgress] SetData, spawnTime over.");
        gameObject().SetActive(false);
        return;
    }
    _summonCoolTime = cardTableData.summonCoolTime();
    StartRoutine(Direction(), kDirectionRoutine);
}

// Undoes what an earlier run left behind: a filled clock, a turned arrow and an alpha of 0. Clock
// and arrow may be absent, but `_tweenAlpha` is found or added by Initialize, which SetData calls
// before it starts the routine.
void SummonProgress::ResetDirection() {
    if (_clockTweenFill) _clockTweenFill->SetEnabled(false);
    if (_clockSprite) _clockSprite->fillAmount = 0;
    if (_arrowTweenRotation) _arrowTweenRotation->SetEnabled(false);
    if (_arrowSprite) _arrowSprite->SetLocalRotation(engine::Quat::Identity());
    _tweenAlpha->SetEnabled(false);
    if (_widget) _widget->SetAlpha(1);
}

engine::Routine SummonProgress::Direction() {
    // The object stays active but has no size until the spawn moment.
    gameObject().SetLocalScale(engine::Vec3{0, 0, 0});
    while (true) {
        // Looked up on each pass because the battle can end or change its manager during the wait.
        // Without a manager the routine stops, leaving the object at zero scale.
        BattleManagerBase* manager = RunningBattleManager();
        if (!manager) co_return;
        const int64_t left = _spawnTimeTicks - manager->battleTimer().playTimeTicks();
        // The time left is read before this wait and tested after it, so the loop ends one
        // interval after the first reading at or below zero.
        co_await *_updateWaitForSeconds;
        if (left <= 0) break;
    }
    ResetDirection();
    co_await engine::NextFrame();

    // A cool time of 10 gives 3 to growing in and 7 to the clock and arrow. The rest is above zero
    // for a positive cool time, so the else branch serves zero or less and shows the full clock at
    // once.
    const float appear = kAppearShare * _summonCoolTime;
    const float rest = _summonCoolTime - appear;
    if (rest > 0) {
        ScaleTo(gameObject(), appear, 1);
        if (_clockTweenFill) {
            _clockTweenFill->from = 0;
            _clockTweenFill->to = 1;
            _clockTweenFill->duration = rest;
            _clockTweenFill->delay = 0;
            _clockTweenFill->ignoreTimeScale = false;
        }
        if (_arrowTweenRotation) {
            _arrowTweenRotation->from = engine::Vec3{0, 0, 0};
            _arrowTweenRotation->to = engine::Vec3{0, 0, 360};
            _arrowTweenRotation->duration = rest;
            _arrowTweenRotation->delay = 0;
            _arrowTweenRotation->ignoreTimeScale = false;
        }
        co_await engine::WaitSeconds(appear);
        // The casts give both pointers one base type so that they fit in one list; a missing tween
        // stays null and is skipped.
        for (engine::UITweener* tween : {static_cast<engine::UITweener*>(_clockTweenFill),
                                         static_cast<engine::UITweener*>(_arrowTweenRotation)}) {
            if (!tween) continue;
            // The direction is set before the rewind, so that a tween that has already run starts
            // again from its `from` value.
            tween->PlayForward();
            tween->ResetToBeginning();
        }
        co_await engine::WaitSeconds(_summonCoolTime);
    } else {
        gameObject().SetLocalScale(engine::Vec3::One());
        if (_clockSprite) _clockSprite->fillAmount = 1;
    }

    _tweenAlpha->from = 1;
    _tweenAlpha->to = 0;
    _tweenAlpha->duration = kFadeTime;
    _tweenAlpha->delay = 0;
    _tweenAlpha->PlayForward();
    _tweenAlpha->ResetToBeginning();
    ScaleTo(gameObject(), kFadeTime, 0);
    // Fade and shrink share this duration; turning the object off sooner would cut them short.
    co_await engine::WaitSeconds(kFadeTime);
    gameObject().SetActive(false);
}

// --- SummonWarning ---

void SummonWarningObject::AnimationEnd() {
    if (!_animationEndAction) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[SummonWarningObject] AnimationEnd, _animationEndAction is null");
        return;
    }
    _animationEndAction();
}

// Stopping first makes the animation start over each time the object is enabled, so a warning
// shown again plays in full and can report its end again.
void SummonWarningObject::OnEnable() {
    if (auto* animation = gameObject().GetComponent<engine::Animation>()) {
        animation->Stop();
        animation->Play();
    }
}

// Returns true only for the message it handles. This is how a warning ends: AnimationEnd runs the
// action SummonWarning has set, which hides the objects and lets the next warning through.
bool SummonWarningObject::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name != kAnimationEndMessage) return false;
    AnimationEnd();
    return true;
}

void SummonWarning::Initialize(int warningActivateCount, int warningActivateTime) {
    // A later call is ignored as a whole, including any new limits it brings.
    if (_isInitialize) return;
    _isInitialize = true;
    _warningObjectArray = gameObject().GetComponentsInChildren<SummonWarningObject>(true);
    for (SummonWarningObject* warning : _warningObjectArray) {
        // The action captures `this`, so it must not run after this component is gone.
        warning->SetAnimationEndAction([this] { WarningObjectDeactive(); });
        warning->gameObject().SetActive(false);
    }
    _warningActivateCount = warningActivateCount;
    _warningActivateTime = warningActivateTime;
}

void SummonWarning::ActiveWarning(double playTimeSeconds) {
    // Refuses when the count is used up, a warning is still showing, there is nothing to show, or
    // the time limit has passed. With a count of 2 and a time of 30, a call at 10 shows a warning,
    // one at 12 is refused if the first still plays, and one at exactly 30 can still show the
    // second.
    if (_warningActivateCount <= 0 || _isDisplaying || _warningObjectArray.empty() ||
        _warningActivateTime < playTimeSeconds)
        return;
    const int shown = engine::Engine::Current().viewRandom().Range(0, static_cast<int>(_warningObjectArray.size()));
    for (int i = 0; i < static_cast<int>(_warningObjectArray.size()); ++i)
        _warningObjectArray[i]->gameObject().SetActive(i == shown);
    _isDisplaying = true;
    --_warningActivateCount;
}

void SummonWarning::WarningObjectDeactive() {
    SetAllWarningObjectDeactive();
    _isDisplaying = false;
}

// Hides the objects but leaves `_isDisplaying` as it is; WarningObjectDeactive clears it, and
// until then ActiveWarning refuses new warnings.
void SummonWarning::SetAllWarningObjectDeactive() {
    for (SummonWarningObject* warning : _warningObjectArray) warning->gameObject().SetActive(false);
}

}  // namespace krov
