#pragma once

#include "framework/PopupBase.h"

namespace engine {
class UILabel;
}

namespace krov {

// The compensation of a returning player for the payments and battles
// from before the game's renewal, received in one request. The back key
// is locked while it is open; only a receipt closes it.
class PaymentRefundPopup : public PopupBase {
public:
    enum class Parts : int { kUserPointLabel = 1, kPaymentRefundLabel = 11, kBattleRefundLabel = 12, kRewardReceiveButton = 21 };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetData();
    void RewardReceiveButtonClick();

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _userPointLabel = nullptr;
    engine::UILabel* _paymentRefundLabel = nullptr;
    engine::UILabel* _battleRefundLabel = nullptr;
    engine::GameObject* _rewardReceiveButton = nullptr;
};

}  // namespace krov
