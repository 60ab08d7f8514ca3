#pragma once

#include <string>
#include <string_view>

namespace krov {

// Labels read colour and style codes in square brackets ("[F42020FF]",
// "[-]"). Text from outside the client (names, descriptions, nicknames,
// words the server sends) goes through this first, so that a '[' in it is
// drawn as itself instead of starting a code: each '[' becomes "[[]".
std::string EscapeMarkup(std::string_view outsideText);

}  // namespace krov
