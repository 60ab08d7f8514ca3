/*
 * Reads a coupon code from an input field and sends it to the server. An empty code is answered
 * locally with a toast, while an accepted one closes the popup and starts the pay-out in
 * CouponRewardProcessManager.
 */
#include "events/rewards/CouponUsePopup.h"

#include "engine/ui/Controls.h"
#include "events/rewards/CouponRewardProcessManager.h"
#include "net/http/RewardRequests.h"
#include "rules/Feedback.h"
#include "tables/core/ErrorCodes.h"
#include "tables/core/ErrorTables.h"

namespace krov {

void CouponUsePopup::OnInitialize() {
    if (auto* input = GetPart<engine::GameObject>(Parts::kCodeInput)) _codeInput = input->GetComponent<engine::UIInput>();
    engine::GameObject* apply = GetPart<engine::GameObject>(Parts::kApplyButton);
    _applyButton = apply ? apply->GetComponent<engine::UIButton>() : nullptr;
    if (_applyButton) {
        engine::Ref<CouponUsePopup> self(this);
        _applyButton->onClick.Add([self] {
            if (self) self->ApplyButtonClick();
        });
    }
}

void CouponUsePopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Clears the code typed during an earlier opening.
    if (_codeInput) _codeInput->SetValue({});
}

void CouponUsePopup::ApplyButtonClick() {
    const std::string code = _codeInput ? _codeInput->value() : std::string();
    // Also covers a missing input field, whose code counts as empty. The toast reuses the server's
    // message for an invalid coupon and appears only if the error table has that entry.
    if (code.empty()) {
        const int invalidCoupon = static_cast<int>(MainServerErrorCode::InvalidCoupon);
        if (TableMainServerError::GetData(invalidCoupon))
            KROVUtil::OnToastMessageAndEffectSound(TableMainServerError::GetMessage(invalidCoupon), "Sound/Se/",
                                                   "failure_sound");
        return;
    }
    engine::Ref<CouponUsePopup> self(this);
    RewardRequests::instance().RequestCouponUse(code, [self] {
        // Only the closing depends on the popup still existing; the coupon is already used, so the
        // pay-out starts either way.
        if (self) self->ClosePopup();
        if (CouponRewardProcessManager* manager = CouponRewardProcessManager::instance()) manager->ProcessCoupon({});
    });
}

}  // namespace krov
