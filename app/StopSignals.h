#pragma once

#include <csignal>

namespace krov {

// SIGHUP, SIGINT and SIGTERM, held pending while the client runs so that the
// frame loop takes them between frames and quits as the application's quit
// does (a closed terminal ends the run as a stop does, preferences written).
// Made first in main: threads started afterwards inherit the blocked set.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Waits up to `seconds` (0: only looks) for a stop signal; its number, or 0.
    int Wait(double seconds);

private:
    sigset_t stops_;
    sigset_t previous_;
};

// "SIGHUP", "SIGINT" or "SIGTERM", for the line that says how the run stopped.
const char* StopSignalName(int signal);

}  // namespace krov
