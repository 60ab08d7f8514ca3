#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads JSON text in one pass into the tree the library's parser makes of
// it, for the plain text layouts are written in: ASCII strings with the
// short escapes, numbers a 64-bit integer or a double holds, nesting no
// deeper than kMaxJsonDepth. None for any other text (faults included),
// which is then the library parser's to read or to refuse.
std::optional<nlohmann::json> ReadPlainJson(std::string_view text);

}  // namespace engine
