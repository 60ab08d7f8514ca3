/*
 * Keeps the card, its slot and the item kind, taking over both shared pointers by move.
 */
#include "cards/UserCardInfoPopup.h"

namespace krov {

void UserCardInfoPopup::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                CardInfoItemType itemType) {
    _cardData = std::move(cardData);
    _cardSlotData = std::move(cardSlotData);
    _itemType = itemType;
}

}  // namespace krov
