#pragma once

#include <functional>

#include "tables/core/LocalizingNations.h"
#include "tables/core/TableSingleton.h"

namespace krov {

// The current language. A table singleton without a sheet: it starts in
// KOR and is dropped with the tables, so the start-up step sets it again.
class StringTableLoader : public TableSingleton<StringTableLoader> {
public:
    LocalizingNations localizing() const { return _curNation; }
    // Sets the language and switches the UI font; the texts follow lazily.
    void ChangeLocalizeNation(LocalizingNations nation);

    // Where the UI font switch lives (installed by the localised-font code).
    static void SetFontSwitcher(std::function<void(LocalizingNations)> switcher);

private:
    LocalizingNations _curNation = LocalizingNations::KOR;
};

}  // namespace krov
