/*
 * Names the sheet whose rows the all-user pack table holds.
 */
#include "tables/economy/TableAllUserPackReward.h"

namespace krov {
KROV_TABLE_DEFINE(AllUserPackReward, "tabledata/409_AllUserPackReward")
}  // namespace krov
