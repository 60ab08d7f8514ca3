#pragma once

#include "battleui/InGameUIBase.h"
#include "engine/Routine.h"

namespace krov {

// The timer view of a battle: hidden until the interface root opens it,
// then refreshed by the concrete timer's routine until the battle ends.
class InGameUIBattleTimerBase : public InGameUIBase {
public:
    static constexpr const char* kUpdateTimerRoutine = "UpdateTimer";

    void OpenView();
    void StartDirectionSkip();

protected:
    void OnInitialize() override;
    virtual engine::Routine UpdateTimer() = 0;

    const StartDirectingAnchors& anchors() const { return _anchors; }

private:
    StartDirectingAnchors _anchors;
};

}  // namespace krov
