#pragma once

#include <string>

#include "widgets/effects/GraphFrame.h"

namespace krov {

// Counts frames and, every `ticknumber`-th frame, copies a template object at
// its own place, destroying the copy `delettime` seconds later.
class spwanitem_beta : public RelayGraph {
public:
    static constexpr int kWrapCount = 2000;

    spwanitem_beta() : RelayGraph(Source::Own) {}
    int ticknumber = 5;
    engine::Ref<engine::GameObject> targetobj;
    float delettime = 2.0f;

    int basenumber() const { return _basenumber; }
    engine::GameObject* lastCopy() const { return _lastCopy.get(); }
    bool destroyWaiting() const { return _destroyWaitFlag; }
    // The graph listens to the copy node's "finished" between its creation and destroy steps.
    bool listensToCopyNode() const { return _copyFinishedHandler; }

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void CreateStep() override { _copyFinishedHandler = true; }
    // The copy node announces a copy made since its last run, then the
    // destroy node is polled while it is waiting.
    void UpdateStep() override;
    void DestroyStep() override { _copyFinishedHandler = false; }

protected:
    void UpdatePass() override;

private:
    void Spawn();
    bool DestroyNodeWaiting();
    // The handler of the copy node's "finished": stores the copy (and so its
    // place) once more, which leaves everything as it was.
    void OnCopyFinished() { _lastCopy = _copyNodeOutput; }

    int _basenumber = 0;
    engine::Ref<engine::GameObject> _lastCopy;
    // The copy node: its last output and whether it still has to announce it.
    engine::Ref<engine::GameObject> _copyNodeOutput;
    bool _copyToAnnounce = false;
    bool _copyFinishedHandler = false;
    // The destroy node: the last request and the polls it still answers "waiting" after its time.
    double _destroyRequestTime = 0;
    float _destroyDelay = 0;
    int _pollsAfterTime = 0;
    bool _destroyWaitFlag = false;
};

class spwanitem_beta_Component : public GraphComponent<spwanitem_beta> {
public:
    int ticknumber() const { return ExposedVariables.ticknumber; }
    void Setticknumber(int v) { ExposedVariables.ticknumber = v; }
    engine::GameObject* targetobj() const { return ExposedVariables.targetobj.get(); }
    void Settargetobj(engine::GameObject* v) { ExposedVariables.targetobj = v; }
    float delettime() const { return ExposedVariables.delettime; }
    void Setdelettime(float v) { ExposedVariables.delettime = v; }
};

// Reads a whole number from 0 to 10 from a label and places a target at that
// many steps along its parent's y axis.
class test_compnent_value : public RelayGraph {
public:
    static constexpr const char* kDefaultLabelPath =
        "/UI Root/01_InGameUI/03_UserHands/100_DIrecting/03_cost_gauge 1/01_ManaLabel";

    test_compnent_value() : RelayGraph(Source::Own) {}
    engine::Ref<engine::GameObject> getobject;
    engine::Ref<engine::GameObject> move_Target;
    float stepsize = 14.0f;

    // The label text on `getobject` ("" without a label).
    std::string text() const;
    void SetText(const std::string& value);

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void UpdatePass() override;
    void StartLookups() override;

private:
    void Move(int multiplier);
    std::string _text;
    float movesize = 0;
    engine::Vec3 movingsize_v3;
};

class test_compnent_value_Component : public GraphComponent<test_compnent_value> {
public:
    engine::GameObject* getobject() const { return ExposedVariables.getobject.get(); }
    void Setgetobject(engine::GameObject* v) { ExposedVariables.getobject = v; }
    engine::GameObject* move_Target() const { return ExposedVariables.move_Target.get(); }
    void Setmove_Target(engine::GameObject* v) { ExposedVariables.move_Target = v; }
    float stepsize() const { return ExposedVariables.stepsize; }
    void Setstepsize(float v) { ExposedVariables.stepsize = v; }
    std::string text() const { return ExposedVariables.text(); }
    void Settext(const std::string& v) { ExposedVariables.SetText(v); }
};

}  // namespace krov
