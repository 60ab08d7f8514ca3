#pragma once

namespace krov {

struct Options;
class StopSignals;

// Runs the client headless: checks at start, then frames until the count,
// the named scene, the application's quit or a stop signal. The exit code.
int RunClient(const Options& options, StopSignals& signals);

}  // namespace krov
