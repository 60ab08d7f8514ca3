/*
 * Ties the card probabilities by ladder tier to their sheet.
 */
#include "tables/economy/TablePackOpenCardProbability.h"

namespace krov {
KROV_TABLE_DEFINE(PackOpenCardProbability, "tabledata/406_PackOpenCardProbability")
}  // namespace krov
