#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class Fields;
namespace detail {
struct ClassNumbers;
struct FrameHooks;
}
class GameObject;
class Scene;

// Base of everything the engine owns. Weak handles (`Ref`) see an object as
// gone once it has been deleted.
class Object {
public:
    Object() = default;
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // Objects and components are made by the thousand as scenes load and
    // summons come and go: they come from the block pool. The virtual
    // destructor hands back the size of the class made.
    static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::GiveBlock(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::align_val_t align) noexcept { ::operator delete(block, align); }

    std::weak_ptr<const void> LifeToken() const {
        if (!life_) MakeLifeToken();
        return life_;
    }
    // Destruction has been requested (it happens at the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class Engine;
    void MakeLifeToken() const;
    // Made when the first handle is: most objects never get one.
    mutable std::shared_ptr<const char> life_;
    bool destroyRequested_ = false;
    // Waits in the engine's destroy queue, which it leaves if it goes first.
    bool destroyQueued_ = false;
};

// A pointer that answers none once its object has been deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->LifeToken();
    }
    // Inline wherever it is used: a load and a compare, read by the thousand a frame.
    [[gnu::always_inline]] T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

// A value handed to an operation called by its name (tween updates,
// animation events, event delegates with parameters).
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, Ref<GameObject>>;
using MessageArgs = std::vector<MessageArg>;
// The argument at `index` as a number (ints and floats), else the fallback.
float MessageFloat(const MessageArgs& args, std::size_t index, float fallback = 0);

