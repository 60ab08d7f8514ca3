/*
 * Lists the columns of a refund row, one special rarity and its type and factor lists, and serves
 * the rows through a TableBase class.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class SpecialRarityType : int;
enum class UnitSummonType : int;

// "tabledata/830_SpecailRarityRefund": refund factors per special rarity and summon type, only stored.
#define KROV_TABLE_SpecailRarityRefund(X)                              \
    X(SCALAR, SpecialRarityType, specialRarityType, SpecialRarityType) \
    X(GROUP, 3, 2)                                                     \
    X(LIST, UnitSummonType, refundTypeList, RefundType, 3)             \
    X(LIST, float, refundMagnificationList, RefundMagnification, 3)
// Has to stand ahead of the class, which names the row type as a template argument.
KROV_TABLE_ROW(SpecailRarityRefund)

class TableSpecailRarityRefund : public TableBase<TableSpecailRarityRefund, TableSpecailRarityRefundData> {
public:
    KROV_TABLE_ACCESSORS(SpecailRarityRefund)
    TableSpecailRarityRefund();
};

}  // namespace krov
