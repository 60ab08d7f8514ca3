/*
 * Turns one wave entry of the game info into a placed card.
 */
#include "state/records/modes/WaveDeckData.h"

#include "wire/http/GameInfoWaveData.h"

namespace krov {

// A lineIdx of 2 becomes LineType 3.
WaveDeckData::WaveDeckData(const GameInfoWaveData& wave)
    : WaveDeckData(wave.cardNo, wave.waveNo, static_cast<LineType>(wave.lineIdx + 1), wave.tileIdx,
                   static_cast<UnitSummonType>(wave.unitSummonType)) {}

}  // namespace krov
