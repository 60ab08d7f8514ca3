#pragma once

#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UIInput;
}  // namespace engine

namespace krov {

// Takes a coupon code; an accepted code is paid out at once. A refused code
// leaves the popup open with the code (the game handler shows why).
class CouponUsePopup : public PopupBase {
public:
    enum class Parts : int { kCodeInput = 1, kApplyButton = 10 };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ApplyButtonClick();

protected:
    void OnInitialize() override;

private:
    engine::UIInput* _codeInput = nullptr;
    engine::UIButton* _applyButton = nullptr;
};

}  // namespace krov
