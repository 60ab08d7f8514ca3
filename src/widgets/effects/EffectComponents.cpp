/*
 * Gives scene objects small behaviours of their own: effects at the pointer, particles that clear
 * themselves away, tweens replayed on enabling, spin, random placement, draw order, a popup on
 * switching off, and bubbles and an arm driven by physics. The components do not call one another.
 * Those with settings take them from the layout in ReadFields; engine callbacks such as Start,
 * OnEnable and Update then act on the object or its subtree, with routines for work that spans
 * several frames.
 */
#include "widgets/effects/EffectComponents.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/YieldUtil.h"

namespace krov {

namespace {
// The first pointer: the first mouse button or touch.
const engine::Touch* FirstPointer() {
    for (const auto& touch : engine::Engine::Current().input().touches())
        if (touch.fingerId == 0) return &touch;
    return nullptr;
}

engine::UIRoot* RootAbove(engine::GameObject* object) {
    for (; object; object = object->parent())
        if (auto* root = object->GetComponent<engine::UIRoot>()) return root;
    return nullptr;
}
}  // namespace

// ---- TouchEffect

void TouchEffect::Awake() {
    _currentIndex = 0;
    // The order matters: _currentIndex uses 0 for the tap effect and 1 for the press effect.
    _effectList = {ResourceLoader::CreatePrefab(TAP_EFFECT_PATH, &gameObject(), false),
                   ResourceLoader::CreatePrefab(PRESS_EFFECT_PATH, &gameObject(), false)};
    _pressParticles.clear();
    if (_effectList[1])
        for (auto* particle : _effectList[1]->GetComponentsInChildren<engine::ParticleSystem>(true))
            _pressParticles.emplace_back(particle);
    for (auto& effect : _effectList)
        if (effect) effect->SetActive(false);
    const auto& screen = engine::Engine::Current().screen();
    // Moves the pointer's origin from a screen corner to the centre: at 1920 by 1080 the offset is
    // (-960, -540), so a pointer at (960, 540) lands on zero.
    _adjustPosition = {-screen.width() * 0.5f, -screen.height() * 0.5f, 0};
    if (engine::UIRoot* root = RootAbove(&gameObject())) _adjustPixelSize = root->pixelSizeAdjustment();
}

engine::GameObject* TouchEffect::effect(int index) const {
    return index >= 0 && index < static_cast<int>(_effectList.size()) ? _effectList[index].get() : nullptr;
}

// A press runs through three stages. The frame it begins hides both effects; while held, the press
// effect follows the pointer; on release the index returns to 0 and the tap effect appears at the
// last position. A quick tap with no held frame shows only the tap effect.
void TouchEffect::Update() {
    const engine::Touch* pointer = FirstPointer();
    const bool down = pointer && pointer->phase == engine::TouchPhase::Began;
    const bool released =
        pointer && (pointer->phase == engine::TouchPhase::Ended || pointer->phase == engine::TouchPhase::Canceled);
    if (down) {
        for (auto& effect : _effectList)
            if (effect) effect->SetActive(false);
        return;
    }
    const bool held = pointer && !released;
    if (!held) {
        if (!released) return;
        ActivePress(false);
    }
    if (held && _currentIndex == 0) ActivePress(true);
    ActiveEffect(pointer->position);
}

void TouchEffect::ActivePress(bool on) {
    _currentIndex = on ? 1 : 0;
    // On release only the looping is turned off, not the object, so particles already out can
    // finish; the next press hides them.
    for (auto& particle : _pressParticles)
        if (particle) particle->loop = on;
}

void TouchEffect::ActiveEffect(engine::Vec2 pointer) {
    engine::GameObject* shown = effect(_currentIndex);
    if (!shown) return;
    shown->SetLocalPosition((engine::Vec3{pointer.x, pointer.y, 0} + _adjustPosition) * _adjustPixelSize);
    shown->SetActive(true);
}

// ---- FX_DestroyAfterParticle

void FX_DestroyAfterParticle::ReadFields(const engine::Fields& fields) {
    _endActionType = static_cast<EndAction>(fields.GetInt("endActionType", static_cast<int>(_endActionType)));
}

void FX_DestroyAfterParticle::OnEnable() { StartRoutine(WaitForParticles()); }

engine::Routine FX_DestroyAfterParticle::WaitForParticles() {
    // One wait shared by every effect.
    static const WaitForSeconds WAIT_TIME(0.2f);
    // The particle systems of the effect's tree as it starts to wait.
    engine::ParticleStopWait untilOneStops(gameObject(), WAIT_TIME.seconds());
    while (untilOneStops.AnyPlaying()) co_await untilOneStops;
    // Reached once no particle system plays. A deactivated object can be enabled again and then
    // waits anew, as OnEnable starts the routine each time; other values leave the object as it
    // is.
    switch (_endActionType) {
        case EndAction::Deactive: gameObject().SetActive(false); break;
        case EndAction::Destroy: engine::Engine::Current().Destroy(&gameObject()); break;
    }
}

// ---- PlayTweenWhenEnable

void PlayTweenWhenEnable::ReadFields(const engine::Fields& fields) {
    _isApplyToChild = fields.GetBool("isApplyToChild", _isApplyToChild);
}

void PlayTweenWhenEnable::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    std::vector<engine::Ref<engine::UITweener>> tweeners;
    auto found = _isApplyToChild ? gameObject().GetComponentsInChildren<engine::UITweener>(true)
                                 : gameObject().GetComponents<engine::UITweener>();
    for (auto* tween : found) tweeners.emplace_back(tween);
    // The list is set even when nothing was found, so the null checks in the other methods catch
    // only a call made before Initialize. Tweens added later are not picked up.
    _tweeners = std::move(tweeners);
}

