/*
 * Shows cards as selectable, optionally purchasable rows in a scrolling list. The list sorts the
 * entries it is given, takes one pooled item per entry, and fills that item with its card, its
 * selection, its pack and state, and finally its look. A click returns through the item's static
 * current() to the list, which moves the selection and tells its owner. A purchase press is
 * checked by the item first and then passes through the list to the owner's action. Initilaize
 * must run before SetData, because it creates the pool and the wait that SetData uses.
 */
#include "cards/specials/CardListItems.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "rules/Feedback.h"
#include "shop/ShopWealthUIComponent.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/ClickBinding.h"

namespace krov {
namespace {

using State = CardListItem::CardListItemState;

// Looks a part up among the numbered children of a parent. The enum value is the child's number in
// the layout, so the enums and the layout must stay in step.
template <class T, class E>
T* ListPartIn(const engine::GameObject* parent, E part) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), static_cast<int>(part));
}

void FailToast(int uiString) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiString), std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

}  // namespace

std::string AdditionalStatText(int value) {
    const int delta = value - 100;
    // The sign is written as text with a space, so the number is made positive first: 85 gives a
    // delta of -15 and reads "- 15%", not "- -15%".
    return delta >= 1 ? "+ " + std::to_string(delta) + "%" : "- " + std::to_string(std::abs(delta)) + "%";
}

// ---- CardListItem

void CardListItem::OnInitialize() {
    SlotItemBase::OnInitialize();
    const auto& partMap = parts();
    _cardIconTexture = PartOf<engine::UITexture>(partMap, static_cast<int>(Parts::kIconTexture));
    auto* info = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kCardInfoParent));
    if (info) _cardInfoGrid = info->GetComponent<engine::UIGrid>();
    _cardNameLabel = ListPartIn<engine::UILabel>(info, CardInfoParts::kNameLabel);
    _cardAdditionalStatParent = ListPartIn<engine::GameObject>(info, CardInfoParts::kAdditionalStat);
    // The icon and the value sit inside the additional stat object, so that object has to be found
    // before these two lookups.
    _cardAdditionalStatIconSprite = ListPartIn<engine::UISprite>(_cardAdditionalStatParent.get(), AdditionalStatParts::kIcon);
    _cardAdditionalStatValueLabel = ListPartIn<engine::UILabel>(_cardAdditionalStatParent.get(), AdditionalStatParts::kValue);
    _infoButton = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kInfoButton));
    if (_infoButton) _infoButton->SetActive(false);
    _selectedParent = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kSelectedParent));
    _disableParent = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kDisableParent));
    _purchaseButton = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kPurchaseButton));
    BindClick(_purchaseButton.get(), this, &CardListItem::PurchaseButtonClick);
    if (_purchaseButton) _purchaseButtonShopWealthUIComponent = _purchaseButton->GetComponent<ShopWealthUIComponent>();
}

// Starts an item afresh for a card. Items are pooled, so the pack, action and state of the
// previous card are dropped here; SetPurchaseData puts the new ones in and SetUI then draws them.
// A null card hides the item, and SetUI leaves it untouched.
void CardListItem::SetData(const TableCardData* cardTableData) {
    _cardTableData = cardTableData;
    _shopItemPackTableData = nullptr;
    _purchaseAction = nullptr;
    _currentCardListItemState = State::kNormal;
    if (!_cardTableData) {
        Debug::Log("[CardListItem] SetData, _cardTableData is null");
        gameObject().SetActive(false);
    }
}

void CardListItem::SetPurchaseData(const TableShopItemPackData* pack, CardListItemState state,
                                   PurchaseAction purchaseAction) {
    _shopItemPackTableData = pack;
    _currentCardListItemState = state;
    _purchaseAction = std::move(purchaseAction);
}

