#include "tables/core/LanguageSelection.h"

#include <utility>

#include "engine/PlayerPrefs.h"
#include "tables/core/StringTableLoader.h"

namespace krov {

namespace {
constexpr const char* kLanguageKey = "LANGUAGE";
}

LocalizingNations LanguageSelection::FromSystemLanguage(const std::string& code, LocalizingNations fallback) {
    static const std::pair<const char*, LocalizingNations> kCodes[] = {
        {"ko", LocalizingNations::KOR},      {"zh", LocalizingNations::CHN},  {"zh-Hans", LocalizingNations::CHN},
        {"zh-Hant", LocalizingNations::TWN}, {"ja", LocalizingNations::JPN},  {"id", LocalizingNations::IDN},
        {"de", LocalizingNations::DEU},      {"es", LocalizingNations::ESP},  {"fr", LocalizingNations::FRA},
        {"it", LocalizingNations::ITA},      {"pt", LocalizingNations::PRT},  {"vi", LocalizingNations::VNM},
        {"ru", LocalizingNations::RUS},
    };
    for (auto& [c, nation] : kCodes)
        if (code == c) return nation;
    return fallback;
}

LocalizingNations LanguageSelection::ApplyAtStart(engine::PlayerPrefs& prefs, const std::string& systemLanguage,
                                                  const std::function<bool(LocalizingNations)>& isSelectable) {
    int stored = prefs.GetInt(kLanguageKey, 0);
    if (stored < 0 || stored > 16) stored = 0;
    auto nation = static_cast<LocalizingNations>(stored);
    if (!isSelectable(nation)) {
        nation = FromSystemLanguage(systemLanguage, nation);
        prefs.SetInt(kLanguageKey, static_cast<int>(nation));
    }
    LocalizingNations applied = isSelectable(nation) ? nation : LocalizingNations::ENG;
    StringTableLoader::instance().ChangeLocalizeNation(applied);
    return applied;
}

LocalizingNations LanguageSelection::ApplyAfterTableClear(engine::PlayerPrefs& prefs, LocalizingNations before) {
    int stored = prefs.GetInt(kLanguageKey, 0);
    LocalizingNations applied = stored >= 1 && stored <= 3 ? static_cast<LocalizingNations>(stored) : before;
    StringTableLoader::instance().ChangeLocalizeNation(applied);
    return applied;
}

}  // namespace krov
