#include "tables/core/TableUIString.h"

namespace krov {

KROV_TABLE_DEFINE_ROW(UIString)

TableUIString::TableUIString()
    : SelfLocalizedTable("tabledata/1001_UIString", "1001_UIString", "[TableUIStringData]") {}

std::string ResolveUIString(int uiStringNo) { return TableUIString::GetUIString(uiStringNo); }

}  // namespace krov
