#include "tables/battle/MatchingFusionTables.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(FusionTable, "tabledata/61_FusionTable")

const TableFusionTableData* TableFusionTable::FindByTargetCard(int cardTableNo) {
    for (const auto& [no, row] : GetSheet())
        if (row->targetFusionUnitCardTableNo() == cardTableNo) return row.get();
    return nullptr;
}

const TableFusionTableData* TableFusionTable::FindForPair(int baseUnitNo, int otherUnitNo) {
    if (baseUnitNo == otherUnitNo) return nullptr;
    for (const auto& [no, row] : GetSheet()) {
        const auto& sources = row->sourceFusionUnitTableNoList();
        if (std::find(sources.begin(), sources.end(), baseUnitNo) != sources.end() &&
            std::find(sources.begin(), sources.end(), otherUnitNo) != sources.end())
            return row.get();
    }
    return nullptr;
}

}  // namespace krov
