#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/DateTime.h"

namespace krov {

class ItemData;

// A buff that an owned item grants until its expiry.
class BuffData {
public:
    // An expiry that is no number is logged and counts as already over.
    static std::shared_ptr<BuffData> ConvertToData(const ItemData& item);

    uint64_t no() const { return no_; }  // the item's number
    int tableNo() const { return tableNo_; }  // the shop-item row
    // Unix milliseconds as decimal text, as the item carries them.
    const std::string& expireTime() const { return expireTime_; }
    const std::string& nextAvailableTime() const { return nextAvailableTime_; }
    DateTime expireDateTime() const { return expireDateTime_; }

private:
    uint64_t no_ = 0;
    int tableNo_ = 0;
    std::string expireTime_;
    std::string nextAvailableTime_;
    DateTime expireDateTime_;
};

}  // namespace krov
