#pragma once

#include <optional>

#include "framework/Enum.h"

namespace krov {

class CardData;

#define KROV_ENUM_CardSortingType(X)                                                                        \
    X(kNone, 0) X(kSortByShow, 1) X(kSortByMana, 2) X(kSortByRarity, 3) X(kSortByType, 4) X(kSortByLevel, 5) \
        X(kSortByIP, 6) X(kSortByKingdomCardLike, 7) X(kCount, 8)
KROV_DECLARE_ENUM(CardSortingType)

// Orders cards by one criterion in one direction; equal keys fall back to
// a fixed tie-break that ignores the direction, so a list reads the same
// whichever way its main key runs.
class SortCardData {
public:
    void SetCardSortingType(CardSortingType cardSortingType) { _cardSortingType = cardSortingType; }
    void SetOrderBy(bool isOrderBy) { _isOrderBy = isOrderBy; }
    // Negative when x goes first, positive when y does, 0 when equal.
    int Compare(const CardData& x, const CardData& y) const;

private:
    CardSortingType _cardSortingType = CardSortingType::kNone;
    // Unset counts as descending (true).
    std::optional<bool> _isOrderBy;
};

}  // namespace krov
