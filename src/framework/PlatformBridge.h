#pragma once

#include <cstdint>
#include <string>

#include "framework/GSingleton.h"

namespace krov {

// What the game asks of the device's native layer. The base answers as a
// platform without the maker's plug-in does.
class PlatformBridgeBase {
public:
    virtual ~PlatformBridgeBase() = default;
    virtual void QVCopyToClipboard(const std::string& /*copyData*/) {}
    virtual std::string QVGetAppVersion() { return ""; }
    virtual int64_t QVGetAppVersionCode() { return 0; }
    // The running application's package name.
    virtual std::string QVGetApplicationIdentifier();
};

// The bridge through the maker's Android plug-in; answers are cached once
// the plug-in gave a real one.
class PlatformBridge_Clone : public PlatformBridgeBase {
public:
    static constexpr const char* kPluginClass = "com.fenwold.platform.Plugin";

    PlatformBridge_Clone();
    void QVCopyToClipboard(const std::string& copyData) override;
    std::string QVGetAppVersion() override;
    int64_t QVGetAppVersionCode() override;

private:
    bool _androidJavaClass = false;  // the plug-in class is present
    std::string _appVersionString;
    int64_t _appVersionCode = 0;
};

// PlatformBridge::instance() is the bridge.
class PlatformBridge : public GSingleton<PlatformBridge_Clone> {};

}  // namespace krov
