#pragma once

#include <cstdint>

#include "engine/EngineId.h"

namespace krov {

// The id of the running engine (engine::Engine::CurrentId), 0 while none runs.
inline uint64_t RunningEngineId() { return engine::RunningEngineId(); }

// Process-wide state that belongs to the life of one engine. A new engine
// (an application restart, or the next test) must not inherit objects,
// flags or records of the one before, so such state asks Rebind() before use
// and starts over when it answers true. Main thread only.
class EngineBinding {
public:
    // True when the running engine is not the one the state was bound to;
    // binds the state to the running engine.
    bool Rebind() {
        const uint64_t running = RunningEngineId();
        if (running == bound_) return false;
        bound_ = running;
        return true;
    }

private:
    uint64_t bound_ = 0;
};

}  // namespace krov
