#pragma once

#include <memory>

namespace krov {

class CardSlotData;
class DeckInfoItem;

// Shows a recorded deck's slot in the deck card item of its position: the
// slot's main card, as a plain display. A deck shorter than the positions
// (the computer opponent's of a training battle) leaves the rest without a
// card, and an item draws a card: those items are hidden. Answers whether the
// item shows a card.
bool ShowRecordedDeckSlot(DeckInfoItem& item, const std::shared_ptr<CardSlotData>& slot);

}  // namespace krov
