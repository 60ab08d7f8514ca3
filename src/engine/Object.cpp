#include "engine/Object.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <charconv>
#include <cstring>
#include <utility>

#include "engine/BlockPool.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace engine {

float MessageFloat(const MessageArgs& args, std::size_t index, float fallback) {
    if (index >= args.size()) return fallback;
    if (auto* f = std::get_if<float>(&args[index])) return *f;
    if (auto* i = std::get_if<int>(&args[index])) return static_cast<float>(*i);
    return fallback;
}

bool GameObject::SendMessage(std::string_view name, const MessageArgs& args) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyRequested()) continue;
        Ref<Component> alive(c);
        try {
            handled = c->OnMessage(name, args) || handled;
        } catch (const std::exception& e) {
            Log::Error("Operation '" + std::string(name) + "' on '" + name_ + "' failed: " + e.what());
        }
        if (!alive) break;  // the operation destroyed the object
    }
    return handled;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

void Object::MakeLifeToken() const { life_ = std::allocate_shared<const char>(detail::BlockAllocator<char>(), 0); }

Object::~Object() {
    if (destroyQueued_ && Engine::HasCurrent()) Engine::Current().LeaveDestroyQueue(*this);
}

GameObject::~GameObject() {
    if (underConstruction_) --treesUnderConstruction_;
}

GameObject* GameObject::Create(std::string name) {
    return Engine::Current().activeScene()->AddRoot(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
}

void GameObject::SyncActivity() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (auto& child : children_) child->SyncActivity();
}

void GameObject::SetUnderConstruction(bool underConstruction) {
    if (underConstruction_ == underConstruction) return;
    underConstruction_ = underConstruction;
    treesUnderConstruction_ += underConstruction ? 1 : -1;
}

