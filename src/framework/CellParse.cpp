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
}  // namespace

bool IsOutOfIntRange(std::string_view cell) {
    int ignored = 0;
    return ReadNumberCell(cell, ignored) == engine::NumberFault::OutOfRange;
}

bool ParseNumberCell(std::string_view cell, int& out) { return ParseNumber(cell, out); }
bool ParseNumberCell(std::string_view cell, int64_t& out) { return ParseNumber(cell, out); }
bool ParseNumberCell(std::string_view cell, float& out) { return ParseNumber(cell, out); }
bool ParseNumberCell(std::string_view cell, double& out) { return ParseNumber(cell, out); }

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
