/*
 * Moves a camera object in two separate ways: a path flight that hands over to a per-frame look-at
 * routine, and a short walk of three values between two stored ends. Both run on tweens that
 * report back by method name, and OnMessage turns those names into calls. Start takes the near
 * ends of the walk from the scene, so it has to run before StartCameraWalk for the walk to use
 * them.
 */
#include "widgets/effects/LookAtTargetWithDirenting.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace krov {

void LookAtTargetWithDirenting::ReadFields(const engine::Fields& fields) {
    _target = fields.GetObject("target");
    _maxCamPosY = fields.GetFloat("maxCamPosY", _maxCamPosY);
    _maxFocusPosZ = fields.GetFloat("maxFocusPosZ", _maxFocusPosZ);
    _maxFOV = fields.GetFloat("maxFOV", _maxFOV);
}

void LookAtTargetWithDirenting::RemapReferences(const engine::ReferenceMap& map) { _target = map.Map(_target); }

void LookAtTargetWithDirenting::Start() {
    _isFocusMode = true;
    _minCamPosY = gameObject().localPosition().y;
    if (_target) _minFocusPosZ = _target->localPosition().z;
    _camera = gameObject().GetComponent<engine::Camera>();
    if (_camera) _minFOV = _camera->fieldOfView;
}

void LookAtTargetWithDirenting::StartCameraDirecting() {
    auto* path = gameObject().GetComponent<engine::TweenPathPoints>();
    const engine::TweenPathPoints* points = path ? engine::TweenPathPoints::Find(path->pathName) : nullptr;
    // Without a target no flight is added, so OnCompleteCamPos is not triggered from here and the
    // look-at routine does not start.
    if (!_target) return;
    // A missing path component or an unknown path name yields an empty node list; the flight is
    // still added with it.
    auto* flight =
        engine::TweenPath::Add(gameObject(), points ? points->nodes : std::vector<engine::Vec3>{}, kFlightSeconds,
                               kFlightDelaySeconds);
    flight->method = engine::Ease::Linear;
    flight->lookTarget = _target;
    flight->lookTime = kLookSeconds;
    flight->callWhenFinished = "OnCompleteCamPos";
}

void LookAtTargetWithDirenting::OnCompleteCamPos() { StartRoutine(UpdataLookUp(), "UpdataLookUp"); }

engine::Routine LookAtTargetWithDirenting::UpdataLookUp() {
    co_await engine::NextFrame();
    while (true) {
        // The target is tested again on each pass, so one set or lost while the routine runs takes
        // effect without restarting it.
        if (_target) gameObject().LookAt(_target->position());
        co_await engine::NextFrame();
    }
}

void LookAtTargetWithDirenting::StartCameraWalk(bool isFocusMode) {
    _isFocusMode = isFocusMode;
    auto walk = [this, isFocusMode](float minEnd, float maxEnd, const char* callback) {
        // "Max" means the focus end, not the larger number: with the default fields of view,
        // entering focus runs from 25 to 22 and leaving it from 22 to 25. The start is the stored
        // end, not the camera's present value.
        auto* tween = engine::TweenValue::Add(gameObject(), kWalkSeconds, isFocusMode ? minEnd : maxEnd,
                                              isFocusMode ? maxEnd : minEnd, callback);
        tween->method = engine::Ease::EaseOutQuad;
    };
    walk(_minCamPosY, _maxCamPosY, "UpdateCamera");
    walk(_minFocusPosZ, _maxFocusPosZ, "UpdateFocus");
    walk(_minFOV, _maxFOV, "UpdateFOV");
}

void LookAtTargetWithDirenting::UpdateCamera(float camPosY) {
    engine::Vec3 p = gameObject().localPosition();
    gameObject().SetLocalPosition({p.x, camPosY, p.z});
}

void LookAtTargetWithDirenting::UpdateFocus(float focusPosZ) {
    if (!_target) return;
    engine::Vec3 p = _target->localPosition();
    _target->SetLocalPosition({p.x, p.y, focusPosZ});
}

void LookAtTargetWithDirenting::UpdateFOV(float fov) {
    if (_camera) _camera->fieldOfView = fov;
}

// These names must match the callback strings given to the tweens above; an unmatched name returns
// false and changes nothing.
bool LookAtTargetWithDirenting::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    if (name == "OnCompleteCamPos") {
        OnCompleteCamPos();
    } else if (name == "UpdateCamera") {
        UpdateCamera(engine::MessageFloat(args, 0));
    } else if (name == "UpdateFocus") {
        UpdateFocus(engine::MessageFloat(args, 0));
    } else if (name == "UpdateFOV") {
        UpdateFOV(engine::MessageFloat(args, 0));
    } else {
        return false;
    }
    return true;
}

}  // namespace krov
