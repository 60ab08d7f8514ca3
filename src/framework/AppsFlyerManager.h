#pragma once

#include <string>

#include "framework/GSingleton.h"
#include "platform/EventParameters.h"

namespace krov {

// The attribution service: ladder progress of LIVE builds.
class AppsFlyerManager : public GSingleton<AppsFlyerManager> {
public:
    // Build settings; their values are never logged. The developer key is
    // a secret and has no built-in value: a build without it does not start
    // the service.
    static constexpr const char* kDevKeySetting = "ATTRIBUTION_DEV_KEY";
    static constexpr const char* kAppIdSetting = "ATTRIBUTION_APP_ID";
    static constexpr const char* kDefaultAppId = "com.fenwold.krov";
    static constexpr const char* kNoDevKeyLog =
        "[AppsFlyerManager] Initialize, no ATTRIBUTION_DEV_KEY build setting: the attribution service is not started";

    void Initialize();
    // Sends nothing while the service is not started.
    void SendTracking(const std::string& eventName);
    // True in LIVE builds without debug; then starts a new event.
    bool IsTackingDataSendAble();
    void SendMaxTierTrackingData(int ladderTier, int userLevel);
    void SendMaxTierTrackingSubData(int ladderTier);

private:
    bool _isInitialize = false;
    bool _isStarted = false;
    platform::EventParameters _trackingDataDictionary;
};

}  // namespace krov
