#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace krov {

class CardData;
class ProductData;
enum class DirectionType : int;
enum class WealthType : int;

// One step of a pack reveal: a grant joined with what the user holds after
// it, the card the step shows and the copies it stands for.
class PackDirectionData {
public:
    PackDirectionData(uint64_t key, WealthType wealthType, DirectionType directionType, uint64_t currentValue,
                      int32_t deltaValue, std::shared_ptr<CardData> cardData, int32_t gainCardQuantity);

    // The step of a grant with the client state after the grant.
    static std::shared_ptr<PackDirectionData> ConvertToData(uint64_t key, const ProductData& productData);
    // Merges a step of the same key: its holding and card, both counts added;
    // another key is logged and changes nothing.
    void UpdateData(const PackDirectionData& other);
    // Lowers (positive) or raises (negative) the shown holding below the real one; 0 keeps it.
    void SetDisplayValue(int reduceValue);
    void SetGainCardQuantity(int quantity) { gainCardQuantity_ = quantity; }

    uint64_t key() const { return key_; }
    WealthType wealthType() const { return wealthType_; }
    DirectionType directionType() const { return directionType_; }
    uint64_t currentValue() const { return currentValue_; }
    uint64_t displayValue() const { return displayValue_; }
    int32_t deltaValue() const { return deltaValue_; }
    const std::shared_ptr<CardData>& cardData() const { return cardData_; }
    int32_t gainCardQuantity() const { return gainCardQuantity_; }

private:
    uint64_t key_;
    WealthType wealthType_;
    DirectionType directionType_;
    uint64_t currentValue_;
    uint64_t displayValue_;
    int32_t deltaValue_;
    std::shared_ptr<CardData> cardData_;
    int32_t gainCardQuantity_;
};

}  // namespace krov
