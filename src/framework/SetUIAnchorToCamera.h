#pragma once

#include "engine/Object.h"

namespace engine {
class UIWidget;
}

namespace krov {

// Stretches its sprite over the first UI camera's view, its sides held at
// pixel offsets from the view's edges (a positive left or bottom offset and
// a negative right or top one inset the sprite); kept every frame.
class SetUIAnchorToCamera : public engine::Component {
public:
    int _left = 0;
    int _right = 0;
    int _bottom = 0;
    int _top = 0;

    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override;
    void Update() override { UpdateAnchors(); }

private:
    void UpdateAnchors();

    engine::Ref<engine::UIWidget> _sprite;
    engine::Ref<engine::GameObject> _cameraObject;
};

}  // namespace krov
