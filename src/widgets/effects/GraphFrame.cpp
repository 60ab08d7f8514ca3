/*
 * Drives the effect graphs from per-frame events and gives them shared lookup, division and
 * logging helpers. A RelayGraph finds its source object, subscribes to the GraphUpdateRelay there,
 * and has its UpdatePass run each time that relay raises Update. Subscriptions are keyed by the
 * subscriber's address, so enabling and disabling must stay paired. A missing object throws out of
 * the pass and is caught at the graph, which leaves the relay's other subscribers running.
 */
#include "widgets/effects/GraphFrame.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace krov {

// ---- GraphLog

void GraphLog::Message(std::string_view text) { engine::Log::Info(std::string(kPrefix) + std::string(text)); }
void GraphLog::Warning(std::string_view text) { engine::Log::Warning(std::string(kPrefix) + std::string(text)); }
void GraphLog::Error(std::string_view text) { engine::Log::Error(std::string(kPrefix) + std::string(text)); }

// ---- GraphMaster

engine::Ref<GraphMaster> GraphMaster::_current;

// The search repeats on every call while the cached reference is empty, so a master that appears
// late is still found.
engine::GameObject* GraphMaster::Current() {
    if (!_current) _current = engine::Engine::Current().FindObjectOfType<GraphMaster>();
    return _current ? &_current->gameObject() : nullptr;
}

// `below` must bring its own slash: for a master named "Core", "/Cam" gives "/Core/Cam", while
// "Cam" would give the root name "/CoreCam".
engine::GameObject* GraphMaster::FindNamedLike(const std::string& below) {
    engine::GameObject* master = Current();
    return master ? graphnodes::Find("/" + master->name() + below) : nullptr;
}

// ---- GraphUpdateRelay

void GraphUpdateRelay::Subscribe(Event event, const void* subscriber, Handler handler) {
    // Duplicates are kept: a subscriber added twice is called twice per event.
    _lists[static_cast<int>(event)].push_back({subscriber, std::move(handler)});
}

// Matches by address and erases the first hit only, so two subscriptions need two removals; an
// unknown subscriber changes nothing.
void GraphUpdateRelay::Remove(Event event, const void* subscriber) {
    auto& list = _lists[static_cast<int>(event)];
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.subscriber == subscriber; });
    if (it != list.end()) list.erase(it);
}

int GraphUpdateRelay::SubscriberCount(Event event) const {
    return static_cast<int>(_lists[static_cast<int>(event)].size());
}

GraphUpdateRelay& GraphUpdateRelay::On(engine::GameObject& object) {
    auto* relay = object.GetComponent<GraphUpdateRelay>();
    return relay ? *relay : *object.AddComponent<GraphUpdateRelay>();
}

void GraphUpdateRelay::Raise(Event event) {
    // A handler may subscribe or remove while the list runs: run a snapshot.
    auto snapshot = _lists[static_cast<int>(event)];
    // A handler may destroy this relay; the reference then turns empty and the loop stops before
    // `*this` is used again.
    engine::Ref<GraphUpdateRelay> self(this);
    for (auto& entry : snapshot) {
        if (!self) return;
        entry.handler(*this);
    }
}

// ---- GraphEventsNode

void GraphEventsNode::Subscribe(Event event, const void* subscriber, std::function<void()> handler) {
    _lists[static_cast<int>(event)].push_back({subscriber, std::move(handler)});
}

void GraphEventsNode::Remove(Event event, const void* subscriber) {
    auto& list = _lists[static_cast<int>(event)];
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.subscriber == subscriber; });
    if (it != list.end()) list.erase(it);
}

// Runs a copy because a handler that subscribes or removes would move the entries under the loop;
// a handler added meanwhile first runs at the next raise.
void GraphEventsNode::Raise(Event event) {
    auto snapshot = _lists[static_cast<int>(event)];
    for (auto& entry : snapshot) entry.handler();
}

// ---- stock nodes

