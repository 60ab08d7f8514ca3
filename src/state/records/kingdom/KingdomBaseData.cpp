#include "state/records/kingdom/KingdomBaseData.h"

#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<KingdomBaseData> KingdomBaseData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto kingdom = std::make_shared<KingdomBaseData>();
    kingdom->kingdomNo_ = json.DecodeUInt64("kingdomNo");
    kingdom->kingdomName_ = json.DecodeStr("kingdomName").value_or("");
    kingdom->kingdomMarkPattern_ = json.DecodeInt("kingdomMarkPattern");
    kingdom->kingdomMarkPatternColor_ = json.DecodeInt("kingdomMarkPatternColor");
    kingdom->kingdomMarkSymbol_ = json.DecodeInt("kingdomMarkSymbol");
    kingdom->kingdomMarkSymbolColor_ = json.DecodeInt("kingdomMarkSymbolColor");
    kingdom->kingdomMarkBorder_ = json.DecodeInt("kingdomMarkBorder");
    return kingdom;
}

}  // namespace krov
