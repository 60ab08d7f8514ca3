/*
 * Declares the pack cycle row, which joins a shop table number, a limiting tier, a pack type and a
 * cycle count with a short exception list.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;
enum class WealthType : int;

// "tabledata/404_PackCycle": pack cycles with up to three excepted booster pack kinds.
#define KROV_TABLE_PackCycle(X)                                            \
    X(SCALAR, int, shopTableNo, ShopTableNo)                               \
    X(SCALAR, LadderTier, packCycleLimitTier, PackCycleLimitTier)          \
    X(SCALAR, WealthType, type, Type)                                      \
    X(SCALAR, int, cycleCount, CycleCount)                                 \
    X(LIST, WealthType, exceptionBoosterPackList, ExceptionBoosterPack, 3)
// The exceptions use the same enum as the row's own type, so the two compare directly.
KROV_TABLE_ROW(PackCycle)

class TablePackCycle : public TableBase<TablePackCycle, TablePackCycleData> {
public:
    KROV_TABLE_ACCESSORS(PackCycle)
    TablePackCycle();
};

}  // namespace krov
