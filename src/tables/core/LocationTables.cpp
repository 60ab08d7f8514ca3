#include "tables/core/LocationTables.h"

#include "tables/core/TableErrors.h"

namespace krov {
KROV_TABLE_DEFINE(CounntyCodeString, "tabledata/1002_CounntyCodeString")
KROV_TABLE_DEFINE(LobbyConfig, "tabledata/905_LobbyConfig")

std::string TableCounntyCodeString::GetLocationStringTextOrEmpty(int tableNo) {
    try {
        return GetLocationStringText(tableNo);
    } catch (const TableKeyError&) {
        return {};
    }
}
}  // namespace krov
