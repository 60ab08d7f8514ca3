#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "cards/specials/ScrollListParts.h"
#include "framework/ObjectPoolingItem.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UITexture;
class UITweener;
}  // namespace engine

namespace krov {

class WaitForSeconds;
enum class SpecialRarityType : int;

class TableCardData;
class ShopWealthUIComponent;
class TableShopItemPackData;

// An additional stat as its change against 100 %: 120 reads "+ 20%", 90
// "- 10%"; an unchanged 100 reads "- 0%".
std::string AdditionalStatText(int value);

// One card of the costume lists: icon, name, additional stat, a selection
// mark, a disabled look and, where a pack sells it, a purchase button.
class CardListItem : public SlotItemBase {
public:
    enum class CardListItemState : int { kNormal = 1, kAlreadyHas = 2, kNoBaseCard = 3 };
    enum class Parts : int { kIconTexture = 1, kCardInfoParent = 2, kInfoButton = 3, kSelectedParent = 4,
                             kDisableParent = 5, kPurchaseButton = 10 };
    enum class CardInfoParts : int { kNameLabel = 1, kAdditionalStat = 2 };
    enum class AdditionalStatParts : int { kIcon = 1, kValue = 2 };
    using PurchaseAction = std::function<void(const TableShopItemPackData*)>;

    void SetData(const TableCardData* cardTableData);
    void SetPurchaseData(const TableShopItemPackData* pack, CardListItemState state, PurchaseAction purchaseAction);
    void SetUI();
    // False, with the refusal toast, for a card owned or without its base card.
    bool CheckCurrentState();
    void PurchaseButtonClick();

    static CardListItem* current();
    const TableCardData* cardTableData() const { return _cardTableData; }
    CardListItemState currentState() const { return _currentCardListItemState; }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    engine::Ref<engine::UITexture> _cardIconTexture;
    engine::Ref<engine::UIGrid> _cardInfoGrid;
    engine::Ref<engine::UILabel> _cardNameLabel;
    engine::Ref<engine::GameObject> _cardAdditionalStatParent;
    engine::Ref<engine::UISprite> _cardAdditionalStatIconSprite;
    engine::Ref<engine::UILabel> _cardAdditionalStatValueLabel;
    // Hidden at initialisation; the list shows no card information from here.
    engine::Ref<engine::GameObject> _infoButton;
    engine::Ref<engine::GameObject> _selectedParent;
    engine::Ref<engine::GameObject> _disableParent;
    engine::Ref<engine::GameObject> _purchaseButton;
    engine::Ref<ShopWealthUIComponent> _purchaseButtonShopWealthUIComponent;
    const TableCardData* _cardTableData = nullptr;
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    CardListItemState _currentCardListItemState = CardListItemState::kNormal;
    PurchaseAction _purchaseAction;
};

// The scrolling list of card list items: sorts the entries (Limited, then
// Special, then Normal specials, owned ones last or first), selects the
// first, and reports the chosen card and purchase requests to its owner.
class CardListItemScrollParent : public engine::Component {
public:
    enum class Parts : int { kList = 1, kArrowsParent = 2 };
    enum class Arrows : int { kUp = 1, kDown = 2 };
    struct CardListItemSettingData {
        const TableCardData* cardTableData = nullptr;
        const TableShopItemPackData* shopItemPackTableData = nullptr;
        CardListItem::CardListItemState cardListItemState = CardListItem::CardListItemState::kNormal;
    };
    static constexpr const char* CARD_LIST_ITEM_PATH = "ListItem/CardListItem";

    void Initilaize();
    void SetCardListItemSelectAction(std::function<void(const TableCardData*)> action) {
        _cardListItemSelectAction = std::move(action);
    }
    void SetPurchaseAction(CardListItem::PurchaseAction action) { _purchaseAction = std::move(action); }
    // Sorts the entries in place; none logs and stops.
    void SetData(std::vector<CardListItemSettingData>* list, bool isAlreadyHasToBottom);
    int GetSortingKey(int tableNo, SpecialRarityType specialRarityType, bool isAlreadyHas) const;
    void DeselectCurrentCardListItem();
    void CardListItemSelectEvent();
    void SetListItemArrowUI();

    CardListItem* currentCardListItem() const { return _currentCardListItem.get(); }
    const TableCardData* currentCardTableData() const { return _currentCardTableData; }

protected:
    void OnEnable() override;

private:
    engine::Routine ArrowUpdate();

    ScrollListParts _scroll;
    // The pause before the arrows follow a new list or an enabled one.
    std::shared_ptr<const WaitForSeconds> LIST_WAIT_TIME;
    bool _isInitialize = false;
    std::unique_ptr<DivideManagementObjectPoolingList<CardListItem>> _cardListItemPoolingList;
    const TableCardData* _currentCardTableData = nullptr;
    engine::Ref<CardListItem> _currentCardListItem;
    bool _isAlreadyHasToBottom = true;
    std::function<void(const TableCardData*)> _cardListItemSelectAction;
    CardListItem::PurchaseAction _purchaseAction;
};

}  // namespace krov
