/*
 * Starts the attribution service once and reports ladder progress to it. Initialize has to run
 * before the first event, because SendTracking drops everything until the service is started. Each
 * report first passes IsTackingDataSendAble, which also empties the shared parameters, then fills
 * them and sends.
 */
#include "framework/AppsFlyerManager.h"

#include "framework/BuildSettings.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "platform/AttributionService.h"

#include <utility>

namespace krov {

void AppsFlyerManager::Initialize() {
    if (_isInitialize) return;
    // Set before the key is read, so a build without a key warns once and later calls return at
    // once.
    _isInitialize = true;
    std::string devKey = BuildSettings::Get(kDevKeySetting, "");
    if (devKey.empty()) {
        Debug::LogWarning(kNoDevKeyLog);
        return;
    }
    auto& service = platform::AttributionService::Current();
    service.InitSDK(std::move(devKey), BuildSettings::Get(kAppIdSetting, kDefaultAppId));
    service.StartSDK();
    _isStarted = true;
}

void AppsFlyerManager::SendTracking(const std::string& eventName) {
    if (!_isStarted) return;
    platform::AttributionService::Current().SendEvent(eventName, _trackingDataDictionary);
}

bool AppsFlyerManager::IsTackingDataSendAble() {
    const QVConfigHandler& config = QVConfigHandler::instance();
    if (!config.IsLive() || config.IsDebug()) return false;
    _trackingDataDictionary.clear();
    return true;
}

void AppsFlyerManager::SendMaxTierTrackingData(int ladderTier, int userLevel) {
    if (!IsTackingDataSendAble()) return;
    _trackingDataDictionary.Set("af_level", std::to_string(ladderTier));
    _trackingDataDictionary.Set("af_score", std::to_string(userLevel));
    SendTracking("af_level_achieved");
}

void AppsFlyerManager::SendMaxTierTrackingSubData(int ladderTier) {
    if (!IsTackingDataSendAble()) return;
    // The tier is part of the event name, as in "appsflyer_ladder_max_tier_7", and no parameters
    // go along.
    SendTracking("appsflyer_ladder_max_tier_" + std::to_string(ladderTier));
}

}  // namespace krov
