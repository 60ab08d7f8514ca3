/*
 * Fills or hides one deck card item from a recorded slot.
 */
#include "replay/RecordedDeckSlot.h"

#include "cards/deck/DeckInfoItem.h"
#include "engine/Object.h"
#include "state/CardRecords.h"

namespace krov {

bool ShowRecordedDeckSlot(DeckInfoItem& item, const std::shared_ptr<CardSlotData>& slot) {
    std::shared_ptr<CardData> card = slot ? slot->mainCard() : nullptr;
    // Set both ways, so an item hidden for an earlier deck returns.
    item.gameObject().SetActive(card != nullptr);
    if (!card) return false;
    item.SetData(std::move(card), slot, DeckInfoItem::CardInfoItemType::kNone, 0);
    return true;
}

}  // namespace krov
