/*
 * Sets up the replay scene in a fixed order: stage, battle rule, field, then the replay manager. A
 * missing replay, rule, field or manager ends the setup at that point, before any recorded unit is
 * placed.
 */
#include "replay/ReplayBattleFieldRoot.h"

#include "engine/render/Renderer.h"
#include "framework/Debug.h"
#include "framework/enums/LadderTier.h"
#include "state/StorageReplay.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/replay/ReplayBattleData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

void ReplayBattleFieldRoot::Initialize() {
    Debug::LogWarning("------------------------------------ReplayBattleFieldRoot Initialize");
    const std::shared_ptr<ReplayData>& replay = StorageReplay::instance().playReplayData();
    if (!replay || !replay->battleData()) {
        Debug::LogError("[ReplayBattleFieldRoot] Initialize, no replay is selected.");
        return;
    }
    const RecordData& record = replay->recordData();
    // Has to precede the rule lookup below, which asks StageManager for the current stage's rule.
    StageManager::instance().InitStage(LadderTier::NONE, record.battleMode(), record.battleRuleTableNo(),
                                       replay->battleData()->roomStageTableNo());
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    if (!rule) {
        Debug::LogError("[ReplayBattleFieldRoot] Initialize, the data has no battle rule " +
                        std::to_string(record.battleRuleTableNo()) + ".");
        return;
    }
    if (!BattleFieldInitialize()) return;
    BattleManagerBase* manager = CurrentManager();
    if (!manager) {
        Debug::LogError("[ReplayBattleFieldRoot] Initialize, no replay battle manager.");
        return;
    }
    // The manager is bound before it places units, so that its callbacks are there when the first
    // units are made.
    BindManager(*manager, {});
    manager->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
    SetUnitPreLoad();
    manager->SetPlacementUnitList();
    manager->SetBattleMapEffectSpell();
    // Multiplies the camera's present value: a field of view of 60 becomes 63.
    if (engine::Camera* camera = mapMainCamera()) camera->fieldOfView *= kCameraFieldOfViewScale;
}

bool ReplayBattleFieldRoot::BattleFieldInitialize() {
    if (!BattleFieldRootBase::BattleFieldInitialize()) return false;
    // Set only after the base class has succeeded, so a failed field does not count as
    // initialized.
    _isInitialize = true;
    return true;
}

}  // namespace krov
