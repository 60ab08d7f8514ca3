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
    // The first drag of a press, told before that drag arrives.
    virtual void OnPointerDragStart() {}
    virtual void OnPointerDrag(Vec2 /*delta*/) {}
    // A press that dragged ends: told before its release arrives.
    virtual void OnPointerDragEnd() {}
    // A held press that dragged `dragged` is let go over this object.
    virtual void OnPointerDrop(GameObject& /*dragged*/) {}
    // The pointer comes over the object (true) or leaves it (false).
    virtual void OnPointerHover(bool /*isOver*/) {}
    virtual void OnPointerText(const std::string& /*text*/) {}
    virtual void OnPointerSubmit() {}
};

// Hands this frame's injected pointer events to the handlers on their
// target objects (active objects, enabled components only). A press is
// taken by the first UI camera and lasts until its release has been
// handled; its pointer moves by each drag. The first drag of a press starts
// a drag on its object and the release ends it there; a drag with no press
// held is a whole gesture: started, moved and ended at once. The held press
// keeps its object's drags and release even when that object stops taking
// rays. A drop lets the held press go over its object: the pressed object
// hears its drag end and release, then the object it is let go over the
// drop of the dragged object. A hover moves the pointer over its object and
// off the one it was over.
void DeliverPointerEvents(Engine& engine);

// Whether a full-screen catcher at `catcher` swallows a touch aimed at
// `target`: one outside the catcher's own tree that is not drawn in front
// of it. What is drawn in front of a catcher lies in a panel drawn over the
// catcher's (by sorting order, then depth; an object in no panel lies under
// every panel) or, among panels drawn together, under one of the catcher's
// later siblings.
bool CatchesTouch(const GameObject& catcher, const GameObject& target);

}  // namespace engine
