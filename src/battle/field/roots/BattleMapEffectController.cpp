/*
 * Switches the linked effect object on or off, and does nothing while none is linked; ReadFields
 * fills the link and RemapReferences replaces it with its counterpart from the map.
 */
#include "battle/field/roots/BattleMapEffectController.h"

#include "engine/Layout.h"

namespace krov {

void BattleMapEffectController::SetBattleMapEffectAcitve(bool isActive) {
    if (engine::GameObject* parent = battleMapEffectParentObject.get()) parent->SetActive(isActive);
}

void BattleMapEffectController::ReadFields(const engine::Fields& fields) {
    battleMapEffectParentObject = fields.GetObject("battleMapEffectParentObject");
}

void BattleMapEffectController::RemapReferences(const engine::ReferenceMap& map) {
    battleMapEffectParentObject = map.Map(battleMapEffectParentObject);
}

}  // namespace krov
