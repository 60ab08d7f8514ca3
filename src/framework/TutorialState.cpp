/*
 * Answers tutorial questions from the installed state, with a fixed answer when there is none.
 */
#include "framework/TutorialState.h"

#include <climits>

namespace krov {

bool TutorialState::Playing() {
    const TutorialState* state = Installed();
    return !state || state->IsPlayTutorial();
}

int TutorialState::NormalStep() {
    const TutorialState* state = Installed();
    // INT_MAX is not below any step, so "has reached step N" comparisons hold.
    return state ? state->NormalTutorialStep() : INT_MAX;
}

}  // namespace krov
