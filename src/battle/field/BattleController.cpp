#include "battle/field/BattleController.h"

#include <map>

#include "battle/field/BattleManagerBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/PlayMode.h"
#include "state/StorageBattle.h"

namespace krov {

namespace {

std::map<PlayMode, BattleController::ManagerFactory>& Factories() {
    static std::map<PlayMode, BattleController::ManagerFactory> factories;
    return factories;
}

}  // namespace

void BattleController::RegisterBattleManager(PlayMode playMode, ManagerFactory factory) {
    Factories()[playMode] = std::move(factory);
}

void BattleController::ClearBattleManagerFactories() { Factories().clear(); }

void BattleController::SetBattleManager(PlayMode playMode) {
    ReleaseBattleManager();
    auto factory = Factories().find(playMode);
    if (factory != Factories().end() && factory->second) _battleManager = factory->second();
    if (!_battleManager) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[BattleController] SetBattleManager, _battleManager is null. playMode= " +
                            EnumName(playMode));
        return;
    }
    BattleFieldQueries::SetCurrent(_battleManager.get());
    StorageBattle::instance().SetPlayMode(playMode);
    _battleManager->InitializeBattleManager();
}

void BattleController::ReleaseBattleManager() {
    BattleFieldQueries::SetCurrent(nullptr);
    _battleManager.reset();
}

void BattleController::Update() {
    // Held for the frame: leaving the battle from inside the update releases
    // the manager while its update still runs.
    if (const auto manager = _battleManager) manager->UpdateBattle();
}

}  // namespace krov

