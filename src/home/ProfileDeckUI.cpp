/*
 * Shows a profile's selected battle deck as card items with its average mana cost. Initialize
 * builds the items hidden in the grid; RefreshUI then fills and shows as many as there are cards
 * and hides the rest. Both work on the same item list, so an item's index is also its card's place
 * in the deck. A press on an item returns through one shared delegate to
 * BattleDeckSlotSelectEvent, which opens the card's information.
 */
#include "home/ProfileDeckUI.h"

#include "cards/deck/DeckCardLists.h"
#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/ProfileData.h"
#include "tables/battle/CardTables.h"

namespace krov {

void ProfileDeckUI::Initialize() {
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* grid = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kDeckGrid));
    if (engine::GameObject* label = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kManaAverageCost)))
        _battleDeckManaAverageCostLabel = label->GetComponent<engine::UILabel>();
    // The cost label is looked up before this return, so the average is still shown when there is
    // no grid and the item list stays empty.
    if (!grid) return;
    _battleDeckGrid = grid->GetComponent<engine::UIGrid>();
    engine::Ref<ProfileDeckUI> self(this);
    const engine::EventDelegate select([self] {
        if (self) self->BattleDeckSlotSelectEvent();
    });
    for (int i = 0; i < BATTLE_DECK_SLOT_COUNT; ++i) {
        engine::GameObject* created =
            ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_FOR_MATCHING_INFO_ITEM_PREFAB), grid, false);
        auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
        // A prefab that can't be created or has no DeckInfoItem is skipped, so the list may hold
        // fewer than eight items.
        if (!item) continue;
        created->SetActive(false);
        item->Initialize();
        item->SetSlotEventDelegate(&select);
        _battleDeckInfoItemList.emplace_back(item);
    }
    if (_battleDeckGrid) _battleDeckGrid->Reposition();
}

void ProfileDeckUI::RefreshUI() {
    const auto& profile = profileData();
    const auto deck = profile ? profile->GetDeckData(profile->userSelectedDeckIndex()) : nullptr;
    std::vector<std::shared_ptr<CardData>> cards;
    // Without a profile or deck the list stays empty: every item is hidden and the average reads
    // "0.0". A number the profile has no card for is left out, and later cards move up.
    if (deck)
        for (uint64_t cardNo : deck->cardUnitNoList())
            if (auto card = profile->GetCardData(cardNo)) cards.push_back(std::move(card));
    int costSum = 0;
    for (size_t i = 0; i < _battleDeckInfoItemList.size(); ++i) {
        DeckInfoItem* item = _battleDeckInfoItemList[i].get();
        if (!item) continue;
        const bool shown = i < cards.size();
        item->gameObject().SetActive(shown);
        if (!shown) continue;
        item->SetData(cards[i], profile->GetCardSlotSpecialData(cards[i]->cardNo()),
                      DeckInfoItem::CardInfoItemType::kBasicInfo, 0);
    }
    for (const auto& card : cards)
        if (const TableCardData* row = card->cardTableData()) costSum += row->summonCost();
    if (_battleDeckManaAverageCostLabel)
        _battleDeckManaAverageCostLabel->SetText(FormatAverageCost(costSum, static_cast<int>(cards.size())));
}

std::string ProfileDeckUI::FormatAverageCost(int costSum, int cardCount) {
    if (cardCount <= 0) return "0.0";
    // The casts keep the fraction: 28 over 8 cards gives 3.5, where integer division would give 3.
    return ManaAverageText(static_cast<float>(costSum) / static_cast<float>(cardCount));
}

void ProfileDeckUI::BattleDeckSlotSelectEvent() {
    DeckInfoItem* selected = DeckInfoItem::current();
    const auto card = selected ? selected->cardData() : nullptr;
    if (!card) {
        Debug::LogError("[ProfilePopup] BattleDeckSlotSelectEvent, currentCardData is null");
        return;
    }
    auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton));
    if (!popup) return;
    popup->OpenPopup(true, false, true);
    popup->SetData(card, selected->cardSlotData(), DeckInfoItem::CardInfoItemType::kInfo);
}

}  // namespace krov
