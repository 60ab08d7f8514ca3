#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value passed to or answered by a native call.
using NativeValue = std::variant<std::monostate, bool, int64_t, std::string>;

struct NativeCall {
    std::string className;  // for a call on a native object: its class
    std::string method;
    std::vector<NativeValue> args;
    int objectId = 0;  // 0 for a static call
};

// The device's native plug-in classes, headless. A class exists only when a
// test (or an Android build) provides it; calls are recorded and answered
// by what the test configured (none otherwise). Native code answers the
// game by sending a message to a scene object by name. State belongs to the
// running engine; main thread only.
class NativePlugins {
public:
    using Handler = std::function<NativeValue(const std::vector<NativeValue>& args)>;

    static NativePlugins& Current();

    bool HasClass(const std::string& className) const { return classes_.contains(className); }
    NativeValue CallStatic(const std::string& className, const std::string& method, std::vector<NativeValue> args = {});
    // A new native object of the class; 0 when the class is missing.
    int NewObject(const std::string& className);
    NativeValue Call(int objectId, const std::string& method, std::vector<NativeValue> args = {});
    // Native code calling back: sends `method` to the scene object `objectName`.
    static bool SendToObject(const std::string& objectName, const std::string& method);

    // Test side.
    void AddClass(const std::string& className) { classes_.insert(className); }
    void SetHandler(const std::string& className, const std::string& method, Handler handler);
    void SetAnswer(const std::string& className, const std::string& method, NativeValue answer);
    const std::vector<NativeCall>& calls() const { return calls_; }
    int CallCount(const std::string& method) const;

private:
    NativeValue Answer(const NativeCall& call);

    std::set<std::string> classes_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::map<int, std::string> objects_;
    std::vector<NativeCall> calls_;
};

}  // namespace platform
