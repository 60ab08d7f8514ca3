#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace krov {

// A log line written into one buffer: texts and whole numbers appended in
// place, the numbers as std::to_string writes them. Lines built every step
// cost one allocation instead of one for each of their parts.
class LogText {
public:
    LogText() = default;
    explicit LogText(size_t capacity) { _text.reserve(capacity); }

    LogText& operator<<(std::string_view text) {
        _text.append(text);
        return *this;
    }
    LogText& operator<<(char c) {
        _text.push_back(c);
        return *this;
    }
    template <std::integral Number>
        requires(!std::same_as<Number, char> && !std::same_as<Number, bool>)
    LogText& operator<<(Number number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        _text.append(digits, end);
        return *this;
    }

    // Cuts the line back to its first `size` characters, to write another ending.
    void Truncate(size_t size) { _text.resize(size); }
    size_t size() const { return _text.size(); }
    const std::string& str() const { return _text; }
    std::string Take() { return std::move(_text); }

private:
    std::string _text;
};

}  // namespace krov
