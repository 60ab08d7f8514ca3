/*
 * Converts a wave placement between a server reply and a request element, using the same member
 * names in both directions.
 */
#include "wire/http/GameInfoWaveData.h"

#include <nlohmann/json.hpp>

#include "wire/http/HTTPResponse.h"

namespace krov {

// A number outside its field's range throws HTTPDecodeError, so no partly filled record is
// returned.
GameInfoWaveData GameInfoWaveData::Decode(const HTTPResponse& json) {
    GameInfoWaveData wave;
    wave.userNo = json.DecodeUInt64("userNo");
    wave.slotIdx = json.DecodeInt("slotIdx");
    wave.waveNo = json.DecodeInt("waveNo");
    wave.idx = json.DecodeInt("idx");
    wave.lineIdx = json.DecodeInt("lineIdx");
    wave.tileIdx = json.DecodeInt("tileIdx");
    wave.cardNo = json.DecodeUInt64("cardNo");
    wave.unitSummonType = json.DecodeInt("unitSummonType");
    return wave;
}

nlohmann::ordered_json GameInfoWaveData::ToJson() const {
    // Each pair starts with a string, so the list becomes an object.
    return {{"userNo", userNo}, {"slotIdx", slotIdx}, {"waveNo", waveNo},     {"idx", idx},
            {"lineIdx", lineIdx}, {"tileIdx", tileIdx}, {"cardNo", cardNo}, {"unitSummonType", unitSummonType}};
}

}  // namespace krov
