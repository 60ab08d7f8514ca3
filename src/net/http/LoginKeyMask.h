#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krov {

// Takes the login key out of a text before it reaches the developer log:
// every JSON member named "key" (or another name given as secret), at any
// depth, and every occurrence of a known key's value anywhere in the text,
// JSON or not.
class LoginKeyMask {
public:
    static constexpr std::string_view kMasked = "***";

    // Members of this name are masked as "key" is, and their values learned.
    void HideMember(const std::string& name);

    // A key value to hide; blank and very short values are ignored, so that a
    // stray digit is not masked all over the text.
    void Learn(const std::string& key);
    // The key values that the JSON text carries (a request body, a reply).
    void LearnFrom(std::string_view jsonText);
    std::string Mask(std::string_view text) const;

private:
    std::vector<std::string> _keys;
    std::vector<std::string> _members{"key"};
};

}  // namespace krov
