#pragma once

// The recording of a battle this client simulates itself, kept as a replay
// task: the participants with their decks and starting mana, the tiles and
// pre-placed units at the start, every card played with its time, lane and
// tile, and the winner. Played back, it gives the same battle.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace krov {

enum class BattleModeType : int;

// A battle whose replay would not play it as it was played.
class UnreplayableBattleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BattleRecording {
public:
    // The battle as it starts, once its users are seated in the battle storage.
    void Begin(std::string roomToken, BattleModeType battleMode, int battleRule, int stageNo,
               const BattleManagerBase::TileTable& tiles, const BattleManagerBase::TileTable& fixedTiles);
    // Every spawn the pipeline makes objects of: pre-placed units, map
    // effects and played cards; spawns of objects are left out.
    void AddSpawn(const UnitSpawnData& spawn);
    // The task of the battle as `ownerUserNo` keeps it; NONE_TD for no winner.
    // Throws UnreplayableBattleError, naming the card, for a battle a replay
    // cannot play again: one with a card due between two milliseconds, or
    // with a card a replay would hand to the field before one played ahead
    // of it (the hand's summons wait longer than the computer's).
    Replay::ReplayTask Finish(uint64_t ownerUserNo, Protocol::TeamDirection winner, int64_t timestampMs) const;

private:
    void CheckHandOverOrder() const;

    // Why the battle cannot be replayed, found as its cards were recorded.
    std::string _unreplayable;
    Replay::ReplayBattle _battle;
    Replay::ReplayRecord _record;
    std::vector<Replay::ReplayCamps> _placements;
    std::vector<Replay::ReplayCamps> _mapEffects;
};

}  // namespace krov
