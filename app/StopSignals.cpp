/*
 * Blocks the stop signals for the object's lifetime and takes them one at a time with sigtimedwait
 * instead of through handlers; the destructor puts back the mask found at construction.
 */
#include "StopSignals.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace krov {

StopSignals::StopSignals() {
    sigemptyset(&stops_);
    sigaddset(&stops_, SIGHUP);
    sigaddset(&stops_, SIGINT);
    sigaddset(&stops_, SIGTERM);
    sigprocmask(SIG_BLOCK, &stops_, &previous_);
}

StopSignals::~StopSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

int StopSignals::Wait(double seconds) {
    seconds = std::max(0.0, seconds);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(seconds);
    // Only the fraction goes here, as tv_nsec must stay below one second: 1.25 gives tv_sec 1 and
    // tv_nsec 250,000,000.
    timeout.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
    for (;;) {
        const int signal = sigtimedwait(&stops_, nullptr, &timeout);
        if (signal > 0) return signal;
        if (errno != EINTR) return 0;  // EAGAIN: the time ran out
    }
}

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGHUP: return "SIGHUP";
        case SIGINT: return "SIGINT";
        default: return "SIGTERM";
    }
}

}  // namespace krov
