#pragma once

#include <cstdint>

#include "framework/GSingleton.h"

namespace krov {

// The battle settings taken from in-game config row 1, reloaded whenever a
// battle is set up.
class InGameBattleConfig : public GSingleton<InGameBattleConfig> {
public:
    static constexpr float DEFAULT_MULTIPLY_ADJUSTING_VALUE = 0.5f;
    static constexpr int64_t DEFAULT_ADJUST_SPAWN_TIME_TICKS = 12'000'000;

    void SetBattleConfigData();

    // The rounding addend of table-to-battle conversions: 0.5 to round, 0 to truncate.
    float battleDataMultiplyAdjustingValue() const { return _battleDataMultiplyAdjustingValue; }
    // The summon latency in 100-ns ticks.
    int64_t adjustSpawnTimeTicks() const { return _adjustSpawnTimeTicks; }
    bool useColdGameRequestAfterReseponseDestroyUnit() const { return _useColdGameRequestAfterReseponseDestroyUnit; }

private:
    float _battleDataMultiplyAdjustingValue = DEFAULT_MULTIPLY_ADJUSTING_VALUE;
    int64_t _adjustSpawnTimeTicks = DEFAULT_ADJUST_SPAWN_TIME_TICKS;
    bool _useColdGameRequestAfterReseponseDestroyUnit = false;
};

}  // namespace krov
