/*
 * Binds the button's click once and passes it to the action held at that moment, so SetOnClick may
 * come before or after Initialize; the children found in the same step are served by number
 * through part().
 */
#include "kingdom/battle/KingdomBattleModeButtonBase.h"

#include "engine/ui/Controls.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"

namespace krov {

void KingdomBattleModeButtonBase::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        engine::Ref<KingdomBattleModeButtonBase> self(this);
        button->onClick.Add([self] {
            if (self && self->_onClick) self->_onClick(*self);
        });
    }
}

engine::GameObject* KingdomBattleModeButtonBase::part(Parts part) const {
    return PartOf<engine::GameObject>(_parts, static_cast<int>(part));
}

}  // namespace krov
