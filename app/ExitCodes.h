#pragma once

namespace krov {

// What the process's exit status tells the caller.
enum ExitCode : int {
    kExitDone = 0,
    kExitUsage = 2,      // the command line is malformed
    kExitRunFailed = 3,  // the run could not start or did not reach its goal
};

// A stop signal ends the run with the shell's status for it (129 for SIGHUP, 130 for SIGINT, 143 for SIGTERM).
constexpr int ExitCodeForSignal(int signal) { return 128 + signal; }

}  // namespace krov
