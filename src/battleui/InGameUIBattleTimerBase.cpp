/*
 * Gathers the start-directing anchors at initialization, then shows the view and runs the refresh
 * routine that the concrete timer supplies.
 */
#include "battleui/InGameUIBattleTimerBase.h"

namespace krov {

void InGameUIBattleTimerBase::OnInitialize() { _anchors.Collect(gameObject()); }

void InGameUIBattleTimerBase::OpenView() {
    gameObject().SetActive(true);
    StartRoutine(UpdateTimer(), kUpdateTimerRoutine);
}

void InGameUIBattleTimerBase::StartDirectionSkip() {
    Initialize();
    _anchors.Skip();
}

}  // namespace krov
