#pragma once

#include "framework/PlatformGameHooks.h"

namespace krov {

// The signed-in account of the account store, as the platform services read it.
class AccountOfStorageUser : public SignedInAccount {
public:
    uint64_t UserNo() const override;
    std::optional<SignedInUserInfo> User() const override;
    std::optional<ShopItemLimitInfo> ShopItemLimit(int32_t shopItemTableNo) const override;
    std::optional<int32_t> ShopItemAbleToGainCount(int32_t shopItemTableNo) const override;
    std::optional<ShopItemPackPrice> ShopItemPack(int32_t shopItemPackTableNo) const override;
};

}  // namespace krov