// Originals and their copies, for references that follow an object tree
// when it is copied; anything outside the tree maps to itself.
class ReferenceMap {
public:
    void Add(const Object* original, Object* copy) { pairs_.push_back({original, copy}); }
    template <class T>
    Ref<T> Map(const Ref<T>& ref) const {
        T* p = ref.get();
        if (!p) return ref;
        for (auto& [from, to] : pairs_)
            if (from == p) return Ref<T>(static_cast<T*>(to));
        return ref;
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

// An object's children or components: short lists, made by the thousand as
// layouts are built, so they come from the block pool too.
template <class T>
using OwnedList = std::vector<std::unique_ptr<T>, detail::BlockAllocator<std::unique_ptr<T>>>;

// Hears once that a watched object's world position may have moved.
class PositionWatcher {
public:
    virtual void OnWorldPositionMoved() = 0;

protected:
    ~PositionWatcher() = default;
};

// A named node of a scene: active flag, layer, transform, ordered children
// and components. Children and components are owned by their object; root
// objects are owned by their scene.
class GameObject final : public Object {
public:
    // Creates a root object in the active scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // "Untagged" unless tagged ("MainCamera" marks the main camera).
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and every object below it.
    void SetLayerRecursively(int layer);

    Scene* scene() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    std::vector<GameObject*> children() const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves under `parent` (none: to the root of the active scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Finds a descendant by a '/'-separated path of names; "Name[N]" is the
    // N-th (from 0) child of that name, for children made from one template.
    GameObject* Find(std::string_view path) const;
    // The child with that name, or "Name[N]" as in Find.
    const GameObject* ChildNamed(std::string_view name) const;
    bool IsChildOf(const GameObject* ancestor) const;
    // Calls the operation `name` on every live component of this object;
    // false when none of them has it.
    bool SendMessage(std::string_view name, const MessageArgs& args = {});

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { Place(localPosition_, p); }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { Place(localRotation_, q); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Place(localScale_, s); }
    Vec3 position() const { return WorldPose().position; }
    void SetPosition(Vec3 world);
    // Moves this object to the other's world position, worked out without
    // keeping the other's own pose: for a follower of an object that moves
    // from frame to frame, so that each move of it has no kept pose to let go.
    void SetPositionTo(const GameObject& other);
    Quat rotation() const { return WorldPose().rotation; }
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    // Turns the forward axis toward a world point, the up axis toward `worldUp`.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = {0, 1, 0});
    // Rotates by Euler angles in degrees about the object's own axes.
    void Rotate(Vec3 eulerDegrees);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Changes whenever the world pose may have changed (this object's own
    // transform, a parent's, or its place in the tree): equal versions mean
    // an equal world pose, so a follower can skip an unchanged frame.
    uint64_t worldPoseVersion() const {
        WorldPose();
        return worldPoseVersion_;
    }
    // The same version while the world pose is kept, else 0 (it would be
    // worked out again on the next ask): a follower tells an unchanged
    // frame by it without working anything out.
    uint64_t keptWorldPoseVersion() const { return worldPoseKept_ ? worldPoseVersion_ : 0; }
    // The watcher is told once, at the next change that may move this
    // object's world position (its local position, a parent's pose, or its
    // place in the tree; not its own rotation or scale), unless it is taken
    // off before. Watching keeps the poses up to the root, so that every
    // change above reaches it: a change stops at the first pose not kept.
    void WatchWorldPosition(PositionWatcher& watcher) const;
    void UnwatchWorldPosition(const PositionWatcher& watcher) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then the descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInChildren<T>(includeInactive, [&](T* component) {
            found = component;
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return CollectInChildren<T, T*>(includeInactive);
    }
    // The same, held by handles that go empty when their component goes.
    template <class T>
    std::vector<Ref<T>> GetComponentRefsInChildren(bool includeInactive = false) const {
        return CollectInChildren<T, Ref<T>>(includeInactive);
    }
    // Calls visit(T*) for each component of kind T that GetComponentsInChildren
    // would list, in its order, until visit answers true (then true).
    template <class T, class Visit>
    bool VisitComponentsInChildren(bool includeInactive, Visit&& visit) const {
        return VisitInChildren<T>(includeInactive, visit);
    }
    const OwnedList<Component>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class LayoutBuilder;
    explicit GameObject(std::string name);
    // A layout's names are views of its text.
    explicit GameObject(std::string_view name) : name_(name) {}
    // Most asks come while nothing is being built: the count tells so
    // without the walk up the parents.
    bool IsUnderConstruction() const { return treesUnderConstruction_ > 0 && AnyUnderConstruction(); }
    bool AnyUnderConstruction() const;
    // Marks (or clears) the root of a tree being built.
    void SetUnderConstruction(bool underConstruction);
    // Attaches a component to an object of a tree being built, which comes
    // alive with the tree; inline, as builds attach them by the thousand.
    void AttachUnderConstruction(std::unique_ptr<Component> component);
    // Works out activeInHierarchy_ again from the own flag and the parent's,
    // and carries a change down the tree; called wherever either changes.
    void SyncActivity();
    void Attach(std::unique_ptr<Component> component);
    // The world position, rotation and scale together, in one walk up the
    // parents (each level's apart would walk them again for every level).
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Kept until this object's or a parent's transform changes; an object
    // whose pose is out of date has every descendant's out of date too, so
    // marking stops at the first one already marked. The kept pose is read
    // inline: followers and views ask for it many times a frame.
    const Pose& WorldPose() const { return worldPoseKept_ ? worldPose_ : KeepWorldPose(); }
    const Pose& KeepWorldPose() const;
    // Where the local position lies under the parent's pose; `plain` tells
    // that the parent is neither turned nor scaled.
    Vec3 PositionUnder(const Pose& parent, bool plain) const;
    // Sets the local position that puts this object at the world position.
    void PlaceAtWorld(Vec3 world);
    // An object turned or scaled in place keeps its own position: only the
    // poses below it move.
    void InvalidateWorldPose(bool positionMoves = true);
    void TellPositionWatchers();
    // Sets one part of the local transform; an unchanged value (to the bit)
    // leaves the kept world poses as they are, and so does a change to an
    // object whose pose nobody kept or watches, which calls nothing.
    template <class T>
    void Place(T& part, T value) {
        if (std::memcmp(&part, &value, sizeof(T)) == 0) return;
        part = value;
        const bool positionMoves = static_cast<const void*>(&part) == &localPosition_;
        if (PoseConcerned(positionMoves)) InvalidateWorldPose(positionMoves);
    }
    // Whether a change touches anyone: this object's pose is kept, or its
    // position is watched and the change moves it.
    bool PoseConcerned(bool positionMoves) const { return worldPoseKept_ || (positionMoves && positionWatched_); }
    // Calls visit(T*) for the components of kind T of this object, then of
    // its descendants depth first, until visit answers true (then true).
    template <class T, class Held>
    std::vector<Held> CollectInChildren(bool includeInactive) const {
        std::vector<Held> out;
        VisitInChildren<T>(includeInactive, [&](T* component) {
            out.emplace_back(component);
            return false;
        });
        return out;
    }
    template <class T, class Visit>
    bool VisitInChildren(bool includeInactive, Visit&& visit) const {
        return (includeInactive || activeInHierarchy()) && VisitInSubtree<T>(includeInactive, visit);
    }
    // Below an active object a child is active in the hierarchy exactly when
    // it is active itself: the walk reads no parents.
    template <class T, class Visit>
    bool VisitInSubtree(bool includeInactive, Visit& visit) const;
    std::unique_ptr<GameObject> Detach();

    std::string name_;
    bool activeSelf_ = true;
    // This object and every parent are active: kept, as it is asked far more
    // often than the tree changes.
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    // Its length given: the default is made without a scan of the text.
    std::string tag_{"Untagged", 8};
    Scene* scene_ = nullptr;  // set on root objects only
    GameObject* parent_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
    mutable Pose worldPose_{};
    mutable uint64_t worldPoseVersion_ = 0;
    // A change to the transform reads these two flags, side by side, to
    // tell whether anything below needs letting go or telling.
    mutable bool worldPoseKept_ = false;
    mutable bool positionWatched_ = false;  // positionWatchers_ holds one
    // A child kept its pose or was watched since the children were last let
    // go: a change that finds it unset needs to look at none of them.
    mutable bool childPoseAsked_ = false;
    // Lifecycle callbacks wait until the whole tree of a layout is built.
    bool underConstruction_ = false;
    // The objects of this thread marked as under construction.
    static inline thread_local int treesUnderConstruction_ = 0;
    // Before the children and components, whose watchers may take themselves
    // off as they go.
    mutable std::vector<PositionWatcher*> positionWatchers_;
    OwnedList<GameObject> children_;
    OwnedList<Component> components_;
};

// Behaviour attached to a game object. The engine calls the hooks in this
// order: Awake (when first live), OnEnable, Start (before the first
// Update), Update and LateUpdate every frame, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_), startsBare_(other.startsBare_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    GameObject* owner() const { return owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Reads the component's fields from a layout node.
    virtual void ReadFields(const Fields&) {}
    // A copy for instantiating a live object, made by the copy constructor
    // the component registry knows for the type; none for unregistered types.
    virtual std::unique_ptr<Component> Clone() const;
    // Runs the operation `name` that other systems call by its name; false
    // when the component has no operation of that name.
    virtual bool OnMessage(std::string_view /*name*/, const MessageArgs& /*args*/) { return false; }
    // Points references to objects of a copied tree at their copies (run on
    // each copy made by instantiating a live object).
    virtual void RemapReferences(const ReferenceMap& /*map*/) {}

    // Resumable routines owned by this component; they end with it, and
    // when its object is deactivated.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // Starts the routine as the only one of its name on this component: a
    // running one of that name stops first, so a directing started again
    // never runs twice at once.
    RoutineHandle RestartRoutine(Routine routine, std::string name);
    void StopRoutine(const std::string& name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    // Leaves (false) or joins again (true) the frame's Update calls: a
    // component with nothing to do until it is next called rests, and costs
    // the frame nothing meanwhile.
    void SetUpdating(bool updating);
    // The same for the frame's LateUpdate calls.
    void SetLateUpdating(bool lateUpdating);
    // OnEnable ran and OnDisable has not yet: the component is in the frame's passes.
    bool enableCalled() const { return enableCalled_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class LayoutBuilder;
    friend struct detail::ClassNumbers;
    friend struct detail::FrameHooks;
    friend class detail::RoutineScheduler;
    // Every frame; the defaults tell the engine that the component has none,
    // and it stops calling them. They are private, so that no override
    // calls them: an override that did would be taken for none.
    virtual void Update();
    virtual void LateUpdate();
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool updates_ = true;        // until the default Update ran
    bool lateUpdates_ = true;    // until the default LateUpdate ran
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    // Its class has no Start, Update or LateUpdate of its own: it starts as
    // it is first enabled, and the frame's passes never hold it.
    bool startsBare_ = false;
    // A routine was started for it: only then is there any to stop when it
    // is deactivated or destroyed.
    bool startedRoutines_ = false;
    // Its routines in the scheduler's list, until they leave it or it goes.
    detail::OwnedStates routines_;
    int liveIndex_ = -1;         // slot in the engine's list of awoken components
    // Its class's number (detail::ClassNumbers), or 0 until first asked.
    mutable uint32_t classNumber_ = 0;
    uint64_t awakening_ = 0;     // its place in the order of awakening
};

namespace detail {
// Whether a component class has frame hooks of its own. A hook the class
// does not override is named in it as Component's; one it overrides, in it
// or in a base between, has that class's type, or is out of reach here.
struct FrameHooks {
    template <class T>
    static constexpr bool NoneOf() {
        if constexpr (requires { &T::Start; &T::Update; &T::LateUpdate; })
            return std::is_same_v<decltype(&T::Start), void (Component::*)()> &&
                   std::is_same_v<decltype(&T::Update), void (Component::*)()> &&
                   std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else
            return false;
    }
    // Set on a component of such a class as it is made.
    static void MarkBare(Component& c) { c.startsBare_ = true; }
};

// Small numbers for component classes, from 1, given to each class as it
// is first met and the same on every thread: what is kept per class is then
// found by index, at the same cost wherever a class's type information lies.
struct ClassNumbers {
    // The number of the component's class, given now if it has none yet.
    static uint32_t Of(const Component& c) {
        return c.classNumber_ ? c.classNumber_ : (c.classNumber_ = Of(typeid(c)));
    }
    // A component made as a T is numbered as it is made, without a search
    // after the first.
    template <class T>
    [[gnu::always_inline]] static void Number(const Component& c) {
        uint32_t number = numberOf<T>.load(std::memory_order_relaxed);
        if (!number) number = Of(typeid(T), numberOf<T>);
        c.classNumber_ = number;
    }

private:
    template <class T>
    friend class KindAnswers;
    static uint32_t Of(const std::type_info& type);
    // Numbers the class and keeps the number in `kept` as well.
    [[gnu::noinline]] static uint32_t Of(const std::type_info& type, std::atomic<uint32_t>& kept);
    static uint32_t Kept(const Component& c) { return c.classNumber_; }
    // Each class's number once known, set by every thread to the same.
    template <class T>
    static inline std::atomic<uint32_t> numberOf{0};
};

template <class T>
[[gnu::always_inline]] inline void Number(const T& component) {
    ClassNumbers::Number<T>(component);
}

// A yes or no kept per class by its number, on one thread.
class KindAnswerList {
public:
    KindAnswerList() = default;
    // The class's answer (kYes or kNo), or kUnknown: so for number 0 too.
    uint8_t Find(uint32_t classNumber) const { return classNumber < size_ ? answers_[classNumber] : kUnknown; }
    void Keep(uint32_t classNumber, bool answer);
    static constexpr uint8_t kUnknown = 0, kNo = 1, kYes = 2;

private:
    std::unique_ptr<uint8_t[]> answers_;
    uint32_t size_ = 0;
};

// Makes this thread's list for the kind whose slot is `slot` and sets the
// slot to it; the thread's lists are freed, and their slots emptied, as it
// ends. None once they are gone: the answers are then not kept.
KindAnswerList* NewKindAnswerList(KindAnswerList*& slot);

// Whether components of one class are of kind T, kept per class as first
// asked: a component's class never changes, and a lookup by kind asks the
// same few classes again and again, each time through the whole chain of
// bases that a dynamic cast walks.
template <class T>
class KindAnswers {
public:
    static bool Of(Component& c) {
        if (const KindAnswerList* answers = answers_) {
            const uint8_t kept = answers->Find(ClassNumbers::Kept(c));
            if (kept != KindAnswerList::kUnknown) return kept == KindAnswerList::kYes;
        }
        return Ask(c);
    }

private:
    [[gnu::noinline]] static bool Ask(Component& c) {
        const bool isKind = dynamic_cast<T*>(&c) != nullptr;
        KindAnswerList* answers = answers_;
        if (answers || (answers = NewKindAnswerList(answers_))) answers->Keep(ClassNumbers::Of(c), isKind);
        return isKind;
    }
    // Each thread's block of thread-local data is zeroed as the thread
    // starts, the main one's too, a page at a time for hundreds of kinds:
    // so it holds only a pointer per kind, and the lists come when asked.
    static inline thread_local KindAnswerList* answers_ = nullptr;
};

// The component as a T, or none.
template <class T>
T* AsKind(Component* c) {
    // A kind beside Component's line (an interface) needs the cast's own offset.
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>)
        return c;
    else if constexpr (std::is_base_of_v<Component, T>)
        return KindAnswers<T>::Of(*c) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

inline void GameObject::AttachUnderConstruction(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    detail::Number(*c);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::AsKind<T>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
}

template <class T, class Visit>
bool GameObject::VisitInSubtree(bool includeInactive, Visit& visit) const {
    for (auto& c : components_)
        if (auto* t = detail::AsKind<T>(c.get()); t && !c->IsDestroyRequested() && visit(t)) return true;
    for (auto& child : children_)
        if ((includeInactive || child->activeSelf_) && child->template VisitInSubtree<T>(includeInactive, visit))
            return true;
    return false;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::AsKind<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    return out;
}

}  // namespace engine
