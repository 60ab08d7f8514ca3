#pragma once

#include <map>
#include <string>

#include "framework/GSingleton.h"

namespace krov {

// The attribution service: ladder progress of LIVE builds.
class AppsFlyerManager : public GSingleton<AppsFlyerManager> {
public:
    // Build settings; their values are never logged.
    static constexpr const char* kDevKeySetting = "ATTRIBUTION_DEV_KEY";
    static constexpr const char* kAppIdSetting = "ATTRIBUTION_APP_ID";
    static constexpr const char* kDefaultDevKey = "kRoVfEnWoLdAtTrIbUtE22";
    static constexpr const char* kDefaultAppId = "com.fenwold.krov";

    void Initialize();
    void SendTracking(const std::string& eventName);
    // True in LIVE builds without debug; then starts a new event.
    bool IsTackingDataSendAble();
    void SendMaxTierTrackingData(int ladderTier, int userLevel);
    void SendMaxTierTrackingSubData(int ladderTier);

private:
    bool _isInitialize = false;
    std::map<std::string, std::string> _trackingDataDictionary;
};

}  // namespace krov
