#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Delegate.h"
#include "framework/Enum.h"

namespace krov {

// UI helpers shared by every screen.
class UI {
public:
#define KROV_ENUM_UIDevicePlatform(X) X(kUnknown, 0) X(kAndroid, 1) X(kiOS, 2) X(kTizen, 3) X(kSamsungApps, 4)
    enum class DevicePlatform : int { KROV_ENUM_UIDevicePlatform(KROV_ENUM_MEMBER_) };

    // A delegate that calls `function` on `target` with one parameter per argument.
    static engine::EventDelegate MakeEventDelegate(engine::Component* target, const std::string& function,
                                                   const std::vector<engine::Ref<engine::GameObject>>& arg);
    static engine::EventDelegate MakeEventDelegate(engine::Component* target, const std::string& function,
                                                   const engine::MessageArgs& arg);
    static engine::EventDelegate MakeEventDelegate(engine::Component* target, const std::string& function,
                                                   const std::vector<std::string>& arg);
    static engine::MessageArg MakeParameter(engine::Ref<engine::GameObject> value) { return value; }
    static engine::MessageArg MakeParameter(engine::MessageArg value) { return value; }
    static engine::MessageArg MakeParameter(const std::string& value) { return value; }

    static DevicePlatform GetDevicePlatform();
    // Bytes as megabytes with two decimals and grouping: "1,234.50MB".
    static std::string GetMbytesStr(double num);
    static std::vector<std::string> SplitByString(const std::string& testString, const std::string& split);
    // Whether a Korean particle after the character needs its final-consonant form.
    static bool HasFinalConsonant(char32_t c);
    static bool HasFinalConsonant(const std::string* str);
};

}  // namespace krov
