#pragma once

#include <cstdint>
#include <vector>

#include "tables/core/Table.h"

namespace krov {

enum class UnitSummonType : int;

// "tabledata/241_Wave": wave battles, keyed by battle-rule number. The value of
// wave n is element n-1 of each per-wave list.
#define KROV_TABLE_Wave(X)                                               \
    X(SCALAR, int, firstWaveStartWaitTime, FirstWaveStartWaitTime)       \
    X(SCALAR, int, nextWaveStartWaitTime, NextWaveStartWaitTime)         \
    X(SCALAR, int, guardianDestroyBonusPoint, GuardianDestroyBonusPoint) \
    X(SCALAR, int, finalWaveEndWaitTime, FinalWaveEndWaitTime)           \
    X(SCALAR, int, castleDamagePercentage, CastleDamagePercentage)       \
    X(SCALAR, int, guardianDamagePercentage, GuardianDamagePercentage)   \
    X(LIST, UnitSummonType, availableUnitTypeList, AvailableUnitType, 7) \
    X(SCALAR, int, waveCount, WaveCount)                                 \
    X(GROUP, 5, 5)                                                       \
    X(LIST, int, periodList, Period, 5)                                  \
    X(LIST, int, minCardCountList, MinCardCount, 5)                      \
    X(LIST, int, maxCardCountList, MaxCardCount, 5)                      \
    X(LIST, int, maxManaList, MaxMana, 5)                                \
    X(LIST, int, maxSpellCardCountList, MaxSpellCardCount, 5)
KROV_TABLE_ROW(Wave)

class TableWave : public TableBase<TableWave, TableWaveData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(Wave)
    TableWave();
};

// The seconds of all waves together: the first `waveCount` periods.
int WaveTotalProgressionTime(const TableWaveData& wave);

// What a deck may hold in wave n (1-based); maxMana below 1 means no mana limit.
struct WaveDeckLimits {
    int minCardCount = 0;
    int maxCardCount = 0;
    int maxMana = 0;
    int maxSpellCardCount = 0;
    bool HasManaLimit() const { return maxMana >= 1; }
};
// Wave n's cell of each list; 0 where that list has no cell for it.
WaveDeckLimits GetWaveDeckLimits(const TableWaveData& wave, int waveNo);
bool IsWaveUnitTypeAvailable(const TableWaveData& wave, UnitSummonType type);

// One placement unit of the other team and the damage it took, in hundredths.
struct WavePlacementDamage {
    UnitSummonType kind{};
    uint64_t accumulatedDamage = 0;
};
// A team's score: over the other team's camps and guardians, damage / 100 times
// the kind's percentage / 100, cutting the fraction at every step; other kinds add 0.
uint64_t WaveTeamScore(const TableWaveData& wave, const std::vector<WavePlacementDamage>& placements);

}  // namespace krov
