/*
 * Handles the choice between watching an advert for more lives and ending the play. A click on the
 * advert button first sends a start request; its callback raises the input blocker and shows the
 * advert. The outcome returns through callbacks that lower the blocker and either run the reward
 * action or open a message. The popup grants no lives itself: that is left to the action set by
 * its user.
 */
#include "minigames/ZorpGameContinuePopup.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AdManager.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/enums/EventBlockType.h"
#include "minigames/ZorpGameWidgets.h"
#include "net/http/RewardRequests.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {
// Raising and lowering pass the same type and value, so that both refer to the same block.
void SetBlocker(bool raise) {
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(raise, EventBlockType::None, GlobalUIEventBlocker::DEFAULT_BLOCKER_VALUE);
}
}  // namespace

void ZorpGameContinuePopup::OnInitialize() {
    ZorpGameViewMenuBase::OnInitialize();
    _titleLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::TitleLabel));
    _adButton = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::AdButton));
    _noButton = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::NoButton));
    if (_noButton) _noButton->onClick.Add([this] { OnNoButtonClick(); });
    if (_adButton) {
        _adButton->onClick.Add([this] { OnContinueButtonClick(); });
        // The two labels are children of the advert button, so they are looked up there and stay
        // null if the button is missing.
        const auto labels = TREE::GetChildList<engine::GameObject>(&_adButton->gameObject());
        _chargeLifeValueLabel = PartOf<engine::UILabel>(labels, static_cast<int>(AdButtonParts::ChargeLifeValue));
        _leftChargeCountLabel = PartOf<engine::UILabel>(labels, static_cast<int>(AdButtonParts::LeftChargeCount));
    }
}

// For 3 lives with 2 of 5 continues left, the first label reads "+3" and the second fills its UI
// string with 2 and then 5.
void ZorpGameContinuePopup::SetContinueValuesOnLabel(int addtionalLifeValue, int leftCount, int totalCount) {
    if (_chargeLifeValueLabel) _chargeLifeValueLabel->SetText("+" + std::to_string(addtionalLifeValue));
    if (_leftChargeCountLabel) _leftChargeCountLabel->SetText(FormatUIString(LEFT_COUNT_UI_STRING, {leftCount, totalCount}));
}

void ZorpGameContinuePopup::OnContinueButtonClick() {
    // The reply may arrive after the popup is destroyed, so the callbacks hold a Ref and test it
    // instead of capturing this.
    RewardRequests::instance().RequestAdsStart(QVConst::ADS_ZORP_LIFE_TABLE_NO, [alive = engine::Ref<ZorpGameContinuePopup>(this)] {
        if (!alive) return;
        // Raised before the advert is requested, so no click gets through while it is being
        // brought up.
        SetBlocker(true);
        AdManager::ShowRewardedAd(
            [alive] {
                if (alive) alive->CallbackWatchingAddLife();
            },
            [alive] {
                if (alive) alive->CallbackNoMoreAds();
            },
            [] { SetBlocker(false); });
    });
}

void ZorpGameContinuePopup::CallbackWatchingAddLife() {
    // Lowered before the action runs, so that whatever the action opens can take input.
    SetBlocker(false);
    if (_adRewardAction) _adRewardAction();
}

// Tells the user by a message and leaves the popup's choice open: neither the reward nor the
// no-continue action runs.
void ZorpGameContinuePopup::CallbackNoMoreAds() {
    SetBlocker(false);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(1308),
                                             TableUIString::GetUIString(813));
}

void ZorpGameContinuePopup::OnNoButtonClick() {
    if (_noContinueAction) _noContinueAction();
}

}  // namespace krov
