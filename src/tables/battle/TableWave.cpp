/*
 * Answers questions about one wave row: total duration, deck limits, permitted unit types and the
 * score earned from damage.
 */
#include "tables/battle/TableWave.h"

#include "framework/enums/UnitSummonType.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(Wave, "tabledata/241_Wave")

int WaveTotalProgressionTime(const TableWaveData& wave) {
    const auto& periods = wave.periodList();
    // The clamp keeps the sum inside the list: a count of 7 with 5 periods adds 5, and a negative
    // count adds none.
    size_t count = static_cast<size_t>(std::clamp(wave.waveCount(), 0, static_cast<int>(periods.size())));
    int total = 0;
    for (size_t i = 0; i < count; ++i) total += periods[i];
    return total;
}

WaveDeckLimits GetWaveDeckLimits(const TableWaveData& wave, int waveNo) {
    // Each list gives its own cell; a list that stops before the wave gives 0 for it alone.
    auto cell = [waveNo](const std::vector<int>& list) {
        // Waves count from 1, so wave 1 reads element 0, and wave 0 gives 0.
        return waveNo >= 1 && static_cast<size_t>(waveNo) <= list.size() ? list[static_cast<size_t>(waveNo - 1)] : 0;
    };
    return WaveDeckLimits{cell(wave.minCardCountList()), cell(wave.maxCardCountList()), cell(wave.maxManaList()),
                          cell(wave.maxSpellCardCountList())};
}

bool IsWaveUnitTypeAvailable(const TableWaveData& wave, UnitSummonType type) {
    const auto& types = wave.availableUnitTypeList();
    return std::find(types.begin(), types.end(), type) != types.end();
}

uint64_t WaveDamageScore(const TableWaveData& wave, UnitSummonType kind, uint64_t accumulatedDamage) {
    int percentage = 0;
    if (kind == UnitSummonType::Camp)
        percentage = wave.castleDamagePercentage();
    else if (kind == UnitSummonType::Guardian)
        percentage = wave.guardianDamagePercentage();
    // Dividing first keeps the product small but drops remainders: 12345 damage at 50 percent
    // gives 123, then 6150, then 61. Negative percentages become 0 before the unsigned cast, which
    // would otherwise wrap them to huge values.
    return accumulatedDamage / 100 * static_cast<uint64_t>(std::max(percentage, 0)) / 100;
}

}  // namespace krov
