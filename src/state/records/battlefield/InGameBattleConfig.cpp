/*
 * Copies the config row into the fields the getters return, or restores the defaults when the row
 * is absent, so that no value of an earlier load stays behind.
 */
#include "state/records/battlefield/InGameBattleConfig.h"

#include "tables/core/TableInGameConfig.h"

namespace krov {

void InGameBattleConfig::SetBattleConfigData() {
    const TableInGameConfigData* row = TableInGameConfig::GetData(1);
    if (!row) {
        _battleDataMultiplyAdjustingValue = DEFAULT_MULTIPLY_ADJUSTING_VALUE;
        _adjustSpawnTimeTicks = DEFAULT_ADJUST_SPAWN_TIME_TICKS;
        _useColdGameRequestAfterReseponseDestroyUnit = false;
        return;
    }
    _battleDataMultiplyAdjustingValue = row->isRoundingValue() > 0 ? 0.5f : 0.0f;
    // Milliseconds to ticks, widened before the product: 1,200 gives 12,000,000, the same as the
    // default.
    _adjustSpawnTimeTicks = static_cast<int64_t>(row->systemSummonLatency()) * 10'000;
    _useColdGameRequestAfterReseponseDestroyUnit = row->useColdGameRequestInDestroyUnitResponse() > 0;
}

}  // namespace krov