namespace graphnodes {

// In a relay graph the throw skips the rest of that frame's UpdatePass, while nodes already run
// keep their effect; the next frame tries again.
engine::GameObject& Need(const engine::Ref<engine::GameObject>& object, const char* variable) {
    if (!object) throw GraphMissingObject(std::string("The variable of type 'Transform' named '") + variable +
                                          "' has not been assigned or was destroyed.");
    return *object;
}

float DivideFloat(float a, float b) {
    if (b == 0) {
        GraphLog::Error("[Divide Float] You cannot divide by 0.  Returning 0 as the result.");
        return 0;
    }
    return a / b;
}

// Truncation makes -7 / 2 give -3, not -4.
int DivideInt(int a, int b) {
    if (b == 0) {
        GraphLog::Error("[Divide Int] You cannot divide by 0.  Returning 0 as the result.");
        return 0;
    }
    return a / b;
}

namespace {
// Searches depth first, so a deep match under the first child wins over a direct second child. An
// inactive object closes its whole branch.
engine::GameObject* FindActive(engine::GameObject& object, const std::string& name) {
    if (!object.activeInHierarchy()) return nullptr;
    // An object about to be destroyed is passed over, but its children are still searched.
    if (object.name() == name && !object.IsDestroyRequested()) return &object;
    for (engine::GameObject* child : object.children())
        if (engine::GameObject* found = FindActive(*child, name)) return found;
    return nullptr;
}
}  // namespace

engine::GameObject* Find(const std::string& name) {
    auto& engine = engine::Engine::Current();
    if (name.find('/') != std::string::npos) {
        // Root and path names find the object whether or not it is active.
        return engine.FindObject(name);
    }
    for (engine::Scene* scene : engine.loadedScenes())
        for (engine::GameObject* root : scene->rootObjects())
            if (engine::GameObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

}  // namespace graphnodes

// ---- RelayGraph

void RelayGraph::SetParent(engine::GameObject* owner) {
    GraphObject::SetParent(owner);
    // Set before the first enable, so that EnableStep can subscribe at once.
    if (_source == Source::Own) _eventSource = owner;
}

void RelayGraph::Subscribe(engine::GameObject& source) {
    auto& relay = GraphUpdateRelay::On(source);
    // `this` is both the removal key and the captured target, so the entry must be removed before
    // the graph goes away.
    relay.Subscribe(GraphUpdateRelay::Event::Update, this, [this](GraphUpdateRelay&) { RunUpdatePass(); });
    // Late and fixed updates have no links in these graphs.
    relay.Subscribe(GraphUpdateRelay::Event::LateUpdate, this, [](GraphUpdateRelay&) {});
    relay.Subscribe(GraphUpdateRelay::Event::FixedUpdate, this, [](GraphUpdateRelay&) {});
}

void RelayGraph::RunUpdatePass() {
    try {
        UpdatePass();
    } catch (const GraphMissingObject& missing) {
        engine::Log::Error(missing.what());
    }
}

// Does nothing while a source is held and the flag is set. If the source was not found or has
// since been destroyed, UpdateStep brings control here each frame until a lookup succeeds. Callers
// set the flag afterwards, or the next frame would subscribe again.
void RelayGraph::SyncEventListeners() {
    if (_source == Source::Own) return;
    if (_eventSource && m_RegisteredForEvents) return;
    _eventSource = _source == Source::Master ? GraphMaster::Current() : graphnodes::Find(_sourceName);
    if (!_eventSource) return;
    Subscribe(*_eventSource);
}

void RelayGraph::UnregisterEventListeners() {
    if (!_eventSource) return;
    auto* relay = _eventSource->GetComponent<GraphUpdateRelay>();
    if (!relay) return;
    relay->Remove(GraphUpdateRelay::Event::Update, this);
    relay->Remove(GraphUpdateRelay::Event::LateUpdate, this);
    relay->Remove(GraphUpdateRelay::Event::FixedUpdate, this);
}

void RelayGraph::EnableStep() {
    if (_source == Source::Own) {
        if (!m_RegisteredForEvents && _eventSource) Subscribe(*_eventSource);
    } else {
        SyncEventListeners();
    }
    // Set even when no source was found, so it means enabled rather than subscribed.
    m_RegisteredForEvents = true;
}

void RelayGraph::StartStep() {
    if (_source == Source::Own) {
        // Usually false, as EnableStep has already subscribed; this branch covers a graph that
        // still lacks its source or registration.
        if (!_eventSource || !m_RegisteredForEvents) {
            _eventSource = _owner;
            if (_eventSource) Subscribe(*_eventSource);
        }
    } else {
        SyncEventListeners();
    }
    StartLookups();
    m_RegisteredForEvents = true;
}

void RelayGraph::UpdateStep() { SyncEventListeners(); }

void RelayGraph::DisableStep() {
    UnregisterEventListeners();
    // Without this reset the next EnableStep would take the graph for subscribed and leave it
    // idle.
    m_RegisteredForEvents = false;
}

}  // namespace krov
