#pragma once

#include "framework/GSingleton.h"

namespace krov {

// The tutorial's state, as far as the framework needs it.
class TutorialProcessInfo : public GSingleton<TutorialProcessInfo> {
public:
    // True while a tutorial step is playing.
    bool isPlayTutorial = false;

    // Lets the back key ask whether a step is playing.
    static void InstallFrameworkService();
};

}  // namespace krov
