/*
 * Lets the user pick the card for a request and passes it to the action set beforehand. Opening
 * refreshes the popup: the cards are collected, sorted and laid over a growing pool of list items,
 * then the list jumps to its top. Each item reports back through callbacks, which select it, open
 * its information or close the popup and run the action. The scroll arithmetic is relative to the
 * list's resting height, which OnInitialize reads once.
 */
#include "social/chat/DonationSelectPopup.h"

#include <algorithm>
#include <string>

#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/Delegate.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/CardEnums.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

constexpr int kTierText = 322;
constexpr int kOrText = 727;
// Strong enough to put the list at its top within one frame.
constexpr float kListSpringStrength = 1000000.0f;

// "1 Rare or 2 Unique": what a request of the tier may receive.
std::string RequestText(LadderTier tier) {
    const auto limits = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomDonationData>(
        TableCustomDataManager::kKingdomDonationData);
    const TableDonationData* row = limits ? TableDonation::GetData(limits->GetDonationTableNo(DonationType::Individual, tier)) : nullptr;
    if (!row) return {};
    std::string text;
    const auto& rarities = row->requestRarityList();
    const auto& counts = row->requestCountList();
    // Rarity and count belong together by index, so the walk stops at the shorter list and an
    // entry without a partner is left out.
    for (size_t i = 0; i < rarities.size() && i < counts.size(); ++i) {
        if (i > 0) text += " " + TableUIString::GetUIString(kOrText) + " ";
        text += std::to_string(counts[i]) + " " + KROVUtil::GetCardRarityName(rarities[i]);
    }
    return text;
}

}  // namespace

void DonationSelectPopup::OnInitialize() {
    _sortCardData.SetCardSortingType(CardSortingType::kSortByRarity);
    _sortCardData.SetOrderBy(true);
    _tierLabel = GetPart<engine::UILabel>(Parts::kTierLabel);
    _requestLabel = GetPart<engine::UILabel>(Parts::kRequestLabel);
    _listParent = GetPart<engine::UIPanel>(Parts::kCardList);
    // Without the list panel the grid stays null too. RefreshPopup then places the items under the
    // popup itself, and the scrolling methods do nothing.
    if (!_listParent) return;
    // The resting height stands for the top of the list. It must be read before the first move, as
    // each later offset is measured from it.
    _firstLinePosY = _listParent->gameObject().localPosition().y;
    _cardGrid = PartOf<engine::UIGrid>(TREE::GetChildList<engine::GameObject>(&_listParent->gameObject()),
                                       static_cast<int>(CardListParts::kCardGrid));
}

void DonationSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // The list is filled and laid out first and moved afterwards, so the jump to the top applies
    // to the new content.
    RefreshPopup();
    MoveList(_firstLinePosY);
}

void DonationSelectPopup::MoveList(float y) const {
    if (_listParent) engine::SpringPanel::Begin(_listParent->gameObject(), {0, y, 0}, kListSpringStrength);
}

DeckInfoItem* DonationSelectPopup::CreateItem(engine::GameObject* parent) {
    engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_INFO_ITEM_PREFAB), parent, false);
    DeckInfoItem* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
    if (!item) return nullptr;
    item->Initialize();
    // The callbacks live in the item and may be called after the popup is gone, so they hold a Ref
    // and test it.
    engine::Ref<DonationSelectPopup> self(this);
    item->SetInfoButtonClickAction([self](std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData> slot,
                                          DeckInfoItem::CardInfoItemType type, bool isSpecialOpen) {
        if (self) self->CardInfoPopupOpenAction(std::move(card), std::move(slot), static_cast<int>(type), isSpecialOpen);
    });
    item->SetDonationButtonClickAction([self](std::shared_ptr<CardData> card) {
        if (self) self->DonationButtonClickAction(card);
    });
    const engine::EventDelegate select([self] {
        if (self) self->SelectCardItem();
    });
    item->SetSlotEventDelegate(&select);
    return item;
}

