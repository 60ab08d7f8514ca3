/*
 * Declares a row that gives one buff type up to five percentages, split by card rarity.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class CardRarity : int;
enum class ShopBuffType : int;

// "tabledata/811_BuffPercentage": buff percentages per card rarity, in (rarity, percentage) pairs.
#define KROV_TABLE_BuffPercentage(X)                                \
    X(SCALAR, ShopBuffType, buffPercentageType, BuffPercentageType) \
    X(SCALAR, CardRarity, cardIncludeRarity, CardIncludeRarity)     \
    X(GROUP, 5, 2)                                                  \
    X(LIST, CardRarity, cardRarityList, CardRarity, 5)              \
    X(LIST, float, buffPercentageList, BuffPercentage, 5)
// The group describes five entries of two cells, so index i of the rarity list belongs with index
// i of the percentage list.
KROV_TABLE_ROW(BuffPercentage)

class TableBuffPercentage : public TableBase<TableBuffPercentage, TableBuffPercentageData> {
public:
    KROV_TABLE_ACCESSORS(BuffPercentage)
    TableBuffPercentage();
};

}  // namespace krov
