#pragma once

namespace krov::buildmode {

// The build mode (DEVMODE) of the build configuration, 0 until it is read.
// The logging facade asks it from any thread, without the configuration's
// header, so that the singletons and the configuration can log.
int DevMode();

constexpr int kLive = 6;
inline bool IsLive() { return DevMode() == kLive; }
// Developer logs and the saved play log: every mode but LIVE.
inline bool IsReporterOn() { return DevMode() != kLive; }

}  // namespace krov::buildmode
