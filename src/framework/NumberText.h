#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace krov {

std::string_view TrimBlanks(std::string_view text);
// A decimal 32-bit integer with an optional sign and surrounding blanks.
bool TryParseInt32(std::string_view text, int32_t& value);
// A decimal number in the invariant format, with surrounding blanks.
bool TryParseDouble(std::string_view text, double& value);
// "True" or "False" in any case; none for any other text.
std::optional<bool> TryParseBoolText(std::string_view text);

}  // namespace krov
