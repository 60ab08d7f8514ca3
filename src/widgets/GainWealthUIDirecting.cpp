/*
 * Animates gained wealth as icons that fly to a target position and labels that rise with the
 * amount. The pool component creates instances of both kinds from templates, keeps them inactive
 * and hands out a free one per request, making another when all are busy. The chosen object's
 * SetData then places it and starts its tweens, and the end of the movement tween calls
 * DirectionEnd. Activity is the only mark of a free instance, so an object returns to use once it
 * is inactive.
 */
#include "widgets/GainWealthUIDirecting.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/Util.h"

namespace krov {

namespace {

// The share of the duration that the pop-in, the pop-out and the spin take.
constexpr float kPopShare = 0.1f;
// Also the head start of the spin: the flight waits for this share of the duration.
constexpr float kSpinShare = 0.2f;
constexpr float kLabelLift = 50;

// Grows from nothing at the start and shrinks back at the end of the duration.
void PopInAndOut(engine::GameObject& go, float duration, float delay) {
    // Set at once and not left to the tween, so that nothing shows during the delay.
    go.SetLocalScale(engine::Vec3{0, 0, 0});
    const float pop = kPopShare * duration;
    engine::TweenScale::Add(go, pop, engine::Vec3::One(), delay)->method = engine::Ease::EaseInOutCubic;
    // Timed to end together with the duration: with duration 2 and delay 0.5, the object grows
    // from 0.5 to 0.7 s and shrinks from 2.3 to 2.5 s.
    auto* shrink = engine::TweenScale::Add(go, pop, engine::Vec3{0, 0, 0}, delay + duration - pop);
    shrink->method = engine::Ease::EaseInOutCubic;
}

template <class T>
void EndOnFinish(engine::UITweener& tween, T& object) {
    // The callback holds a reference that it tests first, so an object that is gone by the time
    // the tween ends is not called.
    engine::Ref<T> self(&object);
    tween.onFinished.Add([self] {
        if (self) self->DirectionEnd();
    });
}

}  // namespace

void GainWealthUIDirectingObject::SetData(const std::string& iconName, engine::Vec3 startPosition,
                                          engine::Vec3 endPosition, engine::Vec3 randomAdditionalPosition,
                                          float durationTime, float delayTime) {
    if (!_isInitialize) {
        _isInitialize = true;
        _iconSprite = gameObject().GetComponent<engine::UISprite>();
    }
    if (_iconSprite) _iconSprite->spriteName = iconName;
    engine::GameObject& go = gameObject();
    PopInAndOut(go, durationTime, delayTime);

    // Up to one full turn either way, drawn anew for each icon so that icons sent together do not
    // spin alike.
    const float angle = static_cast<float>(engine::Engine::Current().viewRandom().Range(-360, 360));
    auto* spin = engine::TweenRotation::Add(go, kSpinShare * durationTime, engine::Vec3{0, 0, angle}, delayTime);
    spin->method = engine::Ease::EaseOutQuad;

    go.SetPosition(startPosition);
    // The offset is added in local space, so the start position has to be set first for
    // localPosition to reflect it.
    go.SetLocalPosition(go.localPosition() + randomAdditionalPosition);
    // Starts when the spin ends. With duration 1 and delay 0 the spin takes 0 to 0.2 s and the
    // flight 0.2 to 1.2 s, which makes it the last tween to end and the one that carries the
    // callback.
    auto* flight = engine::TweenPosition::Add(go, durationTime, endPosition, true, delayTime + kSpinShare * durationTime);
    flight->method = engine::Ease::EaseInOutCubic;
    EndOnFinish(*flight, *this);
}

void GainWealthUIDeltaValueDirectingObject::SetData(uint64_t deltaValue, engine::Vec3 startPosition, float moveUpPower,
                                                    float durationTime, float delayTime) {
    if (!_isInitialize) {
        _isInitialize = true;
        _label = gameObject().GetComponent<engine::UILabel>();
    }
    if (_label) _label->SetText("+" + Util::GetPriceStringFromValue(deltaValue));
    engine::GameObject& go = gameObject();
    PopInAndOut(go, durationTime, delayTime);

    go.SetPosition(startPosition);
    go.SetLocalPosition(go.localPosition() + engine::Vec3{0, kLabelLift, 0});
    // The target builds on the lifted position: from a local y of 10 the label starts at 60 and,
    // with moveUpPower 30, rises to 90.
    auto* rise = engine::TweenPosition::Add(go, durationTime, go.localPosition() + engine::Vec3{0, moveUpPower, 0},
                                            false, delayTime);
    rise->method = engine::Ease::EaseInOutCubic;
    EndOnFinish(*rise, *this);
}

template <class T>
T* GainWealthUIDirectingPoolComponent::MakeObject(const std::string& path) {
    engine::GameObject* instance = ResourceLoader::CreatePrefab(path, &gameObject(), false);
    if (!instance) {
        engine::Log::Error("[GainWealthUIDirectingPoolComponent] no directing template at " + path);
        return nullptr;
    }
    // A new instance starts inactive, which marks it as free for TakeFree.
    instance->SetActive(false);
    T* object = instance->GetComponent<T>();
    if (!object) engine::Log::Error("[GainWealthUIDirectingPoolComponent] the template " + path + " carries no directing object");
    return object;
}

// Returns the first inactive object, switched on so that the next request does not pick it again.
// With none free it makes one and adds it to the pool, which can thus outgrow the counts given to
// Initialize. Null comes back only when the template cannot supply an object.
template <class T>
T* GainWealthUIDirectingPoolComponent::TakeFree(std::vector<T*>& pool, const std::string& path) {
    T* free = nullptr;
    for (T* object : pool)
        if (!object->gameObject().activeInHierarchy()) {
            free = object;
            break;
        }
    if (!free) {
        free = MakeObject<T>(path);
        if (!free) return nullptr;
        pool.push_back(free);
    }
    free->gameObject().SetActive(true);
    return free;
}

GainWealthUIDirectingObject* GainWealthUIDirectingPoolComponent::GetUIDirectingObject() {
    return TakeFree(_directionObjectList, _gainWealthUIDirectingObjectPath);
}

GainWealthUIDeltaValueDirectingObject* GainWealthUIDirectingPoolComponent::GetUIDeltaDirectingObject() {
    return TakeFree(_deltaValueDirectionObjectList, GAIN_WEALTH_UI_DELTA_VALUE_DIRECTING_OBJECT);
}

// The first call fixes the icon template; later calls change nothing. The path has to be stored
// before the loops, as both they and later requests build from it. The counts only prepare
// instances ahead of time, so 0 is allowed and leaves the work to the first request.
void GainWealthUIDirectingPoolComponent::Initialize(const std::string& directingObjectName,
                                                    int gainDirectiongObjectCount, int gainDeltaDirectingObjectCount) {
    if (_isInitialize) return;
    _isInitialize = true;
    _gainWealthUIDirectingObjectPath = GAIN_WEALTH_UI_DIRECTING_OBJECT_PREFIX + directingObjectName;
    for (int i = 0; i < gainDirectiongObjectCount; ++i)
        if (auto* icon = MakeObject<GainWealthUIDirectingObject>(_gainWealthUIDirectingObjectPath))
            _directionObjectList.push_back(icon);
    for (int i = 0; i < gainDeltaDirectingObjectCount; ++i)
        if (auto* label = MakeObject<GainWealthUIDeltaValueDirectingObject>(GAIN_WEALTH_UI_DELTA_VALUE_DIRECTING_OBJECT))
            _deltaValueDirectionObjectList.push_back(label);
}

// Without an object the request is dropped, and MakeObject has already logged the reason.
void GainWealthUIDirectingPoolComponent::SetUIDirectingData(const std::string& iconName, engine::Vec3 startPosition,
                                                            engine::Vec3 endPosition,
                                                            engine::Vec3 randomAdditionalPosition, float durationTime,
                                                            float delayTime) {
    if (auto* icon = GetUIDirectingObject())
        icon->SetData(iconName, startPosition, endPosition, randomAdditionalPosition, durationTime, delayTime);
}

void GainWealthUIDirectingPoolComponent::SetUIDeltaDirectingData(uint64_t deltaValue, engine::Vec3 startPosition,
                                                                 float moveUpPower, float durationTime,
                                                                 float delayTime) {
    if (auto* label = GetUIDeltaDirectingObject())
        label->SetData(deltaValue, startPosition, moveUpPower, durationTime, delayTime);
}

}  // namespace krov
