#pragma once

#include <functional>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"

namespace krov {

class ProductDirectingComponent;

// Pays out the user's pending coupons one after another, each with the
// grant directing, after one confirmation. Lives across scenes.
class CouponRewardProcessManager : public MonoSingleton<CouponRewardProcessManager> {
public:
    static constexpr int kConfirmTitleUIString = 404;
    static constexpr int kConfirmMessageUIString = 1288;
    static constexpr const char* kPackImage = "ruck_gold_box";
    static constexpr const char* kPackSound = "kingdom_seasonbox_sound";

    // With pending coupons asks once and pays them all out, then runs
    // `endAction`; with none runs it at once. A pay-out whose request fails
    // stops there, its coupon pending for the next time.
    void ProcessCoupon(std::function<void()> endAction);
    void ProcessCouponReward();
    void ProductDirectingEndAction();

protected:
    void OnInitialize() override;

private:
    void Finish();

    ProductDirectingComponent* _productDirectingComponent = nullptr;
    std::function<void()> _endAction;
};

}  // namespace krov
