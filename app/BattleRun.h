#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace krov {

// One headless battle from the command line.
struct BattleRunOptions {
    std::string mode;      // "training"
    uint64_t seed = 1;     // the engine's random source: the same seed plays the same battle
    std::string deckFile;  // the player's card table numbers; empty for the built-in deck
    std::string recordFile;  // keeps the battle there as a replay file; empty for none
    bool thenLobby = false;  // OK on the result screen, then on to the lobby
    std::string seat = "left";  // the player's seat, "left" or "right"
};

// Advances the fixed frame clock by one frame; a stop signal's number, or 0.
using NextFrame = std::function<int()>;

// Plays one battle in the single battle scene, with its whole interface, as
// fast as the machine allows, one frame of the fixed frame clock at a time:
// the player on auto-play against the scripted opponent, until the result
// screen lets the player leave (and, when asked, on through its OK to the
// lobby). Writes one line per summon, the result line and the field trace
// to `out` (then the lobby's "scene" line), errors to `err`; answers the
// exit code (done; usage for a bad mode or deck; the run failed when the
// battle could not be set up, did not end or did not reach its screen; a
// stop signal's own) and, when asked, the battle's end in simulated seconds.
// The engine's scenes must be registered.
int RunBattle(engine::Engine& engine, const NextFrame& nextFrame, const BattleRunOptions& options, std::ostream& out,
              std::ostream& err, double* endSeconds = nullptr);

}  // namespace krov
