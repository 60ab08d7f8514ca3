#pragma once

#include "framework/InstalledLink.h"

namespace krov {

// The one-time guide popups that the mode panels show when they open; the
// story's tutorial implements it. Optional: without it no guide shows.
class ModeSoftTutorial : public InstalledLink<ModeSoftTutorial> {
public:
    virtual void ShowSoftTutorial(int tableNo) = 0;

    static void Show(int tableNo) {
        if (ModeSoftTutorial* link = Installed()) link->ShowSoftTutorial(tableNo);
    }
};

}  // namespace krov
