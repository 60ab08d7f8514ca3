#include "state/records/shop/ShopItemPackData.h"

#include "wire/protocol/BattleRecords.h"

#include "framework/Debug.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

ShopItemPackData ShopItemPackData::Decode(const HTTPResponse& json) {
    ShopItemPackData data;
    data.DecodePackMembers(json);
    return data;
}

void ShopItemPackData::DecodePackMembers(const HTTPResponse& json) {
    tableNo_ = json.DecodeInt("tableNo");
    buyCount_ = json.DecodeInt("buyCount");
    accumulatedBuyCount_ = json.DecodeInt("accumulatedBuyCount");
    nextRefreshTime_ = json.DecodeStr("nextRefreshTime").value_or(std::string());
    endExposeTime_ = json.DecodeStr("endExposeTime").value_or(std::string());
}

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

void ShopCardSlotData::UpdateData(const ShopCardSlotData& other) {
    if (other.tableNo() != tableNo()) {
        Debug::LogError("[ShopCardSlotData] UpdateData, tableNo not equal to shopCardSlotData.tableNo");
        return;
    }
    *this = other;
}

ProductData ProductData::ConvertToData(const HTTPResponse& json) {
    ProductData product;
    product.no = json.DecodeUInt64("no");
    product.wealthType = static_cast<WealthType>(json.DecodeInt("wealthType"));
    product.directionType = static_cast<DirectionType>(json.DecodeInt("directionType"));
    // A table row, though the server sends it as an unsigned 64-bit number.
    product.subValue = static_cast<int>(json.DecodeUInt64("subValue"));
    product.deltaQuantity = json.DecodeInt("deltaQuantity");
    return product;
}

ProductData ProductData::ConvertToData(const Protocol::Product& product) {
    ProductData data;
    data.no = product.No;
    data.wealthType = static_cast<WealthType>(product.WealthType);
    data.directionType = static_cast<DirectionType>(product.DirectionType);
    data.subValue = product.SubValue;
    data.deltaQuantity = product.DeltaQuantity;
    return data;
}

}  // namespace krov
