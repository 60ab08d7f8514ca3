#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace krov {

class HTTPResponse;

// One wave-deck placement as the game server sends it ("waves" elements).
// The card requests name it CardRequests::WaveData.
struct GameInfoWaveData {
    uint64_t userNo = 0;
    int slotIdx = 0;  // wave-deck slot
    int waveNo = 0;
    int idx = 0;
    int lineIdx = 0;  // lane, counted from 0
    int tileIdx = 0;
    uint64_t cardNo = 0;
    int unitSummonType = 0;

    // Missing members read as 0.
    static GameInfoWaveData Decode(const HTTPResponse& json);
    // The request element, under the same member names.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace krov
