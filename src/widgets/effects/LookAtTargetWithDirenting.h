#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}

namespace krov {

// On a battle map's main camera: the opening flight along the map's named
// path, then aiming at the target; and the walk between the normal view and
// a closer focus view (camera height, target depth, field of view).
class LookAtTargetWithDirenting : public engine::Component {
public:
    static constexpr float kFlightSeconds = 3;
    static constexpr float kFlightDelaySeconds = 0.1f;
    static constexpr float kLookSeconds = 0.1f;  // the flight's look-at smoothing
    static constexpr float kWalkSeconds = 0.5f;

    void StartCameraDirecting();
    void OnCompleteCamPos();
    void StartCameraWalk(bool isFocusMode);
    void UpdateCamera(float camPosY);
    void UpdateFocus(float focusPosZ);
    void UpdateFOV(float fov);

    bool isFocusMode() const { return _isFocusMode; }
    void SetTarget(engine::GameObject* target) { _target = target; }

    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Start() override;

private:
    engine::Routine UpdataLookUp();

    engine::Ref<engine::GameObject> _target;
    float _minCamPosY = 0;
    float _maxCamPosY = 0;
    float _minFocusPosZ = 0;
    float _maxFocusPosZ = 0;
    float _minFOV = 25;
    float _maxFOV = 22;
    bool _isFocusMode = true;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace krov
