#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {

class Engine;

// What a UI component does with the pointer events that reach its object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerClick() {}
    virtual void OnPointerPress(bool /*pressed*/) {}
    virtual void OnPointerDrag(Vec2 /*delta*/) {}
    virtual void OnPointerText(const std::string& /*text*/) {}
    virtual void OnPointerSubmit() {}
};

// Hands this frame's injected pointer events to the handlers on their
// target objects (active objects, enabled components only). A press is
// taken by the first UI camera and lasts until its release has been
// handled; its pointer moves by each drag.
void DeliverPointerEvents(Engine& engine);

}  // namespace engine