void DonationSelectPopup::SelectCardItem() {
    // The event carries no argument, so the tapped item is taken from the shared current slot.
    auto* tapped = dynamic_cast<DeckInfoItem*>(SlotItemBase::current());
    if (!tapped) return;
    // A second tap on the same item leaves it selected; only a different item clears the earlier
    // one.
    if (_currentSelectItem.get() != tapped) DeselectCurrentItem();
    _currentSelectItem = tapped;
    tapped->SelectSlot(true);
    if (!_listParent || !_cardGrid) return;
    const float scrolled = _listParent->gameObject().localPosition().y - _firstLinePosY;
    const float visible = _listParent->GetViewSize().y;
    const float cell = _cardGrid->cellHeight;
    const float y = tapped->gameObject().localPosition().y;
    // Scrolls only if the item is not fully in view. With a resting height of 0, a view of 400,
    // cells of 120 and nothing scrolled, an item at y -500 fails the test, as 280 is less than
    // 500, and the list moves to 320. The item then starts 180 below the top and ends at 300,
    // which leaves CARD_BUTTON_SIZE, 100, free beneath it. An item above the view, say with 600
    // scrolled, is brought to the top at 500.
    if (scrolled + visible - cell < -y)
        MoveList(-(y - _firstLinePosY + visible - cell - CARD_BUTTON_SIZE));
    else if (scrolled > -y)
        MoveList(-(y - _firstLinePosY));
}

void DonationSelectPopup::DeselectCurrentItem() {
    // Without a selection, or with an item that no longer exists, there is nothing to switch off,
    // so the call is harmless at any time.
    if (auto* item = _currentSelectItem.get()) item->SelectSlot(false);
    _currentSelectItem.reset();
}

void DonationSelectPopup::CardInfoPopupOpenAction(std::shared_ptr<CardData> cardData,
                                                   std::shared_ptr<CardSlotData> cardSlotData, int itemType,
                                                   bool isSpecialOpen) {
    if (isSpecialOpen) {
        Debug::LogError("[DonationSelectPopup] CardInfoPopupOpenAction, Can't process isSpecialOpen flag");
        return;
    }
    OpenCardInfoPopup(std::move(cardData), std::move(cardSlotData), itemType);
}

void DonationSelectPopup::OpenCardInfoPopup(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                            int itemType) {
    auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton));
    if (!popup) return;
    popup->OpenPopup(true, false, true);
    popup->SetData(std::move(cardData), std::move(cardSlotData), static_cast<DeckInfoItem::CardInfoItemType>(itemType));
}

void DonationSelectPopup::RefreshPopup() {
    const auto me = StorageUser::instance().userData();
    const LadderTier tier = me ? me->tier() : LadderTier{};
    if (_tierLabel)
        _tierLabel->SetText(TextFormat::Format(TableUIString::GetUIString(kTierText), {KROVUtil::GetTierName(tier)},
                                               TextFormat::MissingArgument::Empty));
    if (_requestLabel) _requestLabel->SetText(RequestText(tier));
    _cards.clear();
    KROVUtil::GetRequestDonationAbleCardList(CardRarity::Unique, &_cards);
    // A stable sort keeps cards that compare equal in the order in which they were collected, so
    // they do not swap places between refreshes.
    std::stable_sort(_cards.begin(), _cards.end(),
                     [this](const auto& a, const auto& b) { return _sortCardData.Compare(*a, *b) < 0; });
    engine::GameObject* parent = _cardGrid ? &_cardGrid->gameObject() : &gameObject();
    // Item i shows card i, and items are created only when the pool is too short. After 5 cards, a
    // refresh with 3 reuses items 0 to 2 and hides the other two; one with 8 then creates 3 more.
    // If an item cannot be created, the remaining cards are not shown.
    for (size_t i = 0; i < _cards.size(); ++i) {
        if (_items.size() < i + 1) {
            DeckInfoItem* item = CreateItem(parent);
            if (!item) break;
            _items.push_back(item);
        }
        // The item may have been hidden by an earlier, shorter list.
        _items[i]->gameObject().SetActive(true);
        _items[i]->SetData(_cards[i], nullptr, DeckInfoItem::CardInfoItemType::kPersonalDonation, 0);
    }
    // Items of an earlier, longer list are hidden.
    for (size_t i = _cards.size(); i < _items.size(); ++i) _items[i]->gameObject().SetActive(false);
    // Comes after the last item has been shown or hidden, so that the layout follows the current
    // list.
    if (_cardGrid) _cardGrid->Reposition();
}

void DonationSelectPopup::DonationButtonClickAction(const std::shared_ptr<CardData>& card) {
    // Closes before the action runs, so the popup is gone even if the chat view then turns the
    // request down with a toast.
    ClosePopup();
    if (_donationAction) _donationAction(card);
}

}  // namespace krov
