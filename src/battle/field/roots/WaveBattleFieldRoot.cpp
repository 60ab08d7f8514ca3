/*
 * Sets up the wave battle's field: the stage is picked from the stored battle's mode and table
 * numbers, then the field is built, units are preloaded and the current manager is bound last.
 */
#include "battle/field/roots/WaveBattleFieldRoot.h"

#include "battle/field/BattleFieldInterface.h"
#include "framework/Debug.h"
#include "framework/enums/LadderTier.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"

namespace krov {

void WaveBattleFieldRoot::Initialize() {
    Debug::LogWarning("------------------------------------WaveBattleFieldRoot Initialize");
    const StorageBattle& battle = StorageBattle::instance();
    StageManager::instance().InitStage(LadderTier::Show9, battle.battleMode(), battle.battleRuleTableNo(),
                                       battle.stageTableNo());
    // A failed build ends the set-up here, with no units preloaded and no manager bound.
    if (!BattleFieldRootBase::BattleFieldInitialize()) return;
    SetUnitPreLoad();
    BattleManagerBase* manager = CurrentManager();
    if (!manager) {
        Debug::LogError("[WaveBattleFieldRoot] Initialize, no battle manager.");
        return;
    }
    BindManager(*manager, {});
}

void WaveBattleFieldRoot::StartDirectionSkip() {
    if (_isStartDirectionSkip) return;
    // Set before the calls below, so that a call made from within them returns at once.
    _isStartDirectionSkip = true;
    MapStartDirectionSkip();
    if (BattleFieldInterface* ui = BattleFieldInterface::Installed()) ui->WaveHandStartDirectionSkip(GetInGameUIRoot());
}

}  // namespace krov
