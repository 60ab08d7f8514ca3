#pragma once

#include <iosfwd>
#include <memory>

#include "battle/field/BattleReport.h"

namespace krov {

// The lines a headless run prints of a battle: one per card played,
//   summon 12.35s player card 101 line Top tile 3
// and the outcome once,
//   result player (Win) at 95.10s, stars player 3 opponent 1, placements lost player 0 opponent 2
class BattleLinePrinter : public BattleReport {
public:
    explicit BattleLinePrinter(std::ostream& out) : out_(out) {}

    void CardLanded(const UnitSpawnData& spawn) override;
    void BattleEnded(const BattleManagerBase& manager, GameResult result, double endSeconds) override;

private:
    std::ostream& out_;
};

// Prints the battle lines to `out` for as long as it lives.
class PrintedBattleLines {
public:
    explicit PrintedBattleLines(std::ostream& out) { BattleReport::Install(std::make_shared<BattleLinePrinter>(out)); }
    ~PrintedBattleLines() { BattleReport::Install(nullptr); }
    PrintedBattleLines(const PrintedBattleLines&) = delete;
    PrintedBattleLines& operator=(const PrintedBattleLines&) = delete;
};

}  // namespace krov