void PlayTweenWhenEnable::OnEnable() {
    Initialize();
    PlayForward();
}

void PlayTweenWhenEnable::PlayForward() {
    if (!_tweeners) return engine::Log::Error("[PlayTweenWhenEnable] PlayForward, _tweeners is null");
    for (auto& tween : *_tweeners) {
        if (!tween) continue;
        // Turned forward before the reset, so a tween last played in reverse is reset as a forward
        // one; the second call then starts it.
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// Makes no reset, so each tween runs back from wherever it stands.
void PlayTweenWhenEnable::PlayReverse() {
    if (!_tweeners) return engine::Log::Error("[PlayTweenWhenEnable] PlayReverse, _tweeners is null");
    for (auto& tween : *_tweeners)
        if (tween) tween->PlayReverse();
}

void PlayTweenWhenEnable::ResetTweenAndStop() {
    if (!_tweeners) return engine::Log::Error("[PlayTweenWhenEnable] StopAndResetTween, _tweeners is null");
    for (auto& tween : *_tweeners) {
        if (!tween) continue;
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    SetEnabled(false);
}

void PlayTweenWhenEnable::SetTweenFinishedAction(std::function<void()> action, TweenFinishedActionType type) {
    if (!_tweeners) return engine::Log::Error("[PlayTweenWhenEnable] SetTweenFinishedAction, _tweeners is null");
    engine::UITweener* lastTweener = nullptr;
    for (auto& tween : *_tweeners) {
        // Only tweens that play once are candidates, since a repeating one has no end to report.
        if (!tween || tween->style != engine::UITweener::Style::Once) continue;
        // Picks the latest end, delay included: 0.5 + 1 beats 0 + 1.2. On a tie the earlier one in
        // the list stays.
        if (!lastTweener || tween->delay + tween->duration > lastTweener->delay + lastTweener->duration)
            lastTweener = tween.get();
    }
    if (!lastTweener) return engine::Log::Error("[PlayTweenWhenEnable] SetTweenFinishedAction, lastTweener is null");
    lastTweener->onFinished.Add(
        engine::EventDelegate(std::move(action), {}, type == TweenFinishedActionType::kOnce));
}

// ---- SetSkinnedMeshUpdateRate, Rotate, RandPosition, RendererSortingOrder

void SetSkinnedMeshUpdateRate::Start() { engine::ParticleSystem::skinnedMeshUpdateRate = 2; }

void Rotate::Start() { angle = gameObject().rotation().ToEuler(); }

void Rotate::Update() {
    // Sums its own angle instead of reading the rotation back, since Euler angles taken from a
    // quaternion may come back in another form. A frame of 0.02 seconds adds 2.
    angle.y += engine::Time::deltaTime() * 100;
    gameObject().SetRotation(engine::Quat::Euler(angle.x, angle.y, angle.z));
}

void RandPosition::ReadFields(const engine::Fields& fields) {
    minRandPosition = fields.GetVec2("minRandPosition");
    maxRandPosition = fields.GetVec2("maxRandPosition");
}

void RandPosition::Start() {
    auto& random = engine::Engine::Current().viewRandom();
    const float x = random.Range(minRandPosition.x, maxRandPosition.x);
    const float y = random.Range(minRandPosition.y, maxRandPosition.y);
    gameObject().SetLocalPosition({x, y, 0});
}

void RendererSortingOrder::ReadFields(const engine::Fields& fields) {
    sortingOrder = fields.GetInt("sortingOrder", sortingOrder);
}

void RendererSortingOrder::SetSortingOrder() {
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        renderer->sortingOrder = sortingOrder;
    currentSortingOrder = sortingOrder;
}

// Polling lets other code simply assign sortingOrder. Renderers added later keep their own order
// until the value changes again.
void RendererSortingOrder::Update() {
    if (currentSortingOrder != sortingOrder) SetSortingOrder();
}

// ---- GameObjectDeactiveAction

void GameObjectDeactiveAction::ReadFields(const engine::Fields& fields) {
    _deactiveAction = static_cast<DeactiveAction>(fields.GetInt("deactiveAction"));
    _popupNo = static_cast<UIPopupNo>(fields.GetInt("popupNo"));
}

void GameObjectDeactiveAction::OnDisable() {
    Debug::Log("[GameObjectDeactiveAction] OnDisable, Action = " + EnumName(_deactiveAction));
    if (_deactiveAction != DeactiveAction::kOpenPopup) return;
    if (_popupNo == UIPopupNo::kNone) {
        Debug::LogWarning("[GameObjectDeactiveAction] OnDisable, DeactiveAction.kOpenPopup. popupNo == kNone");
        return;
    }
    if (PopupBase* popup = PopupBase::GetPopup(_popupNo)) popup->OpenDefaultPopup();
}

// ---- bubbles and the arm

void bubble::OnCollisionEnter2D(engine::GameObject*) { engine::Engine::Current().Destroy(&gameObject()); }

void bubbleEmitter::ReadFields(const engine::Fields& fields) {
    bubble = fields.GetObject("bubble");
    side = fields.GetBool("side");
}

void bubbleEmitter::RemapReferences(const engine::ReferenceMap& map) { bubble = map.Map(bubble); }

void bubbleEmitter::Start() { StartRoutine(emit()); }

engine::Routine bubbleEmitter::emit() {
    for (;;) {
        // Tested on every round, as the template may be destroyed while the routine waits.
        if (bubble) {
            auto& engine = engine::Engine::Current();
            engine::GameObject* made = engine.Instantiate(*bubble);
            made->SetPosition(gameObject().position());
            made->SetRotation(engine::Quat::Identity());
            auto& random = engine.viewRandom();
            // The side flag chooses the direction, x from 2 to 5 or from -2 to -5; y is negative
            // either way. A copy without a body is placed but gets no velocity.
            const float x = side ? random.Range(2.0f, 5.0f) : random.Range(-2.0f, -5.0f);
            const float y = random.Range(-0.1f, -10.0f);
            if (auto* body = made->GetComponent<engine::Rigidbody2D>()) body->velocity = {x, y};
        }
        co_await engine::WaitSeconds(1);
    }
}

void ArmTrigger::ReadFields(const engine::Fields& fields) { home = fields.GetObject("home"); }

void ArmTrigger::RemapReferences(const engine::ReferenceMap& map) { home = map.Map(home); }

void ArmTrigger::OnTriggerStay2D(engine::GameObject* other) {
    engine::GameObject* target = gameObject().Find("target");
    // Without a touching object the goal is home.
    engine::GameObject* toward = other ? other : home.get();
    if (!target || !toward) return;
    const engine::Vec3 p = target->position();
    const engine::Vec3 q = toward->position();
    // Each call covers a tenth of the remaining distance, so the target slows as it nears the
    // goal: a gap of 10 becomes 9, then 8.1. Its z is forced to 0.
    target->SetPosition({engine::Lerp(p.x, q.x, 0.1f), engine::Lerp(p.y, q.y, 0.1f), 0});
}

}  // namespace krov
