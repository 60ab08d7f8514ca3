#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/TextFormat.h"

namespace krov {

// A sheet text filled with its arguments; a format that cannot be filled
// is logged as "<owner> <format>" and shown as it stands.
std::string FormatShopText(std::string_view owner, const std::string& format, const std::vector<FormatArgument>& arguments);
// UI string N in the current language, filled the same way; empty for a
// number the sheet lacks (logged by the table).
std::string FormatShopUIString(std::string_view owner, int uiStringNo, const std::vector<FormatArgument>& arguments);

}  // namespace krov
