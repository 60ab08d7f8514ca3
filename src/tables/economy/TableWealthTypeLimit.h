#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class WealthType : int;

// "tabledata/807_WealthTypeLimit": the most of a wealth type a player can hold; -1 for no limit.
#define KROV_TABLE_WealthTypeLimit(X)                       \
    X(SCALAR, WealthType, wealthTypeLimit, WealthTypeLimit) \
    X(SCALAR, int, wealthTypeLimitValue, WealthTypeLimitValue)
KROV_TABLE_ROW(WealthTypeLimit)

class TableWealthTypeLimit : public TableBase<TableWealthTypeLimit, TableWealthTypeLimitData> {
public:
    KROV_TABLE_ACCESSORS(WealthTypeLimit)
    TableWealthTypeLimit();
};

}  // namespace krov
