#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

namespace krov {

class LocalPushBase;

// The game's local notifications: features add and remove alarms while the
// game runs; all alarms go to the device when the application pauses or
// quits (when the player allows notifications) and are taken back when it
// resumes. Main thread only.
class LocalPushManager : public MonoSingleton<LocalPushManager> {
public:
    // An action run just before the alarms are handed over. Two actions with
    // the same target and name are the same action.
    struct PauseAction {
        const void* target = nullptr;
        std::string name;
        std::function<void()> run;
    };

    LocalPushManager();
    ~LocalPushManager() override;

    // A delay worked out from far-off times as the 32 bits an alarm's delay
    // takes hold it: beyond them the nearest it can be, never a wrapped one
    // (a time 30 days away wrapped to a negative delay, which an alarm takes
    // as none: the row's own delay, or no alarm).
    static int32_t DelayWithin32Bits(int64_t milliseconds);

    void Initialize();
    // The alarm's id, or 0 when nothing was stored (no plug-in, or disabled).
    // An id of 0 asks for a new automatic id.
    int32_t AddPushAlarmData(const std::string& pushTitle, const std::string& pushDescription,
                             int32_t pushLaunchDelayMillisecond, int32_t pushRegisterID);
    void RemovePushAlarmData(int32_t pushRegisterID);
    void SetPushAddWhenApplicationPauseAction(PauseAction action);
    // Takes back every action of a target that goes away before the manager.
    void RemovePushAddWhenApplicationPauseAction(const void* target);
    void ClearLocalPushData();
    bool IsReadyLocalPushPlugin() const { return _isReadyPlugin; }

    void isLocalPushEnable(bool enable) { _isLocalPushEnable = enable; }
    bool isLocalPushEnable() const { return _isLocalPushEnable; }
    // The platform's alarm list (none off the phone platforms).
    const LocalPushBase* localPush() const { return _localPush.get(); }

protected:
    void OnInitialize() override { Initialize(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void HandOver();

    std::unique_ptr<LocalPushBase> _localPush;
    bool _isReadyPlugin = false;
    bool _isInitialize = false;
    bool _isLocalPushEnable = false;
    std::vector<PauseAction> _pushAddWhenApplicationPauseAction;
};

}  // namespace krov
