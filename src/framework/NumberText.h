#pragma once

#include <cstdint>
#include <string_view>

namespace krov {

std::string_view TrimBlanks(std::string_view text);
// A decimal 32-bit integer with an optional sign and surrounding blanks.
bool TryParseInt32(std::string_view text, int32_t& value);
// A decimal number in the invariant format, with surrounding blanks.
bool TryParseDouble(std::string_view text, double& value);

}  // namespace krov
