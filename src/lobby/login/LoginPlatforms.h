#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/enums/GameEnumsAToL.h"

namespace krov {

class HTTPResponse;

// One account system that signs the player in and supplies the account
// proof the login request carries.
class LoginPlatformBase {
public:
    using Action = std::function<void()>;
    using LoginEndAction = std::function<void(bool isLogin)>;
    // The account proof in the platform's order, or none when not signed in.
    using AccountLoginInfoDelegate = std::function<void(std::optional<std::vector<std::string>> info)>;

    virtual ~LoginPlatformBase() = default;
    virtual void Initialize(Action initializeEndAction) { _initializeEndAction = std::move(initializeEndAction); }
    virtual void Login(LoginEndAction loginEndAction) { _loginEndAction = std::move(loginEndAction); }
    virtual void Logout() {}
    virtual bool IsLogin() { return false; }
    virtual void GetAccountLoginInfo(AccountLoginInfoDelegate callback) {
        if (callback) callback(std::nullopt);
    }
    bool isInitialize() const { return _isInitialize; }

protected:
    // Marks the platform initialised and runs the stored end action.
    void FinishInitialize(Action initializeEndAction);
    // Answers the stored login action once.
    void AnswerLogin(bool isLogin);

    bool _isInitialize = false;
    Action _initializeEndAction;
    LoginEndAction _loginEndAction;
};

// A guest account issued by the login server; its id is kept on the device.
class GuestLoginPlatform : public LoginPlatformBase {
public:
    static constexpr const char* _key = "LOGIN_GUEST_ID";

    void Initialize(Action initializeEndAction) override;
    void Login(LoginEndAction loginEndAction) override;
    bool IsLogin() override;
    void GetAccountLoginInfo(AccountLoginInfoDelegate callback) override;

private:
    void ResponseGuestSignIn(const HTTPResponse& res);
};

// Creates each platform once, keeps the one in use and forwards to it.
class LoginPlatformManager : public GSingleton<LoginPlatformManager> {
public:
    void InitializeLoginPlatform(LoginPlatformType type, LoginPlatformBase::Action initializeEndAction);
    bool IsLogin();
    void Login(LoginPlatformBase::LoginEndAction loginEndAction);
    void Logout();
    void GetAccountLoginInfo(LoginPlatformBase::AccountLoginInfoDelegate callback);
    LoginPlatformType currentLoginPlatformType() const { return _currentLoginPlatformType; }
    LoginPlatformBase* currentLoginPlatform() const { return _currentLoginPlatform; }
    // Forgets every platform (a new run of the application).
    void Reset();

private:
    static std::unique_ptr<LoginPlatformBase> CreatePlatform(LoginPlatformType type);

    std::map<LoginPlatformType, std::unique_ptr<LoginPlatformBase>> _loginPlatformDictionary;
    LoginPlatformBase* _currentLoginPlatform = nullptr;
    LoginPlatformType _currentLoginPlatformType = LoginPlatformType::NONE;
};

}  // namespace krov
