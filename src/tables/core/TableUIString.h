#pragma once

#include <span>
#include <string>

#include "tables/core/SelfLocalizedTable.h"

namespace krov {

#define KROV_TABLE_UIString(X) X(SCALAR, std::string, uIString, UIString)
// A row takes the first of its language row's texts, of which it has one at least.
KROV_TABLE_ROW(UIString, void ChangeLocalizeData(std::span<const std::string* const> texts);)

// "tabledata/1001_UIString": every text the player reads, by number. The
// base sheet fixes the numbers; the texts come from the per-language sheet
// of the current language.
class TableUIString : public SelfLocalizedTable<TableUIString, TableUIStringData> {
public:
    TableUIString();
    static const char* SheetPath() { return "tabledata/1001_UIString"; }
    // The text in the current language; a missing number fails like every accessor.
    static std::string GetUIString(int tableNo) { return HeldTextOf(tableNo); }

private:
    friend class SelfLocalizedTable<TableUIString, TableUIStringData>;
    friend class UIStringResolver;
    static SheetString& HeldText(TableUIStringData& row) { return row.uIString_; }
    static void TakeLanguageRow(TableUIStringData& row, std::span<const std::string* const> texts) {
        row.ChangeLocalizeData(texts);
    }
};

}  // namespace krov
