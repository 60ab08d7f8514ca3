#include "state/records/kingdom/KingdomMarkData.h"

#include "framework/Debug.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<KingdomMarkData> KingdomMarkData::ConvertToData(const HTTPResponse& res) {
    if (res.IsDataNull()) return nullptr;
    return std::make_shared<KingdomMarkData>(static_cast<LogoType>(res.DecodeInt({"type"})), res.DecodeInt({"tableNo"}),
                                             res.DecodeBool({"used"}));
}

void KingdomMarkData::UpdateData(const KingdomMarkData& other) {
    if (other._tableNo != _tableNo) return Debug::LogError("[KingdomMarkData] UpdateData, _tableNo is not equal.");
    _used = other._used;
}

}  // namespace krov
