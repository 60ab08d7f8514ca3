/*
 * Bridges permission requests to a native plug-in object and its answers back to three stored
 * actions. Initialize creates the native object and tells it this game object's name; until then
 * checks and requests only log an error. An answer arrives later through OnMessage, which picks
 * the action to run.
 */
#include "framework/FenwoldAndroidPermissionChecker.h"

#include "engine/Log.h"
#include "framework/Debug.h"
#include "platform/NativePlugins.h"

namespace krov {

void FenwoldAndroidPermissionChecker::Initialize() {
    if (_isInitialize) return;
    auto& plugins = platform::NativePlugins::Current();
    _permissionCheck = plugins.NewObject(kPluginClass);
    // The name is handed over once, here, so the object should already have its final name.
    const std::string& name = gameObject().name();
    plugins.Call(_permissionCheck, "Initialize", {name});
    Debug::Log("[FenwoldAndroidPermissionChecker] Initialize, name= " + name);
    Debug::Log("[FenwoldAndroidPermissionChecker] Initialize, Call");
    _isInitialize = true;
}

void FenwoldAndroidPermissionChecker::SetAction(std::function<void()> allowAction, std::function<void()> denyAction,
                                                std::function<void()> denyAndNeverAskAgainAction) {
    // One set of actions serves all requests and replaces the set before it. Set them before
    // requesting; an empty action is skipped when its answer comes.
    _allowAction = std::move(allowAction);
    _denyAction = std::move(denyAction);
    _denyAndNeverAskAgainAction = std::move(denyAndNeverAskAgainAction);
}

bool FenwoldAndroidPermissionChecker::IsPermitted(AndroidPermission permission) {
    if (!_isInitialize) {
        engine::Log::Error("[FenwoldAndroidPermissionChecker] IsPermitted, Need to initialize");
        return false;
    }
    auto answer = platform::NativePlugins::Current().Call(_permissionCheck, "HasPermission", {GetPermissionString(permission)});
    // An answer that holds no bool counts as not granted.
    const bool* granted = std::get_if<bool>(&answer);
    return granted && *granted;
}

void FenwoldAndroidPermissionChecker::RequestPermission(AndroidPermission permission) {
    if (!_isInitialize) {
        engine::Log::Error("[FenwoldAndroidPermissionChecker] RequestPermission, Need to initialize");
        return;
    }
    platform::NativePlugins::Current().Call(_permissionCheck, "RequestPermission", {GetPermissionString(permission)});
}

std::string FenwoldAndroidPermissionChecker::GetPermissionString(AndroidPermission permission) {
    // The member name becomes part of the Android name, so CAMERA gives
    // "android.permission.CAMERA". Renaming a member changes what is asked for.
    return "android.permission." + EnumName(permission);
}

bool FenwoldAndroidPermissionChecker::OnMessage(std::string_view name, const engine::MessageArgs&) {
    // These strings are the plug-in's side of the contract and must match it exactly. The
    // arguments are ignored, so an action is not told which permission was answered.
    if (name == "OnAllow")
        OnAllow();
    else if (name == "OnDeny")
        OnDeny();
    else if (name == "OnDenyAndNeverAskAgain")
        OnDenyAndNeverAskAgain();
    else
        return false;
    return true;
}

}  // namespace krov
