/*
 * Stretches and turns a beam so that it reaches a target, in two variants built on shared
 * measuring code. A pass first calls Measure, which leaves the ratio of target distance to natural
 * length in scalebodysize; the relay methods then branch on that ratio, set the body's z scale and
 * turn the root object. The object references come from fields or from look-ups by name, and the
 * passes depend on them being filled.
 */
#include "widgets/effects/ParticleTargetPosGraphs.h"

#include "engine/Layout.h"

namespace krov {

namespace {
using graphnodes::Need;

float Span(engine::Vec3 a, engine::Vec3 b) { return (a - b).Magnitude(); }

// An absent field keeps the variable's present value, while a field that exists replaces it, even
// with an empty reference.
void ReadObject(const engine::Fields& fields, engine::FieldKey key, engine::Ref<engine::GameObject>& variable) {
    if (fields.Has(key)) variable = fields.GetObject(key);
}
}  // namespace

// ---- BeamGraph

void BeamGraph::ReadFields(const engine::Fields& fields) {
    ReadObject(fields, "BoddyEnd", BoddyEnd);
    ReadObject(fields, "Target", Target);
    ReadObject(fields, "scaleBody", scaleBody);
    ReadObject(fields, "rotarion_root", rotarion_root);
}

void BeamGraph::RemapReferences(const engine::ReferenceMap& map) {
    for (auto* v : {&BoddyEnd, &Target, &scaleBody, &rotarion_root}) *v = map.Map(*v);
}

// Start-hook lookups: a transform variable takes what is found and keeps its
// value otherwise; a scene-object variable takes the result, empty included.
void BeamGraph::LookupTransform(engine::Ref<engine::GameObject>& variable, const char* name) const {
    // A filled variable is kept just once the graph is registered; before that, even a value read
    // from the fields is looked up again.
    if (variable && m_RegisteredForEvents) return;
    if (engine::GameObject* found = graphnodes::Find(name)) variable = found;
}

void BeamGraph::LookupObject(engine::Ref<engine::GameObject>& variable, const char* name) const {
    if (variable && m_RegisteredForEvents) return;
    variable = graphnodes::Find(name);
}

// All three positions are read afresh, so a moving root or target is followed. With the body end 2
// away and the target 6 away, the ratio is 3.
void BeamGraph::Measure() {
    boddy_Root = Need(root(), rootName()).position();
    boddy_End = Need(BoddyEnd, "BoddyEnd").position();
    Effect_End = Need(Target, "Target").position();
    body_size_X = Span(boddy_Root, boddy_End);
    Distance = Span(boddy_Root, Effect_End);
    scalebodysize = graphnodes::DivideFloat(Distance, body_size_X);
}

void BeamGraph::SetBodyScale() {
    if (scaleBody) scaleBody->SetLocalScale(bodyscale);
}

// ---- particletargetpos_V3

void particletargetpos_V3::ReadFields(const engine::Fields& fields) {
    BeamGraph::ReadFields(fields);
    ReadObject(fields, "Start_Pos", Start_Pos);
    z = fields.GetFloat("z", z);
    w = fields.GetFloat("w", w);
    y = fields.GetFloat("y", y);
}

void particletargetpos_V3::RemapReferences(const engine::ReferenceMap& map) {
    BeamGraph::RemapReferences(map);
    Start_Pos = map.Map(Start_Pos);
}

void particletargetpos_V3::StartLookups() {
    // One object name, "effect_Body", supplies the root, the stretched object and the turned
    // object, so the beam grows and turns about its own root.
    LookupTransform(BoddyEnd, "BoddyEnd");
    LookupTransform(Start_Pos, "effect_Body");
    LookupObject(scaleBody, "effect_Body");
    LookupTransform(Target, "effect_End");
    LookupObject(rotarion_root, "effect_Body");
}

void particletargetpos_V3::UpdatePass() {
    Measure();  // nodes 3, 5, 7, 32, 34 and 9
    // Node 22: every output that holds, greater-or-equal first.
    const float r = scalebodysize;
    // The two tests overlap at exactly 1, where both relays run and write the same scale. A ratio
    // of 3 takes the first alone and 0.5 the second alone.
    if (r >= 1) Relay_In_17();
    if (r <= 1) Relay_In_27();
}

void particletargetpos_V3::Relay_In_17() {
    bodyscale = {1, 1, scalebodysize};
    Relay_In_11();
}

void particletargetpos_V3::Relay_In_27() {
    // A ratio from -1 to 1 keeps the natural size, so a near target does not shrink the body.
    // Below -1 the sign is dropped first: -2.5 becomes a stretch of 2.5.
    if (scalebodysize >= -1) {  // node 25
        bodyscale = {1, 1, 1};
        Relay_In_11();
    } else {  // node 29
        scalebodysize = -scalebodysize;
        Relay_In_17();
    }
}

// Node 11, then node 86 and the look-at call 26 it leads to.
void particletargetpos_V3::Relay_In_11() {
    SetBodyScale();
    const engine::Vec3 up = Effect_End + engine::Vec3{0, 5, 0};  // node 86: the target raised by 5
    Need(rotarion_root, "rotarion_root").LookAt(Need(Target, "Target").position(), up);
}

// ---- particletargetpos_V3_beta

void particletargetpos_V3_beta::ReadFields(const engine::Fields& fields) {
    BeamGraph::ReadFields(fields);
    ReadObject(fields, "effect_Body", effect_Body);
    offset = fields.GetVec3("offset", offset);
}

void particletargetpos_V3_beta::RemapReferences(const engine::ReferenceMap& map) {
    BeamGraph::RemapReferences(map);
    effect_Body = map.Map(effect_Body);
}

void particletargetpos_V3_beta::StartLookups() {
    LookupTransform(effect_Body, "effect_Body");
    LookupTransform(BoddyEnd, "BoddyEnd");
    LookupTransform(Target, "effect_End");
    LookupObject(scaleBody, "effect_Body");
    LookupObject(rotarion_root, "effect_Body");
}

void particletargetpos_V3_beta::UpdatePass() {
    Measure();  // nodes 26, 21, 31, 18, 17 and 0
    const float r = scalebodysize;  // node 12
    // At exactly 1 the first relay turns and tilts the body, and the second then just writes the
    // scale of 1 again, so no second turn follows.
    if (r >= 1) Relay_In_16();
    if (r <= 1) Relay_In_2();
}

void particletargetpos_V3_beta::Relay_In_16() {
    bodyscale = {1, 1, scalebodysize};
    SetBodyScale();  // node 36
    engine::GameObject& turned = Need(rotarion_root, "rotarion_root");
    // The look-at has to come before the tilt, since it sets the orientation that the rotations
    // below build on.
    turned.LookAt(Need(Target, "Target").position(), {0, 0, 0});  // look-at 23
    _root_Pos = turned.position();                                // node 39
    _rootpos_X = _root_Pos.x;                                     // node 42
    // Node 46: greater and greater-or-equal tilt one way, less-or-equal and less the other.
    const bool greater = _rootpos_X > _targetpos_X, greaterOrEqual = _rootpos_X >= _targetpos_X;
    const bool lessOrEqual = _rootpos_X <= _targetpos_X, less = _rootpos_X < _targetpos_X;
    const engine::Vec3 negated = offset * -1;  // node 103
    // The tests overlap on purpose of the node's outputs, so a strict difference rotates twice.
    // With offset (0, 0, 10), a root x of 3 against a stored 1 gives two turns by -10 about z;
    // equal values give one turn each way, which cancel out.
    if (greater) turned.Rotate(negated);       // rotate 109
    if (greaterOrEqual) turned.Rotate(negated);
    if (lessOrEqual) turned.Rotate(offset);  // rotate 37
    if (less) turned.Rotate(offset);
    // Stored after the comparison, so the next run of this relay compares with the target x of
    // this one; the first run compares with 0.
    _targetpos_X = Effect_End.x;  // node 43
}

void particletargetpos_V3_beta::Relay_In_2() {
    if (scalebodysize >= -1) {  // node 22
        bodyscale = {1, 1, 1};
        SetBodyScale();  // node 36
    } else {             // node 8
        scalebodysize = -scalebodysize;
        Relay_In_16();
    }
}

}  // namespace krov
