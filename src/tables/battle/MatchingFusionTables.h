#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/61_FusionTable": which two units merge, within how many tiles,
// into which card; the lookups by card and by unit pair are the fusion
// index's (TableCustomDataManager::FusionData).
#define KROV_TABLE_FusionTable(X)                                                  \
    X(SCALAR, int, fusionRanage, FusionRanage)                                     \
    X(SCALAR, int, targetFusionUnitCardTableNo, TargetFusionUnitCardTableNo)       \
    X(LIST, int, sourceFusionUnitTableNoList, SourceFusionUnitTableNo, 2)
KROV_TABLE_ROW(FusionTable)

class TableFusionTable : public TableBase<TableFusionTable, TableFusionTableData> {
public:
    KROV_TABLE_ACCESSORS(FusionTable)
    TableFusionTable();
};

}  // namespace krov
