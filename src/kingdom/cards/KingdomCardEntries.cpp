#include "kingdom/cards/KingdomCardEntries.h"

#include "state/KingdomCardData.h"

namespace krov::kingdom_cards {

std::shared_ptr<CardData> MakeCard(int tableNo, int level, int quantity, int like, int shownTableNo) {
    auto card = std::make_shared<KingdomCardData>(static_cast<uint64_t>(tableNo), tableNo, level, quantity, like);
    if (shownTableNo != 0 && shownTableNo != tableNo) card->SetSpecialData(shownTableNo);
    return card;
}

void SyncCard(CardData& card, int level, int quantity, int like) {
    card.UpdateCardData(level, quantity, 0, 0);
    if (auto* kingdomCard = dynamic_cast<KingdomCardData*>(&card)) kingdomCard->SetLike(like);
}

int LikeCount(const CardData* card) {
    const auto* kingdomCard = dynamic_cast<const KingdomCardData*>(card);
    return kingdomCard ? kingdomCard->like() : 0;
}

}  // namespace krov::kingdom_cards
