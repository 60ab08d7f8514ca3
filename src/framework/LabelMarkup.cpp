/*
 * Copies the text one character at a time, so "[b]" comes out as "[[]b]".
 */
#include "framework/LabelMarkup.h"

namespace krov {

std::string EscapeLabelMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '[')
            escaped += "[[]";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace krov
