/*
 * Turns the frame's pointer input into a press state and the object under the pointer.
 * UpdatePickerFrame clears its outputs first, then lets GetClickedObject cast a ray through the
 * camera that pickCamera holds. A frame without a hit thus yields null and a zero point.
 */
#include "battle/field/ObjectPicker.h"

#include <limits>

#include "engine/Physics.h"
#include "engine/render/Renderer.h"
#include "framework/Util.h"

namespace krov {

MouseState ObjectPicker::UpdatePickerFrame(engine::GameObject*& pickedObject, engine::Vec3 screenOffset,
                                           engine::Vec3& hitPoint) {
    pickedObject = nullptr;
    hitPoint = {};
    // If press and release fall in one frame, the press wins.
    if (Util::GetInputDown()) {
        pickedObject = GetClickedObject(screenOffset, hitPoint);
        _mouseState = MouseState::DOWN;
    } else if (Util::GetInputUp()) {
        // The state becomes UP either way; the flag only decides whether an object is looked up.
        if (_whenTouchUp) pickedObject = GetClickedObject(screenOffset, hitPoint);
        _mouseState = MouseState::UP;
    } else {
        _mouseState = MouseState::NONE;
    }
    return _mouseState;
}

engine::GameObject* ObjectPicker::GetClickedObject(engine::Vec3 screenOffset, engine::Vec3& hitPoint) {
    hitPoint = {};
    engine::Camera* camera = pickCamera();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(Util::GetInputPosition() + screenOffset);
    engine::RaycastHit hit;
    // Tiles are told apart by their tag, so the cast is not limited to the mask.
    if (!engine::Physics::Raycast(ray, std::numeric_limits<float>::infinity(), engine::Physics::kDefaultRaycastLayers,
                                  hit))
        return nullptr;
    hitPoint = hit.point;
    return hit.gameObject;
}

engine::Camera* ObjectPicker::pickCamera() {
    // The camera is kept between calls and looked up again once it is null: the main camera first,
    // then the first of all cameras.
    if (!_pickCamera) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            const auto cameras = engine::Camera::allCameras();
            camera = cameras.empty() ? nullptr : cameras.front();
        }
        _pickCamera = camera;
    }
    return _pickCamera.get();
}

}  // namespace krov
