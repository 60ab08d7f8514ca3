/*
 * Compiles the InitTable table's out-of-line code, constructor included, bound to its sheet path.
 */
#include "tables/core/TableInitTable.h"

namespace krov {
KROV_TABLE_DEFINE(InitTable, "tabledata/902_InitTable")
}  // namespace krov
