#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/OrderedMap.h"

namespace krov {

enum class LadderTier : int;
enum class LogoType : int;

class HTTPResponse;

// A ranked player, as a ranking reply gives it.
class PlayerRankingData {
public:
    using MarkTableNoDictionary = OrderedMap<LogoType, int>;

    // The five mark numbers become the emblem map in logo-type order.
    PlayerRankingData(uint64_t userNo, int rank, int score, std::string nickName, int level, uint64_t kingdomNo,
                      std::string kingdomName, int kingdomMarkPattern, int kingdomMarkPatternColor, int kingdomMarkSymbol,
                      int kingdomMarkSymbolColor, int kingdomMarkBorder, int location, LadderTier arenaTier);
    // None for no object; missing numbers read as 0, a missing kingdom name as the empty text.
    static std::shared_ptr<PlayerRankingData> ConvertToData(const HTTPResponse& json);

    uint64_t userNo() const { return _userNo; }
    int rank() const { return _rank; }
    int score() const { return _score; }
    const std::string& nickName() const { return _nickName; }
    int level() const { return _level; }
    int location() const { return _location; }  // country-code row
    uint64_t kingdomNo() const { return _kingdomNo; }  // 0 for no kingdom
    const std::string& kingdomName() const { return _kingdomName; }
    LadderTier arenaTier() const { return _arenaTier; }
    // Shared with the list rows made from this record.
    const std::shared_ptr<const MarkTableNoDictionary>& kingdomMarkTableNoDictionary() const { return _kingdomMarkTableNoDictionary; }

private:
    uint64_t _userNo;
    int _rank;
    int _score;
    std::string _nickName;
    int _level;
    int _location;
    uint64_t _kingdomNo;
    std::string _kingdomName;
    LadderTier _arenaTier;
    std::shared_ptr<const MarkTableNoDictionary> _kingdomMarkTableNoDictionary;
};

}  // namespace krov
