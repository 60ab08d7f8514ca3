#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/Enum.h"

namespace krov {

// The Android runtime permissions the game can ask for.
#define KROV_ENUM_AndroidPermission(X)                                                                       \
    X(ACCESS_COARSE_LOCATION, 0) X(ACCESS_FINE_LOCATION, 1) X(ADD_VOICEMAIL, 2) X(BODY_SENSORS, 3)          \
    X(CALL_PHONE, 4) X(CAMERA, 5) X(GET_ACCOUNTS, 6) X(PROCESS_OUTGOING_CALLS, 7) X(READ_CALENDAR, 8)        \
    X(READ_CALL_LOG, 9) X(READ_CONTACTS, 10) X(READ_EXTERNAL_STORAGE, 11) X(READ_PHONE_STATE, 12)           \
    X(READ_SMS, 13) X(RECEIVE_MMS, 14) X(RECEIVE_SMS, 15) X(RECEIVE_WAP_PUSH, 16) X(RECORD_AUDIO, 17)       \
    X(SEND_SMS, 18) X(USE_SIP, 19) X(WRITE_CALENDAR, 20) X(WRITE_CALL_LOG, 21) X(WRITE_CONTACTS, 22)        \
    X(WRITE_EXTERNAL_STORAGE, 23)
KROV_DECLARE_ENUM(AndroidPermission)

// Asks the user for Android permissions through the permission plug-in,
// which answers later by calling OnAllow, OnDeny or OnDenyAndNeverAskAgain
// on this component's object (found by name).
class FenwoldAndroidPermissionChecker : public engine::Component {
public:
    static constexpr const char* kPluginClass = "com.fenwold.permission.PermissionChecker";

    void Initialize();
    void SetAction(std::function<void()> allowAction, std::function<void()> denyAction,
                   std::function<void()> denyAndNeverAskAgainAction);
    bool IsPermitted(AndroidPermission permission);
    void RequestPermission(AndroidPermission permission);
    static std::string GetPermissionString(AndroidPermission permission);

    void OnAllow() { Run(_allowAction); }
    void OnDeny() { Run(_denyAction); }
    void OnDenyAndNeverAskAgain() { Run(_denyAndNeverAskAgainAction); }
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

private:
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }

    int _permissionCheck = 0;  // the native object
    std::function<void()> _allowAction;
    std::function<void()> _denyAction;
    std::function<void()> _denyAndNeverAskAgainAction;
    bool _isInitialize = false;
};

}  // namespace krov
