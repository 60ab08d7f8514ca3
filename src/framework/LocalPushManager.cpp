#include "framework/LocalPushManager.h"

#include <algorithm>

#include "framework/LocalPushBase.h"
#include "framework/SaturatingTruncate.h"
#include "platform/LocalNotificationService.h"

namespace krov {

LocalPushManager::LocalPushManager() = default;
LocalPushManager::~LocalPushManager() = default;

void LocalPushManager::Initialize() {
    if (_isInitialize) return;
    switch (platform::LocalNotificationService::Current().devicePlatform()) {
        case platform::LocalNotificationPlatform::IOS:
            _localPush = std::make_unique<LocalPushForiOS>();
            break;
        case platform::LocalNotificationPlatform::Android:
            _localPush = std::make_unique<LocalPushForAndroid>();
            break;
        default:
            // Tried again at the next pause or quit.
            _isReadyPlugin = false;
            return;
    }
    _isReadyPlugin = true;
    _localPush->Initialize();
    // Nothing stays scheduled with the device while the game runs.
    _localPush->RemoveRegisterAllPushAlarm();
    _isInitialize = true;
}

int32_t LocalPushManager::DelayWithin32Bits(int64_t milliseconds) {
    return SaturatingNarrow(milliseconds);
}

int32_t LocalPushManager::AddPushAlarmData(const std::string& pushTitle, const std::string& pushDescription,
                                           int32_t pushLaunchDelayMillisecond, int32_t pushRegisterID) {
    if (!_isReadyPlugin || !_isLocalPushEnable) return 0;
    return _localPush->AddPushAlarmData(pushTitle, pushDescription, pushLaunchDelayMillisecond, pushRegisterID);
}

void LocalPushManager::RemovePushAlarmData(int32_t pushRegisterID) {
    if (_isReadyPlugin) _localPush->RemovePushAlarmData(pushRegisterID);
}

void LocalPushManager::SetPushAddWhenApplicationPauseAction(PauseAction action) {
    auto& actions = _pushAddWhenApplicationPauseAction;
    std::erase_if(actions, [](const PauseAction& listed) { return !listed.run; });
    if (!action.run) return;
    const bool listed = std::any_of(actions.begin(), actions.end(), [&](const PauseAction& other) {
        return other.target == action.target && other.name == action.name;
    });
    if (!listed) actions.push_back(std::move(action));
}

void LocalPushManager::RemovePushAddWhenApplicationPauseAction(const void* target) {
    std::erase_if(_pushAddWhenApplicationPauseAction,
                  [target](const PauseAction& listed) { return listed.target == target; });
}

void LocalPushManager::ClearLocalPushData() {
    if (_isReadyPlugin) _localPush->ClearLocalPushData();
}

void LocalPushManager::HandOver() {
    if (!_isReadyPlugin || !_isLocalPushEnable) return;
    auto& actions = _pushAddWhenApplicationPauseAction;
    std::erase_if(actions, [](const PauseAction& listed) { return !listed.run; });
    // A copy: an action may register further actions.
    const auto running = actions;
    for (const auto& action : running) action.run();
    _localPush->RegisterAllPushAlarm();
}

void LocalPushManager::OnApplicationPause(bool paused) {
    Initialize();
    if (paused) {
        HandOver();
    } else if (_isReadyPlugin) {
        _localPush->RemoveRegisterAllPushAlarm();
    }
}

void LocalPushManager::OnApplicationQuit() {
    Initialize();
    HandOver();
    MonoSingleton<LocalPushManager>::OnApplicationQuit();
}

}  // namespace krov