void CardListItem::SetUI() {
    if (!_cardTableData) return;
    if (_cardIconTexture)
        _cardIconTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            std::string(QVConst::SPECIAL_ICON_PATH_PREFIX) + _cardTableData->thumbnailResourceName(), true);
    if (_cardNameLabel) _cardNameLabel->SetText(_cardTableData->nameText());
    const UnitAddStatType statType = _cardTableData->unitAddStatType();
    if (statType != UnitAddStatType::NONE) {
        if (_cardAdditionalStatIconSprite) {
            // A stat type without an icon clears the sprite name, so that a reused item does not
            // keep the icon of an earlier card.
            auto it = QVConst::UNIT_ADDITIONAL_STAT_ICON.find(statType);
            _cardAdditionalStatIconSprite->spriteName =
                it == QVConst::UNIT_ADDITIONAL_STAT_ICON.end() ? std::string() : std::string(it->second);
        }
        if (_cardAdditionalStatValueLabel)
            _cardAdditionalStatValueLabel->SetText(AdditionalStatText(_cardTableData->unitAddStatValue()));
    }
    if (_cardAdditionalStatParent) _cardAdditionalStatParent->SetActive(statType != UnitAddStatType::NONE);
    // The stat block has just been switched on or off, so the grid is laid out after that and not
    // before.
    if (_cardInfoGrid) _cardInfoGrid->Reposition();
    if (_selectedParent) _selectedParent->SetActive(isSelected());
    const bool owned = _currentCardListItemState == State::kAlreadyHas;
    // The disabled look has two meanings. With a pack it marks a card already owned, which cannot
    // be bought again; without a pack it marks a card that is not owned. So a kNormal card looks
    // enabled with a pack and disabled without one.
    if (_disableParent) _disableParent->SetActive(_shopItemPackTableData ? owned : !owned);
    // A card in state kNoBaseCard still counts as for sale: its button is shown, and the press is
    // turned down in CheckCurrentState.
    const bool forSale = _shopItemPackTableData && !owned;
    if (_purchaseButton) _purchaseButton->SetActive(forSale);
    if (forSale && _purchaseButtonShopWealthUIComponent)
        _purchaseButtonShopWealthUIComponent->SetData(_shopItemPackTableData);
}

void CardListItem::OnSelectSlot(bool isSelect) {
    if (_selectedParent) _selectedParent->SetActive(isSelect);
    // Called only for the toast. The result is dropped, so a card that cannot be bought can still
    // be selected.
    if (isSelect && _shopItemPackTableData) CheckCurrentState();
}

bool CardListItem::CheckCurrentState() {
    switch (_currentCardListItemState) {
        case State::kAlreadyHas: FailToast(959); return false;
        case State::kNoBaseCard: FailToast(1177); return false;
        default: return true;
    }
}

void CardListItem::PurchaseButtonClick() {
    // The pack is tested first, so an item without one ignores the press silently instead of
    // raising a refusal toast.
    if (!_shopItemPackTableData || !CheckCurrentState()) return;
    if (_purchaseAction) _purchaseAction(_shopItemPackTableData);
}

CardListItem* CardListItem::current() { return dynamic_cast<CardListItem*>(SlotItemBase::current()); }

// ---- CardListItemScrollParent

void CardListItemScrollParent::Initilaize() {
    // A second call would add another drag handler and replace the pool, so the work is done once.
    if (_isInitialize) return;
    LIST_WAIT_TIME = YieldUtil::GetWaitForSeconds(0.025f);
    _scroll.Find(&gameObject());
    engine::Ref<CardListItemScrollParent> self(this);
    if (engine::UIScrollView* view = _scroll.scrollView.get())
        view->onDragFinished.Add([self] {
            // The handler can outlive this component, so it goes through the reference and does
            // nothing once that is empty. The pool and purchase callbacks below follow the same
            // pattern.
            if (auto* live = self.get()) live->SetListItemArrowUI();
        });
    engine::Ref<engine::UIGrid> grid = _scroll.grid;
    _cardListItemPoolingList = std::make_unique<DivideManagementObjectPoolingList<CardListItem>>(
        [grid]() -> engine::GameObject* {
            return grid ? ResourceLoader::CreatePrefab(CARD_LIST_ITEM_PATH, &grid->gameObject(), false) : nullptr;
        },
        [self](CardListItem* item) {
            const engine::EventDelegate select([self] {
                if (auto* live = self.get()) live->CardListItemSelectEvent();
            });
            item->SetSlotEventDelegate(&select);
        });
    _isInitialize = true;
}

void CardListItemScrollParent::OnEnable() {
    // Enabling can come before Initilaize, when LIST_WAIT_TIME is still null and ArrowUpdate would
    // dereference it.
    if (!_isInitialize) return;
    // Stops a pending update, so that a quick disable and enable does not leave two running.
    StopAllRoutines();
    StartRoutine(ArrowUpdate());
}

engine::Routine CardListItemScrollParent::ArrowUpdate() {
    co_await *LIST_WAIT_TIME;
    SetListItemArrowUI();
}

