#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
class FakeFrameClock;
}  // namespace engine

namespace krov {

// One headless battle from the command line.
struct BattleRunOptions {
    std::string mode;      // "training"
    uint64_t seed = 1;     // the engine's random source: the same seed plays the same battle
    std::string deckFile;  // the player's card table numbers; empty for the built-in deck
};

// Plays one battle on the engine's data as fast as the machine allows, the
// fixed frame clock advancing one frame at a time: the player on auto-play
// against the scripted opponent. Writes one line per summon and the result
// line to `out`, errors to `err`; answers the exit code (0 done, 2 bad
// mode or deck, 3 the battle could not be set up or did not end) and, when
// asked, the battle's end in simulated seconds.
int RunBattle(engine::Engine& engine, engine::FakeFrameClock& clock, const BattleRunOptions& options,
              std::ostream& out, std::ostream& err, double* endSeconds = nullptr);

}  // namespace krov
