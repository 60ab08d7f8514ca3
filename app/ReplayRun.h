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
};

// Plays the replay file headless, one frame of the fixed frame clock at a
// time, as a spectator: Blue on the allied right, nobody signed in. Writes
// one line per card played and the result line to `out`, errors to `err`;
// answers the exit code (done; usage for a file that is not a replay, is
// cut short or is of another user, which is left as it is; the run failed
// when the data cannot play it or it did not end; a stop signal's own) and,
// when asked, the end in simulated seconds.
int RunReplay(engine::Engine& engine, const NextFrame& nextFrame, const ReplayRunOptions& options, std::ostream& out,
              std::ostream& err, double* endSeconds = nullptr);

}  // namespace krov
