#include "tables/battle/LadderTables.h"

#include <unordered_set>

#include "framework/Debug.h"

namespace krov {

KROV_TABLE_DEFINE(LadderTier, "tabledata/301_LadderTier")
KROV_TABLE_DEFINE(LadderPoint, "tabledata/302_LadderPoint")
KROV_TABLE_DEFINE(LadderAI, "tabledata/708_LadderAI")

int TableLadderPoint::GetChainWinPoint(int firstNo, int gapPoint) {
    std::unordered_set<int> visited;
    for (int no = firstNo; no >= 1;) {
        if (!visited.insert(no).second) {
            Debug::LogError("[TableLadderPoint] GetChainWinPoint, the chain from row " + std::to_string(firstNo) +
                            " comes back to row " + std::to_string(no));
            return 0;
        }
        const TableLadderPointData* row = GetData(no);
        if (!row) return 0;
        if (gapPoint >= row->gap()) return row->winPoint();
        no = row->nextLink();
    }
    return 0;
}

}  // namespace krov
