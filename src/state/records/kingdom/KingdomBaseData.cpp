/*
 * Builds a player's kingdom record from a reply or from separate values, and copies it. The emblem
 * is a map from layer to logo number behind a shared pointer, and the getter hands out that same
 * pointer, so its holders see later changes to the map. The copy constructor therefore fills a new
 * map, and lookups allow for a null pointer.
 */
#include "state/records/kingdom/KingdomBaseData.h"

#include "framework/enums/SocialEnums.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

KingdomBaseData::KingdomBaseData(uint64_t kingdomNo, std::string kingdomName, int kingdomMarkPattern,
                                 int kingdomMarkPatternColor, int kingdomMarkSymbol, int kingdomMarkSymbolColor,
                                 int kingdomMarkBorder)
    : kingdomNo_(kingdomNo),
      kingdomName_(std::move(kingdomName)),
      kingdomMarkTableNoDictionary_(std::make_shared<MarkTableNoDictionary>()) {
    // A layer is added even when its number is 0, so this map has five entries.
    kingdomMarkTableNoDictionary_->Add(LogoType::Pattern, kingdomMarkPattern);
    kingdomMarkTableNoDictionary_->Add(LogoType::PatternColor, kingdomMarkPatternColor);
    kingdomMarkTableNoDictionary_->Add(LogoType::Symbol, kingdomMarkSymbol);
    kingdomMarkTableNoDictionary_->Add(LogoType::SymbolColor, kingdomMarkSymbolColor);
    kingdomMarkTableNoDictionary_->Add(LogoType::Border, kingdomMarkBorder);
}

KingdomBaseData::KingdomBaseData(const KingdomBaseData& other)
    : kingdomNo_(other.kingdomNo_),
      kingdomName_(other.kingdomName_),
      kingdomMarkTableNoDictionary_(std::make_shared<MarkTableNoDictionary>()) {
    // Assigning through the pointers copies the entries. A source without a map leaves the copy
    // with an empty one; MarkTableNo gives 0 either way.
    if (other.kingdomMarkTableNoDictionary_) *kingdomMarkTableNoDictionary_ = *other.kingdomMarkTableNoDictionary_;
}

int KingdomBaseData::MarkTableNo(LogoType layer) const {
    const int* tableNo = kingdomMarkTableNoDictionary_ ? kingdomMarkTableNoDictionary_->Find(layer) : nullptr;
    return tableNo ? *tableNo : 0;
}

std::shared_ptr<KingdomBaseData> KingdomBaseData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomBaseData>(
        json.DecodeUInt64("kingdomNo"), json.DecodeStr("kingdomName").value_or(""), json.DecodeInt("kingdomMarkPattern"),
        json.DecodeInt("kingdomMarkPatternColor"), json.DecodeInt("kingdomMarkSymbol"),
        json.DecodeInt("kingdomMarkSymbolColor"), json.DecodeInt("kingdomMarkBorder"));
}

}  // namespace krov
