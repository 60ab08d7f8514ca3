/*
 * Turns a card into one number for the chosen criterion and compares two cards by those numbers.
 * The direction swaps only the main keys; ties go to the flying type or the card number, smaller
 * first. Table data that is missing yields a default key instead of an error.
 */
#include "cards/deck/SortCardData.h"

#include <cstdint>

#include "framework/enums/BattleEnums.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "state/KingdomCardData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableErrors.h"

namespace krov {
namespace {

// Row-based criteria give 0 for a card without a table row, and a card that is no KingdomCardData
// has 0 likes.
int64_t KeyOf(CardSortingType type, const CardData& card) {
    const TableCardData* row = card.cardTableData();
    switch (type) {
        case CardSortingType::kSortByShow: return static_cast<int64_t>(card.ladderTier());
        case CardSortingType::kSortByMana: return row ? row->summonCost() : 0;
        case CardSortingType::kSortByRarity: return row ? static_cast<int64_t>(row->rarity()) : 0;
        case CardSortingType::kSortByType: return row ? static_cast<int64_t>(row->unitSummonType()) : 0;
        case CardSortingType::kSortByLevel: return KROVUtil::GetCardUILevel(&card);
        case CardSortingType::kSortByIP: return row ? static_cast<int64_t>(row->iPType()) : 0;
        case CardSortingType::kSortByKingdomCardLike: {
            const auto* kingdomCard = dynamic_cast<const KingdomCardData*>(&card);
            return kingdomCard ? kingdomCard->like() : 0;
        }
        default: return 0;
    }
}

// A card without a row or whose first unit has no row moves as neither.
FlyingType FlyingTypeOf(const CardData& card) {
    const TableCardData* row = card.cardTableData();
    if (!row || row->unitLinkList().empty()) return FlyingType::NONE;
    try {
        return TableUnit::GetFlyingType(row->unitLinkList().front());
    } catch (const TableKeyError&) {
        // Caught here so that a missing unit row can't throw out of a comparison in the middle of
        // a sort.
        return FlyingType::NONE;
    }
}

int Order(uint64_t x, uint64_t y) { return x < y ? -1 : (x > y ? 1 : 0); }

}  // namespace

int SortCardData::Compare(const CardData& x, const CardData& y) const {
    if (_cardSortingType == CardSortingType::kNone) return 0;
    // Keys compare as unsigned 64-bit numbers: a negative key counts as larger.
    const auto keyX = static_cast<uint64_t>(KeyOf(_cardSortingType, x));
    const auto keyY = static_cast<uint64_t>(KeyOf(_cardSortingType, y));
    // Descending swaps the arguments: for keys 3 and 5, Order(5, 3) is 1, so the card with 5 goes
    // first.
    if (keyX != keyY) return _isOrderBy.value_or(true) ? Order(keyY, keyX) : Order(keyX, keyY);
    // Cards of the same summon type are grouped by flying type instead of by card number.
    if (_cardSortingType == CardSortingType::kSortByType)
        return Order(static_cast<uint64_t>(FlyingTypeOf(x)), static_cast<uint64_t>(FlyingTypeOf(y)));
    return Order(x.cardNo(), y.cardNo());
}

}  // namespace krov
