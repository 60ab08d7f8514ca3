#pragma once

#include <string>
#include <string_view>

namespace engine {

// The UI toolkit's own table of localised texts by key, for labels that name
// a key rather than a text. A key without an entry is reported and shown as
// the key itself.
class Localization {
public:
    static std::string Get(std::string_view key);
    static bool Exists(std::string_view key);
    static void Set(std::string key, std::string text);
    static void Clear();
};

}  // namespace engine
