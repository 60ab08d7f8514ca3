#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tables/core/LocalizingNations.h"
#include "tables/core/RowIndex.h"
#include "tables/core/SheetStrings.h"

namespace krov {

// The per-language sheet of a table that holds its texts itself (UI strings,
// main-server errors): "tabledatalocalize/<sheetName>_<NATION>", a row
// number and texts in which backslash-n is a line break.
class LanguageSheet {
public:
    // `logTag` opens the log lines ("[TableUIStringData] ...").
    LanguageSheet(std::string sheetName, std::string logTag) : sheetName_(std::move(sheetName)), logTag_(std::move(logTag)) {}

    // The texts of one row of the loaded sheet, a run of its texts.
    struct Row {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    LocalizingNations localize() const { return localize_; }
    const RowIndex<Row>& stringSheet() const { return stringSheet_; }
    std::span<const std::string* const> TextsOf(const Row& row) const {
        return std::span<const std::string* const>(texts_).subspan(row.first, row.count);
    }

    // Loads the sheet of `nation` unless it is the loaded one, its texts
    // kept in `strings`. `baseRowCount` is the base sheet's; `changeRow`
    // hands a row's texts to the base row of its number, false for a number
    // the base sheet lacks. A sheet that cannot be loaded counts as loaded,
    // empty, which the row count reports: its language is not tried again
    // until the language changes. False then.
    using RowChange = std::function<bool(int, std::span<const std::string* const>)>;
    bool Reload(LocalizingNations nation, size_t baseRowCount, const RowChange& changeRow, SheetStrings& strings);

private:
    std::string sheetName_;
    std::string logTag_;
    LocalizingNations localize_ = LocalizingNations::NONE;
    RowIndex<Row> stringSheet_;
    std::vector<const std::string*> texts_;  // the rows' texts, row after row
};

}  // namespace krov
