#pragma once

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstring>
#include <string>
#include <string_view>

namespace krov {

// A log line written into one buffer: texts and whole numbers appended in
// place, the numbers as std::to_string writes them. A line is written on the
// stack and costs one allocation, for the string it is taken as; only a line
// longer than the stack buffer moves to the heap while it is written.
class LogText {
public:
    LogText() = default;
    LogText(const LogText&) = delete;
    LogText& operator=(const LogText&) = delete;

    [[gnu::always_inline]] LogText& operator<<(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        _size += text.size();
        return *this;
    }
    [[gnu::always_inline]] LogText& operator<<(char c) {
        *Room(1) = c;
        ++_size;
        return *this;
    }
    template <std::integral Number>
        requires(!std::same_as<Number, char> && !std::same_as<Number, bool>)
    [[gnu::always_inline]] LogText& operator<<(Number number) {
        constexpr size_t kDigits = 24;
        char* at = Room(kDigits);
        _size += static_cast<size_t>(std::to_chars(at, at + kDigits, number).ptr - at);
        return *this;
    }

    // Cuts the line back to its first `size` characters, to write another ending.
    void Truncate(size_t size) { _size = std::min(size, _size); }
    size_t size() const { return _size; }
    std::string str() const { return std::string(_data, _size); }
    std::string_view view() const { return {_data, _size}; }
    std::string Take() {
        std::string line(_data, _size);
        _size = 0;
        return line;
    }

private:
    static constexpr size_t kInline = 208;

    // Where `count` more characters go.
    [[gnu::always_inline]] char* Room(size_t count) {
        if (_capacity - _size < count) Grow(count);
        return _data + _size;
    }
    [[gnu::noinline]] void Grow(size_t count) {
        const size_t capacity = std::max(_size + count, 2 * _capacity);
        if (_data == _inline) _spill.assign(_inline, _size);
        _spill.resize(capacity);
        _data = _spill.data();
        _capacity = capacity;
    }

    char _inline[kInline];
    std::string _spill;  // the buffer once a line outgrows _inline
    char* _data = _inline;
    size_t _capacity = kInline;
    size_t _size = 0;
};

}  // namespace krov
