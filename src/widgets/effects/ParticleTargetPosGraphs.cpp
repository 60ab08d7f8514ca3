#include "widgets/effects/ParticleTargetPosGraphs.h"

#include "engine/Layout.h"

namespace krov {

namespace {
using graphnodes::Need;

float Span(engine::Vec3 a, engine::Vec3 b) { return (a - b).Magnitude(); }

// Start-hook lookups: a transform variable takes what is found and keeps its
// value otherwise; a scene-object variable takes the result, empty included.
void LookupTransform(engine::Ref<engine::GameObject>& variable, bool registered, const char* name) {
    if (variable && registered) return;
    if (engine::GameObject* found = graphnodes::Find(name)) variable = found;
}
void LookupObject(engine::Ref<engine::GameObject>& variable, bool registered, const char* name) {
    if (variable && registered) return;
    variable = graphnodes::Find(name);
}

void SetScale(const engine::Ref<engine::GameObject>& object, engine::Vec3 scale) {
    if (object) object->SetLocalScale(scale);
}

void ReadObject(const engine::Fields& fields, const char* key, engine::Ref<engine::GameObject>& variable) {
    if (fields.Has(key)) variable = fields.GetObject(key);
}
}  // namespace

// ---- particletargetpos_V3

void particletargetpos_V3::ReadFields(const engine::Fields& fields) {
    ReadObject(fields, "BoddyEnd", BoddyEnd);
    ReadObject(fields, "Start_Pos", Start_Pos);
    ReadObject(fields, "scaleBody", scaleBody);
    ReadObject(fields, "Target", Target);
    ReadObject(fields, "rotarion_root", rotarion_root);
}

void particletargetpos_V3::RemapReferences(const engine::ReferenceMap& map) {
    for (auto* v : {&BoddyEnd, &Start_Pos, &scaleBody, &Target, &rotarion_root}) *v = map.Map(*v);
}

void particletargetpos_V3::StartLookups() {
    LookupTransform(BoddyEnd, m_RegisteredForEvents, "BoddyEnd");
    LookupTransform(Start_Pos, m_RegisteredForEvents, "effect_Body");
    LookupObject(scaleBody, m_RegisteredForEvents, "effect_Body");
    LookupTransform(Target, m_RegisteredForEvents, "effect_End");
    LookupObject(rotarion_root, m_RegisteredForEvents, "effect_Body");
}

void particletargetpos_V3::UpdatePass() {
    boddy_Root = Need(Start_Pos, "Start_Pos").position();  // node 3
    boddy_End = Need(BoddyEnd, "BoddyEnd").position();     // node 5
    Effect_End = Need(Target, "Target").position();         // node 7
    body_size_X = Span(boddy_Root, boddy_End);          // node 32
    Distance = Span(boddy_Root, Effect_End);      // node 34
    scalebodysize = graphnodes::DivideFloat(Distance, body_size_X);  // node 9
    // Node 22: every output that holds, greater-or-equal first.
    const float r = scalebodysize;
    if (r >= 1) Relay_In_17();
    if (r <= 1) Relay_In_27();
}

void particletargetpos_V3::Relay_In_17() {
    bodyscale = {1, 1, scalebodysize};
    Relay_In_11_86();
}

void particletargetpos_V3::Relay_In_27() {
    if (scalebodysize >= -1) {  // node 25
        bodyscale = {1, 1, 1};
        Relay_In_11_86();
    } else {  // node 29
        scalebodysize = -scalebodysize;
        Relay_In_17();
    }
}

void particletargetpos_V3::Relay_In_11_86() {
    SetScale(scaleBody, bodyscale);                                // node 11
    const engine::Vec3 up = Effect_End + engine::Vec3{0, 5, 0};    // node 86
    Need(rotarion_root, "rotarion_root").LookAt(Need(Target, "Target").position(), up);  // look-at 26
}

// ---- particletargetpos_V3_beta

void particletargetpos_V3_beta::ReadFields(const engine::Fields& fields) {
    ReadObject(fields, "effect_Body", effect_Body);
    ReadObject(fields, "BoddyEnd", BoddyEnd);
    ReadObject(fields, "Target", Target);
    ReadObject(fields, "scaleBody", scaleBody);
    offset = fields.GetVec3("offset", offset);
    ReadObject(fields, "rotarion_root", rotarion_root);
}

void particletargetpos_V3_beta::RemapReferences(const engine::ReferenceMap& map) {
    for (auto* v : {&effect_Body, &BoddyEnd, &Target, &scaleBody, &rotarion_root}) *v = map.Map(*v);
}

void particletargetpos_V3_beta::StartLookups() {
    LookupTransform(effect_Body, m_RegisteredForEvents, "effect_Body");
    LookupTransform(BoddyEnd, m_RegisteredForEvents, "BoddyEnd");
    LookupTransform(Target, m_RegisteredForEvents, "effect_End");
    LookupObject(scaleBody, m_RegisteredForEvents, "effect_Body");
    LookupObject(rotarion_root, m_RegisteredForEvents, "effect_Body");
}

void particletargetpos_V3_beta::UpdatePass() {
    boddy_Root = Need(effect_Body, "effect_Body").position();  // node 26
    boddy_End = Need(BoddyEnd, "BoddyEnd").position();         // node 21
    Effect_End = Need(Target, "Target").position();             // node 31
    body_size_X = Span(boddy_Root, boddy_End);        // node 18
    Distance = Span(boddy_Root, Effect_End);          // node 17
    scalebodysize = graphnodes::DivideFloat(Distance, body_size_X);  // node 0
    const float r = scalebodysize;  // node 12
    if (r >= 1) Relay_In_16();
    if (r <= 1) Relay_In_2();
}

void particletargetpos_V3_beta::Relay_In_36() { SetScale(scaleBody, bodyscale); }

void particletargetpos_V3_beta::Relay_In_16() {
    bodyscale = {1, 1, scalebodysize};
    Relay_In_36();
    engine::GameObject& root = Need(rotarion_root, "rotarion_root");
    root.LookAt(Need(Target, "Target").position(), {0, 0, 0});  // look-at 23
    _root_Pos = root.position();                                // node 39
    _rootpos_X = _root_Pos.x;                                   // node 42
    // Node 46: greater and greater-or-equal tilt one way, less-or-equal and less the other.
    const bool greater = _rootpos_X > _targetpos_X, greaterOrEqual = _rootpos_X >= _targetpos_X;
    const bool lessOrEqual = _rootpos_X <= _targetpos_X, less = _rootpos_X < _targetpos_X;
    const engine::Vec3 negated = offset * -1;  // node 103
    if (greater) root.Rotate(negated);         // rotate 109
    if (greaterOrEqual) root.Rotate(negated);
    if (lessOrEqual) root.Rotate(offset);  // rotate 37
    if (less) root.Rotate(offset);
    _targetpos_X = Effect_End.x;  // node 43
}

void particletargetpos_V3_beta::Relay_In_2() {
    if (scalebodysize >= -1) {  // node 22
        bodyscale = {1, 1, 1};
        Relay_In_36();
    } else {  // node 8
        scalebodysize = -scalebodysize;
        Relay_In_16();
    }
}

}  // namespace krov
