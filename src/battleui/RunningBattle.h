#pragma once

#include "battle/field/BattleController.h"

namespace krov {

// The manager of the battle being played, or null outside a battle.
inline BattleManagerBase* RunningBattleManager() {
    BattleController* controller = BattleController::instance();
    return controller ? controller->battleManager() : nullptr;
}

}  // namespace krov
