/*
 * Decides which language the string tables use and hands it to StringTableLoader. At the start the
 * stored choice is tried first, then the language of the system, then English. After the tables
 * were cleared, a narrower rule picks between the stored value and the language used before. Both
 * paths read the same preference key, but only the start writes it. System tags are split into
 * lower-case parts, so their case and separator make no difference.
 */
#include "tables/core/LanguageSelection.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "tables/core/StringTableLoader.h"

namespace krov {

namespace {
// Both functions below read this key, with 0 when it is absent. Renaming it would make choices
// already stored on a device look absent.
constexpr const char* kLanguageKey = "LANGUAGE";

// The parts of a language tag ("zh-Hant-TW", "pt_BR"), in lower case; the
// first names the language, later ones its script or region.
std::vector<std::string> LowerSubtags(const std::string& tag) {
    // The result has at least one element, so callers may read the first without a check: an empty
    // tag gives one empty part. "zh-Hant-TW" gives "zh", "hant", "tw".
    std::vector<std::string> subtags;
    size_t begin = 0;
    while (true) {
        // Without a further separator the search returns npos, which the minimum turns into the
        // end of the tag; that also marks the last part.
        const size_t end = std::min(tag.find_first_of("-_", begin), tag.size());
        std::string subtag = tag.substr(begin, end - begin);
        // `tolower` is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char.
        for (char& c : subtag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        subtags.push_back(std::move(subtag));
        if (end == tag.size()) return subtags;
        // Steps over the separator. After a trailing one, as in "ko-", this equals the size, which
        // `substr` still accepts, and the last part is empty.
        begin = end + 1;
    }
}

// Chinese is traditional only when its script says so; without a script it
// counts as simplified, whatever region follows.
bool IsTraditionalChinese(const std::vector<std::string>& subtags) {
    // Starts at 1 to skip the language itself. The first script found decides, so "zh-Hant-HK" is
    // traditional while "zh-TW", having no script, is not.
    for (size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "hant") return true;
        if (subtags[i] == "hans") return false;
    }
    return false;
}
}  // namespace

LocalizingNations LanguageSelection::FromSystemLanguage(const std::string& tag, LocalizingNations fallback) {
    // Matched on the language part alone, so "pt_BR" and "pt-PT" both give PRT. Chinese is handled
    // separately because its script matters. English has no entry and therefore ends at the
    // fallback.
    static const std::pair<const char*, LocalizingNations> kLanguages[] = {
        {"ko", LocalizingNations::KOR}, {"ja", LocalizingNations::JPN}, {"id", LocalizingNations::IDN},
        {"de", LocalizingNations::DEU}, {"es", LocalizingNations::ESP}, {"fr", LocalizingNations::FRA},
        {"it", LocalizingNations::ITA}, {"pt", LocalizingNations::PRT}, {"vi", LocalizingNations::VNM},
        {"ru", LocalizingNations::RUS},
    };
    const std::vector<std::string> subtags = LowerSubtags(tag);
    if (subtags[0] == "zh") return IsTraditionalChinese(subtags) ? LocalizingNations::TWN : LocalizingNations::CHN;
    for (auto& [language, nation] : kLanguages)
        if (subtags[0] == language) return nation;
    return fallback;
}

LocalizingNations LanguageSelection::ApplyAtStart(engine::PlayerPrefs& prefs, const std::string& systemLanguage,
                                                  const std::function<bool(LocalizingNations)>& isSelectable) {
    // An absent key and a number outside 0-16 both become 0 before the cast, so `isSelectable` is
    // not asked about a value such as 17 or -1.
    int stored = prefs.GetInt(kLanguageKey, 0);
    if (stored < 0 || stored > 16) stored = 0;
    auto nation = static_cast<LocalizingNations>(stored);
    if (!isSelectable(nation)) {
        // The refused value itself is the fallback, so a system language without a mapping leaves
        // the stored number as it was, apart from the correction to 0.
        nation = FromSystemLanguage(systemLanguage, nation);
        // Stored before it is known to be selectable. If "ko" maps to KOR and KOR is refused, KOR
        // is kept while English is applied, and a later start can use KOR once it is selectable.
        prefs.SetInt(kLanguageKey, static_cast<int>(nation));
    }
    // The second check covers a mapped language that is not offered and the unchanged fallback.
    // With 0 stored and refused, "en-US" maps to nothing, 0 is refused again and ENG is applied.
    // ENG is not written back, so the next start consults the system language again.
    LocalizingNations applied = isSelectable(nation) ? nation : LocalizingNations::ENG;
    StringTableLoader::instance().ChangeLocalizeNation(applied);
    return applied;
}

// Neither asks whether the language is selectable nor writes the preference. A stored 2 is applied
// as it is; a stored 7, or no stored value, gives `before`. The caller must therefore note the
// current language before it clears the tables.
LocalizingNations LanguageSelection::ApplyAfterTableClear(engine::PlayerPrefs& prefs, LocalizingNations before) {
    int stored = prefs.GetInt(kLanguageKey, 0);
    LocalizingNations applied = stored >= 1 && stored <= 3 ? static_cast<LocalizingNations>(stored) : before;
    StringTableLoader::instance().ChangeLocalizeNation(applied);
    return applied;
}

}  // namespace krov
