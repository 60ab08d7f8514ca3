/*
 * Names the sheet holding the boxes and their reward odds.
 */
#include "tables/economy/TableItemBox.h"

namespace krov {
KROV_TABLE_DEFINE(ItemBox, "tabledata/806_ItemBox")
}  // namespace krov
