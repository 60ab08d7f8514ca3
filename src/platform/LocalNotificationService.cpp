/*
 * Logs alarm and removal calls in order as entries in calls_, and merely counts plug-in objects.
 * Nothing is scheduled or cancelled: RemoveAlarm adds an entry and leaves the earlier
 * RegisterAlarm entry in place.
 */
#include "platform/LocalNotificationService.h"

#include "platform/Device.h"
#include "platform/PerEngine.h"

namespace platform {

LocalNotificationService& LocalNotificationService::Current() { return CurrentForEngine<LocalNotificationService>(); }

LocalNotificationPlatform LocalNotificationService::devicePlatform() {
    // The platform is read on each call, so a later SetPlatform takes effect at once; editors and
    // desktop players give None.
    switch (Device::platform()) {
        case RuntimePlatform::Android: return LocalNotificationPlatform::Android;
        case RuntimePlatform::IPhonePlayer: return LocalNotificationPlatform::IOS;
        default: return LocalNotificationPlatform::None;
    }
}

void LocalNotificationService::CreatePluginObject() { ++pluginObjects_; }

void LocalNotificationService::RegisterAlarm(int32_t id, int64_t delayMillisecond, std::string title,
                                             std::string text) {
    calls_.push_back({"RegisterAlarm", id, delayMillisecond, std::move(title), std::move(text)});
}

void LocalNotificationService::RemoveAlarm(int32_t id) { calls_.push_back({"RemoveAlarm", id, 0, {}, {}}); }

void LocalNotificationService::RemoveAllNotification() { calls_.push_back({"RemoveAllNotification", 0, 0, {}, {}}); }

// This is a reference to the live list, not a copy: later calls add to it and ClearCalls empties
// it.
const std::vector<LocalNotificationCall>& LocalNotificationService::calls() { return calls_; }

int LocalNotificationService::CallCount(const std::string& method) {
    int count = 0;
    for (const auto& call : calls_) count += call.method == method ? 1 : 0;
    return count;
}

int LocalNotificationService::pluginObjectCount() { return pluginObjects_; }

// The count of plug-in objects is left as it is.
void LocalNotificationService::ClearCalls() { calls_.clear(); }

}  // namespace platform
