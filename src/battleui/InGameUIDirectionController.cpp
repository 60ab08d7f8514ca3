/*
 * Shows the allied alert object for a fixed time and then hides it. The alert used by the battle
 * views passes a hit on to the controller instance if there is one. The controller drops replays
 * and hits that are not on allies, then starts a routine whose playing flag blocks a second start.
 */
#include "battleui/InGameUIDirectionController.h"

#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "framework/enums/PlayMode.h"
#include "state/StorageBattle.h"

namespace krov {

void InGameUIDirectionController::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    engine::GameObject* parent = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(&gameObject()),
                                                            static_cast<int>(Parts::AllertParent));
    if (parent) parent->SetActive(true);
    _alliesAlert = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(parent),
                                              static_cast<int>(AlertParts::AlliesAlert));
    if (_alliesAlert) _alliesAlert->SetActive(false);
    _directionCoolTime = 0.7f;
    _isDirectionPlay = false;
}

void InGameUIDirectionController::EnableAlert(bool isAlly) {
    if (StorageBattle::instance().playMode() == PlayMode::REPLAY) return;
    // A hit can arrive before the component has set itself up, so the lookup is made here too; its
    // flag turns repeats into no-ops.
    Initialize();
    if (isAlly && !_isDirectionPlay) StartRoutine(AliiesAlertDirection(), kAlertRoutine);
}

engine::Routine InGameUIDirectionController::AliiesAlertDirection() {
    _isDirectionPlay = true;
    if (_alliesAlert) _alliesAlert->SetActive(true);
    // The flag stays up during this wait: a hit 0.5 s into the 0.7 s is dropped and does not
    // lengthen the alert.
    co_await *YieldUtil::GetWaitForSeconds(_directionCoolTime);
    _isDirectionPlay = false;
    if (_alliesAlert) _alliesAlert->SetActive(false);
}

void InGameUIDirectionAlert::EnableAlert(bool isAlly) {
    if (InGameUIDirectionController* controller = InGameUIDirectionController::instance())
        controller->EnableAlert(isAlly);
}

}  // namespace krov
