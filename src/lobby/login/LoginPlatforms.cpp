/*
 * Signs the player in through a guest account, Google games or Apple game center, behind one
 * interface. LoginPlatformManager creates a platform on first use, keeps it in a map and forwards
 * calls to the current one. Initialization has to come first, since Login returns at once without
 * it. Login stores the caller's action, the server or platform service replies later, and
 * AnswerLogin hands the result back. GetAccountLoginInfo then supplies the proof for the login
 * request. Game center replies arrive through static functions, so its identity data is shared
 * static state.
 */
#include "lobby/login/LoginPlatforms.h"

#include "engine/Engine.h"
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/ServiceEnums.h"
#include "net/http/HTTPHandlers.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// The flag is set before the action runs, so the action may call Login at once; Login returns
// early while the flag is false.
void LoginPlatformBase::FinishInitialize(Action initializeEndAction) {
    _isInitialize = true;
    _initializeEndAction = std::move(initializeEndAction);
    if (_initializeEndAction) _initializeEndAction();
}

// The stored action is moved out and the member emptied before the call. A second answer to the
// same login therefore finds nothing to run, and an action that starts another Login can store a
// new one without losing it afterwards.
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
    // A device that already holds an id asks for no other, because a second sign-up would replace
    // the stored id. In that case the new action is neither kept nor called.
    if (!_isInitialize || IsLogin()) return;
    _loginEndAction = std::move(loginEndAction);
    LoginHTTPHandler_Clone* handler = LoginHTTPHandler::instance();
    if (!handler) return;
    // The id the reply issues is the account's only credential.
    HTTPRequest request("signin/guest");
    request.HideInLogs("id");
    // A sign-up that ends without a reply (after the handler's popup) issued
    // no id: it is refused, or the caller's blocker would stay up for good.
    handler->SendRequest(
        std::move(request),
        [this](const HTTPResponse& res, const HTTPHandlerBase::Param&) { ResponseGuestSignIn(res); }, {},
        "ResponseGuestSignIn", [this] { AnswerLogin(false); });
}

void GuestLoginPlatform::ResponseGuestSignIn(const HTTPResponse& res) {
    // Stays without a value both when the reply has no id and when decoding throws, so the two
    // cases end in the same refusal below.
    std::optional<std::string> id;
    try {
        if (!res.IsEmpty({"id"})) id = res.DecodeStr({"id"});
    } catch (const HTTPDecodeError& e) {
        // An id the client cannot read signs no one in, as a missing one.
        Debug::LogError(std::string("[GuestLoginPlatform] ResponseGuestSignIn, ") + e.what());
    }
    // The id is stored before the login is answered, so an action that asks for IsLogin or
    // GetAccountLoginInfo already finds it.
    if (id) StoreId(*id);
    ReportSignUp();
    AnswerLogin(id.has_value());
}

// Being signed in means that an id is stored, so a guest stays signed in after a restart without a
// new request, once the platform is initialized.
bool GuestLoginPlatform::IsLogin() { return _isInitialize && !StoredId().empty(); }

void GuestLoginPlatform::GetAccountLoginInfo(AccountLoginInfoDelegate callback) {
    if (!callback) return;
    if (!IsLogin()) {
        callback(std::nullopt);
        return;
    }
    callback(std::vector<std::string>{StoredId()});
}

std::string GuestLoginPlatform::StoredId() const { return EncryptedPlayerPrefs::GetString(_key); }
void GuestLoginPlatform::StoreId(const std::string& id) { EncryptedPlayerPrefs::SetString(_key, id); }
void GuestLoginPlatform::ReportSignUp() { AnalyticsManager::instance().SendNewUserRegister(LoginPlatformType::Guest); }

// Same key as the base class but another store. IsLogin, the sign-up reply and GetAccountLoginInfo
// reach it through the virtual StoredId and StoreId, so the two overrides must keep using the same
// store.
std::string GuestLoginPlatform_Console::StoredId() const { return QVPlayerPrefs::GetString(_key); }
void GuestLoginPlatform_Console::StoreId(const std::string& id) { QVPlayerPrefs::SetString(_key, id); }

