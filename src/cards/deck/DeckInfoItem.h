/*
 * Declares the card widget that the deck view creates for its lists and for the floating card
 * shown while a card is being placed. The owner sets the click callbacks once after Initialize and
 * then calls SetData whenever the widget is to show another card, so one widget serves many cards
 * during its life. Taps leave the widget through the stored std::function members, and the handler
 * learns which widget was tapped from current().
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/info/CardInfoItem.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class CardRankGauge;
class SimpleWealthItem;

// The card widget of every list of the user's own cards or cards to
// collect. Its item type decides what it shows and what a tap does; the
// owner binds the information, use, donation and reward callbacks.
class DeckInfoItem : public CardInfoItem {
public:
    // The deck view passes these values through int parameters and casts them back. There kDeck
    // and kOwned items are given slot data while the other lists pass null, and kFindable opens
    // the card popup variant without buttons.
    enum class CardInfoItemType : int {
        kNone = 0,
        kDeck = 1,
        kOwned = 2,
        kFindable = 3,
        kInfo = 4,
        kPrearranged = 5,
        kPersonalDonation = 6,
        kBasicInfo = 7,
        kCostumeOnly = 8,
    };
    enum class Parts : int { kCardRankGaugeParent = 5, kPrearrangedLabel = 30, kNewMark = 31, kRewardParent = 40 };
    enum class Buttons : int { kInfoButton = 10, kUpgradeButton = 11, kUseButton = 12, kDonationButton = 13 };
    enum class UpgradeButtonParts : int { kCost = 1 };

    using InfoButtonClickAction = std::function<void(std::shared_ptr<CardData>, std::shared_ptr<CardSlotData>,
                                                     CardInfoItemType, bool isSpecialOpen)>;
    using CardAction = std::function<void(std::shared_ptr<CardData>)>;
    using ItemAction = std::function<void(DeckInfoItem*)>;

    using CardInfoItem::SetData;
    // The using line above keeps the inherited SetData overloads callable, since this declaration
    // would otherwise hide them. For kDeck the slotIndex is the deck position that a later card
    // change is sent with; the deck view passes 0 for its other types.
    void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                 CardInfoItemType itemType, int slotIndex);
    void SetUI() override;

    // Slot delegates carry no argument, so their handlers read the tapped widget here. The deck
    // view's handlers allow for a null result.
    static DeckInfoItem* current();
    engine::GameObject* cardRankGaugeParent() const { return _cardRankGaugeParent.get(); }
    // These setters replace the stored callback instead of adding to it, so the last owner to bind
    // one wins.
    void SetInfoButtonClickAction(InfoButtonClickAction action) { _infoButtonClickAction = std::move(action); }
    void SetDeckSettingButtonClickAction(CardAction action) { _deckSettingButtonClickAction = std::move(action); }
    void SetDonationButtonClickAction(CardAction action) { _donationButtonClickAction = std::move(action); }
    void SetCardRewardReceiveButtonClickAction(ItemAction action) {
        _cardRewardReceiveButtonClickAction = std::move(action);
    }

    void SetCardRankGaugeParentActive(bool active);
    void SetNewMarkActive(bool active);
    void UpdateNewMark();
    void SetPrearrangedLabel(const std::string& text);
    void RefreshCardRankGauge(const CardData* cardData);
    void SetRewardUI();

    void InfoButtonClick();
    void SpecialInfoButtonClick();
    void UpgradeButtonClick();
    void UseButtonClick();
    void DonationRequestClick();

    engine::GameObject* useButtonTransform() const;
    CardRankGauge* cardRankGauge() const { return _cardRankGauge.get(); }
    CardInfoItemType currentItemType() const { return _currentItemType; }
    engine::UILabel* upgradeButtonCostLabel() const { return _upgradeButtonCostLabel.get(); }
    engine::GameObject* newMark() const { return _newMark.get(); }
    const engine::UILabel* prearrangedLabel() const { return _prearangedLabel.get(); }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    void SetCommonUI();
    void SetButtonActive(Buttons button, bool active);
    void SetCostActive(bool active);
    void ScaleCard(bool isSelect);

    // kNone is also the type the deck view gives its floating card, which belongs to none of the
    // lists.
    CardInfoItemType _currentItemType = CardInfoItemType::kNone;
    engine::Ref<engine::UILabel> _prearangedLabel;
    engine::Ref<engine::GameObject> _newMark;
    engine::Ref<engine::GameObject> _rewardParent;
    engine::Ref<engine::UIGrid> _rewardSimpleWealthItemGrid;
    std::vector<engine::Ref<SimpleWealthItem>> _rewardSimpleWealthItemList;
    engine::Ref<engine::UIButton> _useButton;
    engine::Ref<engine::UILabel> _upgradeButtonCostLabel;
    engine::Ref<engine::GameObject> _cardRankGaugeParent;
    engine::Ref<CardRankGauge> _cardRankGauge;
    InfoButtonClickAction _infoButtonClickAction;
    CardAction _deckSettingButtonClickAction;
    CardAction _donationButtonClickAction;
    ItemAction _cardRewardReceiveButtonClickAction;
    bool _isNewCard = false;
    bool _hasNewSpecial = false;
    bool _isReceviableReward = false;
};

}  // namespace krov
