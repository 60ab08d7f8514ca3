#pragma once

#include "widgets/effects/GraphFrame.h"

namespace krov {

// A beam body stretched every frame from its root toward a target along its
// local z axis, and turned toward it; the first version of the effect.
class particletargetpos_V3 : public RelayGraph {
public:
    particletargetpos_V3() : RelayGraph(Source::Named, "lazerdummy") {}

    engine::Ref<engine::GameObject> BoddyEnd;
    engine::Ref<engine::GameObject> Start_Pos;
    engine::Ref<engine::GameObject> scaleBody;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> rotarion_root;
    float z = 0, w = 0, y = 0;

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void UpdatePass() override;
    void StartLookups() override;

private:
    void Relay_In_17();
    void Relay_In_27();
    void Relay_In_11_86();

    engine::Vec3 boddy_Root, boddy_End, Effect_End, bodyscale;
    float body_size_X = 0, Distance = 0, scalebodysize = 0;
};

// The laser bullet's beam: as the first version, but a target nearer than
// the natural end leaves the body's orientation alone, and each turn is
// followed by a tilt whose sign follows the side of the target the body is on.
class particletargetpos_V3_beta : public RelayGraph {
public:
    particletargetpos_V3_beta() : RelayGraph(Source::Named, "lazerdummy") {}

    engine::Ref<engine::GameObject> effect_Body;
    engine::Ref<engine::GameObject> BoddyEnd;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> scaleBody;
    engine::Vec3 offset;
    engine::Ref<engine::GameObject> rotarion_root;

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void UpdatePass() override;
    void StartLookups() override;

private:
    void Relay_In_16();
    void Relay_In_2();
    void Relay_In_36();

    engine::Vec3 boddy_Root, boddy_End, Effect_End, bodyscale, _root_Pos;
    float body_size_X = 0, Distance = 0, scalebodysize = 0, _rootpos_X = 0, _targetpos_X = 0;
};

class particletargetpos_V3_Component : public GraphComponent<particletargetpos_V3> {
public:
    engine::GameObject* BoddyEnd() const { return ExposedVariables.BoddyEnd.get(); }
    void SetBoddyEnd(engine::GameObject* v) { ExposedVariables.BoddyEnd = v; }
    engine::GameObject* Start_Pos() const { return ExposedVariables.Start_Pos.get(); }
    void SetStart_Pos(engine::GameObject* v) { ExposedVariables.Start_Pos = v; }
    engine::GameObject* scaleBody() const { return ExposedVariables.scaleBody.get(); }
    void SetscaleBody(engine::GameObject* v) { ExposedVariables.scaleBody = v; }
    engine::GameObject* Target() const { return ExposedVariables.Target.get(); }
    void SetTarget(engine::GameObject* v) { ExposedVariables.Target = v; }
    engine::GameObject* rotarion_root() const { return ExposedVariables.rotarion_root.get(); }
    void Setrotarion_root(engine::GameObject* v) { ExposedVariables.rotarion_root = v; }
};

class particletargetpos_V3_beta_Component : public GraphComponent<particletargetpos_V3_beta> {
public:
    engine::GameObject* effect_Body() const { return ExposedVariables.effect_Body.get(); }
    void Seteffect_Body(engine::GameObject* v) { ExposedVariables.effect_Body = v; }
    engine::GameObject* BoddyEnd() const { return ExposedVariables.BoddyEnd.get(); }
    void SetBoddyEnd(engine::GameObject* v) { ExposedVariables.BoddyEnd = v; }
    engine::GameObject* rotarion_root() const { return ExposedVariables.rotarion_root.get(); }
    void Setrotarion_root(engine::GameObject* v) { ExposedVariables.rotarion_root = v; }
    engine::GameObject* Target() const { return ExposedVariables.Target.get(); }
    void SetTarget(engine::GameObject* v) { ExposedVariables.Target = v; }
    engine::GameObject* scaleBody() const { return ExposedVariables.scaleBody.get(); }
    void SetscaleBody(engine::GameObject* v) { ExposedVariables.scaleBody = v; }
    engine::Vec3 offset() const { return ExposedVariables.offset; }
    void Setoffset(engine::Vec3 v) { ExposedVariables.offset = v; }
};

// The laser bullet: the battle views hang it under the bullet's origin and
// set its Target to the attack target's effect point.
class BulletLaser : public particletargetpos_V3_beta_Component {};

}  // namespace krov
