#pragma once

#include <string>
#include <string_view>

namespace krov::utf8 {

// Code points of a UTF-8 text; a malformed byte is read as U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
void Append(std::string& out, char32_t codePoint);
// How many UTF-16 units the code point takes (2 above the basic plane).
inline int Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

}  // namespace krov::utf8
