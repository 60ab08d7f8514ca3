#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/814_EmoticonCycle": one number per row, only stored.
#define KROV_TABLE_EmoticonCycle(X)            \
    X(SCALAR, int, emoticonItem, EmoticonItem)
KROV_TABLE_ROW(EmoticonCycle)

class TableEmoticonCycle : public TableBase<TableEmoticonCycle, TableEmoticonCycleData> {
public:
    KROV_TABLE_ACCESSORS(EmoticonCycle)
    TableEmoticonCycle();
};

}  // namespace krov
