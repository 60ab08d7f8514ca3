#pragma once

#include <string>

#include "framework/Enum.h"

namespace krov {

class SheetStrings;

// The languages of the client; the member name is also the suffix of the
// per-language sheets.
#define KROV_ENUM_LocalizingNations(X)                                                                          \
    X(NONE, 0) X(KOR, 1) X(ENG, 2) X(CHN, 3) X(JPN, 4) X(TWN, 5) X(THA, 6) X(IDN, 7) X(DEU, 8) X(ESP, 9) X(FRA, 10) \
        X(ITA, 11) X(PRT, 12) X(VNM, 13) X(RUS, 14) X(ESPR, 15) X(PRTB, 16)
KROV_DECLARE_ENUM(LocalizingNations)

// What every table with text columns needs of the language state, without
// pulling in the UI-string table.
LocalizingNations CurrentLocalizing();
// The text of a UI string in the current language: one of the UI-string
// table's shared texts, which `keeper` then keeps alive as long as it lives.
const std::string* ResolveUIString(int uiStringNo, SheetStrings& keeper);

}  // namespace krov
