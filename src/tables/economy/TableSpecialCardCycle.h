#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/815_SpecialCardCycle": up to three special item numbers per row.
#define KROV_TABLE_SpecialCardCycle(X)            \
    X(LIST, int, specialItemList, SpecialItem, 3)
KROV_TABLE_ROW(SpecialCardCycle)

class TableSpecialCardCycle : public TableBase<TableSpecialCardCycle, TableSpecialCardCycleData> {
public:
    KROV_TABLE_ACCESSORS(SpecialCardCycle)
    TableSpecialCardCycle();
};

}  // namespace krov
