/*
 * Runs the game's frame loop and carries scenes, objects and components through their lives. Tick
 * moves the clocks and then takes input, hooks, starts, updates, routines and destruction in a
 * fixed order. Components are numbered as they awake, and the Start, Update and LateUpdate passes
 * are lists sorted by that number, built so that hooks may add or remove components while a pass
 * is being walked. Destroy requests wait in queues until the end of the frame, whereas Retire runs
 * the closing hooks while the memory is still there. Exceptions derived from std::exception that
 * leave a hook are logged, and the frame goes on.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <typeinfo>
#include <utility>

#include "engine/Audio.h"
#include "engine/anim/Animation.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/TypeName.h"
#include "engine/ui/Pointer.h"
#include "engine/web/WebRequest.h"

namespace engine {

namespace {
// Raised before use, so the first engine gets 1 and 0 stays free to mean that none runs.
std::atomic<uint64_t> g_lastId{0};

std::string DefaultPersistentDir() {
    // A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/krov; with
    // neither variable the directory is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/krov";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/krov";
    return "krov-data";
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      id_(++g_lastId),
      random_(options_.randomSeed),
      viewRandom_(options_.randomSeed) {
    if (running_) Log::Error("A second engine was created while one is running; it replaces the first.");
    // The links belong to the engine that installed them.
    LinkRegistry::EmptyAll();
    running_ = this;
    detail::runningEngineId = id_;
    // These point into this object, so they hold only while it lives; the destructor clears them
    // if this engine is still the running one.
    detail::runningClocks = {&frameCount_, &time_, &unscaledTime_};
    clock_ = options_.clock ? options_.clock : std::make_shared<SteadyFrameClock>();
    wallClock_ = options_.wallClock ? options_.wallClock : std::make_shared<SystemWallClock>();
    dataPath_ = options_.dataDir;
    persistentDataPath_ = options_.persistentDataDir.empty() ? DefaultPersistentDir() : options_.persistentDataDir;
    std::error_code ec;
    // The error_code overload keeps a directory that can't be made from throwing out of the
    // constructor.
    std::filesystem::create_directories(persistentDataPath_, ec);
    resources_ = std::make_unique<Resources>(dataPath_);
    prefs_ = std::make_unique<PlayerPrefs>(persistentDataPath_ + "/playerprefs.json");
    input_ = std::make_unique<Input>();
    screen_ = std::make_unique<Screen>();
    audio_ = std::make_unique<Audio>();
    layers_ = std::make_unique<Layers>();
    routines_ = std::make_unique<detail::RoutineScheduler>();
    web_ = std::make_unique<WebRequests>();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    current_ = std::make_unique<Scene>("Untitled", -1);
    active_ = current_.get();
    // Both marks are taken last, so the time spent building the engine does not count in the first
    // frame's delta.
    startClock_ = lastClock_ = clock_->Now();
}

Engine::~Engine() {
    // The order matters: the quit hooks need live objects, and retiring the scenes' components may
    // still stop routines, so the scheduler must outlast both scenes.
    Quit();
    EndScene(*current_);
    EndScene(*persistent_);
    FlushDestroyQueue();
    routines_->StopAll();
    web_.reset();
    // Quit has saved once already; this second save keeps what the closing hooks of the scenes
    // wrote after it.
    prefs_->Save();
    if (options_.endsWithProcess) resources_->LeaveToExit();
    active_ = nullptr;
    // An engine that was replaced by a newer one must leave the newer one's links, id and clocks
    // alone.
    if (running_ == this) {
        LinkRegistry::EmptyAll();
        running_ = nullptr;
        detail::runningEngineId = 0;
        detail::runningClocks = {};
    }
}

namespace {
// A frame hook's failure is logged; the frame goes on.
template <class Hook>
void RunHook(const Hook& hook) {
    // Only exceptions derived from std::exception stop here; anything else thrown leaves the
    // frame.
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a frame hook: ") + e.what());
    }
}
}  // namespace

void Engine::NoneRunning() {
    Log::Error("No engine is running.");
    std::abort();
}

// Current() reports that none runs, and ends the process.
void detail::NoEngineRunning() {
    Engine::Current();
    std::abort();
}

void Engine::Tick() {
    double now = clock_->Now();
    unscaledDeltaTime_ = static_cast<float>(now - lastClock_);
    lastClock_ = now;
    // Real time is measured from the start, while game time has to be summed because its scale may
    // change from frame to frame. A real step of 0.02 at scale 2 adds 0.04 to time_.
    unscaledTime_ = now - startClock_;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;

    // Resets how far the Update pass has come, so that during the input, hooks and starts it no
    // longer reads as finished, as the last frame left it.
    updating_.visiting = 0;
    input_->BeginFrame();
    // Replies and UI events reach components before the hooks and Update.
    RunHook([this] { web_->Poll(unscaledTime_); });
    if (!input_->pointerEvents().empty()) RunHook([this] { DeliverPointerEvents(*this); });
    RunHooks(FramePhase::BeforeUpdate);

    // Components awoken during Start and Update wait for the next frame's.
    const uint64_t awokenBefore = awakenings_;
    Walk(starting_, awokenBefore, [this](Component& c, EnabledSlot& slot) {
        if (c.started_) return;
        // Set before the hook, so that a Start which disables its own component takes it out of
        // the passes joined below, not out of the Start pass.
        c.started_ = true;
        // Emptied before any hook runs, since an insertion into this pass could move the slots and
        // leave the reference dangling.
        starting_.Empty(slot);
        // The Update and LateUpdate passes take a component from its start,
        // unless its class has none of its own.
        const uint32_t type = detail::ClassNumbers::Of(c);
        // A class once seen to use the empty default never joins again; the first component of
        // such a class joins and leaves when its default is called.
        if (c.updates_) c.updates_ = withoutUpdate_.Find(type) == detail::KindAnswerList::kUnknown;
        if (c.lateUpdates_) c.lateUpdates_ = withoutLateUpdate_.Find(type) == detail::KindAnswerList::kUnknown;
        // The Start pass comes before the Update pass, so a component joined here gets its first
        // Update in the same frame.
        if (c.updates_) updating_.Set(c, true);
        if (c.lateUpdates_) lateUpdating_.Set(c, true);
        InvokeFrameHook<&Component::Start>(c);
    });
    // Only started components are in these passes: a visit calls at once.
    Walk(updating_, awokenBefore,
         [this](Component& c, EnabledSlot&) { InvokeFrameHook<&Component::Update>(c); });
    updating_.visiting = Pass::kAllVisited;
    if (!animatorFirstSteps_.empty()) Animator::TakeFirstSteps(animatorFirstSteps_, frameCount_);
    if (!steppedParticles_.empty() || !restingParticles_.systems.empty())
        ParticleSystem::StepTogether(*this, frameCount_, deltaTime_, unscaledDeltaTime_);
    if (!playingSources_.empty()) AudioSource::StepTogether(playingSources_, frameCount_, unscaledDeltaTime_);
    routines_->ResumeDue();
    // The small margin lets a call count as due when rounding in the summed time leaves it a hair
    // short.
    if (!laterCalls_.empty() && laterCallsDueFrom_ <= time_ + 1e-9) RunDueCalls();
    // The limit is read anew here, which lets in no one early: this pass holds started components
    // only.
    Walk(lateUpdating_, awakenings_,
         [this](Component& c, EnabledSlot&) { InvokeFrameHook<&Component::LateUpdate>(c); });
    RunHooks(FramePhase::AfterLateUpdate);
    routines_->ResumeAtEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    // Delays that have run out only join the queue here, so this must come before the flush for
    // them to go in this frame.
    if (!delayedDestroys_.empty()) SweepDelayedDestroys();
    if (DestroysQueued()) FlushDestroyQueue();
    if (pendingScene_ >= 0) {
        // Cleared before activation, so that a load requested by the new scene's own hooks
        // survives until the next frame.
        int index = std::exchange(pendingScene_, -1);
        ActivateScene(index);
    }
    if (!asyncLoads_.empty()) AdvanceSceneLoads();

    // Slots emptied during the frame are removed here, after the frame's walks, when no visit can
    // be disturbed by the move.
    starting_.DropHoles();
    updating_.DropHoles();
    lateUpdating_.DropHoles();
    // Compacts only when more than half is empty: of 100 entries, 51 holes lead to it and 50 do
    // not. The stored indices are rewritten because Retire finds its entry through them.
    if (liveHoles_ * 2 > live_.size()) {
        std::erase(live_, nullptr);
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = static_cast<int>(i);
        liveHoles_ = 0;
    }
}

template <class Visit>
void Engine::Walk(Pass& pass, uint64_t awokenBefore, Visit visit) {
    // Visits the components in awakening order while the hooks change the pass. A removal only
    // empties a slot, which is skipped. An insertion may move the memory, so Set clears walkEnd;
    // that ends the inner loop, and the walk finds its place again by number. With 3, 5 and 9 in
    // the pass, inserting 4 during the visit of 5 resumes at 9.
    std::vector<EnabledSlot>& slots = pass.slots;
    constexpr auto kAwokenEarlier = [](const EnabledSlot& entry, uint64_t at) { return entry.awakening < at; };
    // Kept in the pass, read again only once slots moved: the visits keep
    // their registers for what each of them needs.
    pass.walkedBefore = awokenBefore;
    size_t i = 0;
    while (i < slots.size()) {
        // Until an insertion moves them, the slots stay where they are, and
        // those awoken before the walk come first.
        const uint64_t before = pass.walkedBefore;
        EnabledSlot* const first = slots.data();
        EnabledSlot* end = first + slots.size();
        // The search for the end is needed only if the last slot is too new; the list is sorted,
        // so otherwise all of it qualifies.
        if (end[-1].awakening >= before) end = std::lower_bound(first + i, end, before, kAwokenEarlier);
        pass.walkEnd = end;
        EnabledSlot* at = first + i;
        for (; at < pass.walkEnd; ++at) {
            Component* const c = at->component;
            if (!c) continue;
            // Noted before the visit, because the slot pointer may no longer be valid after it.
            pass.visiting = at->awakening;
            visit(*c, *at);
        }
        // A walkEnd still set means that nothing was inserted and the walk reached its end.
        if (pass.walkEnd) return;
        // Slots moved: on after the visited one's awakening.
        const uint64_t visited = pass.visiting;
        i = static_cast<size_t>(std::upper_bound(slots.begin(), slots.end(), visited,
                                                 [](uint64_t awakening, const EnabledSlot& entry) {
                                                     return awakening < entry.awakening;
                                                 }) -
                                slots.begin());
    }
}

// Inline in Set, its one caller.
[[gnu::always_inline]] inline size_t Engine::Pass::PlaceOf(uint64_t awakening) const {
    // Finds the first slot whose awakening is not below the given one. The caller must have made
    // sure that the last slot qualifies, so the answer always exists.
    const EnabledSlot* const data = slots.data();
    // Components switched in awakening order land in neighbouring slots, so the one after the last
    // place is tried first. Both neighbours are compared, so a remembered place that has gone
    // stale just falls through to the search.
    if (const size_t next = lastSet + 1;
        next < slots.size() && data[next - 1].awakening < awakening && data[next].awakening >= awakening)
        return next;
    const EnabledSlot* first = data;
    // Halves the range until one slot is left. Looking for 5 in 2, 4, 6, 8: 4 is below 5, so the
    // range becomes 6, 8; 6 is not, so it narrows to 6, place 2.
    for (size_t count = slots.size(); count > 1;) {
        const size_t half = count / 2;
        if (first[half - 1].awakening < awakening) first += half;
        count -= half;
    }
    return static_cast<size_t>(first - data);
}

void Engine::Pass::Set(Component& c, bool in) {
    // A component awoken after every one in the pass goes last: most joins
    // are of components just built, and they need no search and move nothing.
    // It still counts as an insertion: the append may move the slots, and a
    // walk in progress may have to visit it.
    if (slots.empty() || slots.back().awakening < c.awakening_) {
        // With in false, a number past the end means the component has no slot, and there is
        // nothing to remove.
        if (in) {
            slots.push_back(EnabledSlot{c.awakening_, &c});
            walkEnd = nullptr;
        }
        return;
    }
    const size_t place = lastSet = PlaceOf(c.awakening_);
    EnabledSlot& at = slots[place];
    // The component already has a slot, perhaps an emptied one. Refilling it counts one hole less;
    // setting a component that is already there changes nothing.
    if (at.awakening == c.awakening_) {
        if (!in)
            Empty(at);
        else if (!std::exchange(at.component, &c))
            --holes;
    } else if (in) {
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(place), EnabledSlot{c.awakening_, &c});
        walkEnd = nullptr;
        // An insertion at or before the first hole pushes it one to the right: a hole at 4 is at 5
        // after an insertion at 2.
        if (firstHole != kNoHole && place <= firstHole) ++firstHole;
    }
}

void Engine::Pass::DropHolesFromFirst() {
    // Nothing before the first hole needs to move, and remove_if keeps the rest in order, which
    // the searches by awakening rely on.
    const auto from = slots.begin() + static_cast<std::ptrdiff_t>(firstHole);
    slots.erase(std::remove_if(from, slots.end(), [](const EnabledSlot& slot) { return !slot.component; }), slots.end());
    firstHole = kNoHole;
    holes = 0;
}

void Engine::SetEnableCalled(Component& c, bool enableCalled) {
    // Only the flag and the passes change here; the callers run OnEnable or OnDisable afterwards.
    // A component disabled before its start leaves the Start pass and starts once it is enabled
    // again.
    c.enableCalled_ = enableCalled;
    // One not started yet is in the Start pass alone: it joins the others as
    // it starts. A pass a component has left for good (the default
    // Update or LateUpdate met) holds no slot of it: there is nothing to
    // look for.
    if (!c.started_) {
        // Its start would only let it join passes that it would leave
        // untouched: it starts at once, for none of them.
        if (c.startsBare_ && enableCalled) {
            c.started_ = true;
            c.updates_ = c.lateUpdates_ = false;
            return;
        }
        return starting_.Set(c, enableCalled);
    }
    if (c.updates_) updating_.Set(c, enableCalled);
    if (c.lateUpdates_) lateUpdating_.Set(c, enableCalled);
}

// The empty defaults: a component without an Update or LateUpdate of its
// own leaves that pass the first time the frame calls it.
void Component::Update() { Engine::Current().OnDefaultUpdate(*this); }

void Component::LateUpdate() { Engine::Current().OnDefaultLateUpdate(*this); }

namespace {
void KeepKnown(detail::KindAnswerList& classes, const Component& c) {
    classes.Keep(detail::ClassNumbers::Of(c), true);
}
}  // namespace

void Engine::OnDefaultUpdate(Component& c) {
    // The answer is kept for the whole class, not for this component alone. An override of Update
    // must therefore not call the base version: that would drop the component from the pass and
    // keep later ones of its class out.
    KeepKnown(withoutUpdate_, c);
    c.SetUpdating(false);
}

void Engine::OnDefaultLateUpdate(Component& c) {
    KeepKnown(withoutLateUpdate_, c);
    c.SetLateUpdating(false);
}

namespace {
void ReportHookException(const Component& c, const std::exception& e) {
    Log::Error(std::string("Exception in ") + ReadableTypeName(typeid(c)) + ": " + e.what());
}
}  // namespace

template <void (Component::*Hook)()>
void Engine::InvokeFrameHook(Component& c) {
    // One component's failure ends its own hook and no more; the walk goes on to the next.
    try {
        (c.*Hook)();
    } catch (const std::exception& e) {
        ReportHookException(c, e);
    }
}

// --- scenes ---------------------------------------------------------------

void Engine::RegisterScene(SceneInfo info) {
    // Registering a build index again replaces the earlier scene.
    std::erase_if(sceneInfos_, [&](const SceneInfo& s) { return s.buildIndex == info.buildIndex; });
    sceneInfos_.push_back(std::move(info));
}

const SceneInfo* Engine::FindSceneInfo(int buildIndex) const {
    for (auto& s : sceneInfos_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const SceneInfo* Engine::FindSceneInfo(const std::string& name) const {
    for (auto& s : sceneInfos_)
        if (s.name == name) return &s;
    return nullptr;
}

// Only notes the request for the end of the frame. Of several in one frame the last wins, and a
// negative index loads nothing.
void Engine::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex_ = buildIndex;
    asyncLoads_.push_back(op);
    return op;
}

void Engine::AdvanceSceneLoads() {
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto op = asyncLoads_[i];
        // At least one frame, even when the option is zero or negative.
        int frames = std::max(1, options_.asyncLoadFrames);
        if (op->framesLoaded_ < frames) {
            ++op->framesLoaded_;
            // With three frames the progress reads 0.3, 0.6 and 0.9. It then stays at 0.9 until
            // activation is allowed, at the earliest in the frame after.
            op->progress_ = 0.9f * static_cast<float>(op->framesLoaded_) / static_cast<float>(frames);
            if (op->framesLoaded_ == frames) op->progress_ = 0.9f;
            continue;
        }
        if (op->allowActivation_) {
            // Taken out before activation, whose hooks may queue further loads. The shared pointer
            // held in op keeps the operation alive for the lines below.
            std::erase(asyncLoads_, op);
            // At index 0 this wraps round, and the loop's increment brings it back to 0.
            --i;
            ActivateScene(op->sceneIndex_);
            op->progress_ = 1;
            op->done_ = true;
        }
    }
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    if (current_) out.push_back(current_.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

void Engine::ActivateScene(int buildIndex) {
    const SceneInfo* info = FindSceneInfo(buildIndex);
    // An unknown index is refused before anything is unloaded, so the current scene stays.
    if (!info) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been registered.");
        return;
    }
    // A copy, because hooks or the scene's build function may register scenes and so move the list
    // that info points into.
    SceneInfo chosen = *info;
    UnloadScene(current_);
    current_ = std::make_unique<Scene>(chosen.name, chosen.buildIndex);
    active_ = current_.get();
    ++sceneChanges_;
    std::string layout = chosen.layoutPath.empty() ? "scenes/" + chosen.name : chosen.layoutPath;
    // A scene without a layout is allowed and may come from its build function alone.
    if (resources_->Exists(layout)) {
        auto prefab = resources_->Load<Prefab>(layout);
        if (prefab && prefab->valid())
            BuildLayout(*prefab, nullptr);
        else
            Log::Error("Scene layout '" + layout + "' could not be read" + (prefab ? ": " + prefab->error() : "."));
    }
    // Runs after the layout, so the function can work with the objects laid out.
    if (chosen.build) chosen.build(*current_);
    Log::Info("Loaded scene " + chosen.name + " (" + std::to_string(chosen.buildIndex) + ")");
}

void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // All roots are retired before any is freed, so closing hooks can still reach objects under
    // other roots.
    for (GameObject* root : scene->rootObjects()) Retire(*root);
    scene->roots_.clear();
}

void Engine::EndScene(Scene& scene) {
    for (GameObject* root : scene.rootObjects()) Retire(*root);
    // An engine that ends with its process skips freeing the trees and goes on to cut them loose
    // instead.
    if (!options_.endsWithProcess) return scene.roots_.clear();
    // Left, the objects are gone all the same: handles to them answer none,
    // and the destroy queues let them go.
    const auto forget = [this](const Object& object) {
        object.life_.reset();
        if (object.destroyQueued_) LeaveDestroyQueue(object);
    };
    // An explicit stack covers the whole tree, however deep, without recursion.
    for (std::vector<GameObject*> pending = scene.rootObjects(); !pending.empty();) {
        GameObject& object = *pending.back();
        pending.pop_back();
        forget(object);
        for (auto& c : object.components_) forget(*c);
        for (auto& child : object.children_) pending.push_back(child.get());
    }
    // Allocated and never deleted, so no static destructor frees the trees at exit after all.
    static auto* const left = new std::vector<std::vector<std::unique_ptr<GameObject>>>();
    left->push_back(std::move(scene.roots_));
    scene.roots_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    // The climb above means a whole tree moves, even when a child was passed in. One that is
    // persistent already stays where it is.
    if (object->scene_ == persistent_.get()) return;
    auto self = object->Detach();
    if (self) persistent_->AddRoot(std::move(self));
}

// --- objects --------------------------------------------------------------

void Engine::Destroy(GameObject* object) {
    // The request shows on the object at once, though it goes only when the queue is flushed;
    // repeated requests add nothing.
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    object->destroyQueued_ = true;
    destroyObjects_.push_back(object);
}

void Engine::Destroy(GameObject* object, float delay) {
    if (delay <= 0) return Destroy(object);
    // The delay runs in game time, so it stretches or shrinks with the time scale. The object is
    // not marked as requested until the delay is over.
    if (object) delayedDestroys_.emplace_back(time_ + delay, object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    component->destroyQueued_ = true;
    destroyComponents_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) return;
    Retire(*object);
    object->Detach();  // the returned owner deletes the tree here
}

void Engine::DestroyImmediate(Component* component) {
    if (!component || !component->owner_) return;
    // The hooks run while the component is still in its owner's list; erasing the entry afterwards
    // deletes it.
    Retire(*component);
    auto& list = component->owner_->components_;
    std::erase_if(list, [component](auto& c) { return c.get() == component; });
}

int Engine::CallLater(Component& owner, float seconds, std::function<void()> call) {
    const int id = nextLaterCall_++;
    const double due = time_ + seconds;
    // Holds the earliest due time, so that Tick can skip the list with one comparison.
    if (laterCalls_.empty() || due < laterCallsDueFrom_) laterCallsDueFrom_ = due;
    laterCalls_.push_back({id, due, Ref<Component>(&owner), std::move(call)});
    return id;
}

void Engine::CancelCall(int id) {
    // The earliest due time is left as it is. At worst it is too early and causes one sweep that
    // runs nothing and works it out again.
    std::erase_if(laterCalls_, [id](const LaterCall& later) { return later.id == id; });
}

bool Engine::IsCallPending(int id) const {
    // One whose owner is gone waits only to be dropped.
    return std::any_of(laterCalls_.begin(), laterCalls_.end(),
                       [id](const LaterCall& later) { return later.id == id && later.owner; });
}

void Engine::RunDueCalls() {
    // One at a time, each taken out before it runs: a call may add or cancel
    // others. Calls added meanwhile wait for the next frame.
    const int addedFrom = nextLaterCall_;
    for (size_t i = 0; i < laterCalls_.size();) {
        LaterCall& later = laterCalls_[i];
        // Ids grow, so those from addedFrom on were added during this sweep. An entry whose owner
        // is gone passes this test whatever its due time and is dropped without being called.
        if (later.owner && (later.id >= addedFrom || later.due > time_ + 1e-9)) {
            ++i;
            continue;
        }
        std::function<void()> call = later.owner ? std::move(later.call) : nullptr;
        laterCalls_.erase(laterCalls_.begin() + static_cast<std::ptrdiff_t>(i));
        // The index stays, since the erase moved the next entry into this place. Due calls run in
        // the order they were added, not by due time.
        if (call) call();
    }
    laterCallsDueFrom_ = std::numeric_limits<double>::infinity();
    for (const LaterCall& later : laterCalls_) laterCallsDueFrom_ = std::min(laterCallsDueFrom_, later.due);
}

void Engine::SweepDelayedDestroys() {
    std::erase_if(delayedDestroys_, [this](auto& entry) {
        // An entry stays only while it is not yet due and its object still lives; for one that is
        // gone, Destroy gets null and does nothing.
        if (entry.first > time_ + 1e-9 && entry.second) return false;
        Destroy(entry.second.get());
        return true;
    });
}

namespace {
// Takes each entry out of the queue before destroying it: one destroyed
// meanwhile has emptied its entry.
template <class T, class DestroyNow>
void DestroyQueued(std::vector<T*>& queue, DestroyNow destroyNow) {
    for (T*& entry : queue)
        if (T* queued = std::exchange(entry, nullptr)) destroyNow(queued);
    queue.clear();
}

template <class T>
void Unqueue(std::vector<T*>& queue, const Object& object) {
    for (T*& entry : queue)
        if (entry == &object) entry = nullptr;
}
}  // namespace

void Engine::FlushDestroyQueue() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The swap leaves an empty queue for requests that hooks make meanwhile, so the list being
        // walked does not grow. The outer loop repeats until neither queue has anything left, so
        // those go in the same flush.
        flushingComponents_.swap(destroyComponents_);
        DestroyQueued(flushingComponents_, [this](Component* c) {
            c->destroyQueued_ = false;
            DestroyImmediate(c);
        });
        flushingObjects_.swap(destroyObjects_);
        DestroyQueued(flushingObjects_, [this](GameObject* o) {
            o->destroyQueued_ = false;
            DestroyImmediate(o);
        });
    }
}

void Engine::LeaveDestroyQueue(const Object& object) {
    // The object may be waiting or be in the batch now being destroyed, so all four lists are
    // searched. Entries are set to null, not erased, which leaves a walk over them intact.
    Unqueue(destroyComponents_, object);
    Unqueue(flushingComponents_, object);
    Unqueue(destroyObjects_, object);
    Unqueue(flushingObjects_, object);
}

void Engine::Retire(Component& c) {
    // Each hook below is guarded by a flag that is cleared before it runs, so retiring twice, or
    // from within a hook, does not call it twice. OnDisable comes before OnDestroy, and a
    // component that never awoke gets no OnDestroy.
    c.destroyRequested_ = true;
    // The hooks of objects made and destroyed by the thousand are called
    // directly, as the frame's are.
    if (c.enableCalled_) {
        SetEnableCalled(c, false);
        InvokeFrameHook<&Component::OnDisable>(c);
    }
    if (std::exchange(c.startedRoutines_, false)) routines_->StopOwnedBy(&c);
    if (c.awoken_) {
        c.awoken_ = false;
        if (c.liveIndex_ >= 0 && static_cast<size_t>(c.liveIndex_) < live_.size() && live_[c.liveIndex_] == &c) {
            // Left as a hole so that the indices stored in other components stay right; Tick
            // closes the gaps later.
            live_[c.liveIndex_] = nullptr;
            ++liveHoles_;
        }
        c.liveIndex_ = -1;
        InvokeFrameHook<&Component::OnDestroy>(c);
    }
}

void Engine::Retire(GameObject& object) {
    object.destroyRequested_ = true;
    // Indexed loops, because a hook may add components or children and so move the lists.
    for (size_t i = 0; i < object.components_.size(); ++i) Retire(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i) Retire(*object.children_[i]);
}

GameObject* Engine::FindObject(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Canvas/Panel/Button" splits into the root "Canvas" and the rest "Panel/Button". If one root
    // of that name lacks the rest, the search goes on to other roots of the same name.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : loadedScenes())
        for (GameObject* root : s->rootObjects())
            if (root->name() == rootName && !root->IsDestroyRequested())
                if (GameObject* found = rest.empty() ? root : root->Find(rest)) return found;
    return nullptr;
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) { return BuildLayout(prefab, parent); }

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    struct Copier {
        ReferenceMap map;
        std::vector<Component*> copies;
        void CopyInto(const GameObject& src, GameObject& dst) {
            // Recorded for every object and component copied, so that references can be turned to
            // the copies afterwards.
            map.Add(&src, &dst);
            dst.activeSelf_ = src.activeSelf_;
            dst.SyncActivity();
            dst.layer_ = src.layer_;
            dst.tag_ = src.tag_;
            dst.localPosition_ = src.localPosition_;
            dst.localRotation_ = src.localRotation_;
            dst.localScale_ = src.localScale_;
            dst.components_.reserve(src.components_.size());
            dst.children_.reserve(src.children_.size());
            for (auto& c : src.components_) {
                if (c->IsDestroyRequested()) continue;
                if (auto copy = c->Clone()) {
                    map.Add(c.get(), copy.get());
                    copies.push_back(copy.get());
                    dst.Attach(std::move(copy));
                } else {
                    const Component& uncopied = *c;
                    Log::Warning(std::string("Instantiate: component ") + ReadableTypeName(typeid(uncopied)) + " of '" + src.name_ +
                                 "' cannot be copied and was left out.");
                }
            }
            for (auto& child : src.children_) {
                auto* copy = new GameObject(child->name_);
                copy->parent_ = &dst;
                dst.children_.emplace_back(copy);
                CopyInto(*child, *copy);
            }
        }
    };
    // Only the top object gets the suffix: "Unit" becomes "Unit(Clone)" and its children keep
    // their names.
    auto* copy = new GameObject(original.name_ + "(Clone)");
    // Holds back every Awake in the new tree until FinishConstruction; otherwise a component would
    // awake as soon as it is attached, with siblings missing and references still pointing at the
    // original.
    copy->SetUnderConstruction(true);
    if (parent) {
        copy->parent_ = parent;
        parent->children_.emplace_back(copy);
    } else {
        active_->AddRoot(std::unique_ptr<GameObject>(copy));
    }
    Copier copier;
    copier.CopyInto(original, *copy);
    // References into the copied tree follow the copy.
    for (Component* c : copier.copies) c->RemapReferences(copier.map);
    if (worldPositionStays) {
        // The copied local values would place the object differently under another parent.
        // Position and rotation are matched to the original in the world; the scale remains the
        // copied local one.
        copy->SetPosition(original.position());
        copy->SetRotation(original.rotation());
    }
    FinishConstruction(*copy);
    return copy;
}

// --- lifecycle ------------------------------------------------------------

namespace {
[[gnu::noinline]] void AppendGrowing(std::vector<Component*>& list, Component& c) { list.push_back(&c); }

// Growing the list is out of Wake's line, whose every call would otherwise
// keep the registers that growing needs: most wakes find the component
// awake already, or only enable it, and most that awake it find room.
void Append(std::vector<Component*>& list, Component& c) {
    if (list.size() != list.capacity()) [[likely]]
        list.push_back(&c);
    else
        AppendGrowing(list, c);
}
}  // namespace

void Engine::Wake(Component& c) {
    // A component marked for destruction before it awoke never awakes; one already awake may still
    // be enabled until it is retired.
    if (c.destroyRequested_ && !c.awoken_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        // This number fixes its place in every pass and is not given again.
        c.awakening_ = awakenings_++;
        c.liveIndex_ = static_cast<int>(live_.size());
        Append(live_, c);
        InvokeFrameHook<&Component::Awake>(c);
    }
    // Asked after Awake, which may have disabled the component, deactivated its object or already
    // brought about the enabling.
    if (c.enabled_ && !c.enableCalled_ && c.owner_ && c.owner_->activeInHierarchy()) {
        SetEnableCalled(c, true);
        InvokeFrameHook<&Component::OnEnable>(c);
    }
}

void Engine::Awaken(GameObject& object) {
    // The activity is asked again at every step, because a hook may switch the object off halfway.
    // An object's own components awake before its children's.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy(); ++i) Wake(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size() && object.activeInHierarchy(); ++i)
        if (object.children_[i]->activeSelf_) Awaken(*object.children_[i]);
}

void Engine::Sleep(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableCalled_) {
            SetEnableCalled(c, false);
            InvokeFrameHook<&Component::OnDisable>(c);
        }
        // Stopped even for a component that is itself disabled. Disabling a component alone,
        // through OnEnabledChanged, does not stop its routines.
        if (std::exchange(c.startedRoutines_, false)) routines_->StopOwnedBy(&c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i)
        if (object.children_[i]->activeSelf_) Sleep(*object.children_[i]);
}

void Engine::OnAttached(Component& component) {
    GameObject* o = component.owner_;
    if (o->activeInHierarchy() && !o->IsUnderConstruction()) Wake(component);
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
    if (object.IsUnderConstruction()) return;
    if (nowActive)
        Awaken(object);
    else
        Sleep(object);
}

void Engine::OnEnabledChanged(Component& c) {
    // One that has not awoken needs nothing here: Wake reads its enabled state when its time
    // comes.
    if (!c.awoken_ || !c.owner_->activeInHierarchy()) return;
    if (c.enabled_ && !c.enableCalled_) {
        SetEnableCalled(c, true);
        InvokeFrameHook<&Component::OnEnable>(c);
    } else if (!c.enabled_ && c.enableCalled_) {
        SetEnableCalled(c, false);
        InvokeFrameHook<&Component::OnDisable>(c);
    }
}

void Engine::OnUpdatingChanged(Component& c) {
    // Before the start the changed wish is only kept in the component, and Tick reads it when the
    // component starts.
    if (c.started_) updating_.Set(c, c.enableCalled_ && c.updates_);
}

void Engine::OnLateUpdatingChanged(Component& c) {
    if (c.started_) lateUpdating_.Set(c, c.enableCalled_ && c.lateUpdates_);
}

void Engine::FinishConstruction(GameObject& root) {
    root.SetUnderConstruction(false);
    // Asked again after clearing the mark: a tree that still counts as under construction is left
    // for a later call to awaken.
    if (root.activeInHierarchy() && !root.IsUnderConstruction()) Awaken(root);
}

// --- application ----------------------------------------------------------

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // A copy, so that hooks which awake components can add to the live list during the loop. Empty
    // entries are the holes left by retired components.
    std::vector<Component*> snapshot = live_;
    for (Component* c : snapshot) {
        if (!c || !c->enableCalled_) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in OnApplicationPause: ") + e.what());
        }
    }
}

void Engine::Quit() {
    // The destructor calls this too, so after an explicit quit the hooks and the save here are not
    // repeated.
    if (quitting_) return;
    quitting_ = true;
    std::vector<Component*> snapshot = live_;
    for (Component* c : snapshot) {
        if (!c || !c->enableCalled_) continue;
        InvokeFrameHook<&Component::OnApplicationQuit>(*c);
    }
    prefs_->Save();
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // Ids are counted across all phases, so removing a hook needs no phase.
    HooksOf(phase).Change().push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveFrameHook(int id) {
    const auto held = [id](const Hook& h) { return h.id == id; };
    // Looks before it changes: during a run, Change copies the list, which a phase without this
    // hook can be spared.
    for (PhaseHooks& phase : hooks_)
        if (std::any_of(phase.hooks->begin(), phase.hooks->end(), held)) std::erase_if(phase.Change(), held);
}

std::vector<Engine::Hook>& Engine::PhaseHooks::Change() {
    // On the first change during a run the list being walked is set aside, its address unchanged,
    // and a copy takes its place. Further changes in that run go straight to the copy.
    if (running && !runningHooks) {
        runningHooks = std::move(hooks);
        hooks = std::make_unique<std::vector<Hook>>(*runningHooks);
    }
    return *hooks;
}

void Engine::PhaseHooks::Run() {
    // The list stays where it is when a hook changes the hooks: the change goes to a copy.
    const std::vector<Hook>& began = *hooks;
    running = true;
    // A hook added during the run therefore waits for the next one, and a hook removed during it
    // may still be called this time.
    for (const Hook& h : began) RunHook(h.fn);
    running = false;
    runningHooks.reset();
}

}  // namespace engine
