#include "tables/core/StringTableLoader.h"

namespace krov {

namespace {
std::function<void(LocalizingNations)>& FontSwitcher() {
    static std::function<void(LocalizingNations)> switcher;
    return switcher;
}
}  // namespace

void StringTableLoader::ChangeLocalizeNation(LocalizingNations nation) {
    _curNation = nation;
    if (FontSwitcher()) FontSwitcher()(nation);
}

void StringTableLoader::SetFontSwitcher(std::function<void(LocalizingNations)> switcher) {
    FontSwitcher() = std::move(switcher);
}

LocalizingNations CurrentLocalizing() { return StringTableLoader::instance().localizing(); }

}  // namespace krov
