/*
 * Stores UI callbacks and runs them in order, where a callback is either a plain function or an
 * operation sent by name to a component or object. Keys let a list refuse duplicates, while
 * serials identify entries during a run. Execute works from a snapshot of serials and from copies,
 * so a delegate may add to, clear or change the very list that is running it.
 */
#include "engine/ui/Delegate.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Layout.h"
#include "engine/Log.h"

namespace engine {

// With the default empty key, the list neither detects duplicates of this delegate nor refuses it.
EventDelegate::EventDelegate(Callback callback, std::string key, bool oneShot)
    : callback_(std::move(callback)), key_(std::move(key)), oneShot_(oneShot) {}

EventDelegate::EventDelegate(Component* target, std::string operation, MessageArgs parameters, bool oneShot)
    : target_(target),
      hasTarget_(true),
      operation_(std::move(operation)),
      parameters_(std::move(parameters)),
      oneShot_(oneShot) {
    // Built from the member, as the parameter has been moved from.
    key_ = KeyOf(target, operation_);
}

EventDelegate::EventDelegate(GameObject* targetObject, std::string operation, MessageArgs parameters)
    : targetObject_(targetObject), hasTarget_(true), operation_(std::move(operation)), parameters_(std::move(parameters)) {
    key_ = KeyOf(targetObject, operation_);
}

// The same operation on the same target counts as the same entry.
std::string EventDelegate::KeyOf(const Object* target, const std::string& operation) {
    // The address stands for the target, so an operation "Close" on an object at address 4096 gets
    // "Close@4096". Parameters are not part of the key: the same operation with other parameters
    // counts as a duplicate.
    return operation + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(target));
}

void EventDelegate::RemapReferences(const ReferenceMap& map) {
    if (!hasTarget_) return;
    target_ = map.Map(target_);
    targetObject_ = map.Map(targetObject_);
    // The key contains the target's address, so it must be rebuilt after mapping, or Add and
    // Remove would compare against the old target.
    key_ = targetObject_ ? KeyOf(targetObject_.get(), operation_) : KeyOf(target_.get(), operation_);
    for (auto& p : parameters_)
        if (auto* object = std::get_if<Ref<GameObject>>(&p)) *object = map.Map(*object);
}

bool EventDelegate::isValid() const {
    // hasTarget_ remembers that a target was given, so a delegate whose target is gone counts as
    // invalid and not as a plain function.
    return hasTarget_ ? static_cast<bool>(target_) || static_cast<bool>(targetObject_) : static_cast<bool>(callback_);
}

bool EventDelegate::Execute() const {
    if (!hasTarget_) {
        if (!callback_) return false;
        callback_();
        return true;
    }
    if (GameObject* object = targetObject_.get()) {
        // An unknown operation is logged but still returns true; false is kept for a delegate with
        // nothing to run.
        if (!object->SendMessage(operation_, parameters_))
            Log::Error("Event delegate: '" + operation_ + "' is not an operation of any component on '" + object->name() + "'");
        return true;
    }
    Component* target = target_.get();
    if (!target) return false;
    if (!target->OnMessage(operation_, parameters_))
        Log::Error("Event delegate: '" + operation_ + "' is not an operation of its target on '" +
                   (target->owner() ? target->owner()->name() : std::string()) + "'");
    return true;
}

bool EventDelegateList::Add(EventDelegate delegate) {
    // Delegates without a key skip the comparison, so the same function can be listed twice.
    if (!delegate.key().empty())
        for (auto& e : entries_)
            if (e.delegate.key() == delegate.key()) return false;
    entries_.push_back({std::move(delegate), nextSerial_++});
    return true;
}

void EventDelegateList::Set(EventDelegate delegate) {
    // nextSerial_ is not reset, so when a delegate calls Set during a run, the run finds the old
    // serials gone and leaves the new delegate for the next one.
    entries_.clear();
    Add(std::move(delegate));
}

bool EventDelegateList::Remove(const std::string& key) {
    // An empty key matches every delegate that was added without one.
    return std::erase_if(entries_, [&](const Entry& e) { return e.delegate.key() == key; }) > 0;
}

void EventDelegateList::RemapReferences(const ReferenceMap& map) {
    for (auto& e : entries_) e.delegate.RemapReferences(map);
}

void EventDelegateList::ReadFields(const Fields& fields, const std::string& key) {
    for (const Fields& entry : fields.Children(key)) {
        GameObject* target = entry.GetObject("target");
        const std::string operation = entry.GetString("operation");
        if (!target || operation.empty()) {
            Log::Error("Layout: a delegate of '" + key + "' names no target object ('" + entry.GetString("target") +
                       "') or no operation");
            continue;
        }
        MessageArgs parameters;
        // Parameters from a layout are passed on as text.
        for (const std::string& text : entry.GetStrings("parameters")) parameters.emplace_back(text);
        // Add drops a repeated target and operation, so reading the same entry twice lists it
        // once.
        Add(EventDelegate(target, operation, std::move(parameters)));
    }
}

namespace {
// A delegate's failure is logged; the rest of the list still runs.
template <class Run>
void RunLogged(const Run& run) {
    // Catches exceptions derived from std::exception; others pass through to the caller of
    // Execute.
    try {
        run();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Event delegate failed: ") + ex.what());
    }
}
}  // namespace

void EventDelegateList::Execute() {
    // The run takes the delegates listed now, by serial: one added by an
    // earlier delegate waits for the next run, one removed does not run.
    // Each runs from a copy of its own, as it may empty or grow the list
    // while it runs: of its function alone where that is all it runs (most
    // are), else of the whole delegate. Most lists hold a delegate or two.
    constexpr std::size_t kSerialsOnStack = 4;
    std::array<long, kSerialsOnStack> onStack;
    std::vector<long> onHeap;
    long* serials = onStack.data();
    // Up to four serials need no heap allocation; a fifth entry moves them all to the vector.
    if (entries_.size() > kSerialsOnStack) {
        onHeap.resize(entries_.size());
        serials = onHeap.data();
    }
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) serials[i] = entries_[i].serial;
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up afresh each time, because the delegate before may have moved or erased
        // entries. With serials 7, 8 and 9, if 7 removes 8 and adds 10, this run goes on with 9
        // and leaves 10 for the next.
        auto live = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.serial == serials[i]; });
        if (live == entries_.end()) continue;
        const bool oneShot = live->delegate.oneShot();
        if (const EventDelegate::Callback* callback = live->delegate.plainCallback()) {
            const EventDelegate::Callback run = *callback;
            // Erased after copying, since erasing invalidates the callback pointer, and before
            // running, so a one-shot that runs this list again is not run twice and may add itself
            // again under its key.
            if (oneShot) entries_.erase(live);
            // Calling an empty std::function would throw, so it is passed over.
            if (run) RunLogged(run);
        } else {
            const EventDelegate run = live->delegate;
            if (oneShot) entries_.erase(live);
            RunLogged([&run] { run.Execute(); });
        }
    }
}

}  // namespace engine
