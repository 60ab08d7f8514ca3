#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tables/core/LocalizingNations.h"
#include "tables/core/RowIndex.h"

namespace krov {

// The per-language sheet of a table that holds its texts itself (UI strings,
// main-server errors): "tabledatalocalize/<sheetName>_<NATION>", a row
// number and texts in which backslash-n is a line break.
class LanguageSheet {
public:
    // `logTag` opens the log lines ("[TableUIStringData] ...").
    LanguageSheet(std::string sheetName, std::string logTag) : sheetName_(std::move(sheetName)), logTag_(std::move(logTag)) {}

    LocalizingNations localize() const { return localize_; }
    const RowIndex<std::vector<std::string>>& stringSheet() const { return stringSheet_; }

    // Loads the sheet of `nation` unless it is the loaded one. `baseRowCount`
    // and `hasRow` describe the base sheet; `apply` receives each accepted
    // row's first text. False when the sheet could not be loaded: nothing is
    // recorded then, so the next request tries again.
    bool Reload(LocalizingNations nation, size_t baseRowCount, const std::function<bool(int)>& hasRow,
                const std::function<void(int, const std::string&)>& apply);

private:
    std::string sheetName_;
    std::string logTag_;
    LocalizingNations localize_ = LocalizingNations::NONE;
    RowIndex<std::vector<std::string>> stringSheet_;
};

}  // namespace krov
