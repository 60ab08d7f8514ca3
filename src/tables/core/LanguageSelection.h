#pragma once

#include <functional>
#include <string>

#include "tables/core/LocalizingNations.h"

namespace engine {
class PlayerPrefs;
}

namespace krov {

// Choosing the language of the client.
class LanguageSelection {
public:
    // The language a system language tag names ("ko", "ko-KR", "zh-Hant-TW",
    // "pt_BR"), or `fallback` for a language the client does not map.
    static LocalizingNations FromSystemLanguage(const std::string& tag, LocalizingNations fallback);
    // At the logo: the stored "LANGUAGE" when selectable, else the system
    // language (stored back), else English; applies it and answers it.
    static LocalizingNations ApplyAtStart(engine::PlayerPrefs& prefs, const std::string& systemLanguage,
                                          const std::function<bool(LocalizingNations)>& isSelectable);
    // After every table was cleared: "LANGUAGE" when it holds 1, 2 or 3,
    // otherwise the language that was current before the clear.
    static LocalizingNations ApplyAfterTableClear(engine::PlayerPrefs& prefs, LocalizingNations before);
};

}  // namespace krov
