#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace krov {

enum class LadderTier : int;
enum class WealthType : int;

class HTTPResponse;

// What a pack in a slot carries: its slot, row and tier, and whether and
// until when (Unix milliseconds as text) it is opening.
class SlotPackData {
public:
    int tableNo() const { return tableNo_; }
    LadderTier tier() const { return tier_; }
    bool isUnlocked() const { return isUnlocked_; }  // its opening has started
    bool isOpenTimeReduced() const { return isOpenTimeReduced_; }
    const std::string& openTime() const { return openTime_; }

protected:
    SlotPackData() = default;
    SlotPackData(int slotNo, int tableNo, LadderTier tier, bool isUnlocked, bool isOpenTimeReduced, std::string openTime)
        : slotNo_(slotNo),
          tableNo_(tableNo),
          tier_(tier),
          isUnlocked_(isUnlocked),
          isOpenTimeReduced_(isOpenTimeReduced),
          openTime_(std::move(openTime)) {}
    void DecodeSlotPack(const HTTPResponse& json);
    int slotNo() const { return slotNo_; }

private:
    int slotNo_ = 0;
    int tableNo_ = 0;
    LadderTier tier_{};
    bool isUnlocked_ = false;
    bool isOpenTimeReduced_ = false;
    std::string openTime_;
};

// A booster pack in a pack slot or an advertisement slot.
class BoosterData : public SlotPackData {
public:
    BoosterData() = default;
    BoosterData(uint64_t boosterNo, int slotNo, int tableNo, LadderTier tier, bool isUnlocked, bool isOpenTimeReduced,
                std::string openTime, bool isAdsSlot)
        : SlotPackData(slotNo, tableNo, tier, isUnlocked, isOpenTimeReduced, std::move(openTime)),
          boosterNo_(boosterNo),
          isAdsSlot_(isAdsSlot) {}

    // None for no object.
    static std::shared_ptr<BoosterData> ConvertToData(const HTTPResponse& json, bool isAdsSlot);

    // The kind of goods of the pack's shop item; NONE (after the table's
    // missing-key log) when the row is missing.
    WealthType GetBoosterType() const;

    uint64_t boosterNo() const { return boosterNo_; }  // sent back as "packNo"
    using SlotPackData::slotNo;                        // 1-4, or the advert slot's index
    bool isAdsSlot() const { return isAdsSlot_; }

private:
    uint64_t boosterNo_ = 0;
    bool isAdsSlot_ = false;
};

// A free, free huge, tile-point or arena pack; it can be opened from its
// activation time on (Unix milliseconds as text).
class FreeBoosterData {
public:
    FreeBoosterData() = default;
    FreeBoosterData(uint64_t boosterNo, int tableNo, bool isUnlocked, bool isOpenTimeReduced, std::string activateTime = {},
                    std::string openTime = {})
        : boosterNo_(boosterNo),
          tableNo_(tableNo),
          isUnlocked_(isUnlocked),
          isOpenTimeReduced_(isOpenTimeReduced),
          activateTime_(std::move(activateTime)),
          openTime_(std::move(openTime)) {}

    // None for no object.
    static std::shared_ptr<FreeBoosterData> ConvertToData(const HTTPResponse& json);

    uint64_t boosterNo() const { return boosterNo_; }
    int tableNo() const { return tableNo_; }
    bool isUnlocked() const { return isUnlocked_; }
    bool isOpenTimeReduced() const { return isOpenTimeReduced_; }
    const std::string& activateTime() const { return activateTime_; }
    const std::string& openTime() const { return openTime_; }

private:
    uint64_t boosterNo_ = 0;
    int tableNo_ = 0;
    bool isUnlocked_ = false;
    bool isOpenTimeReduced_ = false;
    std::string activateTime_;
    std::string openTime_;
};

// The temporary pack waiting for a free slot.
class TemporaryPackData : public SlotPackData {
public:
    TemporaryPackData() = default;
    TemporaryPackData(int slotIndex, int tableNo, LadderTier tier, bool isUnlocked, bool isOpenTimeReduced,
                      std::string openTime = {})
        : SlotPackData(slotIndex, tableNo, tier, isUnlocked, isOpenTimeReduced, std::move(openTime)) {}

    // None for no object.
    static std::shared_ptr<TemporaryPackData> ConvertToData(const HTTPResponse& json);

    int slotIndex() const { return slotNo(); }
};

// A purchase or gain limit of one shop item: how often it was used in the
// current period and when the period resets.
class ShopItemLimitData {
public:
    ShopItemLimitData(uint64_t userNo, int tableNo, int count, std::string resetTime)
        : userNo_(userNo), tableNo_(tableNo), count_(count), resetTime_(std::move(resetTime)) {}

    // None for no object.
    static std::shared_ptr<ShopItemLimitData> ConvertToData(const HTTPResponse& json);
    // Takes count and reset time of a newer row of the same item; another
    // item is logged and changes nothing.
    void UpdateData(const ShopItemLimitData& other);

    uint64_t userNo() const { return userNo_; }
    int tableNo() const { return tableNo_; }
    int count() const { return count_; }
    const std::string& resetTime() const { return resetTime_; }

private:
    uint64_t userNo_;
    int tableNo_;
    int count_;
    std::string resetTime_;
};

}  // namespace krov
