/*
 * Forwards game analytics events to the engine's analytics service, adding user and time fields on
 * the way. The constructor registers the object with AnalyticsManager, so the first use of the
 * singleton is what connects it.
 */
#include "framework/EngineAnalyticsManager.h"

#include "framework/AnalyticsManager.h"
#include "framework/PlatformGameHooks.h"
#include "framework/Util.h"
#include "framework/enums/LadderTier.h"
#include "platform/AnalyticsService.h"

namespace krov {

EngineAnalyticsManager::EngineAnalyticsManager() { AnalyticsManager::instance().AddAnalytics(this); }

void EngineAnalyticsManager::SendAnalytics(const std::string& logEventName, const AnalyticsDictionary& dataDictionary) {
    // With nobody signed in, a default-constructed user supplies the fields, and the event is
    // still sent.
    const SignedInUserInfo user = PlatformGame::User().value_or(SignedInUserInfo{});
    _parameters = dataDictionary;
    _parameters.Set("userNo", user.userNo);
    _parameters.Set("userLevel", user.level);
    _parameters.Set("userTier", user.tier);
    _parameters.Set("unixTime", static_cast<int64_t>(Util::ConvertDateTimeToUnixTime(PlatformGame::LobbyServerTime()) / 1000));
    platform::AnalyticsParameters parameters;
    // The service receives text, so each value is converted here.
    for (const auto& [key, value] : _parameters) parameters.Set(key, value.ToText());
    platform::AnalyticsService::Current().CustomEvent(logEventName, std::move(parameters));
}

}  // namespace krov
