#pragma once

// The conversions of a text cell (a sheet's, or a number a server sends as
// text) into the value it holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace krov {

// Number conversions by the full rules (blanks around, a leading '+').
bool ParseNumberCell(std::string_view cell, int& out);
bool ParseNumberCell(std::string_view cell, int64_t& out);
bool ParseNumberCell(std::string_view cell, float& out);
bool ParseNumberCell(std::string_view cell, double& out);
// Whether a cell holds a whole number by those rules that an int cannot hold.
bool IsOutOfIntRange(std::string_view cell);

// The value of exactly sizeof...(I) digits at `at`, read in one straight
// run rather than a loop; false when a byte is not a digit.
template <size_t... I>
[[gnu::always_inline]] inline bool ReadFixedDigits(const char* at, int32_t& value, std::index_sequence<I...>) {
    const unsigned digits[] = {(static_cast<unsigned char>(at[I]) - unsigned{'0'})...};
    if (((digits[I] > 9) | ...)) return false;
    int32_t read = 0;
    ((read = read * 10 + static_cast<int32_t>(digits[I])), ...);
    value = read;
    return true;
}

// The value of `count` digits at `at`, from 1 to 9; false when a byte is not a digit.
[[gnu::always_inline]] inline bool ReadDigits(const char* at, size_t count, int32_t& value) {
    switch (count) {
        case 1: return ReadFixedDigits(at, value, std::make_index_sequence<1>());
        case 2: return ReadFixedDigits(at, value, std::make_index_sequence<2>());
        case 3: return ReadFixedDigits(at, value, std::make_index_sequence<3>());
        case 4: return ReadFixedDigits(at, value, std::make_index_sequence<4>());
        case 5: return ReadFixedDigits(at, value, std::make_index_sequence<5>());
        case 6: return ReadFixedDigits(at, value, std::make_index_sequence<6>());
        case 7: return ReadFixedDigits(at, value, std::make_index_sequence<7>());
        case 8: return ReadFixedDigits(at, value, std::make_index_sequence<8>());
        case 9: return ReadFixedDigits(at, value, std::make_index_sequence<9>());
        default: return false;
    }
}

// Most number cells are a few plain digits, perhaps after '-': those are
// read here, inline, without the full rules. Up to `maxDigits` digits, so
// that the value is exact in T; false leaves the cell to the full rules.
template <class T>
[[gnu::always_inline]] inline bool ReadPlainNumber(std::string_view cell, T& out, size_t maxDigits) {
    // Cells of one or two bytes ("0", "-1", "25") are most of a sheet's
    // numbers: read without the loop.
    if (cell.size() <= 2 && !cell.empty()) {
        const unsigned last = static_cast<unsigned char>(cell.back()) - unsigned{'0'};
        if (last > 9) return false;
        if (cell.size() == 1) {
            out = static_cast<T>(last);
            return true;
        }
        if (cell.front() == '-') {
            // Negated as T, so that "-0" is a negative zero where T has one.
            out = -static_cast<T>(last);
            return true;
        }
        const unsigned first = static_cast<unsigned char>(cell.front()) - unsigned{'0'};
        if (first > 9) return false;
        out = static_cast<T>(first * 10 + last);
        return true;
    }
    const bool negative = !cell.empty() && cell.front() == '-';
    const size_t digits = cell.size() - negative;
    if (digits == 0 || digits > maxDigits) return false;
    int32_t value = 0;
    if (!ReadDigits(cell.data() + negative, digits, value)) return false;
    // Negated as T, so that "-0" is a negative zero where T has one.
    out = negative ? -static_cast<T>(value) : static_cast<T>(value);
    return true;
}

// Cell conversions; false when the cell does not convert.
[[gnu::always_inline]] inline bool ParseCell(std::string_view cell, int& out) { return ReadPlainNumber(cell, out, 9) || ParseNumberCell(cell, out); }
[[gnu::always_inline]] inline bool ParseCell(std::string_view cell, int64_t& out) {
    return ReadPlainNumber(cell, out, 9) || ParseNumberCell(cell, out);
}
// A float holds every integer of up to 7 digits exactly.
[[gnu::always_inline]] inline bool ParseCell(std::string_view cell, float& out) { return ReadPlainNumber(cell, out, 7) || ParseNumberCell(cell, out); }
[[gnu::always_inline]] inline bool ParseCell(std::string_view cell, double& out) {
    return ReadPlainNumber(cell, out, 9) || ParseNumberCell(cell, out);
}
bool ParseCell(std::string_view cell, bool& out);
bool ParseCell(std::string_view cell, std::string& out);
template <class E>
    requires std::is_enum_v<E>
bool ParseCell(std::string_view cell, E& out) {
    int value = 0;
    if (!ParseCell(cell, value)) return false;
    out = static_cast<E>(value);
    return true;
}

}  // namespace krov
