/*
 * Holds the working parts of three small graphs: one shifts a panel found by name, one sets an
 * animator integer when switched on, and one writes a rotation derived from two positions. The
 * panel and rotation graphs fill missing references in StartLookups and do their work in
 * UpdatePass. The animator graph works through its own event node instead: CreateStep subscribes
 * the handlers, the enable, disable and destroy steps raise the events, and DestroyStep removes
 * the handlers again.
 */
#include "widgets/effects/SmallGraphs.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/anim/Animation.h"

namespace krov {

namespace {
constexpr const char* kTestPanelName = "/testpanel";
}  // namespace

// ---- movepanel

void movepanel::ReadFields(const engine::Fields& fields) { objpos2 = fields.GetVec3("objpos2", objpos2); }

void movepanel::StartLookups() {
    // Both references look up the same name, but a failed search empties this one, while the
    // transform below keeps its old value.
    if (!_panelList || !m_RegisteredForEvents) _panelList = graphnodes::Find(kTestPanelName);
    if (!_panelTransform || !m_RegisteredForEvents)
        if (engine::GameObject* found = graphnodes::Find(kTestPanelName)) _panelTransform = found;
}

void movepanel::UpdatePass() {
    // The position is read back on every pass, so the shift accumulates: from y 2 with an objpos2
    // of (0, 0.5, 0), two passes lead to 2.5 and then 3. The step is per pass and not scaled by
    // time.
    objpos = graphnodes::Need(_panelTransform, "testpanel").position();  // node 2
    _mpveposition = objpos + objpos2;                                   // node 4
    if (_panelList) _panelList->SetPosition(_mpveposition);             // node 0
}

// ---- playtrack_beta

playtrack_beta::playtrack_beta(const playtrack_beta& other)
    : GraphObject(other),
      select_track(other.select_track),
      isRandom(other.isRandom),
      min(other.min),
      max(other.max),
      randomtrack(other.randomtrack) {}

void playtrack_beta::ReadFields(const engine::Fields& fields) {
    select_track = fields.GetInt("select_track", select_track);
    isRandom = fields.GetBool("isRandom", isRandom);
    min = fields.GetInt("min", min);
    max = fields.GetInt("max", max);
    randomtrack = fields.GetInt("randomtrack", randomtrack);
}

void playtrack_beta::SetParent(engine::GameObject* owner) {
    GraphObject::SetParent(owner);
    // The copy constructor leaves this reference out, so a copy is tied to its own owner here and
    // not to the object of its source.
    _ownerConnection = owner;
}

void playtrack_beta::CreateStep() {
    _events.Subscribe(GraphEventsNode::Event::Enabled, this, [this] {
        // Read when the event fires, not when subscribing, so a changed setting or range counts
        // from the next switch-on.
        if (isRandom) {  // node 3
            // node 4: a look's draw, kept off the battle's stream
            randomtrack = engine::Engine::Current().viewRandom().RangeInclusive(min, max);
            // The draw is kept in the exposed variable as well. Both ends are possible: min 1 and
            // max 3 give 1, 2 or 3.
            SetTrack(randomtrack);                                                // node 6
        } else {
            SetTrack(select_track);  // node 0
        }
    });
    _events.Subscribe(GraphEventsNode::Event::Disabled, this, [] {});
    _events.Subscribe(GraphEventsNode::Event::Destroyed, this, [] {});
}

// The animator integer set over its one-entry list [owner connection 11],
// which SetParent fills before the first switch-on.
void playtrack_beta::SetTrack(int value) {
    if (auto* animator = _ownerConnection->GetComponent<engine::Animator>()) {
        animator->SetInteger(kParameterName, value);
        return;
    }
    GraphLog::Message("The specified Target (" + _ownerConnection->name() +
                      ") does not have an Animator Controller component and will be skipped.");
}

void playtrack_beta::EnableStep() {
    m_RegisteredForEvents = true;
    _events.Raise(GraphEventsNode::Event::Enabled);
}

void playtrack_beta::StartStep() {
    // Once EnableStep has registered the graph, this fills just an empty reference; before that it
    // takes the owner anew.
    if (!_ownerConnection || !m_RegisteredForEvents) _ownerConnection = _owner;
    m_RegisteredForEvents = true;
}

void playtrack_beta::DisableStep() {
    _events.Raise(GraphEventsNode::Event::Disabled);
    m_RegisteredForEvents = false;
}

void playtrack_beta::DestroyStep() {
    // Raised before the removals below, as the Destroyed handler could not receive it afterwards.
    _events.Raise(GraphEventsNode::Event::Destroyed);
    _events.Remove(GraphEventsNode::Event::Enabled, this);
    _events.Remove(GraphEventsNode::Event::Disabled, this);
    _events.Remove(GraphEventsNode::Event::Destroyed, this);
}

// ---- lookat_Test

void lookat_Test::ReadFields(const engine::Fields& fields) {
    if (fields.Has("baseobj")) baseobj = fields.GetObject("baseobj");
    if (fields.Has("targetobj")) targetobj = fields.GetObject("targetobj");
    if (fields.Has("rotationbody")) rotationbody = fields.GetObject("rotationbody");
    x = fields.GetFloat("x", x);
    y = fields.GetFloat("y", y);
    w = fields.GetFloat("w", w);
    z = fields.GetFloat("z", z);
}

void lookat_Test::RemapReferences(const engine::ReferenceMap& map) {
    for (auto* v : {&baseobj, &targetobj, &rotationbody}) *v = map.Map(*v);
}

void lookat_Test::StartLookups() {
    if (!rotationbody || !m_RegisteredForEvents)
        rotationbody = GraphMaster::FindNamedLike("/base");
}

void lookat_Test::UpdatePass() {
    basepos = graphnodes::Need(baseobj, "baseobj").position();
    // The first run combines the new base with the target position of the pass before; the second,
    // after the target is read, overwrites that rotation with one from two current positions.
    RotationChain();
    targetpos = graphnodes::Need(targetobj, "targetobj").position();
    RotationChain();
}

// Replaces inputs that define no rotation. A zero direction becomes world forward, and a direction
// equal to world up or down takes world forward as its up hint. The double cross product then
// makes up perpendicular to forward: d (0, 3, 4) with hint (0, 1, 0) gives (0, 16, -12).
engine::Quat lookat_Test::LookRotationNode(engine::Vec3 d) {
    auto same = [](engine::Vec3 a, engine::Vec3 b) { return (a - b).SqrMagnitude() < 1e-10f; };
    const engine::Vec3 worldUp{0, 1, 0}, worldForward{0, 0, 1};
    engine::Vec3 forward = same(d, {}) ? worldForward : d;
    engine::Vec3 up = same(forward, worldUp) || same(forward, worldUp * -1) ? worldForward : worldUp;
    up = engine::Cross(engine::Cross(forward, up), forward);
    return engine::LookRotation(forward, up);
}

void lookat_Test::RotationChain() {
    // Base minus target, so forward points away from the target: base z 5 and target z 2 give (0,
    // 0, 3).
    difference = basepos - targetpos;
    lookRotation = LookRotationNode(difference);
    // The offsets are added to the raw quaternion components and are not angles; with all four at
    // 0 the look rotation passes through unchanged.
    x_out = lookRotation.x + x;
    y_out = lookRotation.y + y;
    z_out = lookRotation.z + z;
    w_out = lookRotation.w + w;
    composed = {x_out, y_out, z_out, w_out};
    graphnodes::Need(rotationbody, "rotationbody").SetRotation(composed);
}

}  // namespace krov
