#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/901_UserLevel": keyed by the player level: the experience needed to reach it from the level below.
#define KROV_TABLE_UserLevel(X)      \
    X(SCALAR, int, needExp, NeedExp)
KROV_TABLE_ROW(UserLevel)

class TableUserLevel : public TableBase<TableUserLevel, TableUserLevelData> {
public:
    KROV_TABLE_ACCESSORS(UserLevel)
    TableUserLevel();
};

}  // namespace krov
