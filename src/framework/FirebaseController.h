#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "framework/GSingleton.h"
#include "framework/IAnalytics.h"

namespace krov {

// The mobile analytics service as an analytics back-end; ready once the
// SDK's dependency check succeeded (which completes on a thread of its own).
class FirebaseAnalyticsManager : public IAnalytics {
public:
    FirebaseAnalyticsManager();
    void SendAnalytics(const std::string& logEventName, const AnalyticsDictionary& dataDictionary) override;
    bool IsAnalyticsReady() const override { return _isUseReady.load(); }
    std::string AnalyticsName() const override { return "FirebaseAnalyticsManager"; }
    void Initialize() { _isUseReady = true; }

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& categoryName, const std::string& value);
    void LadderMaxTier(int ladderTier);

private:
    std::atomic<bool> _isUseReady{false};
};

// The messaging part: the push token and the notification topics.
class FirebaseNotificationManager {
public:
    void FirebaseMessagingInitialize();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& /*message*/) {}
    // "" until the first token arrived.
    std::string GetToken() const;
    void SubscribeTopic(const std::string& topic);
    void UnSubscribeTopic(const std::string& topic);

private:
    std::atomic<bool> _isUseReady{false};
    mutable std::mutex _tokenMutex;
    std::string _token;
};

// Starts the mobile analytics SDK and its messaging part.
class FirebaseController : public GSingleton<FirebaseController> {
public:
    FirebaseController();
    void FirebaseInitialize();
    FirebaseAnalyticsManager& analyticksMng() { return *_analyticsMng; }
    FirebaseNotificationManager& notificationMng() { return *_notificationMng; }

private:
    void OnDependencyCheck(int status);

    std::atomic<bool> _isInitialize{false};
    std::unique_ptr<FirebaseAnalyticsManager> _analyticsMng;
    std::unique_ptr<FirebaseNotificationManager> _notificationMng;
};

}  // namespace krov
