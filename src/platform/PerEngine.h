#pragma once

#include <cstdint>
#include <mutex>

#include "engine/Engine.h"

namespace platform {

// State of a service stand-in that belongs to the running engine: a new
// engine (a new run of the application) starts from a fresh T. `With` runs
// a function on the state under the service's lock.
template <class T>
class PerEngine {
public:
    template <class F>
    decltype(auto) With(F&& f) {
        std::lock_guard lock(mutex_);
        const uint64_t running = engine::Engine::CurrentId();
        if (running != engineId_) {
            engineId_ = running;
            state_ = T{};
        }
        return f(state_);
    }

private:
    std::mutex mutex_;
    uint64_t engineId_ = 0;
    T state_{};
};

// The one object of a main-thread service stand-in for the running engine:
// a new engine gets a fresh one.
template <class T>
T& CurrentForEngine() {
    static uint64_t engineId = 0;
    static T instance;
    const uint64_t running = engine::Engine::CurrentId();
    if (running != engineId) {
        instance = T();
        engineId = running;
    }
    return instance;
}

}  // namespace platform
