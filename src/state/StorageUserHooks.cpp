#include "framework/PlatformGameHooks.h"
#include "shop/records/PackRecords.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "state/StorageUser.h"
#include "state/UserData.h"

namespace krov {

void StorageUser::InstallAccountHooks() {
    auto& hooks = PlatformGameHooks::instance();
    hooks.signedInUserNo = [] { return StorageUser::instance().userNo(); };
    hooks.signedInUser = []() -> std::optional<SignedInUserInfo> {
        auto user = StorageUser::instance().userData();
        if (!user) return std::nullopt;
        return SignedInUserInfo{user->userNo(), user->level(), user->tier()};
    };
    hooks.shopItemLimit = [](int32_t shopItemTableNo) -> std::optional<ShopItemLimitInfo> {
        auto limit = StorageUser::instance().GetShopItemLimitData(shopItemTableNo);
        if (!limit) return std::nullopt;
        return ShopItemLimitInfo{limit->count(), limit->resetTime()};
    };
    hooks.shopItemAbleToGainCount = [](int32_t shopItemTableNo) -> std::optional<int32_t> {
        const TableShopItemData* row = TableShopItem::GetData(shopItemTableNo);
        if (!row) return std::nullopt;
        return row->ableToGainCount();
    };
    hooks.shopItemPack = [](int32_t shopItemPackTableNo) -> std::optional<ShopItemPackPrice> {
        const TableShopItemPackData* row = TableShopItemPack::GetData(shopItemPackTableNo);
        if (!row) return std::nullopt;
        return ShopItemPackPrice{row->wealthType(), row->wealthValue(), row->iAPProductID()};
    };
}

}  // namespace krov
