#pragma once

#include "engine/Link.h"

namespace krov {

class BattleManagerBase;
enum class GameResult : int;
class UnitSpawnData;

// What a headless run tells of the battle being played, whichever way the
// battle was started: every card as its first object lands and the outcome
// once. Optional: the runtime installs it for its command-line runs; the
// battle itself never depends on it.
class BattleReport : public engine::OptionalLink<BattleReport, "BattleReport"> {
public:
    virtual void CardLanded(const UnitSpawnData& spawn) = 0;
    virtual void BattleEnded(const BattleManagerBase& manager, GameResult result, double endSeconds) = 0;
};

}  // namespace krov
