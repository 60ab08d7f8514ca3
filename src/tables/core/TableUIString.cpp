#include "tables/core/TableUIString.h"

namespace krov {

KROV_TABLE_DEFINE_ROW(UIString)

TableUIString::TableUIString()
    : SelfLocalizedTable(SheetPath(), "1001_UIString", "[TableUIStringData]") {}

const std::string* ResolveUIString(int uiStringNo, SheetStrings& keeper) {
    return TableUIString::SharedHeldTextOf(uiStringNo, keeper);
}

}  // namespace krov
