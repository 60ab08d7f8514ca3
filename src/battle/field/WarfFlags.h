#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/enums/LineType.h"

namespace Protocol {
enum class TeamDirection : int;
}

namespace krov {

// Which lanes of each side are open to a warp (their placement fell). Both
// computer sides read every lane of it every step, so it is a flat table,
// and every change counts: a reader that saw the same count saw the same flags.
class WarfFlags {
public:
    bool IsOpen(Protocol::TeamDirection side, LineType line) const {
        const size_t cell = CellOf(side, line);
        return cell < kCells && _open[cell];
    }
    // Sides and lines outside the table have no warp: they are ignored.
    void Open(Protocol::TeamDirection side, LineType line) { Set(CellOf(side, line), true); }
    // Takes every flag of `from`, counting the changes.
    void Assign(const WarfFlags& from) {
        for (size_t cell = 0; cell < kCells; ++cell) Set(cell, from._open[cell]);
    }
    void Reset() {
        for (size_t cell = 0; cell < kCells; ++cell) Set(cell, false);
    }
    uint64_t changeCount() const { return _changeCount; }

private:
    // Sides NONE_TD, TEAM_LEFT and TEAM_RIGHT; every line value.
    static constexpr size_t kSides = 3;
    static constexpr size_t kLines = static_cast<size_t>(LineType::Count);
    static constexpr size_t kCells = kSides * kLines;
    static size_t CellOf(Protocol::TeamDirection side, LineType line) {
        const auto s = static_cast<size_t>(side);
        const auto l = static_cast<size_t>(line);
        return s < kSides && l < kLines ? s * kLines + l : kCells;
    }
    void Set(size_t cell, bool open) {
        if (cell >= kCells || _open[cell] == open) return;
        _open[cell] = open;
        ++_changeCount;
    }

    std::array<bool, kCells> _open{};
    uint64_t _changeCount = 0;
};

}  // namespace krov
