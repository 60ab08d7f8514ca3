/*
 * Decodes small kingdom records from replies and refreshes held ones in place. A record has an
 * identity (a type, a table number or both) and one value that may change; UpdateData compares the
 * identity first and copies only the value, so a record filed under its key keeps matching that
 * key. The object itself stays the same, and whoever shares the pointer sees the new value.
 */
#include "state/records/kingdom/KingdomCardRecords.h"

#include <string>

#include "framework/Debug.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<KingdomNonUnitCardData> KingdomNonUnitCardData::ConvertToData(const HTTPResponse& res) {
    if (res.IsEmpty()) return nullptr;
    return std::make_shared<KingdomNonUnitCardData>(static_cast<UnitSummonType>(res.DecodeInt("type")), res.DecodeInt("level"));
}

void KingdomNonUnitCardData::UpdateData(const KingdomNonUnitCardData& other) {
    // Returning the void call logs and leaves in one statement, before anything is written.
    if (other._unitSummonType != _unitSummonType)
        return Debug::LogError("[KingdomNonUnitCardData] UpdateData, _unitSummonType is not equal.");
    _unitLevel = other._unitLevel;
}

std::shared_ptr<KingdomNonUnitCostumeData> KingdomNonUnitCostumeData::ConvertToData(const HTTPResponse& res) {
    if (res.IsEmpty()) return nullptr;
    return std::make_shared<KingdomNonUnitCostumeData>(static_cast<KingdomSkinType>(res.DecodeInt("type")),
                                                       res.DecodeInt("tableNo"), res.DecodeBool("used"));
}

void KingdomNonUnitCostumeData::UpdateData(const KingdomNonUnitCostumeData& other) {
    if (other._kingdomSkinType != _kingdomSkinType)
        return Debug::LogError("[KingdomNonUnitCostumeData] UpdateData, _kingdomSkinType is not equal.");
    // Both parts must match: without this check the flag of skin 12 could land on skin 11 of the
    // same type.
    if (other._tableNo != _tableNo) return Debug::LogError("[KingdomNonUnitCostumeData] UpdateData, _tableNo is not equal.");
    _used = other._used;
}

std::shared_ptr<KingdomSpecialData> KingdomSpecialData::ConvertToData(const HTTPResponse& res) {
    if (res.IsEmpty()) return nullptr;
    return std::make_shared<KingdomSpecialData>(res.DecodeInt("cardTableNo"), res.DecodeBool("used"));
}

void KingdomSpecialData::UpdateData(const KingdomSpecialData& other) {
    if (other._cardTableNo != _cardTableNo) return Debug::LogError("[KingdomSpecialData] UpdateData, _cardTableNo is not equal.");
    _isUsed = other._isUsed;
}

std::shared_ptr<KingdomMemberCardLikeData> KingdomMemberCardLikeData::ConvertToData(const HTTPResponse& res) {
    if (res.IsEmpty()) return nullptr;
    return std::make_shared<KingdomMemberCardLikeData>(res.DecodeUInt64("userNo"), res.DecodeInt("tableNo"), res.DecodeBool("liked"));
}

void KingdomMemberCardLikeData::UpdateData(const KingdomMemberCardLikeData& other) {
    // Only the card is compared, so a like is taken over even when the two userNo values differ.
    if (other._cardTableNo != _cardTableNo)
        return Debug::LogError("[KingdomMemberCardLikeData] UpdateData, _cardTableNo is not equal.");
    _liked = other._liked;
}

}  // namespace krov
