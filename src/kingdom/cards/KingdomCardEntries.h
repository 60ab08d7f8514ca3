#pragma once

#include <memory>

namespace krov {

class CardData;

// The kingdom's cards as the shared card widgets take them: card records
// that also carry the likes.
namespace kingdom_cards {

std::shared_ptr<CardData> MakeCard(int tableNo, int level, int quantity, int like, int shownTableNo);
// Takes the level, copies and likes of the kingdom's newer record.
void SyncCard(CardData& card, int level, int quantity, int like);
// 0 for a card that is no kingdom card.
int LikeCount(const CardData* card);

}  // namespace kingdom_cards
}  // namespace krov
