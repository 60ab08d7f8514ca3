#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;
enum class WealthType : int;

// "tabledata/410_FullPackOpenValue": per pack type, the candy cost of opening a temporary pack at each tier.
#define KROV_TABLE_FullPackOpenValue(X)           \
    X(SCALAR, WealthType, wealthType, WealthType) \
    X(GROUP, 28, 2)                               \
    X(LIST, LadderTier, tierList, Tier, 28)       \
    X(LIST, int, candyValueList, CandyValue, 28)
KROV_TABLE_ROW(FullPackOpenValue)

class TableFullPackOpenValue : public TableBase<TableFullPackOpenValue, TableFullPackOpenValueData> {
public:
    KROV_TABLE_ACCESSORS(FullPackOpenValue)
    TableFullPackOpenValue();
};

}  // namespace krov
