#include "framework/CellParse.h"

#include "engine/NumberRead.h"

namespace krov {

namespace {
template <class T>
engine::NumberFault ReadNumberCell(std::string_view cell, T& out) {
    // Sheets edited by hand may pad numbers with white space.
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const size_t first = cell.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return engine::NumberFault::NotANumber;
    cell = cell.substr(first, cell.find_last_not_of(kWhiteSpace) - first + 1);
    // One sign at most: the reader below takes a '-' of its own, so a '+'
    // before one would let "+-5" through.
    if (cell.front() == '+') {
        cell.remove_prefix(1);
        if (!cell.empty() && cell.front() == '-') return engine::NumberFault::NotANumber;
    }
    return engine::ReadNumber(cell, out);
}

template <class T>
bool ParseNumber(std::string_view cell, T& out) {
    return ReadNumberCell(cell, out) == engine::NumberFault::None;
}

// A plain decimal ("0.5", "-12.25"), read without the full rules: digits on
// either side of one point, at most `maxDigits` of them, so that the digits
// as a whole number and the power of ten under them are both exact in T.
// One division of exact values rounds to nearest, as the full rules round
// the decimal itself, so the value is the same to the bit.
template <class T>
bool ReadPlainDecimal(std::string_view cell, T& out, size_t maxDigits) {
    static constexpr T kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    const bool negative = !cell.empty() && cell.front() == '-';
    cell.remove_prefix(negative);
    const size_t point = cell.find('.');
    if (point == std::string_view::npos || point == 0 || point + 1 == cell.size() || cell.size() - 1 > maxDigits)
        return false;
    uint32_t whole = 0;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (i == point) continue;
        const unsigned digit = static_cast<unsigned char>(cell[i]) - unsigned{'0'};
        if (digit > 9) return false;
        whole = whole * 10 + digit;
    }
    const T value = static_cast<T>(whole) / kPowersOfTen[cell.size() - 1 - point];
    out = negative ? -value : value;
    return true;
}
}  // namespace

bool IsOutOfIntRange(std::string_view cell) {
    int ignored = 0;
    return ReadNumberCell(cell, ignored) == engine::NumberFault::OutOfRange;
}

bool ParseNumberCell(std::string_view cell, int& out) { return ParseNumber(cell, out); }
bool ParseNumberCell(std::string_view cell, int64_t& out) { return ParseNumber(cell, out); }
// A float holds every whole number of up to 7 digits exactly; a double more, but the
// plain reader gathers the digits in 32 bits, which hold 9.
bool ParseNumberCell(std::string_view cell, float& out) { return ReadPlainDecimal(cell, out, 7) || ParseNumber(cell, out); }
bool ParseNumberCell(std::string_view cell, double& out) { return ReadPlainDecimal(cell, out, 9) || ParseNumber(cell, out); }

bool ParseCell(std::string_view cell, bool& out) {
    if (cell == "1" || cell == "True" || cell == "true" || cell == "TRUE") {
        out = true;
        return true;
    }
    if (cell == "0" || cell == "False" || cell == "false" || cell == "FALSE") {
        out = false;
        return true;
    }
    return false;
}

bool ParseCell(std::string_view cell, std::string& out) {
    out.assign(cell);
    return true;
}

}  // namespace krov
