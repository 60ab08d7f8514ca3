#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace krov {

enum class UnitState : int;

// Called with the new state on each state change of a field object.
using ChangeStateAction = std::function<void(UnitState)>;

// What a field-object view offers the camera director: a hook that it
// calls with every state change its model reports. The battle-object
// views implement it on their root component.
class CameraDirectorHost {
public:
    virtual ~CameraDirectorHost() = default;
    // Stores the hook; a later one replaces an earlier one.
    virtual void SetCameraDirectorAction(ChangeStateAction action) = 0;
};

// One shake of a view's camera director.
struct CameraShakeData {
    UnitState triggerState{};
    float startDelayTime = 0;
    float durationTime = 1;
    float intensity = 1;
};

struct CameraShakeDataForLobby {
    float startDelayTime = 0;
    float durationTime = 1;
    float intensity = 1;
};

// Shakes the local position of its camera object around where it stood
// when the component was created; one shake at a time.
class CameraShaker : public engine::Component {
public:
    void Shake(float intensity, float duration);

protected:
    void Awake() override;

private:
    engine::Routine ShakeSequence(float intensity, float duration);
    engine::Vec3 _originPosition;
};

// Shakes the first active camera shaker when its view's object enters a
// listed state, or, on an effect template, whenever the effect is switched on.
class CameraDirector : public engine::Component {
public:
    CameraDirector() = default;
    // A copy installs its hook on its own view.
    CameraDirector(const CameraDirector& other)
        : engine::Component(other), cameraShakeDataList(other.cameraShakeDataList), _isEffect(other._isEffect) {}
    void Initialize();
    void CheckStateToCameraDirection(UnitState state);
    std::vector<CameraShakeData> cameraShakeDataList;
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override { Initialize(); }
    void OnEnable() override;

private:
    engine::Routine StartCameraShakeSequence(CameraShakeData data);
    static engine::Ref<CameraShaker> _mainCameraShaker;
    bool _isInitialize = false;
    bool _isEffect = false;
};

// The lobby's director: shakes whenever its object is switched on.
class CameraDirectorForLobby : public engine::Component {
public:
    void Initialize();
    void Shake(float intensity, float durationTime);
    std::vector<CameraShakeDataForLobby> cameraShakeDataForLobbyList;
    void ReadFields(const engine::Fields& fields) override;
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

protected:
    void Awake() override { Initialize(); }
    void OnEnable() override;

private:
    engine::Routine StartCameraShakeSequence(CameraShakeDataForLobby data);
    static engine::Ref<CameraShaker> _mainCameraShaker;
};

// The camera of the layer on which menus render 3D directing; off until a
// popup that shows 3D content switches it on.
class EventCamera : public engine::Component {
public:
    static EventCamera* instance();
    void SetActive(bool isActive);

protected:
    void Awake() override;

private:
    static engine::Ref<EventCamera> _instance;
};

}  // namespace krov
