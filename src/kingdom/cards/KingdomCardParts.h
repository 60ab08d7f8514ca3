#pragma once

#include <memory>

#include "engine/Math.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class KingdomAuthorityType : int;
enum class KingdomMemberType : int;

class KingdomData;
class KingdomUserData;
class TableKingdomInfoData;
class TableKingdomUpgradeCostData;
class CardData;

// What every kingdom card page reads of the signed-in user's kingdom.
namespace kingdom_cards {

inline constexpr engine::Color kShortColor{195 / 255.f, 15 / 255.f, 30 / 255.f, 1};

// The pooled record of the user's kingdom; none without one.
std::shared_ptr<KingdomData> UserKingdom();
std::shared_ptr<KingdomUserData> UserMembership(const KingdomData* kingdom);
bool IsKing(const KingdomUserData* member);
// Whether the member's rank holds the right; false without the rights index.
bool HasRight(const KingdomUserData* member, KingdomAuthorityType right);
// The member-rights index; none when it cannot be built.
std::shared_ptr<TableCustomDataManager::KingdomPositionData> RightsIndex();
// The kingdom cost row of the card's rarity; none when missing. An unreadable cost sheet throws.
const TableKingdomUpgradeCostData* CostRow(const CardData* card);
uint64_t KingdomPoints(const KingdomData* kingdom);

}  // namespace kingdom_cards
}  // namespace krov