bool GameObject::AnyUnderConstruction() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->underConstruction_) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    SyncActivity();
    if (was != activeInHierarchy_) Engine::Current().OnActiveChanged(*this, activeInHierarchy_);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int GameObject::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
    } else if (scene_) {
        auto roots = scene_->rootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    auto self = std::move(*it);
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_) {
        // From the last, as the scene's roots are: children that come and
        // go are the latest.
        auto& list = parent_->children_;
        const auto it = std::prev(
            std::find_if(list.rbegin(), list.rend(), [this](auto& c) { return c.get() == this; }).base());
        auto self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        SyncActivity();
        InvalidateWorldPose();
        return self;
    }
    if (scene_) {
        auto self = scene_->RemoveRoot(this);
        scene_ = nullptr;
        return self;
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool was = activeInHierarchy();
    Scene* home = scene();
    auto self = Detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        Scene* target = home ? home : Engine::Current().activeScene();
        target->AddRoot(std::move(self));
    }
    SyncActivity();
    InvalidateWorldPose();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        Place(localScale_, Vec3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    bool now = activeInHierarchy();
    if (was != now && !IsUnderConstruction()) Engine::Current().OnActiveChanged(*this, now);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (head.empty() || head == ".") continue;
        const GameObject* next = cur->ChildNamed(head);
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

const GameObject* GameObject::ChildNamed(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    // "Name[N]": the N-th (from 0) of the children that share that name.
    if (!name.ends_with(']')) return nullptr;
    const size_t open = name.rfind('[');
    if (open == std::string_view::npos || open == 0) return nullptr;
    size_t index = 0;
    const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return nullptr;
    const std::string_view base = name.substr(0, open);
    for (auto& c : children_)
        if (c->name_ == base && index-- == 0) return c.get();
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

namespace {
uint64_t g_lastWorldPoseVersion = 0;

// The product of two rotations that are both the identity to the bit is
// that identity to the bit, so its sixteen products can be skipped.
bool IdentityToTheBit(const Quat& q) {
    static constexpr Quat kIdentity{};
    return std::memcmp(&q, &kIdentity, sizeof q) == 0;
}

// Most objects are not turned, and a rotation leaves a point of an unturned
// one where it is: the same test as the rotation's own, without its call.
// Most unturned ones hold the identity to the bit, which two compares tell;
// the number compares also take signed zeros.
[[gnu::always_inline]] inline bool Unturned(const Quat& q) {
    return IdentityToTheBit(q) || (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1);
}
// Inline, as every pose worked out and every placing passes here: the
// test costs less than the call around it.
[[gnu::always_inline]] inline Vec3 Turned(const Quat& q, Vec3 v) { return Unturned(q) ? v : q.Rotate(v); }
// One has a single bit pattern: the scale is compared as bits in two loads.
bool Unscaled(const Vec3& s) {
    static constexpr Vec3 kOne{1, 1, 1};
    return std::memcmp(&s, &kOne, sizeof s) == 0;
}
// Where a world point lies in the space of an object at that world pose.
// Most objects that others are placed under are neither turned nor scaled:
// a division by one gives the same number to the bit.
[[gnu::always_inline]] inline Vec3 IntoSpaceOf(const Vec3& position, const Quat& rotation, const Vec3& scale,
                                               Vec3 world) {
    const Vec3 moved = world - position;
    if (Unscaled(scale) && Unturned(rotation)) return moved;
    Vec3 r = Turned(rotation.Inverse(), moved);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(r.x, scale.x), div(r.y, scale.y), div(r.z, scale.z)};
}
Quat Compose(const Quat& a, const Quat& b) { return IdentityToTheBit(a) && IdentityToTheBit(b) ? a : a * b; }
}  // namespace

// Most parents (the roots views hang under) are neither turned nor
// scaled: a point below them is only moved, and a product by one gives the
// same float to the bit.
[[gnu::always_inline]] inline Vec3 GameObject::PositionUnder(const Pose& parent, bool plain) const {
    return plain ? parent.position + localPosition_
                 : parent.position + Turned(parent.rotation, Scale(parent.scale, localPosition_));
}

const GameObject::Pose& GameObject::KeepWorldPose() const {
    if (parent_) {
        const Pose& parent = parent_->WorldPose();
        parent_->childPoseAsked_ = true;
        if (IdentityToTheBit(parent.rotation) && Unscaled(parent.scale)) [[likely]]
            worldPose_ = {PositionUnder(parent, true),
                          IdentityToTheBit(localRotation_) ? parent.rotation : parent.rotation * localRotation_,
                          localScale_};
        else
            worldPose_ = {PositionUnder(parent, false), Compose(parent.rotation, localRotation_),
                          Scale(parent.scale, localScale_)};
    } else {
        worldPose_ = {localPosition_, localRotation_, localScale_};
    }
    worldPoseKept_ = true;
    worldPoseVersion_ = ++g_lastWorldPoseVersion;
    return worldPose_;
}

void GameObject::InvalidateWorldPose(bool positionMoves) {
    // Most changes are made to objects nobody asked about since the last
    // one: they are done without the frame the rest sets up.
    struct Cascade {
        [[gnu::noinline]] static void LetGo(GameObject& object, bool positionMoves) {
            // Told whether the pose is kept or not: a watched object's own
            // pose may have been let go since (by a turn in place), its
            // parents' not.
            if (positionMoves && object.positionWatched_) object.TellPositionWatchers();
            if (!object.worldPoseKept_) return;
            object.worldPoseKept_ = false;
            // Most moved objects are asked for their pose while nothing
            // below them is: their children are not read at all. One kept or
            // watched while they are let go sets the mark again.
            if (!object.childPoseAsked_) return;
            object.childPoseAsked_ = false;
            for (auto& child : object.children_)
                if (child->PoseConcerned(true)) LetGo(*child, true);
        }
    };
    if (PoseConcerned(positionMoves)) Cascade::LetGo(*this, positionMoves);
}

void GameObject::TellPositionWatchers() {
    // Each is told once: the list is let go before the first is told, so
    // that one may take itself off this object or others meanwhile. Its
    // storage comes back for the next watch.
    std::vector<PositionWatcher*> told;
    told.swap(positionWatchers_);
    positionWatched_ = false;
    for (PositionWatcher* watcher : told) watcher->OnWorldPositionMoved();
    if (positionWatchers_.empty()) {
        told.clear();
        positionWatchers_.swap(told);
    }
}

void GameObject::WatchWorldPosition(PositionWatcher& watcher) const {
    WorldPose();
    positionWatchers_.push_back(&watcher);
    positionWatched_ = true;
    if (parent_) parent_->childPoseAsked_ = true;
}

void GameObject::UnwatchWorldPosition(const PositionWatcher& watcher) const {
    std::erase(positionWatchers_, &watcher);
    positionWatched_ = !positionWatchers_.empty();
}

// Followers place themselves every time what they follow moves: the
// parent's pose is read in place.
[[gnu::always_inline]] inline void GameObject::PlaceAtWorld(Vec3 world) {
    if (parent_) {
        const Pose& pose = parent_->WorldPose();
        world = IntoSpaceOf(pose.position, pose.rotation, pose.scale, world);
    }
    Place(localPosition_, world);
}

void GameObject::SetPosition(Vec3 world) { PlaceAtWorld(world); }

void GameObject::SetPositionTo(const GameObject& other) {
    Vec3 world = other.localPosition_;
    if (other.worldPoseKept_) {
        world = other.worldPose_.position;
    } else if (other.parent_) {
        const Pose& parent = other.parent_->WorldPose();
        world = other.PositionUnder(parent, IdentityToTheBit(parent.rotation) && Unscaled(parent.scale));
    }
    PlaceAtWorld(world);
}

void GameObject::SetRotation(Quat world) { Place(localRotation_, parent_ ? parent_->rotation().Inverse() * world : world); }

void GameObject::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 forward = worldPoint - position();
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(LookRotation(forward, worldUp));
}

