/*
 * Turns one history entry of a reply into a record that offers getters only; ConvertToData does
 * the reading and the constructor just stores the values.
 */
#include "state/records/kingdom/KingdomHistoryData.h"

#include "wire/http/HTTPResponse.h"

namespace krov {

// The last four parameters are all int, so swapped arguments would still compile. Keep the order:
// levels before and after, then quantities before and after.
KingdomHistoryData::KingdomHistoryData(uint64_t userNo, std::optional<std::string> nick, KingdomHistoryType historyType, WealthType wealthType,
                                       UnitSummonType cardType, int cardTableNo, KingdomMemberType memberType, int beforeLevel,
                                       int afterLevel, int beforeQuantity, int afterQuantity)
    : _userNo(userNo),
      _nick(std::move(nick)),
      _historyType(historyType),
      _wealthType(wealthType),
      _cardType(cardType),
      _cardTableNo(cardTableNo),
      _memberType(memberType),
      _beforeLevel(beforeLevel),
      _afterLevel(afterLevel),
      _beforeQuantity(beforeQuantity),
      _afterQuantity(afterQuantity) {}

std::shared_ptr<KingdomHistoryData> KingdomHistoryData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // The nickname is handed on as an optional, so an absent one stays distinct from an empty one.
    // The enum fields take the reply's integers as they are.
    return std::make_shared<KingdomHistoryData>(
        json.DecodeUInt64("userNo"), json.DecodeStr("nick"), static_cast<KingdomHistoryType>(json.DecodeInt("type")),
        static_cast<WealthType>(json.DecodeInt("wealthType")), static_cast<UnitSummonType>(json.DecodeInt("cardType")),
        json.DecodeInt("cardTableNo"), static_cast<KingdomMemberType>(json.DecodeInt("memberType")), json.DecodeInt("beforeLevel"),
        json.DecodeInt("afterLevel"), json.DecodeInt("beforeQuantity"), json.DecodeInt("afterQuantity"));
}

}  // namespace krov
