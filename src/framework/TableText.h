#pragma once

#include <string_view>

namespace krov::KROVUtil {

// A data-table text cell carries a value unless it is missing, empty or "-1".
inline bool HasStringValue(std::string_view inputString) { return !inputString.empty() && inputString != "-1"; }
inline bool HasStringValue(const char* inputString) { return inputString && HasStringValue(std::string_view(inputString)); }

}  // namespace krov::KROVUtil
