#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Enum.h"
#include "framework/UIScreenNumbers.h"

namespace engine {
class ParticleSystem;
class UITweener;
}  // namespace engine

namespace krov {

// Touch feedback under the interface root: a press effect that follows the
// pointer while it is held, and a tap effect where it is released.
class TouchEffect : public engine::Component {
public:
    static constexpr const char* TAP_EFFECT_PATH = "UIPrefab/Ux_touch";
    static constexpr const char* PRESS_EFFECT_PATH = "UIPrefab/Ux_touch_press";

    void ActivePress(bool on);
    engine::GameObject* effect(int index) const;
    int currentIndex() const { return _currentIndex; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ActiveEffect(engine::Vec2 pointer);
    std::vector<engine::Ref<engine::GameObject>> _effectList;
    int _currentIndex = 0;
    engine::Vec3 _adjustPosition;
    float _adjustPixelSize = 1;
    std::vector<engine::Ref<engine::ParticleSystem>> _pressParticles;
};

// Ends an effect object once all of its particle systems stopped playing.
// Its one field is all it reads, so each copy of an effect is a copy of the
// one that read the layout.
class FX_DestroyAfterParticle final : public engine::Component {
public:
    static constexpr bool kReadsOnlyItsFields = true;
    enum class EndAction { Deactive = 0, Destroy = 1 };
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnEnable() override;

private:
    engine::Routine WaitForParticles();
    EndAction _endActionType = EndAction::Deactive;
};

// Plays the interface tweens of its object (or its whole tree) from their
// start whenever the object is switched on.
class PlayTweenWhenEnable : public engine::Component {
public:
    enum class TweenFinishedActionType { kNone = 1, kOnce = 2 };

    PlayTweenWhenEnable() = default;
    // A copy collects its own tweens.
    PlayTweenWhenEnable(const PlayTweenWhenEnable& other)
        : engine::Component(other), _isApplyToChild(other._isApplyToChild) {}

    void Initialize();
    void PlayForward();
    void PlayReverse();
    void ResetTweenAndStop();
    void SetTweenFinishedAction(std::function<void()> action, TweenFinishedActionType type);
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnEnable() override;

private:
    std::optional<std::vector<engine::Ref<engine::UITweener>>> _tweeners;
    bool _isInitialize = false;
    bool _isApplyToChild = false;
};

// Sets the particle library's skinned-mesh update rate to 2.
class SetSkinnedMeshUpdateRate : public engine::Component {
protected:
    void Start() override;
};

// Turns its object 100 degrees a second about the vertical axis.
class Rotate : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 angle;
};

// Places its object at a random local position within a rectangle.
class RandPosition : public engine::Component {
public:
    engine::Vec2 minRandPosition, maxRandPosition;
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Start() override;
};

// Gives every renderer of its tree one sorting order, re-applied after the
// order is changed (by an animation or the editor).
class RendererSortingOrder : public engine::Component {
public:
    int currentSortingOrder = 0;
    int sortingOrder = 0;
    void SetSortingOrder();
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnEnable() override { SetSortingOrder(); }
    void Update() override;
};

#define KROV_ENUM_DeactiveAction(X) X(kNone, 0) X(kOpenPopup, 1)
KROV_DECLARE_ENUM(DeactiveAction)

// Opens a popup when its object goes away.
class GameObjectDeactiveAction : public engine::Component {
public:
    using DeactiveAction = krov::DeactiveAction;
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnDisable() override;

private:
    DeactiveAction _deactiveAction = DeactiveAction::kNone;
    UIPopupNo _popupNo = UIPopupNo::kNone;
};

// A bubble that bursts on its first 2D contact. The 2D physics reports the
// contact through OnCollisionEnter2D.
class bubble : public engine::Component {
public:
    void OnCollisionEnter2D(engine::GameObject* other);
};

// Emits one bubble a second at its position, thrown sideways and down.
class bubbleEmitter : public engine::Component {
public:
    engine::Ref<engine::GameObject> bubble;
    bool side = false;
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Start() override;

private:
    engine::Routine emit();
};

// A reaching arm: while another 2D collider stays in its trigger its child
// "target" creeps toward it (toward home once the collider is gone). The 2D
// physics reports each step through OnTriggerStay2D.
class ArmTrigger : public engine::Component {
public:
    engine::Ref<engine::GameObject> home;
    void OnTriggerStay2D(engine::GameObject* other);
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace krov
