#pragma once

#include <functional>
#include <utility>

#include "engine/Link.h"

namespace krov {

// The one-time guide popups that the mode panels show when they open; the
// story's tutorial implements it. Optional: without it no guide shows.
class ModeSoftTutorial : public engine::OptionalLink<ModeSoftTutorial, "ModeSoftTutorial"> {
public:
    // Whether the guide was shown; `endAction` runs when the player closes it.
    virtual bool ShowSoftTutorial(int tableNo, std::function<void()> endAction) = 0;

    static void Show(int tableNo) { Show(tableNo, nullptr); }
    static bool Show(int tableNo, std::function<void()> endAction) {
        ModeSoftTutorial* link = Installed();
        return link && link->ShowSoftTutorial(tableNo, std::move(endAction));
    }
};

}  // namespace krov
