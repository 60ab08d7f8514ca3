#pragma once

#include "widgets/effects/GraphFrame.h"

namespace krov {

// What both beam graphs share: the variables that measure a beam body
// against its target every frame, driven by the object "lazerdummy".
class BeamGraph : public RelayGraph {
public:
    engine::Ref<engine::GameObject> BoddyEnd;       // end marker of the unstretched body
    engine::Ref<engine::GameObject> Target;         // the point to reach
    engine::Ref<engine::GameObject> scaleBody;      // the object that is stretched
    engine::Ref<engine::GameObject> rotarion_root;  // the object that is turned

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    BeamGraph() : RelayGraph(Source::Named, "lazerdummy") {}
    // The beam's root (`Start_Pos` or `effect_Body`).
    virtual engine::Ref<engine::GameObject>& root() = 0;
    virtual const char* rootName() const = 0;
    // Reads the three positions and measures the root-to-target distance in
    // natural lengths into `scalebodysize`.
    void Measure();
    void SetBodyScale();
    void LookupTransform(engine::Ref<engine::GameObject>& variable, const char* name) const;
    void LookupObject(engine::Ref<engine::GameObject>& variable, const char* name) const;

    engine::Vec3 boddy_Root, boddy_End, Effect_End, bodyscale;
    float body_size_X = 0, Distance = 0, scalebodysize = 0;
};

// A beam body stretched every frame from its root toward a target along its
// local z axis, and turned toward it; the first version of the effect.
class particletargetpos_V3 : public BeamGraph {
public:
    engine::Ref<engine::GameObject> Start_Pos;
    float z = 0, w = 0, y = 0;

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    engine::Ref<engine::GameObject>& root() override { return Start_Pos; }
    const char* rootName() const override { return "Start_Pos"; }
    void UpdatePass() override;
    void StartLookups() override;

private:
    void Relay_In_17();
    void Relay_In_27();
    void Relay_In_11();
};

// The laser bullet's beam: as the first version, but a target nearer than
// the natural end leaves the body's orientation alone, and each turn is
// followed by a tilt whose sign follows the side of the target the body is on.
class particletargetpos_V3_beta : public BeamGraph {
public:
    engine::Ref<engine::GameObject> effect_Body;
    engine::Vec3 offset;

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    engine::Ref<engine::GameObject>& root() override { return effect_Body; }
    const char* rootName() const override { return "effect_Body"; }
    void UpdatePass() override;
    void StartLookups() override;

private:
    void Relay_In_16();
    void Relay_In_2();

    engine::Vec3 _root_Pos;
    float _rootpos_X = 0, _targetpos_X = 0;
};

// The exposed variables both beam components offer.
template <class Graph>
class BeamGraphComponent : public GraphComponent<Graph> {
public:
    engine::GameObject* BoddyEnd() const { return this->ExposedVariables.BoddyEnd.get(); }
    void SetBoddyEnd(engine::GameObject* v) { this->ExposedVariables.BoddyEnd = v; }
    engine::GameObject* scaleBody() const { return this->ExposedVariables.scaleBody.get(); }
    void SetscaleBody(engine::GameObject* v) { this->ExposedVariables.scaleBody = v; }
    engine::GameObject* Target() const { return this->ExposedVariables.Target.get(); }
    void SetTarget(engine::GameObject* v) { this->ExposedVariables.Target = v; }
    engine::GameObject* rotarion_root() const { return this->ExposedVariables.rotarion_root.get(); }
    void Setrotarion_root(engine::GameObject* v) { this->ExposedVariables.rotarion_root = v; }
};

class particletargetpos_V3_Component : public BeamGraphComponent<particletargetpos_V3> {
public:
    engine::GameObject* Start_Pos() const { return ExposedVariables.Start_Pos.get(); }
    void SetStart_Pos(engine::GameObject* v) { ExposedVariables.Start_Pos = v; }
    float z() const { return ExposedVariables.z; }
    void Setz(float v) { ExposedVariables.z = v; }
    float w() const { return ExposedVariables.w; }
    void Setw(float v) { ExposedVariables.w = v; }
    float y() const { return ExposedVariables.y; }
    void Sety(float v) { ExposedVariables.y = v; }
};

// The properties of the beta graph's components.
class BetaBeamGraphComponent : public BeamGraphComponent<particletargetpos_V3_beta> {
public:
    engine::GameObject* effect_Body() const { return ExposedVariables.effect_Body.get(); }
    void Seteffect_Body(engine::GameObject* v) { ExposedVariables.effect_Body = v; }
    engine::Vec3 offset() const { return ExposedVariables.offset; }
    void Setoffset(engine::Vec3 v) { ExposedVariables.offset = v; }
};

class particletargetpos_V3_beta_Component : public BetaBeamGraphComponent {};

// The laser bullet: the battle views hang it under the bullet's origin and
// set its Target to the attack target's effect point. A component of its own
// beside the plain one, so that a look-up of either finds only its kind.
class BulletLaser : public BetaBeamGraphComponent {};

}  // namespace krov
