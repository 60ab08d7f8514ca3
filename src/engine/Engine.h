#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/EngineId.h"
#include "engine/NumberFormat.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace engine {

class Animator;
class Audio;
class AudioSource;
class Input;
class Layers;
class ParticleSystem;
class PlayerPrefs;
class Prefab;
class Resources;
class Screen;
class WebRequests;
namespace detail {
class RoutineScheduler;
}

struct EngineOptions {
    std::string dataDir = "data";               // built-in resources
    std::string persistentDataDir;              // empty: the user's data directory
    std::shared_ptr<FrameClock> clock;          // none: the steady clock
    std::shared_ptr<WallClock> wallClock;       // none: the system clock
    uint64_t randomSeed = 5489u;
    int asyncLoadFrames = 3;                    // frames an asynchronous scene load takes to reach 0.9
    std::string appVersion = "1.0.0";           // the application's version name
    std::string appIdentifier = "com.fenwold.krov";  // the application's package name
    // The engine ends with its process: the loaded assets and the last
    // scenes' objects are left for the process's end to free rather than
    // taken apart one by one (the objects still get their last calls).
    bool endsWithProcess = false;
};

// Points in a frame where services hook in (notices, ...); web replies and
// UI events arrive before the first.
enum class FramePhase { BeforeUpdate, AfterLateUpdate, EndOfFrame };

