#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Enum.h"

namespace engine {
class Camera;
}

namespace krov {

#define KROV_ENUM_MouseState(X) X(NONE, 0) X(DOWN, 1) X(UP, 2)
KROV_DECLARE_ENUM(MouseState)

// Finds the field object under the player's finger by a ray from the
// field camera.
class ObjectPicker : public engine::Component {
public:
    void InitPicker(int layerMask, bool whenTouchUp) {
        _layerMask = layerMask;
        _whenTouchUp = whenTouchUp;
    }
    // The frame's touch state; picks while the finger is down, and on
    // lifting it only when asked to.
    MouseState UpdatePickerFrame(engine::GameObject*& pickedObject, engine::Vec3 screenOffset, engine::Vec3& hitPoint);
    engine::GameObject* GetClickedObject(engine::Vec3 screenOffset, engine::Vec3& hitPoint);
    // The main camera, else the first camera; looked up again once gone.
    engine::Camera* pickCamera();
    int layerMask() const { return _layerMask; }

private:
    engine::Ref<engine::Camera> _pickCamera;
    int _layerMask = 0;
    bool _whenTouchUp = false;
    MouseState _mouseState = MouseState::NONE;
};

}  // namespace krov
