/*
 * Collects the add-on's numbered children once, guarded by a flag that turns repeat calls away,
 * and switches its object on.
 */
#include "modes/menu/BattleMenuPageCenterAddonBase.h"

#include "engine/Object.h"
#include "framework/TREE.h"

namespace krov {

bool BattleMenuPageCenterAddonBase::Initialize() {
    if (_isInitialize) return false;
    TREE::GetChildList(_parts, &gameObject());
    _isInitialize = true;
    return true;
}

void BattleMenuPageCenterAddonBase::Active() { gameObject().SetActive(true); }

}  // namespace krov
