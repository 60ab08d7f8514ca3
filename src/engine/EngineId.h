#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

namespace detail {
// Written only by the engine as it starts and ends.
inline std::atomic<uint64_t> runningEngineId{0};
}  // namespace detail

// The number of the running engine, 0 while none runs; safe from any
// thread. Inline and light, as process-wide state asks it on every access.
inline uint64_t RunningEngineId() { return detail::runningEngineId.load(); }

}  // namespace engine