namespace {

// Headless stand-ins: nobody is signed in until a test says so.
class StandInGamesSignIn : public GamesSignInService {
public:
    void Configure(bool, bool, bool) override {}
    void InitializeAndActivate() override {}
    void Authenticate(bool, std::function<void(bool)> answer) override {
        if (answer) answer(false);
    }
    bool IsAuthenticated() override { return false; }
    void GetServerAuthCode(std::function<void(std::string)> answer) override {
        if (answer) answer({});
    }
    void SignOut() override {}
};

class StandInGameCenter : public GameCenterService {
public:
    bool IsLocalPlayerAuthenticated() override { return false; }
    void AuthenticateLocalPlayer(std::function<void(bool)> answer) override {
        if (answer) answer(false);
    }
    // Fails through the same static function as a real service, so a waiting login gets its answer
    // by the usual path.
    void GenerateIdentitySignature() override { GameCenterLoginPlatform::OnFailed("no game center"); }
};

}  // namespace

// The installed service is looked up on each call, so one installed later is used from the next
// call on. Callers should ask again rather than keep the reference.
GamesSignInService& GamesSignInService::Current() {
    static StandInGamesSignIn standIn;
    GamesSignInService* installed = Installed();
    return installed ? *installed : standIn;
}

GameCenterService& GameCenterService::Current() {
    static StandInGameCenter standIn;
    GameCenterService* installed = Installed();
    return installed ? *installed : standIn;
}

void GoogleLoginPlatform::Initialize(Action initializeEndAction) {
    if (_isInitialize) return;
    GamesSignInService& service = GamesSignInService::Current();
    // The configuration has to be set before activation, which builds the sign-in client from it.
    service.Configure(true, true, false);
    service.InitializeAndActivate();
    FinishInitialize(std::move(initializeEndAction));
}

void GoogleLoginPlatform::Login(LoginEndAction loginEndAction) {
    if (!_isInitialize || IsLogin()) return;
    _loginEndAction = std::move(loginEndAction);
    GamesSignInService::Current().Authenticate(false, [this](bool result) { LoginCallback(result); });
}

void GoogleLoginPlatform::Logout() { GamesSignInService::Current().SignOut(); }

bool GoogleLoginPlatform::IsLogin() { return _isInitialize && GamesSignInService::Current().IsAuthenticated(); }

void GoogleLoginPlatform::GetAccountLoginInfo(AccountLoginInfoDelegate callback) {
    if (!callback) return;
    if (!IsLogin()) {
        callback(std::nullopt);
        return;
    }
    // The reply is a list of one text. When the service fails to get a code that text is empty, so
    // a receiver has to check it as well as the missing list, which here means not signed in.
    GamesSignInService::Current().GetServerAuthCode([callback](std::string code) {
        callback(std::vector<std::string>{std::move(code)});
    });
}

GameCenterLoginPlatform::GameCenterAuthData GameCenterLoginPlatform::_gameCenterAuthData;
std::function<void(bool)> GameCenterLoginPlatform::_onGameCenterResultAction;

void GameCenterLoginPlatform::Initialize(Action initializeEndAction) {
    if (_isInitialize) return;
    // Empties the shared identity, so IsLogin stays false until a new signature arrives.
    _gameCenterAuthData.ClearData();
    // The service answers through static functions that know no instance; this action leads their
    // result back to the platform that holds the waiting login.
    _onGameCenterResultAction = [this](bool result) { OnGameCenterResult(result); };
    FinishInitialize(std::move(initializeEndAction));
}

void GameCenterLoginPlatform::Login(LoginEndAction loginEndAction) {
    if (!_isInitialize || IsLogin()) return;
    _loginEndAction = std::move(loginEndAction);
    GameCenterService& service = GameCenterService::Current();
    const bool authenticated = service.IsLocalPlayerAuthenticated();
    Debug::Log(std::string("[GameCenterLoginPlatform] Login, isAuthenticated= ") + TrueFalse(authenticated));
    if (authenticated)
        service.GenerateIdentitySignature();
    else
        service.AuthenticateLocalPlayer([this](bool success) { OnLocalAuthenticateResult(success); });
}

