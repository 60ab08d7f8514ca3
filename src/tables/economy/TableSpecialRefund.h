#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class CardRarity : int;
enum class WealthType : int;

// "tabledata/824_SpecialRefund": per card rarity, the wealth paid instead of a special card already owned;
// NONE pays nothing, so the card cannot be taken again.
#define KROV_TABLE_SpecialRefund(X)                     \
    X(SCALAR, CardRarity, specialRarity, SpecialRarity) \
    X(SCALAR, WealthType, wealthType, WealthType)       \
    X(SCALAR, int, wealthValue, WealthValue)
KROV_TABLE_ROW(SpecialRefund)

class TableSpecialRefund : public TableBase<TableSpecialRefund, TableSpecialRefundData> {
public:
    KROV_TABLE_ACCESSORS(SpecialRefund)
    TableSpecialRefund();
};

}  // namespace krov
