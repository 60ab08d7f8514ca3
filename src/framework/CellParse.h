#pragma once

// The conversions of a text cell (a sheet's, or a number a server sends as
// text) into the value it holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace krov {

// Number conversions by the full rules (blanks around, a leading '+').
bool ParseNumberCell(std::string_view cell, int& out);
bool ParseNumberCell(std::string_view cell, int64_t& out);
bool ParseNumberCell(std::string_view cell, float& out);
bool ParseNumberCell(std::string_view cell, double& out);

// Most number cells are a few plain digits, perhaps after '-': those are
// read here, inline, without the full rules. Up to `maxDigits` digits, so
// that the value is exact in T; false leaves the cell to the full rules.
template <class T>
bool ReadPlainNumber(std::string_view cell, T& out, size_t maxDigits) {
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
    for (size_t i = negative; i < cell.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(cell[i]) - unsigned{'0'};
        if (digit > 9) return false;
        value = value * 10 + static_cast<int32_t>(digit);
    }
    // Negated as T, so that "-0" is a negative zero where T has one.
    out = negative ? -static_cast<T>(value) : static_cast<T>(value);
    return true;
}

// Cell conversions; false when the cell does not convert.
inline bool ParseCell(std::string_view cell, int& out) { return ReadPlainNumber(cell, out, 9) || ParseNumberCell(cell, out); }
inline bool ParseCell(std::string_view cell, int64_t& out) {
    return ReadPlainNumber(cell, out, 9) || ParseNumberCell(cell, out);
}
// A float holds every integer of up to 7 digits exactly.
inline bool ParseCell(std::string_view cell, float& out) { return ReadPlainNumber(cell, out, 7) || ParseNumberCell(cell, out); }
inline bool ParseCell(std::string_view cell, double& out) {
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