// Success does not answer the login yet: the signature is still needed, and OnSucceeded or
// OnFailed gives the final result. Failure ends the login here.
void GameCenterLoginPlatform::OnLocalAuthenticateResult(bool success) {
    if (success) {
        Debug::Log("[GameCenterLoginPlatform] OnLocalAuthenticateResult, LocalAuthenticate success!");
        GameCenterService::Current().GenerateIdentitySignature();
        return;
    }
    Debug::LogError("[GameCenterLoginPlatform] OnLocalAuthenticateResult, LocalAuthentificate failed.");
    AnswerLogin(false);
}

// Device authentication alone does not count as signed in. The key address arrives with the
// signature, so its presence shows that the proof can be supplied.
bool GameCenterLoginPlatform::IsLogin() { return _isInitialize && !_gameCenterAuthData.publicKeyUrl.empty(); }

void GameCenterLoginPlatform::GetAccountLoginInfo(AccountLoginInfoDelegate callback) {
    if (!callback) return;
    if (!IsLogin()) {
        callback(std::nullopt);
        return;
    }
    const GameCenterAuthData& d = _gameCenterAuthData;
    // Five texts in a fixed order, with the time stamp written in decimal: 1500 becomes "1500".
    // The alias and the bundle id are kept but not sent along.
    callback(std::vector<std::string>{d.playerID, d.publicKeyUrl, d.signature, d.salt, std::to_string(d.timeStamp)});
}

void GameCenterLoginPlatform::OnSucceeded(const std::string& publicKeyUrl, uint64_t timeStamp,
                                          const std::string& signature, const std::string& salt,
                                          const std::string& playerID, const std::string& alias,
                                          const std::string& bundleID) {
    // The values follow the field order of GameCenterAuthData, which differs from the parameter
    // order: playerID comes first here but fifth among the parameters. The strings would compile
    // in any order, so a change to the struct must be repeated here. The data is filled before the
    // action runs, so IsLogin is already true inside it.
    _gameCenterAuthData = {playerID, publicKeyUrl, timeStamp, signature, salt, alias, bundleID};
    Debug::Log("[GameCenterLoginPlatform] Login, OnSucceeded");
    if (_onGameCenterResultAction) _onGameCenterResultAction(true);
}

void GameCenterLoginPlatform::OnGameShownChanged(bool isGameShown) {
    engine::Engine::Current().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void GameCenterLoginPlatform::OnFailed(const std::string& reason) {
    Debug::LogError("[GameCenterLoginPlatform] OnFailed, GameCenter login failed reason= " + reason);
    if (_onGameCenterResultAction) _onGameCenterResultAction(false);
}

std::unique_ptr<LoginPlatformBase> LoginPlatformManager::CreatePlatform(LoginPlatformType type) {
    switch (type) {
        case LoginPlatformType::Guest:
            return std::make_unique<GuestLoginPlatform>();
        case LoginPlatformType::Google:
            return std::make_unique<GoogleLoginPlatform>();
        case LoginPlatformType::Apple:
            return std::make_unique<GameCenterLoginPlatform>();
        default:
            return nullptr;
    }
}

// Makes the given type current. An initialized platform runs the action directly, as its own
// Initialize would return without calling it. A new platform, or a known one not yet initialized,
// goes on to Initialize at the end.
void LoginPlatformManager::InitializeLoginPlatform(LoginPlatformType type,
                                                   LoginPlatformBase::Action initializeEndAction) {
    // Cleared first, so a type that CreatePlatform does not know leaves no current platform
    // instead of the previous one. The action is not run in that case.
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
        // The map owns the platform and this pointer only borrows it, so it is taken before the
        // move empties the local owner. Both are set before Initialize, whose end action may
        // already call the manager.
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
    // Of the platforms created here only Google overrides Logout. For the others the empty base
    // version runs, so a guest id stays on the device and the guest remains signed in.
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
    // Destroys the platforms, so the borrowed pointer has to be cleared with them. A stored guest
    // id is not touched and counts again after the next initialization.
    _loginPlatformDictionary.clear();
    _currentLoginPlatform = nullptr;
    _currentLoginPlatformType = LoginPlatformType::NONE;
}

}  // namespace krov
