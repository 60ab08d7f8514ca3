/*
 * Shows the refund amounts still open for a user and receives them with one request. The amounts
 * come from two past records in the user's storage, and a record already acquired counts as
 * nothing. Opening the popup locks the back button and closing it unlocks it, so the two overrides
 * have to stay paired. A successful reply updates the top bar first and then closes the popup.
 */
#include "events/rewards/PaymentRefundPopup.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Util.h"
#include "framework/enums/MatchEnums.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/RewardRequests.h"
#include "shop/GrantViewParts.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"

namespace krov {

namespace {
// Amount of a record not yet acquired; 0 if there is no record or it has been received.
int OpenAmount(PastRecordType type) {
    const auto record = StorageUser::instance().GetPastRecordTypeToRenewalRewardData(type);
    return record && !record->hasAcquired() ? record->qty() : 0;
}

// Does nothing when no back button instance exists.
void SetLock(bool isLocked) {
    if (BackButton* back = BackButton::instance()) back->SetLock(isLocked);
}
}  // namespace

void PaymentRefundPopup::OnInitialize() {
    // Yields null for a missing object or label.
    auto label = [this](Parts part) {
        engine::GameObject* object = GetPart<engine::GameObject>(part);
        return object ? object->GetComponent<engine::UILabel>() : nullptr;
    };
    _userPointLabel = label(Parts::kUserPointLabel);
    _paymentRefundLabel = label(Parts::kPaymentRefundLabel);
    _battleRefundLabel = label(Parts::kBattleRefundLabel);
    _rewardReceiveButton = GetPart<engine::GameObject>(Parts::kRewardReceiveButton);
    if (auto* button = _rewardReceiveButton ? _rewardReceiveButton->GetComponent<engine::UIButton>() : nullptr) {
        engine::Ref<PaymentRefundPopup> self(this);
        button->onClick.Add([self] {
            if (self) self->RewardReceiveButtonClick();
        });
    }
}

void PaymentRefundPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetData();
    SetLock(true);
}

void PaymentRefundPopup::ClosePopup() {
    PopupBase::ClosePopup();
    // Sits in ClosePopup so that closing through this override releases the lock, whoever calls
    // it.
    SetLock(false);
}

// Amounts are read afresh on each opening, so a receipt in between shows as 0.
void PaymentRefundPopup::SetData() {
    const int payment = OpenAmount(PastRecordType::Payment);
    grantview::SetText(_paymentRefundLabel, Util::GetPriceStringFromValue(static_cast<int32_t>(payment)));
    // The points are one hundredth of the payment, rounded down: 12345 gives 123, and anything
    // below 100 gives 0.
    grantview::SetText(_userPointLabel, Util::GetPriceStringFromValue(static_cast<int32_t>(payment / 100)));
    grantview::SetText(_battleRefundLabel,
                       Util::GetPriceStringFromValue(static_cast<int32_t>(OpenAmount(PastRecordType::Battle))));
}

void PaymentRefundPopup::RewardReceiveButtonClick() {
    // A failed request never calls back: the popup stays, locked, for another try.
    engine::Ref<PaymentRefundPopup> self(this);
    RewardRequests::instance().RequestRenewalReward([self] {
        if (!self) return;
        if (FixedUI* topBar = FixedUI::instance()) {
            // The top bar's update starts from the button, or from the popup's own position if the
            // button was not found.
            const engine::Vec3 from =
                self->_rewardReceiveButton ? self->_rewardReceiveButton->position() : self->gameObject().position();
            topBar->UpdateUIDataWithDirection(from);
        }
        self->ClosePopup();
    });
}

}  // namespace krov
