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
        _keptAt = _kept.lock().get();
        return !_kept.expired();
    }
    void Clear() {
        _kept.reset();
        _keptAt = nullptr;
    }
    // The kept manager while it runs, else null (its battle is over). Views
    // ask every frame: the handle tells whether the manager lives without a
    // hold taken on it and let go again.
    BattleManagerBase* get() const {
        return !_kept.expired() && _keptAt == RunningBattleManager() ? _keptAt : nullptr;
    }

private:
    std::weak_ptr<BattleManagerBase> _kept;
    BattleManagerBase* _keptAt = nullptr;  // what `_kept` points to
};

}  // namespace krov
