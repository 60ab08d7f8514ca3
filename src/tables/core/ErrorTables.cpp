/*
 * Defines the three error tables. Two are bound to a path by macro alone, while the server errors,
 * whose messages change with the language, get a handwritten constructor.
 */
#include "tables/core/ErrorTables.h"

namespace krov {

// This variant takes no path and leaves the constructor to be written below, because
// SelfLocalizedTable needs three strings: the path, the bare sheet name and a tag with the row
// type's name.
KROV_TABLE_DEFINE_ROW(MainServerError)
KROV_TABLE_DEFINE(PvpServerError, "tabledata/1005_PvpServerError")
KROV_TABLE_DEFINE(ContentsClientError, "tabledata/1004_ContentsClientError")

TableMainServerError::TableMainServerError()
    : SelfLocalizedTable("tabledata/1003_MainServerError", "1003_MainServerError", "[TableMainServerErrorData]") {}

}  // namespace krov
