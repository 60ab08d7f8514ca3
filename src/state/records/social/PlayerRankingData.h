#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace krov {

class HTTPResponse;

// A ranked player; the kingdom's emblem comes as five separate rows.
struct PlayerRankingData {
    uint64_t userNo = 0;
    int rank = 0;
    int score = 0;
    std::string nick;
    int level = 0;
    int location = 0;  // country-code row
    uint64_t kingdomNo = 0;
    std::string kingdomName;
    int kingdomMarkPattern = 0;
    int kingdomMarkPatternColor = 0;
    int kingdomMarkSymbol = 0;
    int kingdomMarkSymbolColor = 0;
    int kingdomMarkBorder = 0;
    int leagueTier = 0;
    // None for no object.
    static std::shared_ptr<PlayerRankingData> ConvertToData(const HTTPResponse& json);
};

}  // namespace krov
