#pragma once

#include <iosfwd>
#include <string>

#include "BattleRun.h"

namespace engine {
class Engine;
}  // namespace engine

namespace krov {

// One stored replay played from the command line.
struct ReplayRunOptions {
    std::string file;
    float speed = 1;  // the engine's time scale while it plays
    std::string seat;  // "left" or "right": watched by the participant of that seat; empty: by its keeper
};

// Plays the replay file headless in the replay scene, with its field, HUD
// and menu, one frame of the fixed frame clock at a time, watched as the
// user who kept it or the participant of the chosen seat (either shown as
// blue, each side on its recorded seat); until the result view opens.
// Writes one line per card played, the result line and the field trace to
// `out`, errors to `err`; answers the exit code (done; usage for a file
// that is not a replay, is cut short or is of another user, or that the
// replay scene cannot set up, each left as it is; the run failed when it did
// not end or its result view did not open; a stop signal's own) and, when
// asked, the end in simulated seconds. The engine's scenes must be
// registered.
int RunReplay(engine::Engine& engine, const NextFrame& nextFrame, const ReplayRunOptions& options, std::ostream& out,
              std::ostream& err, double* endSeconds = nullptr);

}  // namespace krov
