/*
 * Declares a row that spreads its data over two parallel lists, one of tiers and one of
 * probabilities.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;

// "tabledata/406_PackOpenCardProbability": five (ladder tier, probability) pairs per row.
#define KROV_TABLE_PackOpenCardProbability(X)                    \
    X(GROUP, 5, 2)                                               \
    X(LIST, LadderTier, rarityLimitTierList, RarityLimitTier, 5) \
    X(LIST, float, probabilityList, Probability, 5)
// The tier at index i selects the probability at index i; neither list means anything alone.
KROV_TABLE_ROW(PackOpenCardProbability)

class TablePackOpenCardProbability : public TableBase<TablePackOpenCardProbability, TablePackOpenCardProbabilityData> {
public:
    KROV_TABLE_ACCESSORS(PackOpenCardProbability)
    TablePackOpenCardProbability();
};

}  // namespace krov
