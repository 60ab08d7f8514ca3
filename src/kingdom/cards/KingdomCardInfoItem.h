/*
 * Ties the parts and buttons of a card slot to fixed positions in its child lists and keeps the
 * state from which SetUI draws it. A page sets the callbacks, donation figures and left likes,
 * then calls SetData, which fills the remaining fields and redraws. Afterwards the getters report
 * what was worked out for the card, and the label getters may return null.
 */
#pragma once

#include <functional>
#include <memory>

#include "cards/info/CardInfoItem.h"

namespace engine {
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class KingdomData;

// The card slot of the kingdom's card grids: the card with its level and
// copy gauge, its likes, the unlock level and price of a card the kingdom
// may still acquire, and the buttons its type allows. It only shows and
// forwards; every button calls a callback of the page.
class KingdomCardInfoItem : public CardInfoItem {
public:
    // The type decides the buttons. The ForKing values add actions to their plain counterparts:
    // buying for a card not found, upgrading for a donation.
    enum class CardInfoItemType : int {
        // Draws the card and gauge without switching on buttons or likes; the information popup
        // uses it for its inner item.
        kNone = 0,
        kKingdomInfo = 1,
        kKingdomDeckForKing = 2,
        kKingdomOwnedForKing = 3,
        kKingdomNotFoundForKing = 4,
        kKingdomNotFound = 5,
        kKingdomDonation = 6,
        kKingdomDonationForKing = 7,
    };
    // Positions in the child list, so a value must change together with the order of the children.
    enum class Parts : int { kUnlockCostLabel = 23, kCardLikeCountLabel = 30 };
    // Positions in the list of buttons, with the same tie to the order of the children.
    enum class Buttons : int {
        kInfoButton = 10,
        kUpgradeButton = 11,
        kLikeButton = 12,
        kLikeCancelButton = 13,
        kDonateButton = 14,
        kBuyButton = 15,
        kUseButton = 16,
    };
    enum class UpgradeButtonParts : int { kCost = 1 };

    using InfoAction = std::function<void(std::shared_ptr<CardData>, std::shared_ptr<CardSlotData>, CardInfoItemType)>;
    using CardAction = std::function<void(std::shared_ptr<CardData>)>;
    using BuyAction = std::function<void(std::shared_ptr<CardData>, int price)>;
    using DonateAction = std::function<void(std::shared_ptr<CardData>, engine::Vec3 worldPosition, int quantity)>;

    using CardInfoItem::SetData;
    // Redraws at once through SetUI, so a later change to the donation figures or likes needs
    // another call.
    void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                 CardInfoItemType itemType, int slotIndex);
    void SetUI() override;
    // Read by the next SetData.
    void SetDonationRemainingData(int remainingLimit, int userCardCount, bool isNewMemberWaitOver);
    // Stored without redrawing; at 0 the like button stays hidden.
    void SetUserLeftLikeCount(int count) { _leftLikeCount = count; }

    // Each setter replaces the earlier callback, and an empty one turns the click into a no-op.
    void SetInfoButtonClickAction(InfoAction action) { _infoAction = std::move(action); }
    void SetLikeButtonClickAction(CardAction action) { _likeAction = std::move(action); }
    void SetLikeCancelButtonClickAction(CardAction action) { _likeCancelAction = std::move(action); }
    void SetDonateButtonClickAction(DonateAction action) { _donateAction = std::move(action); }
    void SetCardBuyButtonClickAction(BuyAction action) { _buyAction = std::move(action); }
    void SetCardUseButtonClickAction(CardAction action) { _useAction = std::move(action); }

    void InfoButtonClick();
    // The upgrade itself happens in the information popup, which this opens as the info button does.
    void UpgradeButtonClick();
    void LikeButtonClick();
    void LikeCancelButtonClick();
    void DonateButtonClick();
    void BuyButtonClick();
    void UseButtonClick();

    static KingdomCardInfoItem* current();
    CardInfoItemType currentItemType() const { return _currentItemType; }
    bool IsButtonShown(Buttons button) const;
    // -1 while no cost row was found for the card.
    int cardUnlockCost() const { return _cardUnlockCost; }
    // 0 without a card or without an entry index.
    int unlockableKingdomLevel() const { return _unitUnlockableKingdomLv; }
    engine::UILabel* cardLikeCountLabel() const { return _cardLikeCountLabel.get(); }
    engine::UILabel* unlockCostLabel() const { return _unlockCostLabel.get(); }
    engine::UILabel* upgradeButtonCostLabel() const { return _upgradeButtonCostLabel.get(); }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    static bool IsAcquirable(CardInfoItemType type);
    void SetButtonActive(Buttons button, bool active);
    void SetCardLikeCountActive(bool active);
    void ScaleCard(bool isSelect);

    // Null when the item has no such part, so each use tests it first.
    engine::Ref<engine::UILabel> _unlockCostLabel;
    engine::Ref<engine::UILabel> _cardLikeCountLabel;
    engine::Ref<engine::UIGrid> _buttonsGrid;
    engine::Ref<engine::UILabel> _upgradeButtonCostLabel;
    CardInfoItemType _currentItemType = CardInfoItemType::kNone;
    // Fetched anew by each SetData of a typed card, for its level and points.
    std::shared_ptr<KingdomData> _kingdomData;
    int _unitUnlockableKingdomLv = 0;
    int _cardUnlockCost = -1;
    bool _isUserLikeThisCard = false;
    // The donation figures and this count start at zero, which keeps Like and Donate hidden until
    // a page supplies them.
    int _leftLikeCount = 0;
    int _donationRemainingLimitCount = 0;
    int _remainingUserCardCount = 0;
    bool _isNewMemberDonationLimitTimeOver = false;
    InfoAction _infoAction;
    CardAction _likeAction;
    CardAction _likeCancelAction;
    DonateAction _donateAction;
    BuyAction _buyAction;
    CardAction _useAction;
};

}  // namespace krov
