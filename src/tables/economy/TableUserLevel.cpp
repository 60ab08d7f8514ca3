/*
 * Defines the user level table with its data path.
 */
#include "tables/economy/TableUserLevel.h"

namespace krov {
KROV_TABLE_DEFINE(UserLevel, "tabledata/901_UserLevel")
}  // namespace krov