void GameObject::Rotate(Vec3 e) { Place(localRotation_, localRotation_ * Quat::Euler(e.x, e.y, e.z)); }

Vec3 GameObject::lossyScale() const { return WorldPose().scale; }

Vec3 GameObject::TransformPoint(Vec3 local) const {
    const Pose& pose = WorldPose();
    return pose.position + Turned(pose.rotation, Scale(pose.scale, local));
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    const Pose& pose = WorldPose();
    return IntoSpaceOf(pose.position, pose.rotation, pose.scale, world);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    if (raw) Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    Engine::Current().OnAttached(c);
}

void Component::SetUpdating(bool updating) {
    if (updates_ == updating) return;
    updates_ = updating;
    if (enableCalled_) Engine::Current().OnUpdatingChanged(*this);
}

void Component::SetLateUpdating(bool lateUpdating) {
    if (lateUpdates_ == lateUpdating) return;
    lateUpdates_ = lateUpdating;
    if (enableCalled_) Engine::Current().OnLateUpdatingChanged(*this);
}

Component::~Component() {
    if (startedRoutines_ && Engine::HasCurrent()) Engine::Current().routines().StopOwnedBy(this);
    if (routines_.first) detail::ForgetOwner(routines_);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) Engine::Current().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

std::unique_ptr<Component> Component::Clone() const { return ComponentRegistry::Global().Clone(*this); }

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name() : std::string()) +
                   "' is inactive!");
        return {};
    }
    startedRoutines_ = true;
    return RoutineHandle(Engine::Current().routines().Start(std::move(routine), this, std::move(name)));
}

RoutineHandle Component::RestartRoutine(Routine routine, std::string name) {
    StopRoutine(name);
    return StartRoutine(std::move(routine), std::move(name));
}

void Component::StopRoutine(const std::string& name) {
    if (startedRoutines_) Engine::Current().routines().StopNamed(this, name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (const auto s = detail::Hold(handle.state()); s && s->owner == this) Engine::Current().routines().Stop(s);
}

void Component::StopAllRoutines() {
    if (std::exchange(startedRoutines_, false)) Engine::Current().routines().StopOwnedBy(this);
}

namespace detail {
namespace {
// A thread's kind answer lists, freed as it ends.
class KindAnswerLists {
public:
    ~KindAnswerLists() {
        for (const Kept& kept : kept_) *kept.slot = nullptr;
        ended = true;
    }
    KindAnswerList* Add(KindAnswerList*& slot) {
        kept_.push_back({&slot, std::make_unique<KindAnswerList>()});
        return slot = kept_.back().list.get();
    }
    // Set once this thread's lists are gone.
    static thread_local bool ended;

private:
    struct Kept {
        KindAnswerList** slot;
        std::unique_ptr<KindAnswerList> list;
    };
    std::vector<Kept> kept_;
};
thread_local bool KindAnswerLists::ended = false;
}  // namespace

uint32_t ClassNumbers::Of(const std::type_info& type) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, uint32_t> numbers;
    const std::lock_guard<std::mutex> locked(lock);
    return numbers.try_emplace(type, static_cast<uint32_t>(numbers.size() + 1)).first->second;
}

uint32_t ClassNumbers::Of(const std::type_info& type, std::atomic<uint32_t>& kept) {
    const uint32_t number = Of(type);
    kept.store(number, std::memory_order_relaxed);
    return number;
}

void KindAnswerList::Keep(uint32_t classNumber, bool answer) {
    if (classNumber >= size_) {
        const uint32_t size = std::max({classNumber + 1, size_ * 2, uint32_t{32}});
        auto answers = std::make_unique<uint8_t[]>(size);  // zeroed: all unknown
        if (size_) std::memcpy(answers.get(), answers_.get(), size_);
        answers_ = std::move(answers);
        size_ = size;
    }
    answers_[classNumber] = answer ? kYes : kNo;
}

KindAnswerList* NewKindAnswerList(KindAnswerList*& slot) {
    if (KindAnswerLists::ended) return nullptr;
    static thread_local KindAnswerLists lists;
    return lists.Add(slot);
}
}  // namespace detail

}  // namespace engine
