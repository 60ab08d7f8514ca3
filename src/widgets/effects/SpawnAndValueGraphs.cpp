/*
 * Drives two graphs from the update pass. One counts passes and, when the count divides evenly,
 * copies a template with a delayed destruction; flags set while spawning are worked off later in
 * the update step, which announces the copy and polls the wait. The other rereads a label on each
 * pass and turns its number into a target height.
 */
#include "widgets/effects/SpawnAndValueGraphs.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace krov {

// ---- spwanitem_beta

void spwanitem_beta::ReadFields(const engine::Fields& fields) {
    ticknumber = fields.GetInt("ticknumber", ticknumber);
    if (fields.Has("targetobj")) targetobj = fields.GetObject("targetobj");
    delettime = fields.GetFloat("delettime", delettime);
}

void spwanitem_beta::RemapReferences(const engine::ReferenceMap& map) { targetobj = map.Map(targetobj); }

void spwanitem_beta::UpdatePass() {
    // The log node prints an empty prefix, no values and an empty postfix.
    auto log = [] { engine::Log::Info(""); };
    _basenumber = _basenumber + 1;
    const int quotient = graphnodes::DivideInt(_basenumber, ticknumber);
    const int product = ticknumber * quotient;
    // With ticknumber 5, count 7 leaves 7 - 5 * 1 = 2, while count 10 leaves 0 and spawns.
    const int remainder = _basenumber - product;
    constexpr int comparison = 0;
    // Every outcome that holds, in the node's order; all but equality log.
    const bool greater = remainder > comparison, greaterOrEqual = remainder >= comparison;
    const bool equal = remainder == comparison, notEqual = remainder != comparison;
    const bool lessOrEqual = remainder <= comparison, less = remainder < comparison;
    if (greater) log();
    if (greaterOrEqual) log();
    if (equal) Spawn();
    if (notEqual) log();
    if (lessOrEqual) log();
    if (less) log();
    // Resetting after the test lets count 2000 spawn at ticknumber 5; 2001 then becomes 0, so the
    // next copy comes six passes later, not five.
    if (_basenumber > kWrapCount) _basenumber = 0;
}

void spwanitem_beta::Spawn() {
    auto& engine = engine::Engine::Current();
    _lastCopy = nullptr;
    _copyNodeOutput = nullptr;
    if (targetobj) {
        // A root object at the template's world place.
        engine::GameObject* copy = engine.Instantiate(*targetobj, nullptr, true);
        _copyNodeOutput = copy;
        _copyToAnnounce = true;
        _lastCopy = copy;
        engine.Destroy(copy, delettime);
    }
    // The wait starts even without a template, and a newer spawn overwrites the older request, so
    // only the latest is tracked.
    _destroyRequestTime = engine.time();
    _destroyDelay = delettime;
    _pollsAfterTime = 0;
    _destroyWaitFlag = true;
}

// For a request at 10 s with a 2 s delay, polls up to and including 12 s answer true, as do the
// next two; the third ends the wait.
bool spwanitem_beta::DestroyNodeWaiting() {
    if (engine::Engine::Current().time() <= _destroyRequestTime + _destroyDelay) return true;
    return ++_pollsAfterTime <= 2;
}

void spwanitem_beta::UpdateStep() {
    if (_copyToAnnounce) {
        // Cleared whether or not a handler is attached, so a copy missed here is not announced
        // later.
        _copyToAnnounce = false;
        if (_copyFinishedHandler) OnCopyFinished();
    }
    if (_destroyWaitFlag) _destroyWaitFlag = DestroyNodeWaiting();
}

// ---- test_compnent_value

namespace {
engine::UILabel* LabelOn(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::UILabel>() : nullptr;
}
}  // namespace

std::string test_compnent_value::text() const {
    engine::UILabel* label = LabelOn(getobject);
    return label ? label->text() : std::string();
}

void test_compnent_value::SetText(const std::string& value) {
    _text = value;
    if (engine::UILabel* label = LabelOn(getobject)) label->SetText(value);
}

void test_compnent_value::ReadFields(const engine::Fields& fields) {
    if (fields.Has("getobject")) getobject = fields.GetObject("getobject");
    if (fields.Has("move_Target")) move_Target = fields.GetObject("move_Target");
    stepsize = fields.GetFloat("stepsize", stepsize);
}

void test_compnent_value::RemapReferences(const engine::ReferenceMap& map) {
    getobject = map.Map(getobject);
    move_Target = map.Map(move_Target);
}

void test_compnent_value::StartLookups() {
    // An assigned object is kept only if m_RegisteredForEvents is set; otherwise the path lookup
    // replaces it.
    if (!getobject || !m_RegisteredForEvents) getobject = graphnodes::Find(kDefaultLabelPath);
}

void test_compnent_value::Move(int multiplier) {
    movesize = static_cast<float>(multiplier) * stepsize;
    // Sets an absolute position: multiplier 3 at step 14 gives y = 42, with x and z at 0.
    movingsize_v3 = {0, movesize, 0};
    if (move_Target) move_Target->SetLocalPosition(movingsize_v3);
}

void test_compnent_value::UpdatePass() {
    // Three four-case switches; the third's last case "7" is linked to nothing.
    static const char* const kCases[3][4] = {{"0", "1", "2", "3"}, {"4", "5", "6", "7"}, {"8", "9", "10", "7"}};
    for (int sw = 0; sw < 3; ++sw) {
        _text = text();
        for (int c = 0; c < 4; ++c) {
            const bool linked = !(sw == 2 && c == 3);
            // Text "7" moves by 1 * 4 + 3 = 7 in the second switch; linking it in the third would
            // then move the target to 11.
            if (_text == kCases[sw][c] && linked) Move(sw * 4 + c);
        }
    }
}

}  // namespace krov
