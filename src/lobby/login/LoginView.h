#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "lobby/login/UIBase.h"

namespace engine {
class UIInput;
class UISprite;
}  // namespace engine

namespace krov {

enum class LoginPlatformType : int;

class FenwoldAndroidPermissionChecker;
class HTTPRequest;
class HTTPResponse;
class ReviewStateCheckComponent;

class LoginUIBase : public SceneUIBase {};

// The login scene's root: installs the checked preference store's keys,
// initialises its views and unlocks the back key.
class LoginUIRoot : public engine::Component {
public:
    // The key list of the checked preference store; every build that must
    // read what earlier builds stored keeps these values.
    static void InstallPreferenceKeys();

protected:
    void Awake() override;

private:
    std::map<int, LoginUIBase*> _loginUIList;
};

// The gate before sign-in (permission, terms, review or maintenance,
// version), the platform sign-in, the login request and the first nickname,
// then the change to the start-up scene. Development builds sign in by
// nickname and may choose their server set.
class LoginView : public LoginUIBase {
public:
    enum class LoginType : int { kFacebook = 1, kGoogle = 2, kGameCenter = 3, kGuest = 4 };
    static constexpr int LOGIN_BLOCKER_KEY = 1004;
    static constexpr const char* CHECK_NICK_MARK_OK = "checkbox_bg_1";
    static constexpr const char* CHECK_NICK_MARK_ERROR = "checkbox_bg_2";
    static constexpr const char* LOGIN_DEVELOPMENT_NICKNAME_KEY = "LOGIN_DEVELOPMENT_NICKNAME";
    static constexpr const char* DEV_MODE_KEY = "DevMode";
    static constexpr const char* MANUAL_IP_KEY = "ManualIP";

    // The gate, step by step.
    void StartLogin();
    void CheckPermission();
    void PermissionAgree();
    void AllowPermission();
    void DenyPermission();
    void DenyAndNeverAskAgainPermission();
    void CheckTerm();
    void OpenTerms();
    void OpenPersonalInformaion();
    void AgreeTerms();
    void AgreePersonalInformation();
    void CheckReviewStateEnd(bool isReviewState);
    void CheckMaintenanceEnd(bool isProgressMaintenance);
    void NoticeButtonClick();
    void CheckVersion();
    void ResponseClientVersionInfo(const HTTPResponse& res);
    void LoadPreviousLoginPlatform();
    void LoginPlatformButtonClick(int type);
    void GuestLoginWarning();
    void LoginPlatformInitialize(LoginPlatformType type);

    // The sign-in and the first nickname.
    void LoginPlatformInitializeEndAction();
    void RequestLogin(bool result);
    void ResponseLogin(const HTTPResponse& res, const std::vector<std::any>& param);
    void NickInputChange();
    void CheckNickNameButtonClick();
    void ResponseCheckNickName(bool hasPunctuation, bool hasWhitespace, bool hasProhibitedWord, bool invalidLength,
                               bool duplicated, const std::string& prohibitedWords);
    void EnterButtonClick();
    void ResponseSetNickName(const HTTPResponse& res, const std::vector<std::any>& param);
    void LoginFinishDirection();
    void ChangeSceneToStartUp();

    // Development builds.
    void SetConnectServerUI();
    void SetConnectServer(int devMode);
    void DemoServerButtonClick() { SetConnectServer(8); }
    void QAServerButtonClick() { SetConnectServer(5); }
    void ManualServerButtonClick() { SetConnectServer(7); }
    void ManualServerIPSummit();
    void CheckLiveDebugPossible();
    void RequestLoginByNickNameForDevelopment(const std::string& nickName);
    // The access code of the live-debug lock (a build setting).
    static std::string LiveDebugAccessCode();

    bool didAgreeTerms() const { return _didAgreeTerms; }
    bool didAgreePersonalInformation() const { return _didAgreePersonalInformation; }
    bool isCheckNick() const { return _isCheckNick; }

    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnInitialize() override;
    void Start() override;

private:
    engine::GameObject* Part(std::initializer_list<int> path) const;
    engine::Routine WaitingServerAuthKey();
    void SendLoginRequest(const std::optional<std::vector<std::string>>& info);
    void SetPlatformButtonsVisible(bool visible);
    void AllAgreeTerms();
    void SetNickMark(const char* sprite);
    void ShowNickLocks(bool enterLocked);
    // A local length or emptiness refusal of the typed name, or none.
    std::optional<std::string> LocalNickError(const std::string& nick) const;
    void SendLogin(HTTPRequest&& request);
    std::string NickText() const;

    bool _didAgreeTerms = false;
    bool _didAgreePersonalInformation = false;
    bool _isCheckNick = false;
    int _userNickNameMinLength = 0;
    int _userNickNameMaxLength = 0;
    engine::Ref<ReviewStateCheckComponent> _reviewStateCheckComponent;
    engine::Ref<FenwoldAndroidPermissionChecker> _permissionChecker;
    engine::Ref<engine::GameObject> _nickNameAlertObject;
};

}  // namespace krov
