#include "tables/indexes/AIOpponentTables.h"

#include "engine/Random.h"
#include "framework/Debug.h"

namespace krov {

KROV_TABLE_DEFINE(AIBaseInfo, "tabledata/704_AIBaseInfo")
KROV_TABLE_DEFINE(AICalibration, "tabledata/706_AICalibration")
KROV_TABLE_DEFINE(AINickName, "tabledata/707_AINickName")

namespace {
// Enough that a gapless sheet practically never needs the fallback.
constexpr int kDrawsPerRow = 8;
}  // namespace

std::string DrawAINickName(engine::Random& random) {
    const int count = TableAINickName::GetTableCount();
    if (count <= 0) {
        Debug::LogError("[TableAINickName] DrawAINickName, the nickname table is empty");
        return {};
    }
    for (int draw = 0; draw < count * kDrawsPerRow; ++draw)
        if (const auto* row = TableAINickName::GetData(random.Range(1, count + 1))) return row->aINickName();
    Debug::LogError("[TableAINickName] DrawAINickName, the rows are not numbered 1 to " + std::to_string(count));
    return TableAINickName::GetSheet().begin()->second->aINickName();
}

}  // namespace krov
