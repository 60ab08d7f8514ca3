/*
 * Fills the numbered placeholders of a format text in one pass from left to right. Format finds
 * and checks each placeholder, and Place chooses how its argument is written. Placed text is not
 * scanned again, so braces inside an argument stay as they are. Unreadable placeholders and stray
 * closing braces end in Malformed, which throws.
 */
#include "framework/TextFormat.h"

#include <charconv>

#include "framework/Util.h"

namespace krov {

namespace {
[[noreturn]] void Malformed(std::string_view format) {
    throw TextFormatError("malformed format text: " + std::string(format));
}

// True for "0" and "00"; false for the empty format, which would otherwise pass as having nothing
// but zeros.
bool IsZeroPadding(std::string_view itemFormat) {
    return !itemFormat.empty() && itemFormat.find_first_not_of('0') == std::string_view::npos;
}

// A number at least as many digits long as the format has zeros, after its sign.
std::string ZeroPadded(int64_t value, size_t digits) {
    // The zeros go in behind the sign, which does not count as a digit: -5 with 3 digits becomes
    // "-005", and 1234 stays whole.
    std::string text = std::to_string(value);
    const size_t sign = value < 0 ? 1 : 0;
    if (text.size() - sign < digits) text.insert(sign, digits - (text.size() - sign), '0');
    return text;
}

// The comma is looked for first, so a format with both commas and zeros groups. Text arguments
// ignore the format: "7" given as text under "00" stays "7".
std::string Place(const FormatArgument& argument, std::string_view itemFormat) {
    if (argument.isNumber() && itemFormat.find(',') != std::string_view::npos)
        return Util::GetPriceStringFromValue(argument.number());
    if (argument.isNumber() && IsZeroPadding(itemFormat)) return ZeroPadded(argument.number(), itemFormat.size());
    return argument.text();
}
}  // namespace

std::string TextFormat::Format(std::string_view format, const std::vector<FormatArgument>& arguments,
                               MissingArgument missing) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Malformed(format);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // For "{0:00}" at i = 0, close is 5 and item is "0:00", which splits into index "0" and
        // format "00". Without a colon the whole item is the index.
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) Malformed(format);
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const std::string_view indexText = item.substr(0, colon);
        const std::string_view itemFormat = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        size_t index = 0;
        auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars stops at the first character that is no digit, so the end must be compared
        // too: "1x" would otherwise read as 1.
        if (indexText.empty() || error != std::errc() || end != indexText.data() + indexText.size()) Malformed(format);
        if (index < arguments.size())
            out += Place(arguments[index], itemFormat);
        else if (missing == MissingArgument::Fail)
            throw TextFormatError("format text names argument " + std::to_string(index) + " of " +
                                  std::to_string(arguments.size()) + ": " + std::string(format));
        // Continues from the closing brace, which the loop's own step then passes; otherwise it
        // would be taken for a stray one.
        i = close;
    }
    return out;
}

}  // namespace krov
