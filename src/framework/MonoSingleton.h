#pragma once

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/TypeName.h"

namespace krov {

// A manager component that exists once: the active one found in the loaded
// scenes, or one created on its own holder object "__<type name>" that
// survives scene changes. A found one lives and dies with its scene; the
// next access finds or creates another. OnInitialize runs once per life.
// After quit no instance is handed out. Main thread only.
//
//   class BGMController : public MonoSingleton<BGMController> { ... };
template <class T>
class MonoSingleton : public engine::Component {
public:
    // The component, found or created; none after quit. The check of one
    // already found is inline: the battle's views ask for their manager
    // every frame.
    static T* instance() {
        State& s = state();
        if (s.binding.Rebind()) s.Reset();
        if (s.isApplicationQuitting || engine::Engine::Current().quitting()) return nullptr;
        if (T* live = s.instance.get()) return live;
        return FindOrCreate(s);
    }

    // Shows or hides the holder object, and with it every component on it.
    void SetActivate(bool isActive) {
        if (engine::GameObject* holder = state().holder.get()) holder->SetActive(isActive);
    }

protected:
    MonoSingleton() { ++alive_; }
    MonoSingleton(const MonoSingleton& other) : Component(other) { ++alive_; }
    ~MonoSingleton() override { --alive_; }

    // One-time set-up of the concrete manager.
    virtual void OnInitialize() {}

    // Concrete managers that extend the engine hooks below call the base.
    void Awake() override {
        State& s = state();
        if (s.binding.Rebind()) s.Reset();
        if (!s.instance) s.instance = static_cast<T*>(this);
        s.holder = &s.instance->gameObject();
        if (!s.isInitialize) {
            s.isInitialize = true;
            OnInitialize();
        }
    }

    void OnDestroy() override {
        State& s = state();
        // Any component of the type going away, a duplicate too, ends the
        // recorded one: the next access finds or creates a fresh manager.
        if (engine::GameObject* holder = s.holder.get()) engine::Engine::Current().Destroy(holder);
        s.instance.reset();
        s.holder.reset();
        s.isInitialize = false;
    }

    void OnApplicationQuit() override {
        State& s = state();
        s.instance.reset();
        s.isApplicationQuitting = true;
    }

private:
    struct State {
        EngineBinding binding;
        engine::Ref<T> instance;
        engine::Ref<engine::GameObject> holder;
        bool isInitialize = false;
        bool isApplicationQuitting = false;
        [[gnu::noinline]] void Reset() {
            instance.reset();
            holder.reset();
            isInitialize = false;
            isApplicationQuitting = false;
        }
    };
    // Set up before any code runs, so that the check of a found instance
    // needs no guard and stays small enough to inline.
    static constinit inline State state_{};
    static State& state() { return state_; }
    // Managers of this kind in existence, made or copied and not yet taken
    // apart, in any engine: with none, no scene holds one, and the walk of
    // every loaded object that looks for one is spared.
    static constinit inline int alive_ = 0;

    [[gnu::noinline]] static T* FindOrCreate(State& s) {
        if (T* found = alive_ > 0 ? engine::Engine::Current().FindObjectOfType<T>() : nullptr) {
            s.instance = found;
            s.holder = &found->gameObject();
        } else {
            Create(s);
        }
        if (s.instance && !s.isInitialize) {
            s.isInitialize = true;
            static_cast<MonoSingleton*>(s.instance.get())->OnInitialize();
        }
        return s.instance.get();
    }

    static void Create(State& s) {
        const std::string typeName = TypeName<T>();
        engine::GameObject* holder = engine::GameObject::Create("__" + typeName);
        s.holder = holder;
        // Adding the component runs its Awake at once, which adopts it.
        try {
            s.instance = holder->AddComponent<T>();
        } catch (const std::exception&) {
            Debug::LogError("Problem during the creation of " + typeName);
            engine::Engine::Current().Destroy(holder);
            s.holder.reset();
            return;
        }
        engine::Engine::Current().DontDestroyOnLoad(holder);
    }
};

}  // namespace krov
