#pragma once

#include "engine/Object.h"
#include "engine/ui/Controls.h"

namespace krov {

// Adds `operation` of the component to the button's click list; the click
// does nothing once the component is gone. None: nothing is bound.
template <class C>
void BindClick(engine::UIButton* button, C* component, void (C::*operation)()) {
    if (!button) return;
    engine::Ref<C> self(component);
    button->onClick.Add([self, operation] {
        if (C* live = self.get()) (live->*operation)();
    });
}

// The same for the button on an object.
template <class C>
void BindClick(engine::GameObject* object, C* component, void (C::*operation)()) {
    BindClick(object ? object->GetComponent<engine::UIButton>() : nullptr, component, operation);
}

}  // namespace krov
