#pragma once

#include <string_view>

namespace krov {

// Game-wide helpers.
class KROVUtil {
public:
    // A data-table text cell carries a value unless it is missing, empty or "-1".
    static bool HasStringValue(const char* inputString) { return inputString && HasStringValue(std::string_view(inputString)); }
    static bool HasStringValue(std::string_view inputString) { return !inputString.empty() && inputString != "-1"; }
};

}  // namespace krov
