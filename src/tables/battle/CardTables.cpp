/*
 * Defines the card table and filters its rows by summon type; the returned pointers refer to rows
 * the sheet still owns, so callers must not delete them.
 */
#include "tables/battle/CardTables.h"

#include "framework/enums/CardEnums.h"

namespace krov {

KROV_TABLE_DEFINE(Card, "tabledata/51_Card")

std::vector<const TableCardData*> TableCard::GetOpenedCardTableDataListByUnitSummonType(UnitSummonType unitSummonType) {
    std::vector<const TableCardData*> cards;
    for (const auto& [no, row] : GetSheet())
        if (row->cardPublicType() == CardPublicType::Open && row->unitSummonType() == unitSummonType)
            cards.push_back(row.get());
    return cards;
}

}  // namespace krov
