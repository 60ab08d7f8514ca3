#pragma once

#include <cstdint>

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

// What one placement of the other team scores for the damage it took (in
// hundredths): damage / 100 times the wave's camp or guardian percentage
// / 100, the fraction cut at each step; other kinds score 0. A negative
// percentage scores 0 rather than wrapping round the unsigned arithmetic.
uint64_t WaveDamageScore(const TableWaveData& wave, UnitSummonType kind, uint64_t accumulatedDamage);

}  // namespace krov
