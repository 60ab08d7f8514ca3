/*
 * Reads a kingdom's mark from a reply in two stages: ReadKingdomMarkDictionary collects the parts
 * by type, then UsedKingdomMarkTableNos narrows them to the row numbers in use. A null input gives
 * a null result in both, so the calls can be chained and tested once at the end.
 */
#include "state/records/kingdom/KingdomMarkData.h"

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/enums/SocialEnums.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<KingdomMarkDictionary> ReadKingdomMarkDictionary(const HTTPResponse* res) {
    if (!res) return nullptr;
    auto marks = std::make_shared<KingdomMarkDictionary>();
    for (const auto& element : res->DecodeArr({"kingdomMarks"})) {
        auto mark = KingdomMarkData::ConvertToData(element);
        if (!mark) continue;
        // Copied out first because the Add below moves mark away, while the type is still needed
        // there as the key and in the log message.
        const LogoType type = mark->logoType();
        if (!marks->Add(type, std::move(mark)))
            Debug::LogErrorWithAdditionalData("[KROVUtil] GetKingdomMarkDataDictionary, Already contain type. type= ",
                                              EnumName(type));
    }
    return marks;
}

std::shared_ptr<OrderedMap<LogoType, int>> UsedKingdomMarkTableNos(const KingdomMarkDictionary* marks) {
    if (!marks) return nullptr;
    auto tableNos = std::make_shared<OrderedMap<LogoType, int>>();
    for (const auto& [type, mark] : *marks) {
        // With one part used at row 11 and another unused at row 12, the result holds the first
        // part with 11 and nothing for the second.
        if (!mark || !mark->used()) continue;
        if (!tableNos->Add(type, mark->tableNo()))
            Debug::LogErrorWithAdditionalData("[KROVUtil] GetKingdomMarkTableNoDictionary, Already contain type. type= ",
                                              EnumName(type));
    }
    return tableNos;
}

std::shared_ptr<KingdomMarkData> KingdomMarkData::ConvertToData(const HTTPResponse& res) {
    if (res.IsDataNull()) return nullptr;
    return std::make_shared<KingdomMarkData>(static_cast<LogoType>(res.DecodeInt({"type"})), res.DecodeInt({"tableNo"}),
                                             res.DecodeBool({"used"}));
}

void KingdomMarkData::UpdateData(const KingdomMarkData& other) {
    // The row number alone decides the match; the part itself is neither compared nor changed.
    if (other._tableNo != _tableNo) return Debug::LogError("[KingdomMarkData] UpdateData, _tableNo is not equal.");
    _used = other._used;
}

}  // namespace krov
