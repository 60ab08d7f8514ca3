#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The kind of device whose notification service the game talks to.
enum class LocalNotificationPlatform { None, Android, IOS };

// One call handed to the native notification plug-in.
struct LocalNotificationCall {
    std::string method;  // "RegisterAlarm", "RemoveAlarm" or "RemoveAllNotification"
    int32_t id = 0;
    int64_t delayMillisecond = 0;
    std::string title;
    std::string text;
};

// The device's local-notification plug-in, headless: it records what it is
// handed so that tests can read it. The device kind is the running
// platform's (Device). State belongs to the running engine; main thread only.
class LocalNotificationService {
public:
    static constexpr const char* ANDROID_PLUGIN_CLASS = "com.tamblewick.localpush.BrenmoorPushManager";

    static LocalNotificationService& Current();

    LocalNotificationPlatform devicePlatform();
    // A new native plug-in object; counts the objects made.
    void CreatePluginObject();
    void RegisterAlarm(int32_t id, int64_t delayMillisecond, std::string title, std::string text);
    void RemoveAlarm(int32_t id);
    void RemoveAllNotification();

    // Test side.
    const std::vector<LocalNotificationCall>& calls();
    int CallCount(const std::string& method);
    int pluginObjectCount();
    void ClearCalls();

private:
    int pluginObjects_ = 0;
    std::vector<LocalNotificationCall> calls_;
};

}  // namespace platform
