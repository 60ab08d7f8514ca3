#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"

namespace krov {

enum class UnitStatusEffectType : int;

class StatusEffect;

// The pooled effect object that shows one active status effect on an
// object view: active from Initialize to DirectingEnd, then free again.
class StatusEffectDirecting : public engine::Component {
public:
    void Initialize(UnitStatusEffectType statusEffectType, const StatusEffect& effect);
    void ReSettingStatusEffectDirecting(int64_t newDurationTimeTicks) { _durationTicks = newDurationTimeTicks; }
    void DirectingEnd();
    // Attaches under the view's node; an object still on the "Default"
    // layer takes the parent's layer, children included.
    void SetParentTransform(engine::GameObject* parentTrans);

    engine::GameObject* parentTransform() const { return _parentTransform.get(); }
    UnitStatusEffectType statusEffecType() const { return _statusEffectType; }
    int64_t startTimeTicks() const { return _startTimeTicks; }
    int64_t durationTicks() const { return _durationTicks; }
    float statusSpeedRate() const { return _statusSpeedRate; }
    bool isChangeColor() const { return _isChangeColor; }
    engine::Color changeColorValue() const { return _changeColorValue; }

private:
    engine::Ref<engine::GameObject> _parentTransform;
    UnitStatusEffectType _statusEffectType{};
    int64_t _startTimeTicks = 0;
    int64_t _durationTicks = 0;
    float _statusSpeedRate = 0;
    bool _isChangeColor = false;
    engine::Color _changeColorValue{0, 0, 0, 1};
};

}  // namespace krov
