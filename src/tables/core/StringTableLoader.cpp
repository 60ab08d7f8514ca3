/*
 * Sets and answers the current language, held in one singleton.
 */
#include "tables/core/StringTableLoader.h"

namespace krov {

void StringTableLoader::ChangeLocalizeNation(LocalizingNations nation) {
    _curNation = nation;
    // By now CurrentLocalizing already answers `nation`.
    FontSwitcher::Call(nation);
}

LocalizingNations CurrentLocalizing() { return StringTableLoader::instance().localizing(); }

}  // namespace krov
