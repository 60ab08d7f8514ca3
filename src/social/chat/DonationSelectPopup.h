#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cards/deck/SortCardData.h"
#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UIGrid;
class UILabel;
class UIPanel;
}  // namespace engine

namespace krov {

class CardData;
class CardSlotData;
class DeckInfoItem;

// The card choice of a kingdom card request: every owned card up to Unique
// that can still take copies, highest rarity first.
class DonationSelectPopup : public PopupBase {
public:
    enum class Parts : int { kTierLabel = 1, kRequestLabel = 2, kCardList = 4 };
    // The grid inside the scrolling list.
    enum class CardListParts : int { kCardGrid = 3 };
    static constexpr float CARD_BUTTON_SIZE = 100.0f;
    using DonationAction = std::function<void(const std::shared_ptr<CardData>&)>;

    void SetDonationAction(DonationAction action) { _donationAction = std::move(action); }
    // Opens, refreshes and jumps the list to its top.
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void RefreshPopup();
    // The tapped item becomes the only selected one and is scrolled into view.
    void SelectCardItem();
    void DeselectCurrentItem();
    void ScrollFinish() { DeselectCurrentItem(); }
    // The card's information without buttons; the special view is not offered here.
    void CardInfoPopupOpenAction(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                 int itemType, bool isSpecialOpen);
    void OpenCardInfoPopup(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData, int itemType);
    void DonationButtonClickAction(const std::shared_ptr<CardData>& card);

    const std::vector<std::shared_ptr<CardData>>& cards() const { return _cards; }
    const std::vector<DeckInfoItem*>& items() const { return _items; }
    DeckInfoItem* currentSelectItem() const { return _currentSelectItem.get(); }
    const engine::UILabel* requestLabel() const { return _requestLabel; }

protected:
    void OnInitialize() override;

private:
    DeckInfoItem* CreateItem(engine::GameObject* parent);
    void MoveList(float y) const;

    engine::UILabel* _tierLabel = nullptr;
    engine::UILabel* _requestLabel = nullptr;
    engine::UIPanel* _listParent = nullptr;
    engine::UIGrid* _cardGrid = nullptr;
    float _firstLinePosY = 0;
    std::vector<std::shared_ptr<CardData>> _cards;
    std::vector<DeckInfoItem*> _items;
    engine::Ref<DeckInfoItem> _currentSelectItem;
    DonationAction _donationAction;
    SortCardData _sortCardData;
};

}  // namespace krov
