#include "tables/content/ChatTables.h"

namespace krov {
KROV_TABLE_DEFINE(FixedChattingDetail, "tabledata/1702_FixedChattingDetail")
}  // namespace krov
