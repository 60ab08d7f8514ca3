#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/EngineBinding.h"

namespace krov {

// A plain object that exists once per application run: made with T's
// default constructor on first use. Each engine is its own run, so the
// object is made again for a new engine. Creation is serialised; after that
// access is lock-free and safe from any thread.
//
//   class StorageUser : public GSingleton<StorageUser> { ... };
//   StorageUser::instance().Something();
template <class T>
class GSingleton {
public:
    // The check of an object already made is inline: the battle step asks for
    // its singletons millions of times a second.
    static T& instance() {
        State& s = state();
        const uint64_t running = RunningEngineId();
        if (s.engineId.load(std::memory_order_acquire) == running)
            if (T* object = s.object.load(std::memory_order_acquire)) return *object;
        return Make(s, running);
    }

protected:
    GSingleton() = default;

private:
    struct State {
        std::mutex mutex;
        std::unique_ptr<T> owned;
        std::atomic<T*> object{nullptr};
        std::atomic<uint64_t> engineId{0};
    };
    static State& state() {
        static State s;
        return s;
    }
    [[gnu::noinline]] static T& Make(State& s, uint64_t running) {
        std::lock_guard lock(s.mutex);
        T* object = s.object.load(std::memory_order_relaxed);
        if (!object || s.engineId.load(std::memory_order_relaxed) != running) {
            s.owned = std::make_unique<T>();
            object = s.owned.get();
            s.object.store(object, std::memory_order_release);
            s.engineId.store(running, std::memory_order_release);
        }
        return *object;
    }
};

}  // namespace krov
