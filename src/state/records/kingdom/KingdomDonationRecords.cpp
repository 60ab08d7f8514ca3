/*
 * Builds donation counters per card and per donation type from a server reply, and lets a held
 * counter be refreshed in place, so that holders of the same shared pointer see the new numbers.
 */
#include "state/records/kingdom/KingdomDonationRecords.h"

#include "framework/Debug.h"
#include "framework/enums/CardEnums.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<KingdomDonationLimitData> KingdomDonationLimitData::ConvertToData(const HTTPResponse& res) {
    if (res.IsEmpty()) return nullptr;
    return std::make_shared<KingdomDonationLimitData>(res.DecodeUInt64("userNo"), res.DecodeInt("cardTableNo"),
                                                      res.DecodeInt("quantity"));
}

void KingdomDonationLimitData::UpdateData(const KingdomDonationLimitData& other) {
    // The card number alone decides the match; userNo is not compared. With 3 held for card 7, an
    // update for card 7 with 5 gives 5, and one for card 8 leaves 3.
    if (other._cardTableNo != _cardTableNo) return Debug::LogError("[KingdomDonationLimitData] UpdateData, _cardTableNo is not equal.");
    _quantity = other._quantity;
}

std::shared_ptr<KingdomDonationTotalLimitData> KingdomDonationTotalLimitData::ConvertToData(const HTTPResponse& res) {
    if (res.IsEmpty()) return nullptr;
    return std::make_shared<KingdomDonationTotalLimitData>(res.DecodeUInt64("userNo"),
                                                           static_cast<DonationType>(res.DecodeInt("type")),
                                                           res.DecodeInt("dailyQuantity"), res.DecodeInt("totalQuantity"));
}

void KingdomDonationTotalLimitData::UpdateData(const KingdomDonationTotalLimitData& other) {
    if (other._donationType != _donationType)
        return Debug::LogError("[KingdomDonationTotalLimitData] UpdateData, _donationType is not equal.");
    // Both counts are overwritten, not added to, so the other record must hold full counts rather
    // than increments.
    _dailyQuantity = other._dailyQuantity;
    _totalQuantity = other._totalQuantity;
}

}  // namespace krov
