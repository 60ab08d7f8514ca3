#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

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

// The touch area of an object. While it is off, no pointer event reaches
// its object; a full-screen one (an input blocker) catches every event aimed
// at objects outside its own tree. Objects without one take events as they come.
class BoxCollider final : public Component {
public:
    Vec3 center;
    Vec3 size;
    bool fullScreen = false;
    void ReadFields(const Fields& fields) override;
};

// Hands this frame's injected pointer events to the handlers on their
// target objects (active objects, enabled components only).
void DeliverPointerEvents(Engine& engine);

}  // namespace engine
