#pragma once

#include <memory>

#include "battle/field/BattleController.h"

namespace krov {

// The manager of the battle being played, or null outside a battle.
inline BattleManagerBase* RunningBattleManager() {
    BattleController* controller = BattleController::instance();
    return controller ? controller->battleManager() : nullptr;
}

// A battle manager kept across frames: it answers only while it is still
// the running one, so that a view never reads a manager released under it
// (a replay that ended, a battle that rejoined with a new manager).
class KeptBattleManager {
public:
    // Keeps the running manager; false outside a battle.
    bool KeepRunning() {
        BattleController* controller = BattleController::instance();
        _kept = controller ? controller->battleManagerHandle() : std::weak_ptr<BattleManagerBase>();
        return !_kept.expired();
    }
    void Clear() { _kept.reset(); }
    // The kept manager while it runs, else null (its battle is over).
    BattleManagerBase* get() const {
        const auto kept = _kept.lock();
        return kept && kept.get() == RunningBattleManager() ? kept.get() : nullptr;
    }

private:
    std::weak_ptr<BattleManagerBase> _kept;
};

}  // namespace krov
