/*
 * Owns the running battle's manager, replaces it when a play mode is set and advances it on each
 * update. The same manager is published through BattleFieldQueries as a raw pointer, so both must
 * change together.
 */
#include "battle/field/BattleController.h"

#include "battle/field/BattleManagerBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/PlayMode.h"
#include "state/StorageBattle.h"

namespace krov {

namespace {

std::shared_ptr<BattleManagerBase> MakeManager(PlayMode playMode) {
    switch (playMode) {
        case PlayMode::SINGLE: return BattleController::SingleManagerMaker::Call();
        case PlayMode::MULTI: return BattleController::MultiManagerMaker::Call();
        case PlayMode::REPLAY: return BattleController::ReplayManagerMaker::Call();
        case PlayMode::WORLD_RAID: return BattleController::WorldRaidManagerMaker::Call();
        case PlayMode::WAVE_BATTLE: return BattleController::WaveBattleManagerMaker::Call();
        case PlayMode::NONE: break;
    }
    return nullptr;
}

}  // namespace

void BattleController::SetBattleManager(PlayMode playMode) {
    ReleaseBattleManager();
    _battleManager = MakeManager(playMode);
    if (!_battleManager) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[BattleController] SetBattleManager, _battleManager is null. playMode= " +
                            EnumName(playMode));
        return;
    }
    // The current manager and the play mode are set before initialization, so code run from it
    // already finds both.
    BattleFieldQueries::SetCurrent(_battleManager.get());
    StorageBattle::instance().SetPlayMode(playMode);
    _battleManager->InitializeBattleManager();
}

void BattleController::ReleaseBattleManager() {
    // Cleared before the reset, so nothing that runs during the manager's destruction can reach it
    // through the queries.
    BattleFieldQueries::SetCurrent(nullptr);
    _battleManager.reset();
}

void BattleController::Update() {
    // Held for the frame: leaving the battle from inside the update releases
    // the manager while its update still runs.
    if (const auto manager = _battleManager) manager->UpdateBattle();
}

}  // namespace krov

