/*
 * Ties the candy costs by tier to their sheet.
 */
#include "tables/economy/TableFullPackOpenValue.h"

namespace krov {
KROV_TABLE_DEFINE(FullPackOpenValue, "tabledata/410_FullPackOpenValue")
}  // namespace krov
