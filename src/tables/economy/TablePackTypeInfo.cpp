/*
 * Names the sheet that says what pack types draw from.
 */
#include "tables/economy/TablePackTypeInfo.h"

namespace krov {
KROV_TABLE_DEFINE(PackTypeInfo, "tabledata/411_PackTypeInfo")
}  // namespace krov
