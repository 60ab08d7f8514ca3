#pragma once

#include "widgets/effects/GraphFrame.h"

namespace krov {

// Moves the root object "testpanel" by `objpos2` every frame.
class movepanel : public RelayGraph {
public:
    movepanel() : RelayGraph(Source::Master) {}
    engine::Vec3 objpos2;
    void ReadFields(const engine::Fields& fields) override;

protected:
    void UpdatePass() override;
    void StartLookups() override;

private:
    engine::Vec3 objpos, _mpveposition;
    engine::Ref<engine::GameObject> _panelTransform;  // node 2's input
    engine::Ref<engine::GameObject> _panelList;       // node 0's one-entry list
};

class movepanel_Component : public GraphComponent<movepanel> {
public:
    engine::Vec3 objpos2() const { return ExposedVariables.objpos2; }
    void Setobjpos2(engine::Vec3 v) { ExposedVariables.objpos2 = v; }
};

// A graph without nodes: its component only marks it registered.
class ngui_uvani : public GraphObject {};
class ngui_uvani_Component : public GraphComponent<ngui_uvani> {};

// Writes a fixed or random track number into the animator parameter
// "playtrack" of its own object each time it is switched on.
class playtrack_beta : public GraphObject {
public:
    int select_track = 0;
    bool isRandom = true;
    int min = 0;
    int max = 0;
    int randomtrack = 0;

    playtrack_beta() = default;
    playtrack_beta(const playtrack_beta& other);
    void ReadFields(const engine::Fields& fields) override;
    void SetParent(engine::GameObject* owner) override;
    void CreateStep() override;
    void EnableStep() override;
    void StartStep() override;
    void DisableStep() override;
    void DestroyStep() override;

private:
    void SetTrack(int value);
    static constexpr const char* kParameterName = "playtrack";
    GraphEventsNode _events;  // node 25
    engine::Ref<engine::GameObject> _ownerConnection;  // owner connection 11
};

class playtrack_beta_Component : public GraphComponent<playtrack_beta> {
public:
    int select_track() const { return ExposedVariables.select_track; }
    void Setselect_track(int v) { ExposedVariables.select_track = v; }
    bool isRandom() const { return ExposedVariables.isRandom; }
    void SetisRandom(bool v) { ExposedVariables.isRandom = v; }
    int min() const { return ExposedVariables.min; }
    void Setmin(int v) { ExposedVariables.min = v; }
    int max() const { return ExposedVariables.max; }
    void Setmax(int v) { ExposedVariables.max = v; }
    int randomtrack() const { return ExposedVariables.randomtrack; }
    void Setrandomtrack(int v) { ExposedVariables.randomtrack = v; }
};

// Turns a body so that its forward axis points from a target toward a base,
// then shifts the rotation's four components.
class lookat_Test : public RelayGraph {
public:
    lookat_Test() : RelayGraph(Source::Master) {}
    engine::Ref<engine::GameObject> baseobj;
    engine::Ref<engine::GameObject> targetobj;
    engine::Ref<engine::GameObject> rotationbody;
    float x = 0, y = 0, w = 0, z = 0;

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    // The look-rotation node: forward d, up (0, 0, 0) replaced as the node does.
    static engine::Quat LookRotationNode(engine::Vec3 d);

protected:
    void UpdatePass() override;
    void StartLookups() override;

private:
    void RotationChain();
    engine::Vec3 basepos, targetpos, difference;
    engine::Quat lookRotation{0, 0, 0, 0}, composed{0, 0, 0, 0};
    float x_out = 0, y_out = 0, z_out = 0, w_out = 0;
};

class lookat_Test_Component : public GraphComponent<lookat_Test> {
public:
    engine::GameObject* baseobj() const { return ExposedVariables.baseobj.get(); }
    void Setbaseobj(engine::GameObject* v) { ExposedVariables.baseobj = v; }
    engine::GameObject* targetobj() const { return ExposedVariables.targetobj.get(); }
    void Settargetobj(engine::GameObject* v) { ExposedVariables.targetobj = v; }
    engine::GameObject* rotationbody() const { return ExposedVariables.rotationbody.get(); }
    void Setrotationbody(engine::GameObject* v) { ExposedVariables.rotationbody = v; }
    float x() const { return ExposedVariables.x; }
    void Setx(float v) { ExposedVariables.x = v; }
    float y() const { return ExposedVariables.y; }
    void Sety(float v) { ExposedVariables.y = v; }
    float w() const { return ExposedVariables.w; }
    void Setw(float v) { ExposedVariables.w = v; }
    float z() const { return ExposedVariables.z; }
    void Setz(float v) { ExposedVariables.z = v; }
};

}  // namespace krov
