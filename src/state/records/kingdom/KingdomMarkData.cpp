#include "state/records/kingdom/KingdomMarkData.h"

#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<KingdomMarkData> KingdomMarkData::ConvertToData(const HTTPResponse& res) {
    if (res.IsDataNull()) return nullptr;
    auto mark = std::make_shared<KingdomMarkData>();
    mark->logoType = static_cast<LogoType>(res.DecodeInt({"type"}));
    mark->tableNo = res.DecodeInt({"tableNo"});
    mark->used = res.DecodeBool({"used"});
    return mark;
}

}  // namespace krov
