/*
 * Answers the platform services' questions about the signed-in player by passing each one to the
 * StorageUser singleton or to the shop tables. The adapter keeps no state, so each call looks its
 * value up afresh and two calls in a row may differ. A user, limit entry or table row that isn't
 * found comes back as nullopt, and what is found is repacked into a small struct rather than
 * handed out as the store's own record.
 */
#include "state/StorageUserHooks.h"

#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

uint64_t AccountOfStorageUser::UserNo() const { return StorageUser::instance().userNo(); }

std::optional<SignedInUserInfo> AccountOfStorageUser::User() const {
    auto user = StorageUser::instance().userData();
    if (!user) return std::nullopt;
    return SignedInUserInfo{user->userNo(), user->level(), user->tier()};
}

std::optional<ShopItemLimitInfo> AccountOfStorageUser::ShopItemLimit(int32_t shopItemTableNo) const {
    auto limit = StorageUser::instance().GetShopItemLimitData(shopItemTableNo);
    if (!limit) return std::nullopt;
    return ShopItemLimitInfo{limit->count(), limit->resetTime()};
}

std::optional<int32_t> AccountOfStorageUser::ShopItemAbleToGainCount(int32_t shopItemTableNo) const {
    const TableShopItemData* row = TableShopItem::GetData(shopItemTableNo);
    if (!row) return std::nullopt;
    return row->ableToGainCount();
}

std::optional<ShopItemPackPrice> AccountOfStorageUser::ShopItemPack(int32_t shopItemPackTableNo) const {
    const TableShopItemPackData* row = TableShopItemPack::GetData(shopItemPackTableNo);
    if (!row) return std::nullopt;
    return ShopItemPackPrice{row->wealthType(), row->wealthValue(), row->iAPProductID()};
}

}  // namespace krov
