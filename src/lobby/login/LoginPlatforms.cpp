#include "lobby/login/LoginPlatforms.h"

#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "net/http/HTTPHandlers.h"
#include "net/http/core/HTTPResponse.h"

namespace krov {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

void LoginPlatformBase::FinishInitialize(Action initializeEndAction) {
    _isInitialize = true;
    _initializeEndAction = std::move(initializeEndAction);
    if (_initializeEndAction) _initializeEndAction();
}

void LoginPlatformBase::AnswerLogin(bool isLogin) {
    LoginEndAction action = std::move(_loginEndAction);
    _loginEndAction = {};
    if (action) action(isLogin);
}

void GuestLoginPlatform::Initialize(Action initializeEndAction) {
    if (_isInitialize) return;
    FinishInitialize(std::move(initializeEndAction));
}

void GuestLoginPlatform::Login(LoginEndAction loginEndAction) {
    if (!_isInitialize || IsLogin()) return;
    _loginEndAction = std::move(loginEndAction);
    LoginHTTPHandler_Clone* handler = LoginHTTPHandler::instance();
    if (!handler) return;
    handler->SendRequest(HTTPRequest("signin/guest"),
                         [this](const HTTPResponse& res, const HTTPHandlerBase::Param&) { ResponseGuestSignIn(res); });
}

void GuestLoginPlatform::ResponseGuestSignIn(const HTTPResponse& res) {
    std::optional<std::string> id;
    if (!res.IsEmpty({"id"})) id = res.DecodeStr({"id"});
    if (id) EncryptedPlayerPrefs::SetString(_key, *id);
    AnalyticsManager::instance().SendNewUserRegister(LoginPlatformType::Guest);
    AnswerLogin(id.has_value());
}

bool GuestLoginPlatform::IsLogin() { return _isInitialize && !EncryptedPlayerPrefs::GetString(_key).empty(); }

void GuestLoginPlatform::GetAccountLoginInfo(AccountLoginInfoDelegate callback) {
    if (!callback) return;
    if (!IsLogin()) {
        callback(std::nullopt);
        return;
    }
    callback(std::vector<std::string>{EncryptedPlayerPrefs::GetString(_key)});
}

std::unique_ptr<LoginPlatformBase> LoginPlatformManager::CreatePlatform(LoginPlatformType type) {
    switch (type) {
        case LoginPlatformType::Guest:
            return std::make_unique<GuestLoginPlatform>();
        default:
            return nullptr;
    }
}

void LoginPlatformManager::InitializeLoginPlatform(LoginPlatformType type,
                                                   LoginPlatformBase::Action initializeEndAction) {
    _currentLoginPlatform = nullptr;
    Debug::LogWarning("[LoginPlatformManager] InitializeLoginPlatform, loginPlatformType= " + EnumName(type));
    _currentLoginPlatformType = type;
    if (auto it = _loginPlatformDictionary.find(type); it != _loginPlatformDictionary.end()) {
        _currentLoginPlatform = it->second.get();
        const bool initialized = _currentLoginPlatform->isInitialize();
        Debug::LogWarning(std::string("[LoginPlatformManager] InitializeLoginPlatform, currentLoginPlatformInitialize= ") +
                          TrueFalse(initialized));
        if (initialized) {
            if (initializeEndAction) {
                Debug::LogWarning("[LoginPlatformManager] InitializeLoginPlatform, initializeEndAction= " +
                                  std::string("InitializeEndAction"));
                initializeEndAction();
            }
            return;
        }
    } else {
        std::unique_ptr<LoginPlatformBase> platform = CreatePlatform(type);
        if (!platform) {
            Debug::LogError("[LoginPlatformManager] InitializeLoginPlatform, Can't find type class. Type= " +
                            EnumName(type));
            return;
        }
        _currentLoginPlatform = platform.get();
        _loginPlatformDictionary.emplace(type, std::move(platform));
    }
    _currentLoginPlatform->Initialize(std::move(initializeEndAction));
}

bool LoginPlatformManager::IsLogin() { return _currentLoginPlatform && _currentLoginPlatform->IsLogin(); }

void LoginPlatformManager::Login(LoginPlatformBase::LoginEndAction loginEndAction) {
    if (!_currentLoginPlatform) {
        Debug::LogWarning("[LoginPlatformManager] Login, _currentLoginPlatform is null");
        return;
    }
    _currentLoginPlatform->Login(std::move(loginEndAction));
}

void LoginPlatformManager::Logout() {
    if (_currentLoginPlatform && _currentLoginPlatform->IsLogin()) _currentLoginPlatform->Logout();
}

void LoginPlatformManager::GetAccountLoginInfo(LoginPlatformBase::AccountLoginInfoDelegate callback) {
    if (!callback) return;
    if (!_currentLoginPlatform) {
        callback(std::nullopt);
        return;
    }
    _currentLoginPlatform->GetAccountLoginInfo(std::move(callback));
}

void LoginPlatformManager::Reset() {
    _loginPlatformDictionary.clear();
    _currentLoginPlatform = nullptr;
    _currentLoginPlatformType = LoginPlatformType::NONE;
}

}  // namespace krov
