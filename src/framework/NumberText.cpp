/*
 * Turns text into numbers and truth values without throwing. Both number parsers share one
 * template that trims blanks and handles a leading plus before the engine's reader sees the rest.
 */
#include "framework/NumberText.h"

#include <algorithm>
#include <cctype>

#include "engine/NumberRead.h"

namespace krov {

namespace {
// Blanks around, an optional sign, then nothing but the number.
template <class T>
bool TryParseNumber(std::string_view text, T& value) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        // With the plus removed, "+-5" would go on as "-5", so a minus right after it is refused
        // here.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    return engine::ReadNumber(text, value) == engine::NumberFault::None;
}
}  // namespace

// The result is a view into the caller's text, empty when the text is all blanks.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool TryParseInt32(std::string_view text, int32_t& value) { return TryParseNumber(text, value); }

bool TryParseDouble(std::string_view text, double& value) { return TryParseNumber(text, value); }

std::optional<bool> TryParseBoolText(std::string_view text) {
    // Comparing with both end iterators also compares lengths, so "Tru" fails. Blanks are not
    // trimmed: " True" gives none.
    auto equals = [text](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    if (equals("True")) return true;
    if (equals("False")) return false;
    return std::nullopt;
}

}  // namespace krov
