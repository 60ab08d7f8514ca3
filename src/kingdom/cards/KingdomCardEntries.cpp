/*
 * Builds kingdom cards as CardData and works on them through that base; a runtime cast tells
 * whether likes can be read or updated, so callers may pass a card of another kind.
 */
#include "kingdom/cards/KingdomCardEntries.h"

#include "state/KingdomCardData.h"

namespace krov::kingdom_cards {

std::shared_ptr<CardData> MakeCard(int tableNo, int level, int quantity, int like, int shownTableNo) {
    auto card = std::make_shared<KingdomCardData>(tableNo, level, quantity, like);
    // Zero or the card's own row sets no special: 105 shown as 0 or 105 stays plain.
    if (shownTableNo != 0 && shownTableNo != tableNo) card->SetSpecialData(shownTableNo);
    return card;
}

std::shared_ptr<CardData> MakeCard(const KingdomCardData& card) {
    return MakeCard(card.originTableNo(), card.level(), card.quantity(), card.like(), card.tableNo());
}

void SyncCard(CardData& card, const KingdomCardData& pooled) {
    if (auto* kingdomCard = dynamic_cast<KingdomCardData*>(&card))
        kingdomCard->UpdateData(pooled);
    else
        card.UpdateCardData(pooled);
}

int LikeCount(const CardData* card) {
    const auto* kingdomCard = dynamic_cast<const KingdomCardData*>(card);
    return kingdomCard ? kingdomCard->like() : 0;
}

}  // namespace krov::kingdom_cards
