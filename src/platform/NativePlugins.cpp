/*
 * Routes static and object calls through Answer, which records the call and then looks up a
 * handler by class and method. An object is just an id mapped to its class name, so both kinds of
 * call share the same handlers. Calls on an absent class or an unknown id give an empty value and
 * are not recorded.
 */
#include "platform/NativePlugins.h"

#include <algorithm>

#include "platform/PerEngine.h"

namespace platform {

NativePlugins& NativePlugins::Current() { return CurrentForEngine<NativePlugins>(); }

NativeValue NativePlugins::Answer(const NativeCall& call) {
    calls_.push_back(call);
    auto it = handlers_.find({call.className, call.method});
    return it == handlers_.end() ? NativeValue{} : it->second(call.args);
}

NativeValue NativePlugins::CallStatic(const std::string& className, const std::string& method,
                                      std::vector<NativeValue> args) {
    if (!HasClass(className)) return {};
    return Answer({className, method, std::move(args), 0});
}

int NativePlugins::NewObject(const std::string& className) {
    if (!HasClass(className)) return 0;
    // Objects are not removed, so size plus one is unused: the first gets 1, the second 2, and 0
    // stays free to mean none.
    const int id = static_cast<int>(objects_.size()) + 1;
    objects_[id] = className;
    return id;
}

NativeValue NativePlugins::Call(int objectId, const std::string& method, std::vector<NativeValue> args) {
    auto it = objects_.find(objectId);
    if (it == objects_.end()) return {};
    return Answer({it->second, method, std::move(args), objectId});
}

bool NativePlugins::SendToObject(const std::string& objectName, const std::string& method) {
    engine::GameObject* object = engine::Engine::Current().FindObject(objectName);
    return object && object->SendMessage(method);
}

void NativePlugins::SetHandler(const std::string& className, const std::string& method, Handler handler) {
    // A later handler for the same pair replaces the earlier one, whether it came from here or
    // from SetAnswer.
    handlers_[{className, method}] = std::move(handler);
}

void NativePlugins::SetAnswer(const std::string& className, const std::string& method, NativeValue answer) {
    SetHandler(className, method, [answer](const std::vector<NativeValue>&) { return answer; });
}

int NativePlugins::CallCount(const std::string& method) const {
    // Counts by method name alone, so same-named methods of different classes add up.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const NativeCall& c) { return c.method == method; }));
}

}  // namespace platform
