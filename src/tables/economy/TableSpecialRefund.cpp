/*
 * Defines the special refund table with its data path.
 */
#include "tables/economy/TableSpecialRefund.h"

namespace krov {
KROV_TABLE_DEFINE(SpecialRefund, "tabledata/824_SpecialRefund")
}  // namespace krov
