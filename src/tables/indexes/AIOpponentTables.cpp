/*
 * Defines the three computer opponent tables, each with its own data path.
 */
#include "tables/indexes/AIOpponentTables.h"

namespace krov {

KROV_TABLE_DEFINE(AIBaseInfo, "tabledata/704_AIBaseInfo")
KROV_TABLE_DEFINE(AICalibration, "tabledata/706_AICalibration")
KROV_TABLE_DEFINE(AINickName, "tabledata/707_AINickName")

}  // namespace krov
