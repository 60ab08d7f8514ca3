#pragma once

#include <cstdint>

namespace krov {

enum class LineType : int;
enum class UnitSummonType : int;

struct GameInfoWaveData;

// One card placed in a wave deck: its wave, lane and tile.
class WaveDeckData {
public:
    WaveDeckData(uint64_t cardNo, int waveNo, LineType line, int tileIdx, UnitSummonType summonType)
        : cardNo_(cardNo), waveNo_(waveNo), line_(line), tileIdx_(tileIdx), summonType_(summonType) {}
    // The server counts lanes from 0, the client from Top 1.
    explicit WaveDeckData(const GameInfoWaveData& wave);

    uint64_t cardNo() const { return cardNo_; }
    int waveNo() const { return waveNo_; }
    LineType line() const { return line_; }
    int tileIdx() const { return tileIdx_; }
    UnitSummonType summonType() const { return summonType_; }

private:
    uint64_t cardNo_;
    int waveNo_;
    LineType line_;
    int tileIdx_;
    UnitSummonType summonType_;
};

}  // namespace krov
