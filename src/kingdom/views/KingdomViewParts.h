#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Controls.h"

namespace krov {

enum class UIViewNo : int;

// The small steps every kingdom view takes with its parts and the player.
namespace kingdom_view {

// The button on a part or below it; none for a missing part.
engine::UIButton* ButtonOf(engine::GameObject* object);
void Bind(engine::UIButton* button, std::function<void()> action);
// Binds a view's handler; a click after the view is gone does nothing.
template <class View>
void Bind(engine::UIButton* button, View* view, void (View::*handler)()) {
    if (!button) return;
    engine::Ref<View> self(view);
    button->onClick.Add([self, handler] {
        if (View* live = self.get()) (live->*handler)();
    });
}

std::string UI(int no);
void Toast(const std::string& text, float seconds = 0.75f);
// A refusal: the toast with the failure sound.
void FailureToast(const std::string& text);
// Opens a view by number; nothing when the scene lacks it.
void OpenRegisteredView(UIViewNo no);

}  // namespace kingdom_view
}  // namespace krov
