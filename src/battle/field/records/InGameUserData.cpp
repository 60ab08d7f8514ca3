/*
 * Keeps a deck both as a list and by number; AddCard extends the list only when the number is new.
 */
#include "battle/field/records/InGameUserData.h"

namespace krov {

void InGameDeckData::AddCard(uint64_t cardNo, std::shared_ptr<CardData> card) {
    if (!_cardsByNo.Add(cardNo, card)) return;
    _cardDataList.push_back(std::move(card));
}

std::shared_ptr<CardData> InGameDeckData::GetCard(uint64_t cardNo) const {
    const auto* card = _cardsByNo.Find(cardNo);
    return card ? *card : nullptr;
}

}  // namespace krov
