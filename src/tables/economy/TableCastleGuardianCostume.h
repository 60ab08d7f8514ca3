#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/827_CastleGuardianCostume": castle and guardian costumes: below 1 withdrawn, and the ShopItemPack
// row of the offer.
#define KROV_TABLE_CastleGuardianCostume(X)        \
    X(SCALAR, int, costumeUseType, CostumeUseType) \
    X(SCALAR, int, shopItemLink, ShopItemLink)
KROV_TABLE_ROW(CastleGuardianCostume)

class TableCastleGuardianCostume : public TableBase<TableCastleGuardianCostume, TableCastleGuardianCostumeData> {
public:
    KROV_TABLE_ACCESSORS(CastleGuardianCostume)
    TableCastleGuardianCostume();
};

}  // namespace krov
