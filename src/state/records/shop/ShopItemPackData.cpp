/*
 * Fills shop records from server replies and keeps a stored record's row number fixed. Both record
 * decoders start from a new object and share DecodePackMembers, and the card slot decoder then
 * adds its own members. The row number is the shared identity: setTableNo refuses to change it
 * once a store holds the record, and UpdateData accepts only an offer of the same row. Granted
 * products are separate values, built either from a reply or from a battle-server answer.
 */
#include "state/records/shop/ShopItemPackData.h"

#include "wire/protocol/BattleRecords.h"

#include "framework/Debug.h"
#include "framework/enums/WealthType.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

ShopItemPackData ShopItemPackData::Decode(const HTTPResponse& json) {
    ShopItemPackData data;
    data.DecodePackMembers(json);
    return data;
}

void ShopItemPackData::setTableNo(int tableNo) {
    // Setting the same number again passes: a record held under row 5 accepts 5 and refuses 6.
    if (keyHold_.isHeld && tableNo != tableNo_) {
        Debug::LogError("[ShopItemPackData] tableNo, a stored record keeps its key. tableNo= " +
                        std::to_string(tableNo_) + ", refused= " + std::to_string(tableNo));
        return;
    }
    tableNo_ = tableNo;
}

// Writes tableNo_ directly, past the hold check in setTableNo, so it belongs on a new record that
// no store has keyed yet.
void ShopItemPackData::DecodePackMembers(const HTTPResponse& json) {
    tableNo_ = json.DecodeInt("tableNo");
    buyCount_ = json.DecodeInt("buyCount");
    accumulatedBuyCount_ = json.DecodeInt("accumulatedBuyCount");
    nextRefreshTime_ = json.DecodeStr("nextRefreshTime").value_or(std::string());
    endExposeTime_ = json.DecodeStr("endExposeTime").value_or(std::string());
}

// Has its own name because the inherited Decode returns a plain ShopItemPackData without the slot
// members.
ShopCardSlotData ShopCardSlotData::DecodeShopCardSlotData(const HTTPResponse& json) {
    ShopCardSlotData data;
    data.DecodePackMembers(json);
    data.idx_ = json.DecodeInt("idx");
    data.count_ = json.DecodeInt("count");
    data.priceType_ = json.DecodeInt("priceType");
    data.price_ = json.DecodeInt("price");
    data.productType_ = json.DecodeInt("productType");
    data.cardTableNo_ = json.DecodeInt("cardTableNo");
    data.rarity_ = json.DecodeInt("rarity");
    return data;
}

// The whole-object assignment leaves keyHold_ alone, as its operator= copies nothing, so a held
// record stays held after the update.
void ShopCardSlotData::UpdateData(const ShopCardSlotData* other) {
    if (!other) return;
    if (other->tableNo() != tableNo()) {
        Debug::LogError("[ShopCardSlotData] UpdateData, tableNo not equal to shopCardSlotData.tableNo");
        return;
    }
    *this = *other;
}

std::optional<ProductData> ProductData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return std::nullopt;
    return ProductData(json.DecodeUInt64("no"), static_cast<WealthType>(json.DecodeInt("wealthType")),
                       static_cast<DirectionType>(json.DecodeInt("directionType")), json.DecodeUInt64("subValue"),
                       json.DecodeInt("deltaQuantity"));
}

// A kingdom card with number 7 and sub value 42 gives 42, while a type outside the two named here
// gives 7. Keys of different wealth types can coincide, so compare them only within one type.
uint64_t ProductData::GetKeyValue(const ProductData& productData) {
    const bool isKeyedBySubValue =
        productData.wealthType() == WealthType::KingdomCard || productData.wealthType() == WealthType::CastleGuardian;
    return isKeyedBySubValue ? productData.subValue() : productData.no();
}

ProductData ProductData::ConvertToData(const Protocol::Product& product) {
    // The wire's signed 32-bit value, widened with its sign (-1 is the largest value).
    const auto subValue = static_cast<uint64_t>(static_cast<int64_t>(product.SubValue));
    return ProductData(product.No, static_cast<WealthType>(product.WealthType),
                       static_cast<DirectionType>(product.DirectionType), subValue, product.DeltaQuantity);
}

}  // namespace krov
