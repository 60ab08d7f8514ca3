/*
 * Adds the UI string table's hand-written parts: its row's localisation hook, its constructor, and
 * a resolver that turns string numbers into text from the table and language it took on first use.
 */
#include "tables/core/TableUIString.h"

#include "tables/core/TableErrors.h"

namespace krov {

// Only the row's code is generated here, since the constructor below passes its own arguments to
// SelfLocalizedTable.
KROV_TABLE_DEFINE_ROW(UIString)

void TableUIStringData::ChangeLocalizeData(std::span<const std::string* const> texts) { uIString_.Set(texts.front()); }

TableUIString::TableUIString()
    : SelfLocalizedTable(SheetPath(), "1001_UIString", "[TableUIStringData]") {}

const std::string* UIStringResolver::operator()(int uiStringNo) {
    // Table and language are fixed by the first call, so later lookups stay consistent even if the
    // language changes or the tables are cleared. If loading throws, table_ stays null and the
    // next call tries again.
    if (!table_) {
        table_ = &TableUIString::instance();
        nation_ = CurrentLocalizing();
        keeper_.Keep(table_->strings_);
    }
    bool found = false;
    const std::string& text = TableUIString::HeldTextIn(*table_, uiStringNo, nation_, found);
    // Without failOnMissing_, a missing number yields whatever text HeldTextIn returned for it.
    if (failOnMissing_ && !found) throw TableKeyError(uiStringNo);
    // Points at the referenced text rather than a copy, and is never null.
    return &text;
}

}  // namespace krov
