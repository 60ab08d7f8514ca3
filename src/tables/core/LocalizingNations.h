#pragma once

#include <string>

#include "framework/Enum.h"

namespace krov {

class SheetStrings;
class TableUIString;

// The languages of the client; the member name is also the suffix of the
// per-language sheets.
#define KROV_ENUM_LocalizingNations(X)                                                                          \
    X(NONE, 0) X(KOR, 1) X(ENG, 2) X(CHN, 3) X(JPN, 4) X(TWN, 5) X(THA, 6) X(IDN, 7) X(DEU, 8) X(ESP, 9) X(FRA, 10) \
        X(ITA, 11) X(PRT, 12) X(VNM, 13) X(RUS, 14) X(ESPR, 15) X(PRTB, 16)
KROV_DECLARE_ENUM(LocalizingNations)

// What every table with text columns needs of the language state, without
// pulling in the UI-string table.
LocalizingNations CurrentLocalizing();
// The texts of UI strings in the current language for the text cells of one
// table, resolved one after another: each is one of the UI-string table's
// shared texts, which `keeper` then keeps alive as long as it lives. The
// table and the language are looked up at the first cell, not at each.
// A number the UI-string table lacks is logged and resolves to the empty
// text, or, for a table whose missing rows fail (`failOnMissing`), then
// throws TableKeyError.
class UIStringResolver {
public:
    UIStringResolver(SheetStrings& keeper, bool failOnMissing) : keeper_(keeper), failOnMissing_(failOnMissing) {}
    const std::string* operator()(int uiStringNo);

private:
    SheetStrings& keeper_;
    bool failOnMissing_;
    TableUIString* table_ = nullptr;
    LocalizingNations nation_ = LocalizingNations::NONE;
};

}  // namespace krov
