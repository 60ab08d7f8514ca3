#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace krov {

// A format text that cannot be read, or that names an argument not given.
class TextFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format: its text, and its number when it is one,
// so that a numeric format ("{0:#,###0}") can group its digits.
class FormatArgument {
public:
    FormatArgument(std::string text) : text_(std::move(text)) {}
    FormatArgument(std::string_view text) : text_(text) {}
    FormatArgument(const char* text) : text_(text ? text : "") {}
    FormatArgument(int32_t value) : FormatArgument(static_cast<int64_t>(value)) {}
    FormatArgument(int64_t value) : text_(std::to_string(value)), isNumber_(true), number_(value) {}
    FormatArgument(uint64_t value) : FormatArgument(static_cast<int64_t>(value)) {}

    const std::string& text() const { return text_; }
    bool isNumber() const { return isNumber_; }
    int64_t number() const { return number_; }

private:
    std::string text_;
    bool isNumber_ = false;
    int64_t number_ = 0;
};

// Composite formatting: "{N}" places argument N, "{N:#,###0}" (any format
// holding ",") groups an integer's digits by three with the invariant ",",
// "{N:00}" pads an integer with zeros to as many digits as the format has,
// "{{" and "}}" are literal braces. Other format strings place the text as is.
class TextFormat {
public:
    enum class MissingArgument { Fail, Empty };

    // Throws TextFormatError for a malformed format and, unless asked to
    // leave it empty, for a placeholder past the given arguments.
    static std::string Format(std::string_view format, const std::vector<FormatArgument>& arguments,
                              MissingArgument missing = MissingArgument::Fail);
};

}  // namespace krov
