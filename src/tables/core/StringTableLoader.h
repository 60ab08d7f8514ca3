#pragma once

#include "engine/Link.h"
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

    // The UI font switch, which lives with the localised fonts.
    using FontSwitcher = engine::RequiredFunctionLink<void(LocalizingNations), "StringTableLoader::FontSwitcher">;

private:
    LocalizingNations _curNation = LocalizingNations::KOR;
};

}  // namespace krov
