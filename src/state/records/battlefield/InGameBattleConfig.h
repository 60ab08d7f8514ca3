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

    // Table values into battle units, in single precision as every client
    // computes them: seconds to ticks in whole tenths of a millisecond, and
    // world units (or tiles times `scale`) to positions.
    static int64_t SecondsToTicks(float seconds, float adjusting) {
        return static_cast<int64_t>(seconds * 10'000.0f + adjusting) * 1'000;
    }
    static int32_t ToPosition(float value, float adjusting, float scale = 1'000.0f) {
        return static_cast<int32_t>(value * scale + adjusting);
    }

private:
    float _battleDataMultiplyAdjustingValue = DEFAULT_MULTIPLY_ADJUSTING_VALUE;
    int64_t _adjustSpawnTimeTicks = DEFAULT_ADJUST_SPAWN_TIME_TICKS;
    bool _useColdGameRequestAfterReseponseDestroyUnit = false;
};

}  // namespace krov
