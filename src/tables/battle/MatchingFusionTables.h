#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/61_FusionTable": which two units merge, within how many tiles,
// into which card.
#define KROV_TABLE_FusionTable(X)                                                  \
    X(SCALAR, int, fusionRanage, FusionRanage)                                     \
    X(SCALAR, int, targetFusionUnitCardTableNo, TargetFusionUnitCardTableNo)       \
    X(LIST, int, sourceFusionUnitTableNoList, SourceFusionUnitTableNo, 2)
KROV_TABLE_ROW(FusionTable)

class TableFusionTable : public TableBase<TableFusionTable, TableFusionTableData> {
public:
    KROV_TABLE_ACCESSORS(FusionTable)
    TableFusionTable();

    // The first row in file order that produces that card; none when no row does.
    static const TableFusionTableData* FindByTargetCard(int cardTableNo);
    // The first row in file order whose two source units are these two; none
    // for a unit paired with its own kind.
    static const TableFusionTableData* FindForPair(int baseUnitNo, int otherUnitNo);
};

}  // namespace krov
