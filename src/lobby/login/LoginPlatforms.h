#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Link.h"
#include "framework/GSingleton.h"

namespace krov {

enum class LoginPlatformType : int;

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

protected:
    // Where the guest id is kept, and what a finished sign-up reports.
    virtual std::string StoredId() const;
    virtual void StoreId(const std::string& id);
    virtual void ReportSignUp();

private:
    void ResponseGuestSignIn(const HTTPResponse& res);
};

// The guest account of console builds: the id lives in the enciphered
// preference file and a sign-up sends no analytics event.
class GuestLoginPlatform_Console : public GuestLoginPlatform {
protected:
    std::string StoredId() const override;
    void StoreId(const std::string& id) override;
    void ReportSignUp() override {}
};

// The Google games sign-in and the Apple game-center identity, as the
// platforms use them. Headless they are stand-ins in which nobody is signed
// in, unless a test installs one that answers as it configures it.
class GamesSignInService : public engine::OptionalLink<GamesSignInService, "GamesSignInService"> {
public:
    // Requests an ID token and a server auth code, without forced refresh.
    virtual void Configure(bool requestIdToken, bool requestServerAuthCode, bool forceRefresh) = 0;
    virtual void InitializeAndActivate() = 0;
    virtual void Authenticate(bool silent, std::function<void(bool success)> answer) = 0;
    virtual bool IsAuthenticated() = 0;
    // A fresh server auth code, re-authenticating when needed; empty on failure.
    virtual void GetServerAuthCode(std::function<void(std::string code)> answer) = 0;
    virtual void SignOut() = 0;
    static GamesSignInService& Current();
};

class GameCenterService : public engine::OptionalLink<GameCenterService, "GameCenterService"> {
public:
    virtual bool IsLocalPlayerAuthenticated() = 0;
    virtual void AuthenticateLocalPlayer(std::function<void(bool success)> answer) = 0;
    // Answers later through GameCenterLoginPlatform::OnSucceeded or OnFailed.
    virtual void GenerateIdentitySignature() = 0;
    static GameCenterService& Current();
};

// The Google games sign-in (Android).
class GoogleLoginPlatform : public LoginPlatformBase {
public:
    void Initialize(Action initializeEndAction) override;
    void Login(LoginEndAction loginEndAction) override;
    void Logout() override;
    bool IsLogin() override;
    void GetAccountLoginInfo(AccountLoginInfoDelegate callback) override;
    void LoginCallback(bool result) { AnswerLogin(result); }
};

// The Apple game-center identity (iOS).
class GameCenterLoginPlatform : public LoginPlatformBase {
public:
    // The identity the game-center signature service hands back.
    struct GameCenterAuthData {
        std::string playerID;
        std::string publicKeyUrl;
        uint64_t timeStamp = 0;
        std::string signature;
        std::string salt;
        std::string alias;
        std::string bundleID;
        void ClearData() { *this = GameCenterAuthData(); }
    };

    void Initialize(Action initializeEndAction) override;
    void Login(LoginEndAction loginEndAction) override;
    bool IsLogin() override;
    void GetAccountLoginInfo(AccountLoginInfoDelegate callback) override;

    // The signature service's answers.
    static void OnSucceeded(const std::string& publicKeyUrl, uint64_t timeStamp, const std::string& signature,
                            const std::string& salt, const std::string& playerID, const std::string& alias,
                            const std::string& bundleID);
    static void OnFailed(const std::string& reason);
    static const GameCenterAuthData& gameCenterAuthData() { return _gameCenterAuthData; }
    // The platform's overlay covering or uncovering the game: the game's time
    // runs only while it is shown.
    static void OnGameShownChanged(bool isGameShown);

private:
    void OnLocalAuthenticateResult(bool success);
    void OnGameCenterResult(bool result) { AnswerLogin(result); }

    static GameCenterAuthData _gameCenterAuthData;
    static std::function<void(bool)> _onGameCenterResultAction;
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
    // Forgets every platform (a new run of the application).
    void Reset();

private:
    static std::unique_ptr<LoginPlatformBase> CreatePlatform(LoginPlatformType type);

    std::map<LoginPlatformType, std::unique_ptr<LoginPlatformBase>> _loginPlatformDictionary;
    LoginPlatformBase* _currentLoginPlatform = nullptr;
    LoginPlatformType _currentLoginPlatformType{};
};

}  // namespace krov
