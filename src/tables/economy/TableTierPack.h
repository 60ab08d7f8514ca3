#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class CardRarity : int;

// "tabledata/402_TierPack": what one booster pack holds at one ladder tier; position i of the
// appear-count list stands for the rarity numbered i + 1.
#define KROV_TABLE_TierPack(X)                                    \
    X(SCALAR, int, gainCandyMin, GainCandyMin)                    \
    X(SCALAR, int, gainCandyMax, GainCandyMax)                    \
    X(SCALAR, int, gainGoldMin, GainGoldMin)                      \
    X(SCALAR, int, gainGoldMax, GainGoldMax)                      \
    X(SCALAR, int, packTypeInfo, PackTypeInfo)                    \
    X(SCALAR, int, totalCardCount, TotalCardCount)                \
    X(SCALAR, int, cardKind, CardKind)                            \
    X(GROUP, 5, 3)                                                \
    X(LIST, int, appearCardCountList, AppearCardCount, 5)         \
    X(LIST, int, cardKindMINCountList, CardKindMINCount, 5)       \
    X(LIST, int, cardKindMAXCountList, CardKindMAXCount, 5)       \
    X(SCALAR, CardRarity, fixedPaymentRarity, FixedPaymentRarity) \
    X(SCALAR, int, cardInfo, CardInfo)
KROV_TABLE_ROW(TierPack)

class TableTierPack : public TableBase<TableTierPack, TableTierPackData> {
public:
    KROV_TABLE_ACCESSORS(TierPack)
    TableTierPack();
};

}  // namespace krov
