#include "platform/LocalNotificationService.h"

#include "engine/Engine.h"

namespace platform {

LocalNotificationService& LocalNotificationService::Current() {
    static LocalNotificationService service;
    service.ForgetEarlierEngine();
    return service;
}

void LocalNotificationService::ForgetEarlierEngine() {
    const uint64_t running = engine::Engine::CurrentId();
    if (running == engineId_) return;
    engineId_ = running;
    platform_ = LocalNotificationPlatform::None;
    pluginObjects_ = 0;
    calls_.clear();
}

LocalNotificationPlatform LocalNotificationService::devicePlatform() { return platform_; }

void LocalNotificationService::CreatePluginObject() { ++pluginObjects_; }

void LocalNotificationService::RegisterAlarm(int32_t id, int64_t delayMillisecond, std::string title,
                                             std::string text) {
    calls_.push_back({"RegisterAlarm", id, delayMillisecond, std::move(title), std::move(text)});
}

void LocalNotificationService::RemoveAlarm(int32_t id) { calls_.push_back({"RemoveAlarm", id, 0, {}, {}}); }

void LocalNotificationService::RemoveAllNotification() { calls_.push_back({"RemoveAllNotification", 0, 0, {}, {}}); }

void LocalNotificationService::SetDevicePlatform(LocalNotificationPlatform platform) { platform_ = platform; }

const std::vector<LocalNotificationCall>& LocalNotificationService::calls() { return calls_; }

int LocalNotificationService::CallCount(const std::string& method) {
    int count = 0;
    for (const auto& call : calls_) count += call.method == method ? 1 : 0;
    return count;
}

int LocalNotificationService::pluginObjectCount() { return pluginObjects_; }

void LocalNotificationService::ClearCalls() { calls_.clear(); }

}  // namespace platform
