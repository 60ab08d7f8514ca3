/*
 * Runs the battlefield's share of a reset even when part of it is already gone: a summon-object
 * manager or controller without an instance is passed over.
 */
#include "battle/field/BattleFieldServices.h"

#include "battle/field/BattleController.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/objects/FieldSummonObjManager.h"

namespace krov {

void BattleFieldReleaseOfField::ReleaseBattleField() {
    if (FieldSummonObjManager* views = FieldSummonObjManager::instance()) views->DestroyAllSummonObj();
    ObjectPoolingManager::instance().ResetIngameAllObjectList();
    if (BattleController* controller = BattleController::instance()) controller->ReleaseBattleManager();
}

}  // namespace krov
