#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace krov {

// The small visual-scripting run time that the effect graphs run on: the
// graph bases, the update relay, the graph-events node, the master object,
// the run time's log and the stock nodes' shared pieces.

// The run time's log: engine-log lines with the run time's prefix.
class GraphLog {
public:
    static constexpr std::string_view kPrefix = "[VisualScript] ";
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

// A node was handed a missing object: the pass ends at that node.
class GraphMissingObject : public std::runtime_error {
public:
    explicit GraphMissingObject(const std::string& what) : std::runtime_error(what) {}
};

// Marks the run time's master object.
class GraphMaster : public engine::Component {
public:
    // The first active object carrying the master component, cached.
    static engine::GameObject* Current();
    // The root object named like the current master object, or the path
    // `below` under it; nothing without a master.
    static engine::GameObject* FindNamedLike(const std::string& below = {});

private:
    static engine::Ref<GraphMaster> _current;
};

// Calls its subscribers every frame (and after the frame's updates), in
// subscription order, with itself as the sender.
class GraphUpdateRelay : public engine::Component {
public:
    enum class Event { Update, LateUpdate, FixedUpdate };
    using Handler = std::function<void(GraphUpdateRelay& sender)>;

    GraphUpdateRelay() = default;
    // A copied object's relay starts without subscribers: its graphs subscribe anew.
    GraphUpdateRelay(const GraphUpdateRelay& other) : engine::Component(other) {}

    void Subscribe(Event event, const void* subscriber, Handler handler);
    // Removes one subscription of that subscriber.
    void Remove(Event event, const void* subscriber);
    int SubscriberCount(Event event) const;
    // The relay on the object, added when it has none.
    static GraphUpdateRelay& On(engine::GameObject& object);

protected:
    void Update() override { Raise(Event::Update); }
    void LateUpdate() override { Raise(Event::LateUpdate); }

private:
    struct Entry {
        const void* subscriber;
        Handler handler;
    };
    void Raise(Event event);
    std::vector<Entry> _lists[3];
};

// Notifies its subscribers when the graph's component is switched on,
// switched off and destroyed.
class GraphEventsNode {
public:
    enum class Event { Enabled, Disabled, Destroyed };
    void Subscribe(Event event, const void* subscriber, std::function<void()> handler);
    void Remove(Event event, const void* subscriber);
    void Raise(Event event);

private:
    struct Entry {
        const void* subscriber;
        std::function<void()> handler;
    };
    std::vector<Entry> _lists[3];
};

// Stock-node helpers shared by the graphs.
namespace graphnodes {
// An object variable's object, or the end of the pass when it is missing.
engine::GameObject& Need(const engine::Ref<engine::GameObject>& object, const char* variable);
// Float division; 0 with the run time's error for a zero divisor.
float DivideFloat(float a, float b);
// Integer division truncating toward zero; 0 with the run time's error for a zero divisor.
int DivideInt(int a, int b);
// A scene lookup by name: "/name" a root object, "a/b" a path, else the
// first active object of that name anywhere.
engine::GameObject* Find(const std::string& name);
}  // namespace graphnodes

// Base of every graph object.
class GraphObject {
public:
    GraphObject() = default;
    // A copy (of a placed component) keeps the variables but is hooked to nothing.
    GraphObject(const GraphObject&) {}
    GraphObject& operator=(const GraphObject&) = delete;
    virtual ~GraphObject() = default;
    // The exposed variables' values placed in a layout.
    virtual void ReadFields(const engine::Fields&) {}
    // Object variables that point into a copied tree follow the copy.
    virtual void RemapReferences(const engine::ReferenceMap&) {}
    // Takes the owner object (the object of the graph's component).
    virtual void SetParent(engine::GameObject* owner) { _owner = owner; }
    virtual void CreateStep() {}
    virtual void EnableStep() { m_RegisteredForEvents = true; }
    virtual void StartStep() { m_RegisteredForEvents = true; }
    virtual void UpdateStep() {}
    virtual void DisableStep() { m_RegisteredForEvents = false; }
    virtual void DestroyStep() {}

    bool registeredForEvents() const { return m_RegisteredForEvents; }
    engine::GameObject* owner() const { return _owner.get(); }

protected:
    engine::Ref<engine::GameObject> _owner;
    bool m_RegisteredForEvents = false;
};

// A graph driven by an update relay: on the master object, on the first
// active object of a name, or on its own object.
class RelayGraph : public GraphObject {
public:
    enum class Source { Master, Named, Own };

    void SetParent(engine::GameObject* owner) override;
    void EnableStep() override;
    void StartStep() override;
    void UpdateStep() override;
    void DisableStep() override;

    engine::GameObject* eventSource() const { return _eventSource.get(); }

protected:
    explicit RelayGraph(Source source, std::string sourceName = {})
        : _source(source), _sourceName(std::move(sourceName)) {}
    RelayGraph(const RelayGraph& other) : GraphObject(other), _source(other._source), _sourceName(other._sourceName) {}
    // The per-frame chain.
    virtual void UpdatePass() = 0;
    // Start-hook lookups of still-empty object variables.
    virtual void StartLookups() {}

    void SyncEventListeners();
    void UnregisterEventListeners();

private:
    void Subscribe(engine::GameObject& source);
    void RunUpdatePass();

    Source _source;
    std::string _sourceName;
    engine::Ref<engine::GameObject> _eventSource;  // the relay's object (the owner connection for own-object graphs)
};

// The component that carries one graph object and hands it the engine's callbacks.
template <class Graph>
class GraphComponent : public engine::Component {
public:
    Graph ExposedVariables;

    GraphComponent() = default;
    // A copy gets a graph of its own with the same exposed values.
    GraphComponent(const GraphComponent& other) : engine::Component(other), ExposedVariables(other.ExposedVariables) {}
    void ReadFields(const engine::Fields& fields) override { ExposedVariables.ReadFields(fields); }
    void RemapReferences(const engine::ReferenceMap& map) override { ExposedVariables.RemapReferences(map); }

protected:
    void Awake() override {
        ExposedVariables.CreateStep();
        ExposedVariables.SetParent(&gameObject());
    }
    void OnEnable() override { ExposedVariables.EnableStep(); }
    void Start() override { ExposedVariables.StartStep(); }
    void Update() override { ExposedVariables.UpdateStep(); }
    void OnDisable() override { ExposedVariables.DisableStep(); }
    void OnDestroy() override { ExposedVariables.DestroyStep(); }
};

}  // namespace krov
