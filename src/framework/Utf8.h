#pragma once

#include <string>
#include <string_view>

namespace krov::utf8 {

// Code points of a UTF-8 text; a malformed byte is read as U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
void Append(std::string& out, char32_t codePoint);
// How many characters (code points) the text holds.
size_t CharacterCount(std::string_view text);
// The text cut to at most `maxBytes` at a character's start, then "… (N bytes
// in all)" telling `length`: a line of megabytes is logged by its start.
std::string CutTellingLength(std::string text, size_t maxBytes, size_t length);
// The text as it is when it fits in `maxBytes`, else cut and told by its length.
std::string Abridged(std::string text, size_t maxBytes);
// How many UTF-16 units the code point takes (2 above the basic plane).
inline int Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }
// How many UTF-16 units the text takes: its length as the UI and the servers count it.
int Utf16Length(std::string_view text);

}  // namespace krov::utf8