// The headless engine: one instance at a time, reached through Current().
// Tick() runs one frame: time, input, hooks, Start/Update, routines,
// LateUpdate, end-of-frame destruction and scene changes.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: components reach the engine many times a frame.
    static Engine& Current() {
        if (!running_) [[unlikely]]
            NoneRunning();
        return *running_;
    }
    static bool HasCurrent() { return running_ != nullptr; }
    // A number unique to each engine of the process, 0 while none runs; safe
    // from any thread. Process-wide state uses it to notice a new engine.
    static uint64_t CurrentId() { return RunningEngineId(); }
    uint64_t id() const { return id_; }

    void Tick();

    // Time.
    long frameCount() const { return frameCount_; }
    double time() const { return time_; }                 // scaled seconds since start
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    FrameClock& clock() { return *clock_; }
    WallClock& wallClock() { return *wallClock_; }
    void SetWallClock(std::shared_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

    // Scenes.
    void RegisterScene(SceneInfo info);
    const SceneInfo* FindSceneInfo(int buildIndex) const;
    const SceneInfo* FindSceneInfo(const std::string& name) const;
    // Replaces the loaded scenes at the end of the current frame.
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    Scene* activeScene() const { return active_; }
    std::vector<Scene*> loadedScenes() const;  // the active scene and the survivors' scene
    Scene& persistentScene() { return *persistent_; }
    // The object (a root, or the root above it) survives scene changes.
    void DontDestroyOnLoad(GameObject* object);
    int sceneChangeCount() const { return sceneChanges_; }

    // Objects.
    void Destroy(GameObject* object);
    // Destroys the object at the end of the first frame at or past `delay`
    // seconds of scaled time from now; at once (end of frame) for 0 or less.
    void Destroy(GameObject* object, float delay);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    // Calls `call` once, in the first frame at or past `seconds` of scaled
    // time from now, whether the owner's object is active then or not, as
    // long as the owner lives (a routine, by contrast, ends with its object's
    // deactivation). The id cancels it.
    int CallLater(Component& owner, float seconds, std::function<void()> call);
    void CancelCall(int id);
    bool IsCallPending(int id) const;
    void DestroyImmediate(Component* component);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjectsOfType<T>(includeInactive, [&out](T* found) {
            out.push_back(found);
            return false;
        });
        return out;
    }
    // The first of FindObjectsOfType; the walk stops at it.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* first = nullptr;
        VisitObjectsOfType<T>(includeInactive, [&first](T* found) {
            first = found;
            return true;
        });
        return first;
    }
    // The object at a '/'-separated path whose first name is a root object
    // of a loaded scene (the active scene first); none when there is none.
    GameObject* FindObject(std::string_view path) const;
    // Copies a live object (with its components and children).
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);
    // Builds an object tree from a layout.
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    // Application.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Sends the quit notification once and marks the application as quitting.
    void Quit();
    bool quitting() const { return quitting_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Services.
    Resources& resources() { return *resources_; }
    PlayerPrefs& prefs() { return *prefs_; }
    Input& input() { return *input_; }
    Screen& screen() { return *screen_; }
    Audio& audio() { return *audio_; }
    Layers& layers() { return *layers_; }
    NumberFormat& numberFormat() { return numberFormat_; }
    Random& random() { return random_; }
    // The draws that only change how things look (animation offsets, shakes,
    // effect placement): kept apart from random() so that showing a battle
    // never changes how it plays.
    Random& viewRandom() { return viewRandom_; }
    detail::RoutineScheduler& routines() { return *routines_; }
    WebRequests& web() { return *web_; }
    const std::string& persistentDataPath() const { return persistentDataPath_; }
    const std::string& dataPath() const { return dataPath_; }
    const std::string& appVersion() const { return options_.appVersion; }
    const std::string& appIdentifier() const { return options_.appIdentifier; }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Lifecycle plumbing used by GameObject and Component.
    void OnAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnEnabledChanged(Component& component);
    void OnUpdatingChanged(Component& component);
    void OnLateUpdatingChanged(Component& component);
    // The engine's empty Update (LateUpdate) ran: the component leaves that
    // pass, and its class is known to have none.
    void OnDefaultUpdate(Component& component);
    void OnDefaultLateUpdate(Component& component);
    void FinishConstruction(GameObject& root);
    // An object or component deleted while it waits in the destroy queue leaves it.
    void LeaveDestroyQueue(const Object& object);

private:
    [[noreturn]] static void NoneRunning();
    // Calls visit(T*) for the live components of kind T in the loaded scenes
    // (the active scene first, each depth first), only the enabled ones
    // unless includeInactive, until visit answers true.
    template <class T, class Visit>
    void VisitObjectsOfType(bool includeInactive, Visit visit) const {
        const auto take = [includeInactive, &visit](T* found) {
            return (includeInactive || found->enabled()) && visit(found);
        };
        for (const Scene* scene : {current_.get(), persistent_.get()})
            if (scene)
                for (const auto& root : scene->roots_)
                    if (root->VisitInChildren<T>(includeInactive, take)) return;
    }
    static inline Engine* running_ = nullptr;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    // One phase's hooks, in the order they were added.
    struct PhaseHooks {
        std::unique_ptr<std::vector<Hook>> hooks = std::make_unique<std::vector<Hook>>();
        bool running = false;
        // The list the run in progress began with, once a hook changed the hooks.
        std::unique_ptr<std::vector<Hook>> runningHooks;
        // The hooks to change: a change made by a hook during a run copies the
        // list first, and the run keeps the hooks it began with.
        std::vector<Hook>& Change();
        void Run();
    };
    PhaseHooks& HooksOf(FramePhase phase) { return hooks_[static_cast<size_t>(phase)]; }
    void RunHooks(FramePhase phase) {
        PhaseHooks& phaseHooks = HooksOf(phase);
        if (!phaseHooks.hooks->empty()) phaseHooks.Run();
    }
    void Awaken(GameObject& object);
    void Wake(Component& component);
    void Sleep(GameObject& object);
    void Retire(GameObject& object);
    void Retire(Component& component);
    // OnEnable ran (or OnDisable): the component joins (or leaves) the lists of the frame's passes.
    void SetEnableCalled(Component& c, bool enableCalled);
    // The enabled components one pass of the frame calls, in awakening
    // order: a component leaves a pass that has nothing more for it (Start
    // once run, an Update or LateUpdate it does not override). One that
    // leaves or is disabled leaves an empty slot, so that a walk in progress
    // keeps its place; the slot stays its own until the holes are swept, and
    // one that comes back (enabled again, or given work again) takes it back
    // without moving the others.
    struct EnabledSlot {
        uint64_t awakening;
        Component* component;
    };
    struct Pass {
        static constexpr size_t kNoHole = SIZE_MAX;
        std::vector<EnabledSlot> slots;
        // The end of the slots the walk in progress visits, none once a slot
        // was inserted (at the end too), which may move the slots: the walk
        // holds on to the slots until then, and goes on from its place after.
        const EnabledSlot* walkEnd = nullptr;
        // The first emptied slot: the slots before it need no sweep.
        size_t firstHole = kNoHole;
        // The empty slots: swept at the end of a frame once they are many.
        size_t holes = 0;
        // The slot last set: the components of one object tree were awoken
        // one after another and mostly join or leave together, so the next
        // one set is mostly in the slot after it.
        size_t lastSet = 0;
        // The walk in progress visits the slots awoken before this.
        uint64_t walkedBefore = 0;
        // The awakening of the slot the walk visits: none before the walk,
        // every one after it.
        uint64_t visiting = 0;
        static constexpr uint64_t kAllVisited = UINT64_MAX;
        // Puts the component in the pass, or empties its slot.
        void Set(Component& c, bool in);
        // The first slot not awoken before `awakening`; the last slot is not.
        size_t PlaceOf(uint64_t awakening) const;
        void Empty(EnabledSlot& slot) {
            if (!slot.component) return;
            slot.component = nullptr;
            ++holes;
            firstHole = std::min(firstHole, static_cast<size_t>(&slot - slots.data()));
        }
        // A walk steps over a few holes for less than a sweep costs.
        void DropHoles() {
            if (holes * 4 > slots.size()) DropHolesFromFirst();
        }
        void DropHolesFromFirst();
    };
    // Calls visit(component, its slot) for each component of the pass awoken
    // before `awokenBefore`, in awakening order, as enabled when its turn comes.
    template <class Visit>
    static void Walk(Pass& pass, uint64_t awokenBefore, Visit visit);
    // A lifecycle hook (for Update or LateUpdate, the engine's empty default
    // takes the component out of its pass). The hook is a template argument,
    // so that each is called directly.
    template <void (Component::*Hook)()>
    void InvokeFrameHook(Component& c);
    void FlushDestroyQueue();
    bool DestroysQueued() const { return !destroyObjects_.empty() || !destroyComponents_.empty(); }
    void SweepDelayedDestroys();
    void AdvanceSceneLoads();
    void ActivateScene(int buildIndex);
    void UnloadScene(std::unique_ptr<Scene>& scene);
    // Unloads the scene at the engine's end; an engine that ends with its
    // process leaves the retired objects to the process's end to free.
    void EndScene(Scene& scene);

    EngineOptions options_;
    uint64_t id_;
    std::shared_ptr<FrameClock> clock_;
    std::shared_ptr<WallClock> wallClock_;
    std::string dataPath_;
    std::string persistentDataPath_;
    Random random_;
    Random viewRandom_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PlayerPrefs> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Layers> layers_;
    NumberFormat numberFormat_;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::unique_ptr<WebRequests> web_;

    long frameCount_ = 0;
    double startClock_ = 0;
    double lastClock_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 30;
    bool paused_ = false;
    bool quitting_ = false;

    std::vector<SceneInfo> sceneInfos_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> current_;
    Scene* active_ = nullptr;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
    int sceneChanges_ = 0;

    std::vector<Component*> live_;  // awoken components, in awakening order
    // Slots of live_ emptied by retired components. They are dropped at a
    // frame's end once they are half the list, not at every frame where
    // something retired: dropping them renumbers every component after them.
    size_t liveHoles_ = 0;
    // The enabled ones among them in the frame's passes: most awoken
    // components (pooled views) wait disabled, and most enabled ones have
    // no Update or LateUpdate of their own. One not started yet is in the
    // Start pass alone; it joins the Update and LateUpdate passes as it starts.
    Pass starting_;
    Pass updating_;
    Pass lateUpdating_;
    uint64_t awakenings_ = 0;
    // The classes whose Update (LateUpdate) is the empty default, known once
    // a component of theirs met it: a component of one starts outside that
    // pass, which its first call would only have taken it out of.
    detail::KindAnswerList withoutUpdate_;
    detail::KindAnswerList withoutLateUpdate_;
    // Queued for the end of the frame; one deleted before it leaves its entry
    // empty (LeaveDestroyQueue). The flush takes a queue into the spare one,
    // so that both keep their storage from frame to frame.
    std::vector<GameObject*> destroyObjects_;
    std::vector<GameObject*> flushingObjects_;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
    struct LaterCall {
        int id;
        double due;
        Ref<Component> owner;
        std::function<void()> call;
    };
    std::vector<LaterCall> laterCalls_;
    // No timed call is due before this: the frames before it skip the list.
    double laterCallsDueFrom_ = 0;
    int nextLaterCall_ = 1;
    void RunDueCalls();
    std::vector<Component*> destroyComponents_;
    std::vector<Component*> flushingComponents_;
    std::array<PhaseHooks, 3> hooks_;  // by FramePhase
    int nextHookId_ = 1;
    // The particle systems and the playing audio sources stepped together
    // once the Update pass is over, and whether this frame's pass went past
    // a component's place in it.
    friend class ParticleSystem;
    friend class AudioSource;
    std::vector<ParticleSystem*> steppedParticles_;
    // Those of them whose last particles drain while the frame step holds
    // still: each rests until the frame its drain ends, worked out ahead.
    struct ParticleRests {
        std::vector<ParticleSystem*> systems;
        long nextEnd = 0;  // the first frame one of them ends in
        float delta = 0;   // the frame step they rest on
    };
    ParticleRests restingParticles_;
    std::vector<AudioSource*> playingSources_;
    // The animators whose state entered only keeps time, and whose first
    // frame of it is taken once the Update pass is over.
    friend class Animator;
    std::vector<Animator*> animatorFirstSteps_;
    bool UpdatePassed(const Component& c) const { return updating_.visiting > c.awakening_; }
};

// Shortcuts to the current engine's clock.
namespace Time {
inline float deltaTime() { return Engine::Current().deltaTime(); }
inline float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
inline double time() { return Engine::Current().time(); }
inline double unscaledTime() { return Engine::Current().unscaledTime(); }
inline long frameCount() { return Engine::Current().frameCount(); }
}  // namespace Time

}  // namespace engine
