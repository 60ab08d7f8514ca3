#pragma once

#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace testsupport {

// Drops the derived indexes, then the tables they were built from. An index
// keeps plain pointers into its tables' rows, and a dropped table keeps its
// rows only while the engine that dropped it runs: an index left cached for
// the next test reads another test's rows, and later freed ones.
inline void DropTablesAndIndexes() {
    krov::TableCustomDataManager::ClearTableCustomDataList();
    krov::TableSingletonManager::ClearAllTableSingleton();
}

}  // namespace testsupport
