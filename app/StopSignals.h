#pragma once

#include <csignal>

namespace krov {

// SIGINT and SIGTERM, held pending while the client runs so that the frame
// loop takes them between frames and quits as the application's quit does.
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

}  // namespace krov
