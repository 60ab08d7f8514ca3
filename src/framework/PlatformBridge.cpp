/*
 * Answers application questions through the engine or a static native plugin class. Without that
 * class, copying does nothing and the version getters return their initial values.
 */
#include "framework/PlatformBridge.h"

#include "engine/Engine.h"
#include "platform/NativePlugins.h"

namespace krov {

std::string PlatformBridgeBase::QVGetApplicationIdentifier() { return engine::Engine::Current().appIdentifier(); }

// Asked once, at construction; later calls rely on this answer.
PlatformBridge_Clone::PlatformBridge_Clone() : _androidJavaClass(platform::NativePlugins::Current().HasClass(kPluginClass)) {}

void PlatformBridge_Clone::QVCopyToClipboard(const std::string& copyData) {
    if (!_androidJavaClass) return;
    platform::NativePlugins::Current().CallStatic(kPluginClass, "copyToClipboard", {copyData});
}

std::string PlatformBridge_Clone::QVGetAppVersion() {
    // An empty string means not known yet, so the plugin is asked again until it gives a non-empty
    // text.
    if (!_appVersionString.empty() || !_androidJavaClass) return _appVersionString;
    auto answer = platform::NativePlugins::Current().CallStatic(kPluginClass, "getAppVersionName");
    if (auto* text = std::get_if<std::string>(&answer)) _appVersionString = *text;
    return _appVersionString;
}

int64_t PlatformBridge_Clone::QVGetAppVersionCode() {
    if (_appVersionCode != 0 || !_androidJavaClass) return _appVersionCode;
    auto answer = platform::NativePlugins::Current().CallStatic(kPluginClass, "getAppVersionCode");
    // An answer of another type leaves the code at 0, and the next call asks again.
    if (auto* code = std::get_if<int64_t>(&answer)) _appVersionCode = *code;
    return _appVersionCode;
}

}  // namespace krov
