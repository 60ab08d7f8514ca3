#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

// One UI callback: a function, or an operation called by name with fixed
// parameters on a target component or on the components of a target object
// (as a layout names them). A one-shot delegate is dropped after its first run.
class EventDelegate {
public:
    using Callback = std::function<void()>;

    EventDelegate() = default;
    // `key` names the callback so that a list can refuse a second copy.
    EventDelegate(Callback callback, std::string key = {}, bool oneShot = false);
    EventDelegate(Component* target, std::string operation, MessageArgs parameters = {}, bool oneShot = false);
    EventDelegate(GameObject* targetObject, std::string operation, MessageArgs parameters = {});

    bool oneShot() const { return oneShot_; }
    void SetOneShot(bool oneShot) { oneShot_ = oneShot; }
    const std::string& key() const { return key_; }
    const std::string& operation() const { return operation_; }
    const MessageArgs& parameters() const { return parameters_; }
    MessageArgs& parameters() { return parameters_; }
    // A function, or a target that still exists.
    bool isValid() const;
    // Runs it; false when there is nothing to run.
    bool Execute() const;
    // The function of a delegate without a target, which is all it runs; none for a target's.
    const Callback* plainCallback() const { return hasTarget_ ? nullptr : &callback_; }
    void RemapReferences(const ReferenceMap& map);

private:
    static std::string KeyOf(const Object* target, const std::string& operation);
    Callback callback_;
    Ref<Component> target_;
    Ref<GameObject> targetObject_;
    bool hasTarget_ = false;
    std::string operation_;
    MessageArgs parameters_;
    std::string key_;
    bool oneShot_ = false;
};

// An ordered list of delegates, run in order.
class EventDelegateList {
public:
    // Appends; false (and nothing added) when a delegate of the same key is listed.
    // Layouts list delegates as {"target": object, "operation": name, "parameters": [texts]}.
    bool Add(EventDelegate delegate);
    bool Add(EventDelegate::Callback callback) { return Add(EventDelegate(std::move(callback))); }
    // Replaces the whole list with one delegate.
    void Set(EventDelegate delegate);
    bool Remove(const std::string& key);
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const EventDelegate& operator[](std::size_t i) const { return entries_[i].delegate; }
    // Runs every delegate listed now, in order; one-shots are removed.
    void Execute();
    void RemapReferences(const ReferenceMap& map);
    // Appends the delegates a layout lists under `key`; an entry without a
    // target object or an operation is an error and left out.
    void ReadFields(const Fields& fields, const std::string& key);

private:
    struct Entry {
        EventDelegate delegate;
        long serial;
    };
    std::vector<Entry> entries_;
    long nextSerial_ = 0;
};

}  // namespace engine
