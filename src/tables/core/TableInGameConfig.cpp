/*
 * Compiles the InGameConfig table's out-of-line code, constructor included, bound to its sheet
 * path.
 */
#include "tables/core/TableInGameConfig.h"

namespace krov {
KROV_TABLE_DEFINE(InGameConfig, "tabledata/904_InGameConfig")
}  // namespace krov
