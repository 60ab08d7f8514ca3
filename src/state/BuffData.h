#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/DateTime.h"

namespace krov {

class EventData;
class ItemData;
class TableBuffData;
class TableShopItemData;
enum class ShopBuffType : int;

// A buff that an owned item (or a hot-time event) grants until its expiry:
// the item bought and the buff row its shop item names.
class BuffData {
public:
    // Looks the rows up; a missing shop-item row, one that sells no buff or
    // a missing buff row is logged and leaves the buff without its buff row.
    BuffData(uint64_t no, int shopItemTableNo, std::string expireTime, std::string nextAvailableTime);

    // An expiry that is no number is logged and counts as already over.
    static std::shared_ptr<BuffData> ConvertToData(const ItemData& item);
    // A hot-time event as a buff of number 0 that ends with the event.
    static std::shared_ptr<BuffData> ConvertToData(const EventData& hotTimeEvent);
    // Takes buff row, expiry and next-available time of a newer record of the
    // same item; another item is logged and changes nothing.
    void UpdateData(const BuffData& buffData);

    uint64_t no() const { return no_; }  // the item's number
    int tableNo() const { return tableNo_; }  // the shop-item row
    const TableShopItemData* shopItemTableData() const { return shopItemTableData_.get(); }
    const TableBuffData* buffTableData() const { return buffTableData_.get(); }
    // NONE without a buff row.
    ShopBuffType buffType() const;
    // Unix milliseconds as decimal text, as the item carries them.
    const std::string& expireTime() const { return expireTime_; }
    const std::string& nextAvailableTime() const { return nextAvailableTime_; }
    DateTime expireDateTime() const { return expireDateTime_; }

private:
    void SetExpireTime(std::string expireTime);
    void LookUpRows();

    uint64_t no_ = 0;
    int tableNo_ = 0;
    // Shared, so that a reloaded sheet leaves no dangling row.
    std::shared_ptr<const TableShopItemData> shopItemTableData_;
    std::shared_ptr<const TableBuffData> buffTableData_;
    std::string expireTime_;
    std::string nextAvailableTime_;
    DateTime expireDateTime_;
};

}  // namespace krov
