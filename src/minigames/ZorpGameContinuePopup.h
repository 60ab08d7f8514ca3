/*
 * Declares the popup that offers a continue. Its owner fills in the numbers with
 * SetContinueValuesOnLabel and sets one action for a watched advert and one for declining; the
 * click handlers and advert callbacks then run them.
 */
#pragma once

#include <functional>

#include "minigames/ZorpGameViewMenuBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

// Offers more lives for a rewarded advert, or the end of the play.
class ZorpGameContinuePopup : public ZorpGameViewMenuBase {
public:
    // Keys into the base's numbered parts.
    enum class Parts : int { TitleLabel = 1, AdButton = 2, NoButton = 3 };
    // Numbered within the advert button's children, so 1 and 2 do not clash with Parts.
    enum class AdButtonParts : int { ChargeLifeValue = 1, LeftChargeCount = 2 };
    // Row of the UI string that takes the left count first and the total second.
    static constexpr int LEFT_COUNT_UI_STRING = 971;

    void SetContinueValuesOnLabel(int addtionalLifeValue, int leftCount, int totalCount);
    void SetOnAdReward(std::function<void()> action) { _adRewardAction = std::move(action); }
    void SetOnNoContinue(std::function<void()> action) { _noContinueAction = std::move(action); }
    void OnContinueButtonClick();
    void OnNoButtonClick();
    // Entry points for the advert's outcome, called through a Ref that has been checked for a live
    // popup.
    void CallbackWatchingAddLife();
    void CallbackNoMoreAds();

    engine::UILabel* chargeLifeValueLabel() const { return _chargeLifeValueLabel; }
    engine::UILabel* leftChargeCountLabel() const { return _leftChargeCountLabel; }

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _titleLabel = nullptr;
    engine::UIButton* _adButton = nullptr;
    engine::UIButton* _noButton = nullptr;
    engine::UILabel* _chargeLifeValueLabel = nullptr;
    engine::UILabel* _leftChargeCountLabel = nullptr;
    // Either action may be empty; it is tested before the call, and the event then has no further
    // effect.
    std::function<void()> _adRewardAction;
    std::function<void()> _noContinueAction;
};

}  // namespace krov