// Builds one number for an ascending sort, where smaller comes first. Table number 500 gives
// -9,999,500 as Limited, -999,500 as Special, -99,500 as Normal and 500 for other rarities. Within
// a rarity the lower table number leads. The groups stay apart only while table numbers are small
// against these offsets.
int CardListItemScrollParent::GetSortingKey(int tableNo, SpecialRarityType specialRarityType, bool isAlreadyHas) const {
    int key = tableNo;
    switch (specialRarityType) {
        case SpecialRarityType::Normal: key -= 100'000; break;
        case SpecialRarityType::Special: key -= 1'000'000; break;
        case SpecialRarityType::Limited: key -= 10'000'000; break;
        default: break;
    }
    // The ownership offset outweighs the rarity offsets. An owned Limited card 500 becomes
    // 90,000,500 when owned cards go to the bottom, behind an unowned Normal one at -99,500;
    // otherwise it becomes -109,999,500 and leads.
    if (isAlreadyHas) key += _isAlreadyHasToBottom ? 100'000'000 : -100'000'000;
    return key;
}

void CardListItemScrollParent::SetData(std::vector<CardListItemSettingData>* list, bool isAlreadyHasToBottom) {
    // Comes before the null check, so a null list still clears the items on screen.
    _cardListItemPoolingList->ReturnAllObjectToInactive();
    if (!list) {
        Debug::Log("[CardListItemScrollParent] SetData, cardTableDataList is null");
        return;
    }
    _scroll.ReturnToStart();
    StopAllRoutines();
    StartRoutine(ArrowUpdate());
    _currentCardTableData = nullptr;
    _currentCardListItem.reset();
    // Must be set before the sort, because GetSortingKey reads it.
    _isAlreadyHasToBottom = isAlreadyHasToBottom;
    auto keyOf = [this](const CardListItemSettingData& entry) {
        const TableCardData* row = entry.cardTableData;
        // An entry without a row still needs a key for the comparison; the loop below skips it.
        return GetSortingKey(row ? row->no() : 0, row ? row->specialRarityType() : SpecialRarityType{},
                             entry.cardListItemState == CardListItem::CardListItemState::kAlreadyHas);
    };
    std::sort(list->begin(), list->end(),
              [&](const CardListItemSettingData& a, const CardListItemSettingData& b) { return keyOf(a) < keyOf(b); });
    engine::Ref<CardListItemScrollParent> self(this);
    for (const CardListItemSettingData& entry : *list) {
        if (!entry.cardTableData) continue;
        CardListItem* item = _cardListItemPoolingList->GetAvaliableObject();
        // An unreadable item template (the pool logs it) leaves the rest of the list empty.
        if (!item) break;
        // The first entry that gets an item becomes the selection, so leading entries without a
        // row do not count.
        if (!_currentCardListItem) {
            _currentCardTableData = entry.cardTableData;
            _currentCardListItem = item;
        }
        item->SetData(entry.cardTableData);
        // Selection is set between SetData and SetPurchaseData. The item has no pack at this
        // point, so OnSelectSlot raises no toast for an owned first card, and SetUI later reads
        // the finished selection.
        item->SelectSlot(item == _currentCardListItem.get());
        item->SetPurchaseData(entry.shopItemPackTableData, entry.cardListItemState,
                              [self](const TableShopItemPackData* pack) {
                                  auto* live = self.get();
                                  // The owner's action is read at the time of the press, so one
                                  // set after the list was filled still applies.
                                  if (live && live->_purchaseAction) live->_purchaseAction(pack);
                              });
        item->SetUI();
    }
    if (_scroll.grid) _scroll.grid->Reposition();
    // The owner is told even when nothing was shown; it then receives null and must accept that.
    if (_cardListItemSelectAction) _cardListItemSelectAction(_currentCardTableData);
}

// Clears the selection without calling the select action, so the owner has to update its own view.
void CardListItemScrollParent::DeselectCurrentCardListItem() {
    if (auto* item = _currentCardListItem.get()) item->SelectSlot(false);
    _currentCardListItem.reset();
    _currentCardTableData = nullptr;
}

void CardListItemScrollParent::CardListItemSelectEvent() {
    CardListItem* clicked = CardListItem::current();
    // Without a select action or a card row the click changes nothing, and the old selection
    // stays.
    if (!clicked || !_cardListItemSelectAction || !clicked->cardTableData()) return;
    // The old item is deselected before the new one is selected. In this order a second click on
    // the same item leaves it selected.
    if (auto* previous = _currentCardListItem.get()) previous->SelectSlot(false);
    _currentCardListItem = clicked;
    _currentCardTableData = clicked->cardTableData();
    clicked->SelectSlot(true);
    _cardListItemSelectAction(_currentCardTableData);
}

void CardListItemScrollParent::SetListItemArrowUI() { _scroll.UpdateArrows(); }

}  // namespace krov
