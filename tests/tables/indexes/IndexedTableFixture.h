#pragma once

#include "tables/core/TableFixture.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace testsupport {

// A table fixture whose derived indexes start and end empty too (see
// DropTablesAndIndexes).
class IndexedTableFixture : public TableFixture {
protected:
    IndexedTableFixture() { krov::TableCustomDataManager::ClearTableCustomDataList(); }
    ~IndexedTableFixture() override { krov::TableCustomDataManager::ClearTableCustomDataList(); }
};

}  // namespace testsupport
