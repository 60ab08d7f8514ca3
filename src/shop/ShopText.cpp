/*
 * Fills sheet texts with arguments: an argument the caller left out becomes empty text, and a
 * format that raises TextFormatError is logged and returned unfilled, so that error does not reach
 * the UI code calling it.
 */
#include "shop/ShopText.h"

#include "framework/Debug.h"
#include "tables/core/TableUIString.h"

namespace krov {

std::string FormatShopText(std::string_view owner, const std::string& format, const std::vector<FormatArgument>& arguments) {
    try {
        return TextFormat::Format(format, arguments, TextFormat::MissingArgument::Empty);
    } catch (const TextFormatError& error) {
        Debug::LogErrorWithAdditionalData(std::string(owner) + " format is not valid: " + format, error.what());
        return format;
    }
}

std::string FormatShopUIString(std::string_view owner, int uiStringNo, const std::vector<FormatArgument>& arguments) {
    return FormatShopText(owner, TableUIString::GetUIString(uiStringNo), arguments);
}

}  // namespace krov
