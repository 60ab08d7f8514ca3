/*
 * Pays out used coupons in a chain of callbacks: confirmation, request, grant directing, then the
 * next coupon. The number of pending coupons in the user's storage drives the chain, and no
 * position is kept here. When none is left, the top bar is refreshed and the held end action runs.
 */
#include "events/rewards/CouponRewardProcessManager.h"

#include <memory>

#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/RewardRequests.h"
#include "shop/ProductDirecting.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableUIString.h"

namespace krov {

void CouponRewardProcessManager::OnInitialize() {
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
}

void CouponRewardProcessManager::ProcessCoupon(std::function<void()> endAction) {
    // Stored before the count is tested, because Finish reads it on the direct path too.
    _endAction = std::move(endAction);
    if (StorageUser::instance().GetUsedCouponCount() < 1) {
        Finish();
        return;
    }
    engine::Ref<CouponRewardProcessManager> self(this);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                             TableUIString::GetUIString(kConfirmTitleUIString),
                                             TableUIString::GetUIString(kConfirmMessageUIString), {}, [self] {
                                                 if (self) self->ProcessCouponReward();
                                             });
}

// Handles a single coupon, whichever one the storage returns now; the end of its directing decides
// whether another follows.
void CouponRewardProcessManager::ProcessCouponReward() {
    const std::shared_ptr<UseCouponData> coupon = StorageUser::instance().GetUsedCouponData();
    if (!coupon) {
        Debug::Log("[CouponRewardProcessPopup] ProcessCouponReward, useCouponData is null");
        return;
    }
    engine::Ref<CouponRewardProcessManager> self(this);
    RewardRequests::instance().RequestCouponReward(
        *coupon, [self](const std::vector<int>& shopItemTableNos, const GameInfoNetManager::ProductList& products,
                        const GameInfoNetManager::ProductList& productsFromPack) {
            if (!self || !self->_productDirectingComponent) return;
            auto packData = std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(
                kPackImage, kPackSound, false, true, shopItemTableNos, nullptr);
            // The next step hangs on the end of the directing, so two pay-outs never play over
            // each other.
            self->_productDirectingComponent->StartDirecting(
                0, products, productsFromPack, self->gameObject().position(),
                [self] {
                    if (self) self->ProductDirectingEndAction();
                },
                packData);
        });
}

// Closes the loop: with two coupons pending, the first end finds 1 left and requests again, the
// second finds 0 and finishes. The top bar is refreshed once at that point, not per coupon.
void CouponRewardProcessManager::ProductDirectingEndAction() {
    if (StorageUser::instance().GetUsedCouponCount() > 0) {
        ProcessCouponReward();
        return;
    }
    GrantTopBarLink::RefreshAll::Call();
    Finish();
}

void CouponRewardProcessManager::Finish() {
    // The action stays held; a copy runs, since it may hand a new one in.
    std::function<void()> endAction = _endAction;
    // May be empty, as CouponUsePopup passes no action.
    if (endAction) endAction();
}

}  // namespace krov
