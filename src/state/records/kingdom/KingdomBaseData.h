#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace krov {

class HTTPResponse;

// The kingdom a player belongs to: number, name and the five emblem rows.
class KingdomBaseData {
public:
    KingdomBaseData() = default;
    KingdomBaseData(uint64_t kingdomNo, std::string kingdomName, int kingdomMarkSymbol, int kingdomMarkSymbolColor,
                    int kingdomMarkPattern, int kingdomMarkPatternColor, int kingdomMarkBorder)
        : kingdomNo_(kingdomNo),
          kingdomName_(std::move(kingdomName)),
          kingdomMarkPattern_(kingdomMarkPattern),
          kingdomMarkPatternColor_(kingdomMarkPatternColor),
          kingdomMarkSymbol_(kingdomMarkSymbol),
          kingdomMarkSymbolColor_(kingdomMarkSymbolColor),
          kingdomMarkBorder_(kingdomMarkBorder) {}
    // None for no object; a missing name reads as the empty text.
    static std::shared_ptr<KingdomBaseData> ConvertToData(const HTTPResponse& json);

    uint64_t kingdomNo() const { return kingdomNo_; }  // 0 for none
    const std::string& kingdomName() const { return kingdomName_; }
    int kingdomMarkPattern() const { return kingdomMarkPattern_; }
    int kingdomMarkPatternColor() const { return kingdomMarkPatternColor_; }
    int kingdomMarkSymbol() const { return kingdomMarkSymbol_; }
    int kingdomMarkSymbolColor() const { return kingdomMarkSymbolColor_; }
    int kingdomMarkBorder() const { return kingdomMarkBorder_; }

private:
    uint64_t kingdomNo_ = 0;
    std::string kingdomName_;
    int kingdomMarkPattern_ = 0;
    int kingdomMarkPatternColor_ = 0;
    int kingdomMarkSymbol_ = 0;
    int kingdomMarkSymbolColor_ = 0;
    int kingdomMarkBorder_ = 0;
};

}  // namespace krov
