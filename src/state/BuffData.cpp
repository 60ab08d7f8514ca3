/*
 * Builds a buff record from an owned item or a hot-time event. The constructor parses the expiry
 * and then follows two table rows, from the shop item to the buff it sells. Failures on the way
 * are logged rather than passed on, so a record may exist without its rows, and buffType then
 * reports NONE. A later record with the same number can be merged in through UpdateData.
 */
#include "state/BuffData.h"

#include <charconv>

#include "framework/Debug.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "state/SmallRecords.h"
#include "state/records/events/EventData.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

BuffData::BuffData(uint64_t no, int shopItemTableNo, std::string expireTime, std::string nextAvailableTime)
    : no_(no), tableNo_(shopItemTableNo), nextAvailableTime_(std::move(nextAvailableTime)) {
    SetExpireTime(std::move(expireTime));
    try {
        LookUpRows();
    } catch (const TableLoadError& error) {
        // A buff without rows is kept and skipped by every query and display.
        Debug::LogErrorWithAdditionalData("[BuffData] BuffData, tables are not loaded. tableNo= " +
                                              std::to_string(shopItemTableNo),
                                          error.what());
        // Both rows are dropped because the error may come from the second lookup, when the
        // shop-item row is already stored.
        shopItemTableData_.reset();
        buffTableData_.reset();
    }
}

void BuffData::LookUpRows() {
    const int shopItemTableNo = tableNo_;
    shopItemTableData_ = TableShopItem::GetDataShared(shopItemTableNo);
    if (!shopItemTableData_) {
        Debug::Log("[BuffData] BuffData, _shopItemData is null. tableNo= " + std::to_string(shopItemTableNo));
        return;
    }
    // The wealth value is used as a buff row number only for this wealth type. On the early return
    // the shop-item row stays set while the buff row stays null.
    if (shopItemTableData_->wealthType() != WealthType::Buff) {
        Debug::Log("[BuffData] BuffData, _shopItemData.wealthType is not buff");
        return;
    }
    buffTableData_ = TableBuff::GetDataShared(shopItemTableData_->wealthValue());
    if (!buffTableData_)
        Debug::Log("[BuffData] BuffData, _buffTableData is null. _shopItemData.wealthValue= " +
                   std::to_string(shopItemTableData_->wealthValue()));
}

void BuffData::SetExpireTime(std::string expireTime) {
    expireTime_ = std::move(expireTime);
    try {
        expireDateTime_ = Util::ConvertUnixTimeToDateTime(expireTime_);
    } catch (const NumberFormatError&) {
        // Only the parsed time is reset; expireTime_ keeps the text as it came.
        expireDateTime_ = DateTime{};
        Debug::LogErrorWithAdditionalData("[BuffData] ConvertToData, expireTime is not a number. no= ",
                                          std::to_string(no_));
    }
}

std::shared_ptr<BuffData> BuffData::ConvertToData(const ItemData& item) {
    // A time the item lacks is no number to the buff, as an empty one: a missing expiry is logged and over.
    return std::make_shared<BuffData>(item.no(), item.tableNo(), item.expireTime().value_or(""),
                                      item.nextAvailableTime().value_or(""));
}

std::shared_ptr<BuffData> BuffData::ConvertToData(const EventData& hotTimeEvent) {
    // The end time's shortest decimal text in plain digits; any double's fits in 400 characters.
    char text[400];
    // The fixed format matters: without it 1700000000000 would be written as 1.7e+12. to_chars
    // adds no terminating zero, so the string below is built from the begin and end pointers.
    char* end = std::to_chars(text, text + sizeof text, hotTimeEvent.endTime(), std::chars_format::fixed).ptr;
    // The event's increase goes in as the shop-item row number, so its buff row is found by the
    // same lookup as an item's.
    return std::make_shared<BuffData>(0, hotTimeEvent.increase(), std::string(text, end), std::string());
}

void BuffData::UpdateData(const BuffData& buffData) {
    if (buffData.no_ != no_) {
        Debug::LogError("[BuffData] UpdateData, _no is not equal to buffData.no");
        return;
    }
    // Expiry text and parsed time are copied together, which keeps them in step without parsing
    // again.
    buffTableData_ = buffData.buffTableData_;
    expireTime_ = buffData.expireTime_;
    expireDateTime_ = buffData.expireDateTime_;
    nextAvailableTime_ = buffData.nextAvailableTime_;
}

ShopBuffType BuffData::buffType() const {
    return buffTableData_ ? buffTableData_->buffContinueImmediately() : ShopBuffType::NONE;
}

}  // namespace krov
