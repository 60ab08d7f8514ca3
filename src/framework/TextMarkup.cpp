/*
 * Escapes a text in one pass; use it once per text, since a second pass turns "[[]" into
 * "[[][[]]".
 */
#include "framework/TextMarkup.h"

namespace krov {

std::string EscapeMarkup(std::string_view outsideText) {
    std::string escaped;
    escaped.reserve(outsideText.size());
    for (char c : outsideText) {
        if (c == '[')
            escaped += "[[]";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace krov
