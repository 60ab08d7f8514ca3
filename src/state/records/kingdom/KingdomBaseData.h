#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/OrderedMap.h"

namespace krov {

enum class LogoType : int;

class HTTPResponse;

// The kingdom a player belongs to: number, name and the emblem, the logo
// table number of each layer.
class KingdomBaseData {
public:
    using MarkTableNoDictionary = OrderedMap<LogoType, int>;

    // The five layers Pattern, PatternColor, Symbol, SymbolColor and Border.
    KingdomBaseData(uint64_t kingdomNo, std::string kingdomName, int kingdomMarkPattern, int kingdomMarkPatternColor,
                    int kingdomMarkSymbol, int kingdomMarkSymbolColor, int kingdomMarkBorder);
    // Keeps the map itself; none stands for a kingdom without an emblem.
    KingdomBaseData(uint64_t kingdomNo, std::string kingdomName,
                    std::shared_ptr<MarkTableNoDictionary> kingdomMarkTableNoDictionary)
        : kingdomNo_(kingdomNo),
          kingdomName_(std::move(kingdomName)),
          kingdomMarkTableNoDictionary_(std::move(kingdomMarkTableNoDictionary)) {}
    // A copy with a map of its own.
    KingdomBaseData(const KingdomBaseData& other);
    KingdomBaseData& operator=(const KingdomBaseData&) = delete;
    // None for no object; a missing name reads as the empty text.
    static std::shared_ptr<KingdomBaseData> ConvertToData(const HTTPResponse& json);

    uint64_t kingdomNo() const { return kingdomNo_; }  // 0 for none
    const std::string& kingdomName() const { return kingdomName_; }
    const std::shared_ptr<MarkTableNoDictionary>& kingdomMarkTableNoDictionary() const {
        return kingdomMarkTableNoDictionary_;
    }
    // The logo number of a layer; 0 when the emblem lacks it.
    int MarkTableNo(LogoType layer) const;

private:
    uint64_t kingdomNo_ = 0;
    std::string kingdomName_;
    std::shared_ptr<MarkTableNoDictionary> kingdomMarkTableNoDictionary_;
};

}  // namespace krov
