#pragma once

#include <memory>

namespace krov {

class CardData;
class KingdomCardData;

// The kingdom's cards as the shared card widgets take them: working copies
// of the kingdom's records, likes included.
namespace kingdom_cards {

std::shared_ptr<CardData> MakeCard(int tableNo, int level, int quantity, int like, int shownTableNo);
// A copy of the kingdom's record, in the row its special in use shows.
std::shared_ptr<CardData> MakeCard(const KingdomCardData& card);
// Takes the level, copies and likes of the kingdom's newer record.
void SyncCard(CardData& card, const KingdomCardData& pooled);
// 0 for a card that is no kingdom card.
int LikeCount(const CardData* card);

}  // namespace kingdom_cards
}  // namespace krov
