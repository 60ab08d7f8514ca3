/*
 * Keeps a copy of one status effect's timing, speed and colour beside the object that displays it.
 * Initialize fills the copy and activates the object; DirectingEnd zeroes the duration and
 * deactivates it.
 */
#include "battle/objects/views/StatusEffectDirecting.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace krov {

void StatusEffectDirecting::Initialize(UnitStatusEffectType statusEffectType, const StatusEffect& effect) {
    _statusEffectType = statusEffectType;
    _startTimeTicks = effect.startTimeTicks();
    _durationTicks = effect.durationTicks();
    _statusSpeedRate = effect.moveSpeedRate();
    _isChangeColor = effect.isChangeColor();
    _changeColorValue = effect.changeColorValue();
    gameObject().SetActive(true);
}

void StatusEffectDirecting::DirectingEnd() {
    _durationTicks = 0;
    gameObject().SetActive(false);
}

void StatusEffectDirecting::SetParentTransform(engine::GameObject* parentTrans) {
    // An unchanged parent leaves the local transform as it is.
    if (parentTrans == _parentTransform.get()) return;
    _parentTransform = parentTrans;
    engine::GameObject& self = gameObject();
    self.SetParent(parentTrans, false);
    // Position, scale and rotation are reset so that nothing from an earlier parent carries over
    // to the new one.
    self.SetLocalPosition({});
    self.SetLocalScale(engine::Vec3::One());
    self.SetLocalRotation({});
    if (parentTrans && self.layer() == engine::Engine::Current().layers().NameToLayer("Default"))
        self.SetLayerRecursively(parentTrans->layer());
}

}  // namespace krov
