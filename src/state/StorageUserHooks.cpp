#include "framework/PlatformGameHooks.h"
#include "framework/enums/ServiceEnums.h"
#include "net/http/core/ServerTimeManager.h"
#include "shop/records/PackRecords.h"
#include "state/RecordLinks.h"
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
    auto& links = RecordLinks::instance();
    links.SetSignedInUserNoSource([] { return StorageUser::instance().userNo(); });
    links.SetLobbyServerNowSource([] { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); });
}

}  // namespace krov
