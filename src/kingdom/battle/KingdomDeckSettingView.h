/*
 * Declares a card page that keeps two parallel sets of state, one for the deck and one for the
 * remaining owned cards, each made of card data, the items showing it and the parent and grid
 * holding those items. The shared page code reaches this page through overrides: it takes its
 * cards from OwnedCards() and its rights table from RightsIndexOf(). Two separate flags record the
 * placing of a card and the running of the phase. The outside gets read access to the lists and
 * flags, while the changes go through the click, press, drop and timer handlers.
 */
#pragma once

#include <memory>
#include <optional>

#include "framework/DateTime.h"
#include "framework/TimeSpan.h"
#include "kingdom/cards/KingdomCardPage.h"

namespace engine {
class GameObject;
class UIGrid;
class UIInput;
class UILabel;
class UIScrollView;
}  // namespace engine

namespace krov {

class KROVTimer;

// The King's kingdom deck: the deck above the kingdom's other cards. A card
// chosen with its use button floats until it is tapped or dropped on a deck
// slot, which sends the deck change. Counts down the deck-setting phase.
class KingdomDeckSettingView final : public KingdomCardPage {
public:
    // The values are keys into the layout's numbered parts, not a running count, so the gaps
    // matter and a value may change only together with the layout.
    enum class Parts : int { kCardViewButton = 2, kDragPanel = 10, kNoCardObject = 11, kBackboardButton = 12, kBackButton = 99 };
    // Child numbers start again under each parent, so the entries equal to 1 in these enums do not
    // clash.
    enum class DragPanelParts : int { kDeckBaseUI = 1, kDeckCardListParent = 2, kOwnedCardListParent = 3, kSelectCardParent = 4 };
    enum class CardListParts : int { kGrid = 1 };
    enum class DeckBaseUIParts : int {
        kDeckSettingRemainingTime = 1,
        kSortCardDataButtonParent = 2,
        kKingdomDeckNameInputLabel = 3,
        kDeckNameButton = 4,
    };
    enum class DeckNameButtons : int { kEditButton = 1, kSettingButton = 2 };
    static constexpr int KINGDOM_DECK_INDEX = 1;

    void OpenView() override;
    void CloseView() override;
    void RefreshView() override;
    void SetData() override;
    void SetUI() override;

    void CardViewButtonClick();
    void DeckNameEditButtonClick();
    void DeckNameSettingButtonClick();
    void BackboardButtonClick();
    // A tap while browsing: highlights the item, or removes the highlight it has.
    void SelectCardItem() override;
    void SelectCardItemForChangeDeck();
    // The countdown's tick: the time left to set the deck.
    void TimerAction(TimeSpan remaining);
    void DeckCardItemDropAction(engine::GameObject* dragObject, engine::GameObject* dropObject);
    void SelectCardItemPressAction(bool isPress);
    void KingdomCardUseButtonClickAction(std::shared_ptr<CardData> card);
    // Always the popup with buttons, its use button choosing the card for the deck.
    void KingdomCardInfoButtonClickAction(std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData> slot,
                                          ItemType itemType) override;
    void KingdomCardSpecialButtonClickAction(std::shared_ptr<CardData> card) override;

    bool isDeckSettingMode() const { return _isDeckSettingMode; }
    bool isKingdomDeckSettingTime() const { return _isKingdomDeckSettingTime; }
    // These four getters return references to the live lists, so a caller that keeps one sees the
    // next refill, and iterators taken from it do not survive that refill.
    const CardList& deckCardDataList() const { return _deckCardDataList; }
    const CardList& ownedCardDataList() const { return _ownedCardDataList; }
    const ItemList& deckCardList() const { return _deckCardList; }
    const ItemList& ownedCardList() const { return _ownedCardList; }
    // Hands out a plain pointer that is null while no card is selected, so callers test it first.
    KingdomCardInfoItem* selectCardInfoItem() const { return _selectCardInfoItem.get(); }
    engine::UIInput* kingdomDeckNameInputLabel() const { return _kingdomDeckNameInputLabel.get(); }

protected:
    void OnInitialize() override;
    // Gives the base page the owned list only; the cards in the deck are held in _deckCardDataList
    // and are not part of this result.
    const CardList& OwnedCards() const override { return _ownedCardDataList; }
    bool MayResetLikes(const KingdomUserData* member) const override;
    bool AllowsUpgrade() const override;
    // The deck setting takes no donations.
    void ShowDonated(const CardData&, engine::Vec3, uint64_t) override {}
    void ScrollToSelected(KingdomCardInfoItem& item) override;
    const char* ToolTipLogName() const override { return "KingdomDeckSettingView"; }
    // Gives an empty pointer until _customTableKingdomPosition has been set.
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> RightsIndexOf() const override {
        return _customTableKingdomPosition;
    }
    void BindPageActions(KingdomCardInfoItem& item) override;

private:
    struct CardListPart {
        engine::Ref<engine::GameObject> parent;
        engine::Ref<engine::UIGrid> grid;
    };
    void DeckSettingMode(bool isSettingMode);
    void ChangeKingdomDeck(KingdomCardInfoItem* target);
    // Serves both lists: the caller passes matching items, cards and list part, and mixing the
    // deck's with the owned ones would put cards under the wrong grid.
    void FillItems(ItemList& items, const CardList& cards, const CardListPart& list, ItemType type, bool slotsFromOne);
    void ScrollToTop(float strength);
    engine::Routine WaitForRefreshView();

    engine::Ref<engine::GameObject> _dragPanel;
    engine::Ref<engine::UIScrollView> _scrollView;
    engine::Ref<engine::GameObject> _noCardObject;
    engine::Ref<engine::UILabel> _remainingTimeLabel;
    engine::Ref<engine::UIInput> _kingdomDeckNameInputLabel;
    CardListPart _deckList;
    CardListPart _ownedList;
    CardList _deckCardDataList;
    CardList _ownedCardDataList;
    ItemList _deckCardList;
    ItemList _ownedCardList;
    engine::Ref<KingdomCardInfoItem> _selectCardInfoItem;
    engine::Ref<CardInfoItem> _hoveredItem;
    bool _isDeckSettingMode = false;
    bool _isKingdomDeckSettingTime = false;
    // Empty means that no time is known, which no DateTime value has to stand for.
    std::optional<DateTime> _kingdomDeckSettingStartTime;
    std::optional<DateTime> _kingdomDeckSettingEndTime;
    // A plain pointer, null until a timer is assigned; unlike the Ref fields beside it, its type
    // says nothing about the timer's lifetime.
    KROVTimer* _kingdomDeckSettingEndTimer = nullptr;
    float _firstLinePosY = 0;
    float _adjustPixelSize = 1;
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> _customTableKingdomPosition;
};

}  // namespace krov
