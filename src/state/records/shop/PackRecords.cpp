/*
 * Builds pack and shop limit records from JSON objects of the server. The static converters return
 * null for a null object, so callers must test the result before using it. Packs that sit in a
 * slot share one decoding step for their common fields, and each converter adds what is its own.
 * Times stay as text, empty when the reply has none.
 */
#include "state/records/shop/PackRecords.h"

#include "framework/Debug.h"
#include "framework/enums/WealthType.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableShopItem.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

std::string TextOf(const HTTPResponse& json, const char* key) { return json.DecodeStr(key).value_or(std::string()); }

}  // namespace

// Fills the private base fields on behalf of the derived converters, which cannot reach them
// directly.
void SlotPackData::DecodeSlotPack(const HTTPResponse& json) {
    slotNo_ = json.DecodeInt("idx");
    tableNo_ = json.DecodeInt("tableNo");
    tier_ = static_cast<LadderTier>(json.DecodeInt("tier"));
    isUnlocked_ = json.DecodeBool("unlocked");
    isOpenTimeReduced_ = json.DecodeBool("openTimeReduced");
    openTime_ = TextOf(json, "openTime");
}

std::shared_ptr<BoosterData> BoosterData::ConvertToData(const HTTPResponse& json, bool isAdsSlot) {
    if (json.IsDataNull()) return nullptr;
    auto data = std::make_shared<BoosterData>();
    data->boosterNo_ = json.DecodeUInt64("no");
    data->DecodeSlotPack(json);
    data->isAdsSlot_ = isAdsSlot;
    return data;
}

WealthType BoosterData::GetBoosterType() const {
    try {
        // Just the missing-key error is turned into NONE; another exception would reach the
        // caller.
        return TableShopItem::GetWealthType(tableNo());
    } catch (const TableKeyError&) {
        // The accessor has logged the key; the pack's display hides itself.
        return WealthType::NONE;
    }
}

std::shared_ptr<FreeBoosterData> FreeBoosterData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    // This type does not derive from the slot pack, so it decodes its fields itself and reads
    // neither slot index nor tier.
    auto data = std::make_shared<FreeBoosterData>();
    data->boosterNo_ = json.DecodeUInt64("no");
    data->tableNo_ = json.DecodeInt("tableNo");
    data->isUnlocked_ = json.DecodeBool("unlocked");
    data->isOpenTimeReduced_ = json.DecodeBool("openTimeReduced");
    data->activateTime_ = TextOf(json, "activateTime");
    data->openTime_ = TextOf(json, "openTime");
    return data;
}

std::shared_ptr<TemporaryPackData> TemporaryPackData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    auto data = std::make_shared<TemporaryPackData>();
    data->DecodeSlotPack(json);
    return data;
}

std::shared_ptr<ShopItemLimitData> ShopItemLimitData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    return std::make_shared<ShopItemLimitData>(json.DecodeUInt64("userNo"), json.DecodeInt("tableNo"),
                                               json.DecodeInt("count"), TextOf(json, "resetTime"));
}

void ShopItemLimitData::UpdateData(const ShopItemLimitData& other) {
    // Compared by item alone: the user number is neither checked nor copied. The check comes first
    // so that a mismatch leaves both count and reset time untouched.
    if (other.tableNo_ != tableNo_) {
        Debug::LogError("[ShopItemLimitData] UpdateData, tableNo not equal.");
        return;
    }
    count_ = other.count_;
    resetTime_ = other.resetTime_;
}

}  // namespace krov
