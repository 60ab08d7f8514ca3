/*
 * Drives the login platforms (guest, console guest, Apple and Google) through a sign-in against a
 * local test server or a fake platform service. A case initialises a platform, either through the
 * shared manager or directly, logs in, and then asks for the account proof. The guest platforms
 * answer only after the engine has stepped long enough for the HTTP reply, so those cases wait
 * with RunUntil. The fakes answer inside the call, so the Apple and Google cases check the result
 * at once. Stored guest ids and the manager's current platform are shared state, which is why the
 * order of storing, initialising and logging in matters.
 */
#include <gmock/gmock.h>

#include "LoginFixture.h"
#include "framework/FirebaseController.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/ServiceEnums.h"
#include "platform/MobileAnalyticsService.h"

namespace {

using krov::EncryptedPlayerPrefs;
using krov::GameCenterLoginPlatform;
using krov::LoginPlatformManager;
using krov::LoginPlatformType;
using logintest::HttpTestServer;

// Stands in for the Apple service and answers at once with authenticateAnswer.
// IsLocalPlayerAuthenticated keeps reporting false whatever that answer was, because nothing here
// changes the authenticated flag.
class FakeGameCenter : public krov::GameCenterService {
public:
    bool authenticated = false;
    bool authenticateAnswer = true;
    int signatures = 0;
    bool IsLocalPlayerAuthenticated() override { return authenticated; }
    void AuthenticateLocalPlayer(std::function<void(bool)> answer) override { answer(authenticateAnswer); }
    // The identity comes back through the platform's static OnSucceeded, not through a return
    // value. It runs before this call returns, so a login that asks for a signature can be
    // complete by the time Login returns.
    void GenerateIdentitySignature() override {
        ++signatures;
        GameCenterLoginPlatform::OnSucceeded("https://keys.example/k", 1700000000123ull, "sig", "salt", "P:1", "alias",
                                             "com.fenwold.krov");
    }
};

// Records each configuration, activation, sign-in and sign-out as text, so a test can compare the
// whole sequence in order. Asking for the auth code or the authentication state is not recorded.
class FakeGamesSignIn : public krov::GamesSignInService {
public:
    bool answer = false;
    bool authenticated = false;
    std::vector<std::string> calls;
    void Configure(bool idToken, bool authCode, bool refresh) override {
        // The flags become words in a fixed order: true, true, false gives "configure id code
        // no-refresh".
        calls.push_back(std::string("configure ") + (idToken ? "id " : "") + (authCode ? "code " : "") +
                        (refresh ? "refresh" : "no-refresh"));
    }
    void InitializeAndActivate() override { calls.push_back("activate"); }
    void Authenticate(bool silent, std::function<void(bool)> done) override {
        calls.push_back(silent ? "silent" : "interactive");
        // The state is set before the callback runs, so code that asks IsAuthenticated from inside
        // the callback already sees the new result.
        authenticated = answer;
        done(answer);
    }
    bool IsAuthenticated() override { return authenticated; }
    void GetServerAuthCode(std::function<void(std::string)> done) override { done("auth-code-1"); }
    void SignOut() override { calls.push_back("sign out"); }
};

class LoginPlatformsTest : public logintest::LoginFixture {
protected:
    LoginPlatformManager& manager = LoginPlatformManager::instance();
};

TEST_F(LoginPlatformsTest, AGuestWithAStoredIdIsSignedInAtOnceAndASecondInitialiseAnswersThroughTheManager) {
    // The id has to be stored before the platform is initialised, since initialisation is what
    // turns a stored id into a signed-in guest.
    EncryptedPlayerPrefs::SetString("LOGIN_GUEST_ID", "g-1");
    int ended = 0;
    manager.InitializeLoginPlatform(LoginPlatformType::Guest, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(manager.IsLogin());
    manager.InitializeLoginPlatform(LoginPlatformType::Guest, [&] { ++ended; });
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(log.Contains("[LoginPlatformManager] InitializeLoginPlatform, currentLoginPlatformInitialize= True"));

    int answers = 0;
    manager.Login([&](bool) { ++answers; });
    // A few frames pass so that a late answer or request would show up; checking right after Login
    // could miss one.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(answers, 0) << "a signed-in platform neither asks nor answers";
    EXPECT_EQ(Count("/login/signin/guest"), 0);
    std::optional<std::vector<std::string>> info;
    manager.GetAccountLoginInfo([&](auto proof) { info = proof; });
    EXPECT_EQ(info, std::vector<std::string>{"g-1"});
}

// An id that is missing, or that the client cannot read, signs no one in: the
// answer is false (so the player is told), never no answer at all.
TEST_F(LoginPlatformsTest, AGuestSignUpWithoutAnIdAnswersFalse) {
    // The three replies are no id, an id that is an object and an id that is an array. Valid JSON
    // is therefore not enough: the id itself has to be readable as text.
    for (const char* reply : {"{}", R"({"id":{"value":"g-1"}})", R"({"id":["g-1"]})"}) {
        SCOPED_TRACE(reply);
        // The reply is captured by value because the handler runs later, when the request reaches
        // the server.
        server.Route("/login/signin/guest", [reply](const HttpTestServer::Request&) { return logintest::Json(reply); });
        manager.InitializeLoginPlatform(LoginPlatformType::Guest, {});
        std::optional<bool> answer;
        manager.Login([&](bool result) { answer = result; });
        RunUntil([&] { return answer.has_value(); });
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(*answer);
        // Nothing may be stored after a failed sign-up; a stored id would make the next pass start
        // already signed in.
        EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_GUEST_ID"), "");
    }
}

// A sign-up dropped because the sign-in server is still busy names the delegates in the reporter's log.
TEST_F(LoginPlatformsTest, ASignUpMetByABusyHandlerIsLoggedUnderItsDelegatesName) {
    server.Route("/login/signin/guest", [](const HttpTestServer::Request&) { return logintest::Json("{}"); });
    manager.InitializeLoginPlatform(LoginPlatformType::Guest, {});
    // This local capture hides the fixture's log, so the check below sees only lines written from
    // here on.
    engine::LogCapture log;
    std::optional<bool> answer;
    // No frame runs between the two calls, so the first request is still under way when the second
    // arrives and is dropped.
    manager.Login([&](bool result) { answer = result; });
    manager.Login([&](bool result) { answer = result; });
    EXPECT_TRUE(log.Contains("[HTTPHandlerBase] Already requesting for=ResponseGuestSignIn RequestCallback "
                             "failed!=ResponseGuestSignIn"));
    // The callbacks hold a reference to the local answer, so the test waits for the first request
    // to finish before that variable goes away.
    RunUntil([&] { return answer.has_value(); });
}

TEST_F(LoginPlatformsTest, TheConsoleGuestKeepsItsIdInTheEncipheredFile) {
    server.Route("/login/signin/guest", [](const HttpTestServer::Request&) { return logintest::Json(R"({"id":"c-7"})"); });
    krov::GuestLoginPlatform_Console console;
    console.Initialize({});
    std::optional<bool> answer;
    console.Login([&](bool result) { answer = result; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(*answer);
    // The console guest shares the key name LOGIN_GUEST_ID with the ordinary guest but writes it
    // to a different store, so both stores are read to tell them apart.
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("LOGIN_GUEST_ID"), "c-7");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_GUEST_ID"), "") << "the checked store is left alone";
    std::optional<std::vector<std::string>> info;
    console.GetAccountLoginInfo([&](auto proof) { info = proof; });
    EXPECT_EQ(info, std::vector<std::string>{"c-7"});
}

// A live build reports a guest sign-up as a new user; the console guest,
// which keeps its id elsewhere, reports nothing.
TEST_F(LoginPlatformsTest, OnlyTheGuestReportsItsSignUpAsANewUser) {
    server.Route("/login/signin/guest", [](const HttpTestServer::Request&) { return logintest::Json(R"({"id":"n-1"})"); });
    SetConfig(6, false);
    krov::FirebaseController::instance().FirebaseInitialize();
    // The dependency check is completed before either sign-up, so an empty event list after the
    // console's turn does not just mean that analytics was still waiting.
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
    auto signUp = [&](krov::GuestLoginPlatform& platform) {
        platform.Initialize({});
        std::optional<bool> answer;
        platform.Login([&](bool result) { answer = result; });
        RunUntil([&] { return answer.has_value(); });
        EXPECT_EQ(answer, true);
    };
    // The console goes first because logged events add up: after the ordinary guest's two events
    // the list could no longer be empty.
    krov::GuestLoginPlatform_Console console;
    signUp(console);
    EXPECT_TRUE(platform::MobileAnalyticsService::Current().loggedEvents().empty());
    krov::GuestLoginPlatform guest;
    signUp(guest);
    std::vector<std::string> names;
    for (const auto& e : platform::MobileAnalyticsService::Current().loggedEvents()) names.push_back(e.name);
    EXPECT_THAT(names, testing::ElementsAre("QUADDLELog_NewUserRegister", "QUADDLELog_NewUserRegisterSimple_Guest"));
}

TEST_F(LoginPlatformsTest, AnUninitialisedGuestAnswersTheProofOnceWithNothing) {
    EncryptedPlayerPrefs::SetString("LOGIN_GUEST_ID", "g-2");
    // Initialize is left out on purpose. The id stored above must not count until then, so the
    // proof is empty and the guest is not signed in.
    krov::GuestLoginPlatform guest;
    int answers = 0;
    guest.GetAccountLoginInfo([&](auto proof) {
        ++answers;
        EXPECT_FALSE(proof.has_value());
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(guest.IsLogin());
}

TEST_F(LoginPlatformsTest, TheGameRunsOnlyWhileTheAppleOverlayLeavesItShown) {
    // Hiding the game sets the time scale to 0, which stops scaled time; showing it again puts the
    // scale back to 1.
    GameCenterLoginPlatform::OnGameShownChanged(false);
    EXPECT_EQ(engine::Engine::Current().timeScale(), 0.0f);
    GameCenterLoginPlatform::OnGameShownChanged(true);
    EXPECT_EQ(engine::Engine::Current().timeScale(), 1.0f);
}

TEST_F(LoginPlatformsTest, WithoutACurrentPlatformTheAccountInfoIsAnsweredOnceWithNothing) {
    int answers = 0;
    bool empty = false;
    manager.GetAccountLoginInfo([&](auto proof) {
        ++answers;
        empty = !proof.has_value();
    });
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(empty);
    // The counter carries on from the query above, so staying at 1 means that the end callback
    // never ran for this type.
    manager.InitializeLoginPlatform(LoginPlatformType::NONE, [&] { ++answers; });
    EXPECT_EQ(answers, 1) << "an unsupported type never answers";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find type class. Type= NONE"));
}

TEST_F(LoginPlatformsTest, TheAppleIdentityIsTheProofAndItsTimestampTravelsAsDecimalText) {
    auto center = std::make_unique<FakeGameCenter>();
    // The raw pointer is taken before ownership moves to the service, so the test can still read
    // the counter and change the answer afterwards.
    FakeGameCenter* fake = center.get();
    krov::GameCenterService::Install(std::move(center));
    manager.InitializeLoginPlatform(LoginPlatformType::Apple, {});
    EXPECT_FALSE(manager.IsLogin());
    std::optional<bool> answer;
    manager.Login([&](bool result) { answer = result; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(fake->signatures, 1);
    std::optional<std::vector<std::string>> info;
    manager.GetAccountLoginInfo([&](auto proof) { info = proof; });
    // The proof has its own order: player id, key address, signature, salt, timestamp. The alias
    // and the bundle name passed to OnSucceeded are not part of it, and the number 1700000000123
    // arrives as the text "1700000000123".
    EXPECT_EQ(info, (std::vector<std::string>{"P:1", "https://keys.example/k", "sig", "salt", "1700000000123"}));

    fake->authenticateAnswer = false;
    // Initialising again while a platform is in place only answers through the manager, as the
    // guest case shows, so the manager is reset first to get a fresh Apple platform.
    LoginPlatformManager::instance().Reset();
    manager.InitializeLoginPlatform(LoginPlatformType::Apple, {});
    // The identity is held statically and would outlive the platform object; clearing it keeps the
    // first player's proof out of a later login.
    EXPECT_TRUE(GameCenterLoginPlatform::gameCenterAuthData().publicKeyUrl.empty()) << "cleared at initialisation";
    answer.reset();
    manager.Login([&](bool result) { answer = result; });
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalAuthentificate failed."));
}

TEST_F(LoginPlatformsTest, GoogleAsksForATokenAndAuthCodeSignsInInteractivelyAndSignsOut) {
    auto service = std::make_unique<FakeGamesSignIn>();
    FakeGamesSignIn* fake = service.get();
    krov::GamesSignInService::Install(std::move(service));
    manager.InitializeLoginPlatform(LoginPlatformType::Google, {});
    std::optional<bool> answer;
    manager.Login([&](bool result) { answer = result; });
    EXPECT_EQ(answer, false) << "refused";
    // A refusal does not end the platform: the same one may be asked again, without another
    // initialisation.
    fake->answer = true;
    manager.Login([&](bool result) { answer = result; });
    EXPECT_EQ(answer, true);
    std::optional<std::vector<std::string>> info;
    manager.GetAccountLoginInfo([&](auto proof) { info = proof; });
    EXPECT_EQ(info, std::vector<std::string>{"auth-code-1"});
    manager.Logout();
    // Configure and activate appear once although Login ran twice, so they belong to
    // initialisation. Both logins are interactive, including the one after the refusal.
    EXPECT_THAT(fake->calls, testing::ElementsAre("configure id code no-refresh", "activate", "interactive",
                                                  "interactive", "sign out"));
}

}  // namespace
