#pragma once

#include <mutex>
#include <string>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/NetHandlerComponent.h"
#include "framework/TypeName.h"

namespace krov {

// The holder of a network handler component T: the one found in the loaded
// scenes, or one created on "__(NetSingleton)<type name>" that survives scene
// changes. Once a handler of the type has been destroyed, for whatever
// reason, the type answers none for the rest of the run.
//
//   class GameHTTPHandler : public NetSingleton<GameHTTPHandler_Clone> {};
//   GameHTTPHandler::instance()->Send(...);
template <class T>
class NetSingleton {
    static_assert(std::is_base_of_v<NetHandlerComponent, T>, "a NetSingleton keeps a NetHandlerComponent");

public:
    static T* instance() {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.binding.Rebind()) s.instance.reset();
        if (NetHandlerComponent::HasEnded(typeid(T))) {
            Debug::LogWarning("[Singleton] Instance '" + TypeName<T>() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (!s.instance) FindOrCreate(s);
        return s.instance.get();
    }

private:
    struct State {
        std::mutex mutex;
        EngineBinding binding;
        engine::Ref<T> instance;
    };
    static State& state() {
        static State s;
        return s;
    }

    static void FindOrCreate(State& s) {
        auto found = engine::Engine::Current().FindObjectsOfType<T>();
        if (found.size() > 1) {
            Debug::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
            s.instance = found.front();
            return;
        }
        if (!found.empty()) {
            s.instance = found.front();
            Debug::Log("[Singleton] Using instance already created: " + found.front()->gameObject().name());
            return;
        }
        const std::string name = "__(NetSingleton)" + TypeName<T>();
        engine::GameObject* holder = engine::GameObject::Create(name);
        s.instance = holder->AddComponent<T>();
        engine::Engine::Current().DontDestroyOnLoad(holder);
        Debug::Log("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" + name +
                   "' was created with DontDestroyOnLoad.");
    }
};

}  // namespace krov
