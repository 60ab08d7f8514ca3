/*
 * Connects the chained connection rewards to their numbered sheet.
 */
#include "tables/economy/TableConnectBenefits.h"

namespace krov {
KROV_TABLE_DEFINE(ConnectBenefits, "tabledata/831_ConnectBenefits")
}  // namespace krov
