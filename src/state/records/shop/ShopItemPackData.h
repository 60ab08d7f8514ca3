#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/records/events/EventData.h"

namespace Protocol {
struct Product;
}

namespace krov {

enum class DirectionType : int;
enum class WealthType : int;

class HTTPResponse;

// One product of the shop, keyed by its shop item pack row: how often it
// was bought and until when it is refreshed and shown (Unix ms as text).
class ShopItemPackData {
public:
    ShopItemPackData() = default;
    ShopItemPackData(int tableNo, int buyCount, std::string nextRefreshTime, std::string endExposeTime)
        : tableNo_(tableNo),
          buyCount_(buyCount),
          nextRefreshTime_(std::move(nextRefreshTime)),
          endExposeTime_(std::move(endExposeTime)) {}
    virtual ~ShopItemPackData() = default;

    // By member name; a missing member leaves 0 or no text.
    static ShopItemPackData Decode(const HTTPResponse& json);
    void UpdateBuyCount(int buyCount, int accumulatedBuyCount) {
        buyCount_ = buyCount;
        accumulatedBuyCount_ = accumulatedBuyCount;
    }
    void UpdateTimes(std::string nextRefreshTime, std::string endExposeTime) {
        nextRefreshTime_ = std::move(nextRefreshTime);
        endExposeTime_ = std::move(endExposeTime);
    }

    int tableNo() const { return tableNo_; }
    int buyCount() const { return buyCount_; }
    int accumulatedBuyCount() const { return accumulatedBuyCount_; }
    const std::string& nextRefreshTime() const { return nextRefreshTime_; }
    const std::string& endExposeTime() const { return endExposeTime_; }

    // A record a store holds under its row keeps that row: the store would
    // otherwise find it under a row it no longer names. Refused and logged.
    void setTableNo(int tableNo);
    void setBuyCount(int buyCount) { buyCount_ = buyCount; }
    void setAccumulatedBuyCount(int accumulatedBuyCount) { accumulatedBuyCount_ = accumulatedBuyCount; }
    void setNextRefreshTime(std::string nextRefreshTime) { nextRefreshTime_ = std::move(nextRefreshTime); }
    void setEndExposeTime(std::string endExposeTime) { endExposeTime_ = std::move(endExposeTime); }

    // Called by the store that keys the record by its row.
    void HoldKey() { keyHold_.isHeld = true; }

protected:
    void DecodePackMembers(const HTTPResponse& json);

private:
    // Not copied: a copy is a record of its own that no store holds yet.
    struct KeyHold {
        bool isHeld = false;
        KeyHold() = default;
        KeyHold(const KeyHold&) {}
        KeyHold& operator=(const KeyHold&) { return *this; }
    };

    int tableNo_ = 0;
    int buyCount_ = 0;
    int accumulatedBuyCount_ = 0;
    std::string nextRefreshTime_;
    std::string endExposeTime_;
    KeyHold keyHold_;
};

// A card offered in one of the shop's card slots.
class ShopCardSlotData : public ShopItemPackData {
public:
    // By member name; a missing member leaves 0 or no text.
    static ShopCardSlotData DecodeShopCardSlotData(const HTTPResponse& json);
    // Takes every field of a newer offer of the same row; another row is
    // logged and changes nothing, and no offer changes nothing.
    void UpdateData(const ShopCardSlotData* other);

    int idx() const { return idx_; }
    int count() const { return count_; }
    int priceType() const { return priceType_; }
    int price() const { return price_; }
    int productType() const { return productType_; }
    int cardTableNo() const { return cardTableNo_; }
    int rarity() const { return rarity_; }

    void setIdx(int idx) { idx_ = idx; }
    void setCount(int count) { count_ = count; }
    void setPriceType(int priceType) { priceType_ = priceType; }
    void setPrice(int price) { price_ = price; }
    void setProductType(int productType) { productType_ = productType; }
    void setCardTableNo(int cardTableNo) { cardTableNo_ = cardTableNo; }
    void setRarity(int rarity) { rarity_ = rarity; }

private:
    int idx_ = 0;
    int count_ = 0;
    int priceType_ = 0;
    int price_ = 0;
    int productType_ = 0;
    int cardTableNo_ = 0;
    int rarity_ = 0;
};

// One granted product: a card, a costume, a unique card or an amount of a
// currency, with its signed change. Fixed once built.
class ProductData {
public:
    ProductData(uint64_t no, WealthType wealthType, DirectionType directionType, uint64_t subValue,
                int32_t deltaQuantity)
        : no_(no),
          wealthType_(wealthType),
          directionType_(directionType),
          subValue_(subValue),
          deltaQuantity_(deltaQuantity) {}

    // One product entry of a reply ("no", "wealthType", "directionType",
    // "subValue", "deltaQuantity"); missing members read as 0, and a null
    // entry gives none.
    static std::optional<ProductData> ConvertToData(const HTTPResponse& json);
    // One product of a battle-server answer, copied field by field.
    static ProductData ConvertToData(const Protocol::Product& product);
    // The key two grants of one wealth type share when they concern the same
    // thing: the sub value of kingdom cards and castle guardians, else the number.
    static uint64_t GetKeyValue(const ProductData& productData);

    // The server's number of the granted record (a card, a costume).
    uint64_t no() const { return no_; }
    WealthType wealthType() const { return wealthType_; }
    // How the grant is shown.
    DirectionType directionType() const { return directionType_; }
    // A second number by wealth and direction type: a card, special, unique card or
    // shop-item row, or a kingdom card key. Readers that want a row take its low 32 bits.
    uint64_t subValue() const { return subValue_; }
    int32_t deltaQuantity() const { return deltaQuantity_; }

private:
    uint64_t no_ = 0;
    WealthType wealthType_{};
    DirectionType directionType_{};
    uint64_t subValue_ = 0;
    int32_t deltaQuantity_ = 0;
};

// The event shops that are switched on.
class ShopEvent : public BaseContentsEvent {};

}  // namespace krov
