#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/enums/GameEnumsAToL.h"

namespace krov {

class HTTPResponse;

// What a pack in a slot carries: its slot, row and tier, and whether and
// until when (Unix milliseconds as text) it is opening.
class SlotPackData {
public:
    int slotNo() const { return slotNo_; }
    int tableNo() const { return tableNo_; }
    LadderTier tier() const { return tier_; }
    bool isUnlocked() const { return isUnlocked_; }  // its opening has started
    bool isOpenTimeReduced() const { return isOpenTimeReduced_; }
    const std::string& openTime() const { return openTime_; }

protected:
    void DecodeSlotPack(const HTTPResponse& json);

private:
    int slotNo_ = 0;
    int tableNo_ = 0;
    LadderTier tier_ = LadderTier::NONE;
    bool isUnlocked_ = false;
    bool isOpenTimeReduced_ = false;
    std::string openTime_;
};

// A booster pack in a pack slot or an advertisement slot.
class BoosterData : public SlotPackData {
public:
    // None for no object.
    static std::shared_ptr<BoosterData> ConvertToData(const HTTPResponse& json, bool isAdsSlot);

    uint64_t no() const { return no_; }
    bool isAdsSlot() const { return isAdsSlot_; }

private:
    uint64_t no_ = 0;
    bool isAdsSlot_ = false;
};

// A free, free huge, tile-point or arena pack; it can be opened from its
// activation time on (Unix milliseconds as text).
class FreeBoosterData {
public:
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
    // None for no object.
    static std::shared_ptr<TemporaryPackData> ConvertToData(const HTTPResponse& json);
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
