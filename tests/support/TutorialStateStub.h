#pragma once

#include <climits>
#include <functional>
#include <memory>

#include "framework/TutorialState.h"

namespace testsupport {

// The tutorial's progress as a test sets it; installed by Install.
struct TutorialStateStub : krov::TutorialState {
    static std::shared_ptr<TutorialStateStub> Install() {
        auto stub = std::make_shared<TutorialStateStub>();
        krov::TutorialState::Install(stub);
        return stub;
    }
    bool IsPlayTutorial() const override { return playing(); }
    int NormalTutorialStep() const override { return step(); }

    std::function<bool()> playing = [] { return false; };
    std::function<int()> step = [] { return INT_MAX; };
};

}  // namespace testsupport
