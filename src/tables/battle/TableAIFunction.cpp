/*
 * Defines the AI function table and binds it to its sheet.
 */
#include "tables/battle/TableAIFunction.h"

namespace krov {
KROV_TABLE_DEFINE(AIFunction, "tabledata/705_AIFunction")
}  // namespace krov
