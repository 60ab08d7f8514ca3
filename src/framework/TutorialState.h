#pragma once

#include "engine/Link.h"

namespace krov {

// The tutorial's progress as the areas below the story read it; the story's
// tutorial implements it. Required.
class TutorialState : public engine::RequiredLink<TutorialState, "TutorialState"> {
public:
    // A tutorial step is playing.
    virtual bool IsPlayTutorial() const = 0;
    // The current step of the normal tutorial track.
    virtual int NormalTutorialStep() const = 0;

    // Without an installed state the tutorial is unavailable, which counts as playing.
    static bool Playing();
    // Without an installed state the track counts as finished.
    static int NormalStep();
};

}  // namespace krov
