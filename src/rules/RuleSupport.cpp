/*
 * Supports the rules with a common log prefix, UI string lookup and formatting that survives a bad
 * pattern. FormatUIString fetches a row's text and hands it to FormatText, which reports a format
 * error through LogRuleError under the calling rule's name.
 */
#include "rules/RuleSupport.h"

#include <algorithm>
#include <cctype>

#include "framework/Debug.h"
#include "tables/core/TableUIString.h"

namespace krov::rules {

void LogRuleError(std::string_view method, std::string_view detail) {
    Debug::LogError("[KROVUtil] " + std::string(method) + ", " + std::string(detail));
}

void LogRuleError(std::string_view method, std::string_view detail, std::string_view additionalData) {
    Debug::LogErrorWithAdditionalData("[KROVUtil] " + std::string(method) + ", " + std::string(detail), additionalData);
}

std::string UIString(int tableNo) { return TableUIString::GetUIString(tableNo); }

std::string FormatText(std::string_view method, const std::string& format,
                       const std::vector<FormatArgument>& arguments) {
    try {
        return TextFormat::Format(format, arguments);
    } catch (const TextFormatError& e) {
        LogRuleError(method, e.what());
        // The user then sees the pattern with its placeholders unfilled instead of an empty text.
        return format;
    }
}

std::string FormatUIString(std::string_view method, int tableNo, const std::vector<FormatArgument>& arguments) {
    return FormatText(method, UIString(tableNo), arguments);
}

std::string ToLower(std::string text) {
    // Taking each character as unsigned char matters, since std::tolower is undefined for negative
    // values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace krov::rules
