/*
 * Starts the mobile analytics SDK, then opens event logging and push messaging once its dependency
 * check succeeds. FirebaseInitialize starts the check, and its completion reaches
 * OnDependencyCheck, which makes the analytics part ready and registers the messaging callbacks.
 * Messaging becomes ready later still, when the first token arrives. Until a part is ready, its
 * direct calls are dropped and not queued. Completions may come on other threads, hence the atomic
 * flags and the lock around the token.
 */
#include "framework/FirebaseController.h"

#include <utility>

#include "engine/Engine.h"
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "platform/MessagingService.h"
#include "platform/MobileAnalyticsService.h"

namespace krov {

namespace {

platform::AnalyticsParameters Texts(const AnalyticsDictionary& dictionary) {
    platform::AnalyticsParameters parameters;
    for (const auto& [key, value] : dictionary) parameters.Set(key, value.ToText());
    return parameters;
}

// SDK completions may outlive the run that asked for them; they reach the
// controller only while that run's engine is the current one.
template <class F>
auto ForThisRun(F f) {
    // The id is captured when the callback is wrapped and compared when it runs; reading it only
    // inside the callback would make the two always equal.
    return [engineId = engine::Engine::CurrentId(), f](const auto&... args) {
        if (engine::Engine::CurrentId() == engineId) f(args...);
    };
}

}  // namespace

// Registers this object by address, so it takes part in AnalyticsManager's events from
// construction on, before the SDK is ready.
FirebaseAnalyticsManager::FirebaseAnalyticsManager() { AnalyticsManager::instance().AddAnalytics(this); }

void FirebaseAnalyticsManager::SendAnalytics(const std::string& logEventName, const AnalyticsDictionary& dataDictionary) {
    platform::MobileAnalyticsService::Current().LogEvent(logEventName, Texts(dataDictionary));
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName) {
    if (IsAnalyticsReady()) platform::MobileAnalyticsService::Current().LogEvent(eventName, {});
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName, const std::string& categoryName,
                                        const std::string& value) {
    if (!IsAnalyticsReady()) return;
    platform::AnalyticsParameters parameters;
    // The category serves as the parameter's name, so such an event carries a single pair.
    parameters.Set(categoryName, value);
    platform::MobileAnalyticsService::Current().LogEvent(eventName, std::move(parameters));
}

void FirebaseAnalyticsManager::LadderMaxTier(int ladderTier) {
    // The tier is part of the event name, not a parameter: tier 5 logs
    // "quaddle_user_info_ladder_max_tier_5". Like other LogEvent calls it is dropped before the
    // SDK is ready.
    LogEvent("quaddle_user_info_ladder_max_tier_" + std::to_string(ladderTier));
}

void FirebaseNotificationManager::FirebaseMessagingInitialize() {
    auto& messaging = platform::MessagingService::Current();
    try {
        // The callbacks look the controller up when they run instead of holding a pointer to it,
        // and the wrapper keeps a late one from creating a controller for a newer engine.
        messaging.AddTokenReceived(ForThisRun([](const std::string& token) {
            FirebaseController::instance().notificationMng().OnTokenReceived(token);
        }));
        messaging.AddMessageReceived(ForThisRun([](const std::string& message) {
            FirebaseController::instance().notificationMng().OnMessageReceived(message);
        }));
    } catch (const std::exception& e) {
        // A failed registration is logged and goes no further, so the caller carries on without
        // messaging.
        Debug::LogErrorWithAdditionalData("[FirebaseNotificationManager] FirebaseMessagingInitialize, Exception.", e.what());
    }
    Debug::Log("[FirebaseNotificationManager] FirebaseMessagingInitialize, Call.");
}

void FirebaseNotificationManager::OnTokenReceived(const std::string& token) {
    {
        std::lock_guard lock(_tokenMutex);
        _token = token;
    }
    // Set after the token is stored, so a reader that sees true finds a token. A later token
    // replaces the old one and the flag stays set.
    _isUseReady = true;
}

std::string FirebaseNotificationManager::GetToken() const {
    if (!_isUseReady) return "";
    // The copy is made under the lock because a new token may be written at the same moment.
    std::lock_guard lock(_tokenMutex);
    return _token;
}

void FirebaseNotificationManager::SubscribeTopic(const std::string& topic) {
    // A topic asked for before the first token is lost; the caller has to ask again once GetToken
    // gives a token.
    if (_isUseReady) platform::MessagingService::Current().SubscribeTopic(topic);
}

void FirebaseNotificationManager::UnSubscribeTopic(const std::string& topic) {
    if (_isUseReady) platform::MessagingService::Current().UnsubscribeTopic(topic);
}

FirebaseController::FirebaseController()
    : _analyticsMng(std::make_unique<FirebaseAnalyticsManager>()),
      _notificationMng(std::make_unique<FirebaseNotificationManager>()) {}

void FirebaseController::FirebaseInitialize() {
    // The flag is set by a successful check, not by this call, so after a failed check a later
    // call tries again.
    if (_isInitialize) return;
    platform::MobileAnalyticsService::Current().CheckAndFixDependenciesAsync(
        ForThisRun([](platform::DependencyStatus status) {
            FirebaseController::instance().OnDependencyCheck(static_cast<int>(status));
        }));
    Debug::Log("[FirebaseController] FirebaseInitialize, Call.");
}

void FirebaseController::OnDependencyCheck(int status) {
    // The header declares the status as an int and so does not need the platform's enumeration; it
    // is turned back here.
    const auto dependency = static_cast<platform::DependencyStatus>(status);
    if (dependency != platform::DependencyStatus::Available) {
        Debug::LogErrorWithAdditionalData("[FirebaseController] FirebaseInitialize, Could not resolve all Firebase dependencies",
                                          platform::DependencyStatusName(dependency));
        return;
    }
    _isInitialize = true;
    _analyticsMng->Initialize();
    _notificationMng->FirebaseMessagingInitialize();
}

}  // namespace krov
