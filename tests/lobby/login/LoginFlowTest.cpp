/*
 * Plays the login scene from opening to the change to StartUp against a local HTTP server,
 * checking requests, stored preferences, popups, toasts and log lines at each stage. The gate
 * under test runs in a fixed order: storage permission on Android, the two terms, the review file,
 * the maintenance file, the version, then a platform sign-in and possibly a nickname. A test first
 * writes preferences and server routes, then calls LoadLogin, because the scene reads both as it
 * starts. It then steps frames with RunUntil until a visible result appears. The fixtures differ
 * in the build configuration or device platform they set before the scene loads.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <memory>

#include "platform/Browser.h"
#include "engine/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/web/WebRequest.h"
#include "framework/AssetBundleLoader.h"
#include "framework/EffectAudioController.h"
#include "framework/FirebaseController.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/PlatformInfoManager.h"
#include "framework/QVPlayerPrefs.h"
#include "platform/Device.h"
#include "platform/MobileAnalyticsService.h"
#include "platform/NativePlugins.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/FenwoldAndroidPermissionChecker.h"
#include "LoginFixture.h"
#include "state/StorageUser.h"
#include "tables/core/TableUIString.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::EncryptedPlayerPrefs;
using logintest::HttpTestServer;
using logintest::Json;
using logintest::PopupTexts;

// The flow on a desktop, with helpers for the state most gate tests start from. The helpers only
// prepare preferences or routes, or read the blocker; the scene itself starts with LoadLogin in
// the test body.
class LoginFlowTest : public logintest::LoginFixture {
protected:
    // Leaves the preferences a guest would have after an earlier sign-in. Agreed terms keep the
    // terms panel from holding the gate, and the stored platform with its id lets the login
    // request go out without a button press. It has to run before LoadLogin.
    void AgreedGuest(const std::string& guestId) {
        krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
        EncryptedPlayerPrefs::SetString("LOGIN_PLATFORM", "Guest");
        EncryptedPlayerPrefs::SetString("LOGIN_GUEST_ID", guestId);
    }
    // The version is pasted into the JSON as it stands, so it must need no escaping. The handler
    // keeps its own copy, because it runs long after this call has returned. "1.0.0" lets the
    // client pass; "1.0.1" counts as newer and sends it to the store.
    void ServeVersion(const std::string& version) {
        server.Route("/login/version", [version](const HttpTestServer::Request&) {
            return Json(R"({"version":")" + version + R"(","url":"https://store.example/krov"})");
        });
    }
    // Looks for the key that the login flow holds while a sign-in is under way. This is narrower
    // than isBlocked(): the blocker can be up with an empty key list, as it is during the nickname
    // panel's slide. With no blocker object there is nothing held, so the answer is false.
    bool Blocked1004() const {
        auto* blocker = krov::GlobalUIEventBlocker::instance();
        if (!blocker) return false;
        const auto& keys = blocker->blockKeyList();
        return std::find(keys.begin(), keys.end(), 1004) != keys.end();
    }
};

// Covers the shortest way through the gate: with everything stored, no button is pressed between
// LoadLogin and StartUp. The counts afterwards show that each stage asked the server once and that
// the sign-up request was left out.
TEST_F(LoginFlowTest, AReturningGuestPassesTheGateWithoutAPanelAndReachesStartUp) {
    AgreedGuest("guest-7");
    ServeNoReviewNoMaintenance();
    ServeVersion("1.0.0");
    ServeLogin("/login/login/guest",
               R"({"userNo":12345678901,"key":"k-1","requireToSetNick":false,"showBundleSize":false})");
    LoadLogin();
    // The next scene is set last, after the login reply has been handled, so the checks below can
    // read the stored account and the request counts without waiting further.
    RunUntil([] { return krov::SceneChanger::nextScene() == krov::SceneList::StartUp; });

    EXPECT_EQ(Count("/res/review.txt"), 1);
    EXPECT_EQ(Count("/res/maintenance_ENG.json"), 1) << "the language's maintenance file";
    ASSERT_EQ(Count("/login/version"), 1);
    EXPECT_EQ(Count("/login/signin/guest"), 0) << "a stored guest id is signed in already";
    const auto version = Bodies("/login/version")[0];
    for (const char* key : {"osType", "marketType", "versionCode", "packageName"}) EXPECT_TRUE(version.contains(key)) << key;
    ASSERT_EQ(Count("/login/login/guest"), 1);
    const auto login = Bodies("/login/login/guest")[0];
    EXPECT_EQ(login["id"], "guest-7");
    for (const char* key : {"osType", "pushRegId", "marketType", "versionCode", "packageName", "GameVersion"})
        EXPECT_TRUE(login.contains(key)) << key;
    // The number does not fit in 32 bits, whose largest value is 4294967295. A user number
    // narrowed on its way from the reply to the store would arrive as 3755744309 and fail here.
    EXPECT_EQ(krov::StorageUser::instance().userNo(), 12345678901u);
    EXPECT_EQ(krov::StorageUser::instance().key(), "k-1");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM"), "Guest");
    EXPECT_EQ(krov::PlatformInfoManager::storeURL, "https://store.example/krov");
    EXPECT_FALSE(Blocked1004());
    EXPECT_TRUE(log.Contains("[LoginView] LoadPreviousLoginPlatform, previewLoginPlatform : Guest"));
}

// Follows both toggles through on and off. Terms go on, off, and on again, while the personal
// information toggle goes on in between; the panel closes only at the moment both are on, and that
// is also when the agreement is stored.
TEST_F(LoginFlowTest, TermsAreAgreedOnlyWhenBothTogglesAreOn) {
    ServeNoReviewNoMaintenance();
    LoadLogin();
    ASSERT_TRUE(Active("1_LoginView/2_TermsParent"));
    auto* view = View();
    view->AgreeTerms();
    view->AgreeTerms();
    EXPECT_FALSE(view->didAgreeTerms()) << "a second press turns it off";
    EXPECT_EQ(Find("1_LoginView/2_TermsParent/3_TermsAgree")->GetComponent<engine::UISprite>()->spriteName, "btn_2");
    // This toggle is pressed through an injected click, which also proves that the button in the
    // scene is wired to the view. The terms toggle is called directly instead.
    engine().input().InjectClick("UI Root/1_LoginView/2_TermsParent/4_PersonalInformationAgree");
    Step();
    EXPECT_TRUE(view->didAgreePersonalInformation());
    EXPECT_TRUE(Active("1_LoginView/2_TermsParent"));
    // The third press turns the terms on again. Personal information is already on, so this one
    // completes the pair and closes the panel within the call.
    view->AgreeTerms();
    EXPECT_FALSE(Active("1_LoginView/2_TermsParent"));
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool("AgreeTerms", false));
    // The request for the review file is the sign that the gate has moved on from the terms to its
    // next stage.
    RunUntil([&] { return Count("/res/review.txt") == 1; });

    view->OpenTerms();
    view->OpenPersonalInformaion();
    EXPECT_THAT(platform::Browser::openedURLs(),
                testing::ElementsAre("https://krov.example/en/terms", "https://krov.example/en/privacy"))
        << "the pages of the current language";
}

// The device options stored by an earlier run take effect as the login
// screen opens, before any other scene could apply them.
TEST_F(LoginFlowTest, TheStoredOptionsAreAppliedWhenTheLoginSceneOpens) {
    // The option has to be stored before the scene loads, since the test expects it to be applied
    // on opening. Stored option 2 is expected to come out as a target of 60 frames per second.
    EncryptedPlayerPrefs::SetInt("RENEWAL_GOP_FPS", 2);
    ServeNoReviewNoMaintenance();
    LoadLogin();
    EXPECT_EQ(engine().targetFrameRate(), 60);
}

// Four replies to the version request. A readable newer version leads to the store, while an
// absent, malformed or non-text version ends in the general error popup. In every case the popup's
// OK quits, and no login request is sent.
TEST_F(LoginFlowTest, AnOutdatedClientIsSentToTheStoreAndAMissingVersionEndsTheApplication) {
    struct Case {
        std::string reply;
        std::string text;
        bool store;
    };
    // A version the client cannot read ends the application as a missing one does, rather than leaving the
    // player on an empty screen.
    for (const Case& c : {Case{R"({"version":"1.0.1","url":"https://store.example/x"})", "UI798", true},
                          Case{R"({"url":"https://store.example/x"})", "UI736", false},
                          Case{R"({"version":"1.x","url":"https://store.example/x"})", "UI736", false},
                          Case{R"({"version":{"major":1},"url":"https://store.example/x"})", "UI736", false}}) {
        SCOPED_TRACE(c.reply);
        // Each case ends with the engine quitting, so the next one needs a new engine. The
        // preferences and routes are then set again before the scene is loaded.
        RestartEngine();
        PrepareEngine();
        AgreedGuest("guest-7");
        ServeNoReviewNoMaintenance();
        ServeLogin("/login/version", c.reply);
        // Taken before the load, so that requests from earlier cases do not satisfy the wait
        // below. In the second case, for example, a count of 1 would already be there from the
        // first.
        const int before = Count("/login/version");
        LoadLogin();
        // The server counts a request before the client has handled its answer. Waiting for the
        // count alone could therefore look for the popup a few frames too early.
        RunUntil([&] { return Count("/login/version") == before + 1 && krov::GlobalMessagePopup::IsMessagePopupOpen(); });
        EXPECT_THAT(PopupTexts(), testing::HasSubstr(c.text));
        logintest::FirstPopup()->OkButtonClick();
        EXPECT_TRUE(engine().quitting());
        // All four replies carry a store address, yet just the first may open it. The others
        // expect no opened page, which shows that the choice depends on the version and not on the
        // presence of an address.
        EXPECT_EQ(platform::Browser::openedURLs().size(), c.store ? 1u : 0u);
        EXPECT_EQ(Count("/login/login/guest"), 0);
    }
}

// The store address is a static that outlives a scene. The test seeds it with an old value,
// because an empty start would not tell a cleared address from one that was never touched.
TEST_F(LoginFlowTest, AVersionReplyWithoutAStorePageKeepsNoEarlierOne) {
    krov::PlatformInfoManager::storeURL = "https://store.example/old";
    AgreedGuest("guest-7");
    ServeNoReviewNoMaintenance();
    ServeLogin("/login/version", R"({"version":"1.0.0"})");
    LoadLogin();
    // The login request goes out only after the version reply has been accepted, so waiting for it
    // guarantees that the address has been updated by the time it is checked.
    RunUntil([&] { return Count("/login/version") == 1 && Count("/login/login/guest") == 1; });
    EXPECT_EQ(krov::PlatformInfoManager::storeURL, "");
}

// The store's address is read only for an outdated client's way out: one the
// client cannot read keeps no earlier one and does not hold up the sign-in.
TEST_F(LoginFlowTest, AStoreAddressTheClientCannotReadIsKeptEmptyAndTheSignInGoesOn) {
    krov::PlatformInfoManager::storeURL = "https://store.example/old";
    AgreedGuest("guest-7");
    ServeNoReviewNoMaintenance();
    // Version 0.1 is not newer than the client, so the gate lets it pass even though the address
    // is an array instead of a text. The outcome differs from an unreadable version, which ends
    // the application.
    ServeLogin("/login/version", R"({"version":"0.1","url":["https://store.example/x"]})");
    LoadLogin();
    RunUntil([&] { return Count("/login/version") == 1 && Count("/login/login/guest") == 1; });
    EXPECT_EQ(krov::PlatformInfoManager::storeURL, "");
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
}

// A review file holding "1.0" marks this build as the one under review, whereas "0.1" in the
// maintenance test does not. The gate then goes from the review file straight to the version
// request, without asking for a maintenance file.
TEST_F(LoginFlowTest, AReviewBuildSkipsMaintenanceAndUsesTheReviewServers) {
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    server.ServeBody("/res/review.txt", "1.0");
    ServeVersion("1.0.0");
    LoadLogin();
    // By the time the version is requested the maintenance stage would already have run, so a
    // count of zero for its file is final at this point.
    RunUntil([&] { return Count("/login/version") == 1; });
    EXPECT_EQ(Count("/res/maintenance_ENG.json"), 0);
    EXPECT_TRUE(krov::QVConfigHandler::instance().IsReview());
}

TEST_F(LoginFlowTest, AMaintenanceUnderWayHoldsThePlayerInItsTimerPopup) {
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    server.ServeBody("/res/review.txt", "0.1");
    // The window is built around the test's own clock, from one second ago to one minute ahead, in
    // milliseconds sent as text. With a clock of 5000000 it runs from "4999000" to "5060000", so
    // the present moment lies inside it.
    const int64_t now = wallClock().UtcNowMs();
    server.ServeBody("/res/maintenance_ENG.json", R"({"startDate":")" + std::to_string(now - 1000) +
                                                      R"(","endDate":")" + std::to_string(now + 60000) +
                                                      R"(","title":"Down","mention":"Back soon"})");
    LoadLogin();
    RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
    EXPECT_THAT(PopupTexts(), testing::AllOf(testing::HasSubstr("Down"), testing::HasSubstr("Back soon")));
    EXPECT_EQ(krov::MaintenaceManager::instance()->maintenanceTitle(), "Down");
    EXPECT_EQ(Count("/login/version"), 0);
    EXPECT_TRUE(log.Contains("[Maintenance] CheckMaintenanceTime, isProgressMaintenance= True"));
    // The popup was checked first because its title and text come from the server. The remaining
    // time is wrapped in a table string, so the shipped tables must be loaded before its wording
    // can be compared.
    UseShippedData("tabledata/1001_UIString.txt");
    UseShippedData("tabledatalocalize/1001_UIString_ENG.txt");
    // Only the beginning is compared, because the time that follows depends on how many frames
    // have passed since the window was set up.
    EXPECT_THAT(krov::MaintenaceManager::instance()->GetMaintenanceTimeString(), testing::StartsWith("Time left : "));

    // The notice button opens the language's notice page and keeps the player in the popup; the other quits.
    krov::MessagePopup* popup = logintest::FirstPopup();
    // An assertion that stops the test, since the popup is dereferenced right after it.
    ASSERT_NE(popup, nullptr);
    popup->OkButtonClick();
    EXPECT_THAT(platform::Browser::openedURLs(), testing::ElementsAre("https://krov.example/en/notice"));
    EXPECT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    EXPECT_FALSE(engine().quitting());
    popup->CancelButtonClick();
    EXPECT_TRUE(engine().quitting());
    // Neither button may let the player through: the version request would be the first sign of
    // the gate going on.
    EXPECT_EQ(Count("/login/version"), 0);
}

// Two failures of the check files. First the review file answers 404, which stops the gate before
// it asks for maintenance. Then the maintenance manager is called directly with a file whose start
// date is not a number.
TEST_F(LoginFlowTest, ACheckFileThatCannotBeFetchedOrReadEndsTheApplicationThroughAPopup) {
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    server.Route("/res/review.txt", [](const HttpTestServer::Request&) {
        HttpTestServer::Response r;
        r.status = 404;
        return r;
    });
    LoadLogin();
    RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[ReviewStateCheckManager] DownloadReviewStateData, www has error. error= HTTP 404"));
    EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI736"));
    // A failed review check ends the gate at its first download, so the maintenance file has not
    // been requested yet. That zero is also what lets the wait further down count to exactly one.
    EXPECT_EQ(Count("/res/maintenance_ENG.json"), 0);

    bool answered = false;
    server.ServeBody("/res/maintenance_ENG.json", R"({"startDate":"soon","endDate":"1","title":"t","mention":"m"})");
    // Called without the view, so the callback tells directly whether the check came to an answer.
    // The flag is captured by reference and shared by both calls in this test.
    krov::MaintenaceManager::instance()->CheckMaintenance({}, [&](bool) { answered = true; });
    RunUntil([&] { return Count("/res/maintenance_ENG.json") == 1; });
    // The count rises when the server receives the request. These extra frames give the client
    // time to read the reply, so that a callback that did come would be seen.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FALSE(answered) << "an unreadable maintenance file is no answer";
    // The first check has ended without an answer, and the manager still counts it as running. The
    // second call is therefore turned away with an error line and sends no callback either.
    krov::MaintenaceManager::instance()->CheckMaintenance({}, [&](bool) { answered = true; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MaintenanceManager] CheckMaintenance, Already checking maintenance."));
}

TEST_F(LoginFlowTest, AnEndlessReviewFileIsCutAtItsCapAndReportedAsAFailedDownload) {
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    server.Route("/res/review.txt", [](const HttpTestServer::Request&) {
        HttpTestServer::Response r;
        // One body is 65536 bytes, far below the cap of 1048576, which is sixteen times as much.
        // The refusal can therefore only come from a reply that keeps on sending, which the
        // endless flag asks for.
        r.body = std::string(64 * 1024, '0');
        r.endless = true;
        return r;
    });
    LoadLogin();
    RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReviewStateCheckManager] DownloadReviewStateData, www has error. "
                                                      "error= Reply body refused past 1048576 bytes"));
    EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI736"));
}

// The server accepts the request and then sends nothing. The test looks on both sides of the
// limit: no popup five seconds before it, and the failed download once it has passed.
TEST_F(LoginFlowTest, AReviewFileThatNeverComesEndsAsAFailedDownloadAtTheEnginesTimeout) {
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    server.Route("/res/review.txt", [](const HttpTestServer::Request&) { return HttpTestServer::Response::Hanging(); });
    LoadLogin();
    RunUntil([&] { return Count("/res/review.txt") == 1; });
    // The run starts after the server has the request, so the connection's set-up is not counted
    // against the five seconds of margin.
    RunFor(engine::WebRequest::kDefaultTimeoutSeconds - 5);
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen()) << "a slow file is still waited for";
    RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReviewStateCheckManager] DownloadReviewStateData, www has error. "
                                                      "error= Request timeout"));
    EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI736"));
}

TEST_F(LoginFlowTest, StoredPlatformsThatNameNoUsablePlatformShowThePanelOrStayBlocked) {
    for (const char* stored : {"NONE", "bogus"}) {
        SCOPED_TRACE(stored);
        krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
        EncryptedPlayerPrefs::SetString("LOGIN_PLATFORM", stored);
        ServeNoReviewNoMaintenance();
        ServeVersion("1.0.0");
        // The loop loads the scene twice against one server, and the count goes on from the
        // earlier pass. Waiting for one more than before ties the wait to this load.
        const int before = Count("/login/version");
        LoadLogin();
        RunUntil([&] { return Count("/login/version") == before + 1 && Active("1_LoginView/1_LoginPlatformParent"); });
        EXPECT_TRUE(Active("1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid/4_Guest"));
        EXPECT_FALSE(Active("1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid/2_Google"))
            << "a desktop build offers the guest account only";
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoginView] LoadPreviousLoginPlatform, Parse 'LOGIN_PLATFORM' error"));

    // Facebook is a name the flow can parse, unlike "bogus", but no login platform class answers
    // to it. The gate therefore goes on to the platform set-up and stops there instead of showing
    // the panel.
    EncryptedPlayerPrefs::SetString("LOGIN_PLATFORM", "Facebook");
    const int before = Count("/login/version");
    LoadLogin();
    // The server has the request before the client has its answer: wait for the answer's platform set-up.
    RunUntil([&] {
        return Count("/login/version") == before + 1 &&
               log.Contains(engine::LogLevel::Error,
                            "[LoginPlatformManager] InitializeLoginPlatform, Can't find type class. Type= Facebook");
    });
    // A blocker that is still up in the same frame proves little. The extra frames give it the
    // chance to go down before the check.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(Blocked1004()) << "no platform answers, so the blocker stays";
}

// The longest path: sign-up, login, nickname check, nickname set, and the panel's slide before the
// scene changes. Each step waits for a result of the one before, because the client takes its data
// from the earlier reply.
TEST_F(LoginFlowTest, ANewGuestSignsUpChoosesANicknameAndLeavesForStartUp) {
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    ServeNoReviewNoMaintenance();
    ServeVersion("1.0.0");
    // The guest id is the account's only credential: the reporter logs the
    // replies, but never the id.
    const std::string guestId = "guest-secret-9";
    ServeLogin("/login/signin/guest", R"({"id":")" + guestId + R"("})");
    ServeLogin("/login/login/guest", R"({"userNo":5,"key":"k-5","requireToSetNick":true})");
    // Answers by the name it is asked about: "taken" is reported as a duplicate, and any other
    // name gets an empty object. A reply without refusal flags counts as an accepted name.
    server.Route("/game/user/nick/validation", [](const HttpTestServer::Request& r) {
        const auto nick = nlohmann::json::parse(r.body)["nick"].get<std::string>();
        return Json(nick == "taken" ? R"({"duplicated":true})" : "{}");
    });
    ServeLogin("/game/user/nick/set", R"({"nick":"Alice"})");
    LoadLogin();
    RunUntil([&] { return Active("1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid"); });
    auto* view = View();
    // Button 4 is the guest account. It does not sign in at once but opens a warning first, and
    // the sign-up starts with that popup's OK.
    view->LoginPlatformButtonClick(4);
    ASSERT_THAT(PopupTexts(), testing::AllOf(testing::HasSubstr("UI570"), testing::HasSubstr("UI571")));
    logintest::FirstPopup()->OkButtonClick();
    // The blocker goes up inside the OK press, before a frame has run, so a second press on the
    // panel cannot slip in while the sign-up is on its way.
    EXPECT_TRUE(Blocked1004());
    RunUntil([&] { return Count("/login/login/guest") == 1; });
    // The id from the sign-up reply is stored and then used as the id of the login request. On the
    // next start it is what makes the player a returning guest.
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_GUEST_ID"), guestId);
    EXPECT_EQ(Bodies("/login/login/guest")[0]["id"], guestId);
    // The blocker goes down when the login reply has been handled. As the reply asks for a
    // nickname, the panel then swaps the buttons for the name input, and the scene does not change
    // yet.
    RunUntil([&] { return !Blocked1004(); });
    ASSERT_TRUE(Active("1_LoginView/1_LoginPlatformParent/100_DirectingParent/2_EnterNickName"));
    EXPECT_FALSE(Active("1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid"));

    auto* input = Find("1_LoginView/1_LoginPlatformParent/100_DirectingParent/2_EnterNickName/1_NickNameInput")
                      ->GetComponent<engine::UIInput>();
    input->SetValue("taken");
    // The test tells the view itself that the text has changed. The view reacts by dropping an
    // earlier accepted check, so every new value in these tests is followed by this call.
    view->NickInputChange();
    view->CheckNickNameButtonClick();
    RunUntil([&] { return !toasts.empty(); });
    EXPECT_EQ(toasts.back(), "UI584");
    input->SetValue("Alice");
    view->NickInputChange();
    view->CheckNickNameButtonClick();
    RunUntil([&] { return view->isCheckNick(); });
    EXPECT_EQ(toasts.back(), "UI901");
    EXPECT_FALSE(Active("1_LoginView/1_LoginPlatformParent/100_DirectingParent/2_EnterNickName/2_Enter/Lock"));
    view->CheckNickNameButtonClick();
    // The two requests counted are those for "taken" and "Alice". The third press finds the name
    // already accepted and must not ask the server again.
    EXPECT_EQ(Count("/game/user/nick/validation"), 2) << "a second check only toasts";
    view->EnterButtonClick();
    RunUntil([&] { return Count("/game/user/nick/set") == 1; });
    ASSERT_EQ(Count("/game/user/nick/set"), 1);
    const auto set = Bodies("/game/user/nick/set")[0];
    // The nickname request identifies the account by the user number and key from the login reply,
    // which shows that both were stored before the name was entered.
    EXPECT_EQ(set["userNo"], 5);
    EXPECT_EQ(set["key"], "k-5");
    EXPECT_EQ(set["nick"], "Alice");
    // The panel slides 420 down with an ease-in sine over 0.4 s, under a
    // blocker that holds no key, and the scene changes only once it is down.
    engine::GameObject* panel = Find("1_LoginView/1_LoginPlatformParent");
    // The target is worked out from the resting position, which has to be read before the slide
    // has moved the panel. With a start height of 0, for example, the slide ends at -420.
    const engine::Vec3 start = panel->localPosition();
    const engine::Vec3 end = start + engine::Vec3{0, -420, 0};
    engine::TweenPosition* slide = nullptr;
    // The condition also fills in the pointer, so the wait ends at the first frame in which the
    // slide exists and the checks below find it still running.
    RunUntil([&] { return (slide = panel->GetComponent<engine::TweenPosition>()) != nullptr; });
    EXPECT_EQ(slide->method, engine::Ease::EaseInSine);
    EXPECT_FLOAT_EQ(slide->duration, 0.4f);
    EXPECT_FALSE(slide->worldSpace);
    EXPECT_EQ(slide->to, end);
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->isBlocked());
    EXPECT_TRUE(blocker->blockKeyList().empty());
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::StartUp) << "not before the panel is down";
    int frames = 0;  // of 1/30 s each
    // The condition doubles as a counter: each poll that does not yet find StartUp adds one frame.
    // At 30 frames a second the 0.4 s move takes 12, and the tolerance of one allows for the
    // frames in which it starts and ends.
    RunUntil([&] {
        if (krov::SceneChanger::nextScene() == krov::SceneList::StartUp) return true;
        ++frames;
        return false;
    });
    EXPECT_NEAR(frames, 12, 1) << "the change waits for the 0.4 s move";
    EXPECT_TRUE(log.Contains(R"({"id":"***"})")) << "the sign-in reply is still reported";
    // Reads the whole log, since the id passes through several requests and replies and any one of
    // them could have printed it.
    for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(guestId), std::string::npos) << line.text;
}

// The reply handler is called directly with several flags set at once, so that the order in which
// it tests them becomes visible. Each refusal must also leave the name unaccepted and shake the
// input.
TEST_F(LoginFlowTest, NicknameRefusalsFollowTheirPrecedence) {
    ServeNoReviewNoMaintenance();
    LoadLogin();
    auto* view = View();
    struct Case {
        bool punctuation, whitespace, prohibited, invalidLength, duplicated;
        std::string words;
        std::string toast;
        bool popup;
    };
    // The first case sets whitespace and the word list and expects the whitespace toast. The third
    // sets length and duplicate and expects UI468, the length message, where UI584 alone would
    // mean a duplicate. Forbidden words or punctuation open a popup instead of a toast.
    const Case cases[] = {
        {false, true, true, false, false, "bad", "UI902", false},  // whitespace wins over the word list
        {true, false, false, false, false, "bad", "", true},
        {false, false, false, true, true, "", "UI468", false},
        {false, false, false, false, true, "", "UI584", false},
    };
    // The alert (the name input in the shipped scene) is punched afresh by each refusal.
    engine::GameObject* alert =
        Find("1_LoginView/1_LoginPlatformParent/100_DirectingParent/2_EnterNickName/1_NickNameInput");
    // Counts the punches that are enabled and not the components, as one that has been stopped may
    // still be attached. Four refusals in a row must each leave exactly one running, so a new one
    // has to replace the last.
    auto runningPunches = [alert] {
        int running = 0;
        for (auto* punch : alert->GetComponents<engine::TweenPunch>()) running += punch->enabled();
        return running;
    };
    for (const Case& c : cases) {
        toasts.clear();
        view->ResponseCheckNickName(c.punctuation, c.whitespace, c.prohibited, c.invalidLength, c.duplicated, c.words);
        EXPECT_FALSE(view->isCheckNick());
        EXPECT_EQ(runningPunches(), 1);
        if (c.popup) {
            // The offending word is shown in the popup behind a colour tag, so the match covers
            // both the tag and the word.
            EXPECT_THAT(PopupTexts(), testing::HasSubstr("[F42020FF]bad"));
            EXPECT_TRUE(toasts.empty());
        } else {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0], c.toast);
        }
    }
}

// The bounds are tried from both sides: one letter and thirteen are refused, two and twelve pass.
// The last name is a single character of four UTF-8 bytes, which takes two UTF-16 units. It passes
// the minimum of 2, where a count of characters would give 1 and refuse it.
TEST_F(LoginFlowTest, LocalNicknameLimitsCountUtf16UnitsAndAnEditedNameMustBeCheckedAgain) {
    ServeNoReviewNoMaintenance();
    server.Route("/game/user/nick/validation", [](const HttpTestServer::Request&) { return Json("{}"); });
    LoadLogin();
    auto* view = View();
    auto* input = Find("1_LoginView/1_LoginPlatformParent/100_DirectingParent/2_EnterNickName/1_NickNameInput")
                      ->GetComponent<engine::UIInput>();
    // The shipped init table allows 2 to 12 units.
    for (auto [nick, refused] : {std::pair{"", true}, {"a", true}, {"ab", false}, {"abcdefghijkl", false},
                                 {"abcdefghijklm", true}, {"\xF0\x9F\x98\x80", false}}) {
        SCOPED_TRACE(nick);
        toasts.clear();
        input->SetValue(nick);
        // Also resets the accepted state of the previous name. Without it, isCheckNick() would
        // still be true from "ab" while "abcdefghijkl" is tried, and the wait below would end
        // before the request had been made.
        view->NickInputChange();
        const int before = Count("/game/user/nick/validation");
        view->CheckNickNameButtonClick();
        if (refused) {
            // Local refusals come within the press itself, so no frame has to run before the toast
            // is read. An empty name has a message of its own, apart from the one for a wrong
            // length.
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0], std::string(nick).empty() ? "UI467" : "UI468");
        } else {
            RunUntil([&] { return view->isCheckNick(); });
            EXPECT_EQ(Count("/game/user/nick/validation"), before + 1);
        }
    }
    // The name accepted last is replaced without a new check. Enter must then refuse with its own
    // toast and send nothing, even though "abc" would be a valid name.
    input->SetValue("abc");
    view->NickInputChange();
    toasts.clear();
    view->EnterButtonClick();
    EXPECT_THAT(toasts, testing::ElementsAre("UI583"));
    EXPECT_EQ(Count("/game/user/nick/set"), 0);
}

// Left up once the popup is closed, the blocker would refuse the back key for good: it goes down with the refusal.
TEST_F(LoginFlowTest, AnIncompleteLoginReplyLowersTheBlockerAndNamesTheMissingField) {
    AgreedGuest("guest-7");
    ServeNoReviewNoMaintenance();
    ServeVersion("1.0.0");
    // The reply has a user number but no key. The login is refused as a whole, and the log names
    // the field that was absent.
    ServeLogin("/login/login/guest", R"({"userNo":1,"requireToSetNick":false})");
    LoadLogin();
    RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoginView] ResponseLogin, key is Empty"));
    EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI804"));
    EXPECT_FALSE(Blocked1004());
    EXPECT_FALSE(krov::GlobalUIEventBlocker::instance()->isBlocked());
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::StartUp);
    // The click goes through the input system, so it would fail if the blocker still covered the
    // popup.
    engine().input().InjectClick("UI Root/MessagePopup/100_Buttons/1_Ok");
    Step();
    // The popup must really be gone here, because the back key is expected to open a new one.
    // Otherwise the check after the key press would find the old popup and pass for the wrong
    // reason.
    ASSERT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    toasts.clear();
    PressBackKey();
    EXPECT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen()) << "the back key asks whether to quit";
    EXPECT_TRUE(toasts.empty()) << "and is not refused";
}

// The popup a login request ends in without a reply is answerable: the login blocker would swallow its buttons
// and the back key.
TEST_F(LoginFlowTest, TheLoginRequestsErrorPopupsAreNotCoveredByTheLoginBlocker) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* text;
    };
    // Three ways to get no usable reply. A 500 with plain text and a 200 whose JSON breaks off
    // both end in the same message, UI470, while a 400 with a readable error code gets UI405.
    for (const Case& c : std::vector<Case>{{"an unreadable fault", 500, "server fault", "UI470"},
                                           {"a server error code", 400, R"({"code":1})", "UI405"},
                                           {"a reply cut short", 200, R"({"userNo":5,"ke)", "UI470"}}) {
        SCOPED_TRACE(c.what);
        AgreedGuest("guest-7");
        ServeNoReviewNoMaintenance();
        ServeVersion("1.0.0");
        // The case is captured by value, since the route stays registered after the loop has gone
        // on to the next one.
        server.Route("/login/login/guest", [c](const HttpTestServer::Request&) {
            HttpTestServer::Response r;
            r.status = c.status;
            r.body = c.body;
            return r;
        });
        LoadLogin();
        RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
        EXPECT_THAT(PopupTexts(), testing::HasSubstr(c.text));
        EXPECT_FALSE(krov::GlobalUIEventBlocker::instance()->isBlocked()) << "the popup's buttons can be pressed";
        // A popup left open would satisfy the next pass's wait before its request had even been
        // sent.
        krov::GlobalMessagePopup::CurrentMessagePopupClose();
    }
}

// A guest sign-up that ends in the handler's popup without a reply is a refused sign-in: left up, the login
// blocker would hold the guest button and the back key for good once the popup is closed.
TEST_F(LoginFlowTest, AGuestSignUpWithoutAReplyIsARefusedSignIn) {
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{400, R"({"code":1})"}, {500, "fault"}}) {
        SCOPED_TRACE(status);
        krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
        ServeNoReviewNoMaintenance();
        ServeVersion("1.0.0");
        server.Route("/login/signin/guest", [status, body](const HttpTestServer::Request&) {
            HttpTestServer::Response r;
            r.status = status;
            r.body = body;
            return r;
        });
        // Counts over both passes, as the second one finds the first one's request already
        // recorded.
        const int before = Count("/login/signin/guest");
        LoadLogin();
        const std::string guest = "1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid/4_Guest";
        RunUntil([&] { return Active(guest); });
        View()->LoginPlatformButtonClick(4);
        logintest::FirstPopup()->OkButtonClick();
        // The blocker alone would not do as a sign: it is down before the sign-up as well.
        // Together with the new request it means that the sign-up was sent and its failure
        // handled.
        RunUntil([&] { return Count("/login/signin/guest") == before + 1 && !Blocked1004(); });
        EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI804"));
        while (krov::GlobalMessagePopup::IsMessagePopupOpen()) krov::GlobalMessagePopup::CurrentMessagePopupClose();
        EXPECT_FALSE(krov::GlobalUIEventBlocker::instance()->isBlocked()) << "the guest button can be pressed again";
        EXPECT_TRUE(Active(guest));
        // A failed sign-up leaves no guest id behind, so the next start would not mistake the
        // player for a returning guest.
        EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_GUEST_ID"), "");
    }
}

// A login request that meets a failed connection is held, so the login's blocker stays raised under the
// popup; the popup is drawn over the blocker, and its OK, touched, sends the request again.
TEST_F(LoginFlowTest, TheConnectionPopupOfTheLoginIsTouchedOverTheLoginBlockerAndSendsAgain) {
    AgreedGuest("guest-7");
    ServeNoReviewNoMaintenance();
    ServeVersion("1.0.0");
    // The count is shared by all copies of the handler and is atomic because the handler may run
    // on another thread than the test. The old value decides: the first request sees 0 and gets an
    // empty 502, the second sees 1 and gets the login reply.
    auto served = std::make_shared<std::atomic<int>>(0);
    server.Route("/login/login/guest", [served](const HttpTestServer::Request&) {
        if ((*served)++ > 0)
            return Json(R"({"userNo":12345678901,"key":"k-1","requireToSetNick":false,"showBundleSize":false})");
        HttpTestServer::Response empty;
        empty.status = 502;
        return empty;
    });
    LoadLogin();
    RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
    // A 502 without a body is treated as a failed connection and offers a retry. The 500 with text
    // in the test of the error popups is not: there the request is over and the blocker goes down.
    EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI735"));
    EXPECT_TRUE(Blocked1004()) << "the request is held for the player's answer";
    engine().input().InjectClick("UI Root/MessagePopup/100_Buttons/1_Ok");
    RunUntil([] { return krov::SceneChanger::nextScene() == krov::SceneList::StartUp; });
    // One request is the failed one and the other is the repeat sent by the popup's OK. The player
    // does not go through the gate again for it.
    EXPECT_EQ(Count("/login/login/guest"), 2);
    EXPECT_FALSE(Blocked1004());
}

// A refused sign-in lowers the login blocker and says why; only the Game
// Center's explanation leads to the language's help page. (The desktop's
// Google and Game Center stand-ins refuse at once.)
TEST_F(LoginFlowTest, ARefusedSignInLowersTheBlockerAndOnlyTheGameCenterLeadsToTheHelpPage) {
    ServeNoReviewNoMaintenance();
    LoadLogin();
    struct Case {
        int button;
        const char* text;
        std::vector<std::string> opened;
    };
    // Button 2 is Google and button 3 the Game Center. Both refusals share the title UI405, but
    // the text differs, and the help page is expected for the second one only.
    const Case cases[] = {{2, "UI804", {}}, {3, "UI1058", {"https://krov.example/en/faq"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const bool panelShown = Active("1_LoginView/1_LoginPlatformParent");
        View()->LoginPlatformButtonClick(c.button);
        // The refusal comes back within the button press, so the popup is expected without
        // stepping a frame.
        ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
        EXPECT_THAT(PopupTexts(), testing::StartsWith("UI405|" + std::string(c.text) + "|"));
        EXPECT_FALSE(Blocked1004());
        EXPECT_EQ(Active("1_LoginView/1_LoginPlatformParent"), panelShown) << "the panel is left as it was";
        const auto before = platform::Browser::openedURLs();
        logintest::FirstPopup()->OkButtonClick();
        Step();  // the closed popup goes
        const auto after = platform::Browser::openedURLs();
        // Compares just the pages opened by this OK, by cutting off the ones recorded before it.
        // With no pages before and one after, for example, the slice holds that single address.
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before.size()), after.end()), c.opened);
        EXPECT_EQ(Count("/login/login/google") + Count("/login/login/apple"), 0);
    }
}

// A Game Center that signs the player in: its identity signature is the
// account proof of the Apple login request.
class SigningGameCenter : public krov::GameCenterService {
public:
    // Reports the player as not yet authenticated, so the sign-in has a reason to ask for
    // authentication, which is then granted at once.
    bool IsLocalPlayerAuthenticated() override { return false; }
    void AuthenticateLocalPlayer(std::function<void(bool)> answer) override { answer(true); }
    // Returns nothing to its caller. The parts of the signature go to the login platform through
    // its static callback, which is how the login request comes to carry them.
    void GenerateIdentitySignature() override {
        krov::GameCenterLoginPlatform::OnSucceeded("https://keys.example/k", 1700000000123ull, "sig-1", "salt-1", "P:1",
                                                  "alias", "com.fenwold.krov");
    }
};

// The Apple request names each part of the identity signature, the time as a
// number; the signature never reaches the log.
TEST_F(LoginFlowTest, TheGameCenterSignsInWithEachPartOfItsIdentitySignature) {
    ServeNoReviewNoMaintenance();
    ServeVersion("1.0.0");
    ServeLogin("/login/login/apple", R"({"userNo":3,"key":"k-3","requireToSetNick":false})");
    // The service has to be in place before the button is pressed, and installing it hands over
    // its ownership.
    krov::GameCenterService::Install(std::make_unique<SigningGameCenter>());
    LoadLogin();
    View()->LoginPlatformButtonClick(3);
    RunUntil([] { return krov::SceneChanger::nextScene() == krov::SceneList::StartUp; });
    ASSERT_EQ(Count("/login/login/apple"), 1);
    const auto body = Bodies("/login/login/apple")[0];
    EXPECT_EQ(body["playerID"], "P:1");
    EXPECT_EQ(body["publicKeyURL"], "https://keys.example/k");
    EXPECT_EQ(body["signature"], "sig-1");
    EXPECT_EQ(body["salt"], "salt-1");
    // A time sent as text would fail here. The value is also beyond 32 bits, so the exact
    // comparison below would show a narrowed one.
    ASSERT_TRUE(body["timestamp"].is_number_unsigned());
    EXPECT_EQ(body["timestamp"].get<uint64_t>(), 1700000000123ull);
    // The account is stored under the platform name Apple although the button is the Game
    // Center's. That name is what the next start reads to choose its platform.
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM"), "Apple");
    for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("sig-1"), std::string::npos) << line.text;
}

// A nickname reply without the stored name cannot go on: the player is
// told and the application ends.
TEST_F(LoginFlowTest, ANicknameReplyWithoutTheNameEndsTheApplication) {
    ServeNoReviewNoMaintenance();
    LoadLogin();
    // The reply handler is called directly with a reply that has a user number but no name, which
    // skips sign-up and sliding panel altogether.
    View()->ResponseSetNickName(krov::HTTPResponse::Parse(R"({"userNo":5})"), {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoginView] ResponseSetNickName, nick is Empty"));
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    EXPECT_THAT(PopupTexts(), testing::StartsWith("UI405|UI578 UI405|"));
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::StartUp);
    logintest::FirstPopup()->OkButtonClick();
    EXPECT_TRUE(engine().quitting());
}

// The login reply's optional flags: the bundle-size question goes to the
// loader as given, and an account not signed before is reported as a new
// user of its platform (in a live build, where analytics are sent).
TEST_F(LoginFlowTest, TheLoginReplysFlagsReachTheLoaderAndTheNewUserReport) {
    struct Case {
        const char* flags;
        bool askBeforeDownload;
        std::vector<std::string> events;
    };
    // The cases cover a flag given as true, given as false, and left out. New-user events are
    // expected just where alreadySigned is false: a general one and one that ends in the
    // platform's name.
    const Case cases[] = {
        {R"("showBundleSize":true,"alreadySigned":false)", true,
         {"QUADDLELog_NewUserRegister", "QUADDLELog_NewUserRegisterSimple_Guest"}},
        {R"("showBundleSize":false,"alreadySigned":true)", false, {}},
        {R"("alreadySigned":true)", true, {}},  // no flag: the loader keeps what it had
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        RestartEngine();
        PrepareEngine();
        // The live configuration is set on the new engine first, and analytics are then brought up
        // to an available state. Both come before the scene loads, so that the login reply finds
        // reporting ready.
        SetConfig(6, false);
        krov::FirebaseController::instance().FirebaseInitialize();
        platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
        AgreedGuest("guest-7");
        ServeNoReviewNoMaintenance();
        ServeVersion("1.0.0");
        ServeLogin("/login/login/guest", std::string(R"({"userNo":9,"key":"k-9","requireToSetNick":false,)") +
                                             c.flags + "}");
        // Starting from true makes two cases tell something: the second must turn it to false, and
        // the third, which has no flag, must leave it alone.
        krov::AssetBundleLoader::instance()->SetAssetBundleDownloadSizePopupFlag(true);
        // Earlier passes may have left events in the list. Only those after this position are
        // compared, by name and in order.
        const size_t eventsBefore = platform::MobileAnalyticsService::Current().loggedEvents().size();
        LoadLogin();
        RunUntil([] { return krov::SceneChanger::nextScene() == krov::SceneList::StartUp; });
        EXPECT_EQ(krov::AssetBundleLoader::instance()->isShowAssetBundleDownloadSizePopup(), c.askBeforeDownload);
        std::vector<std::string> names;
        const auto events = platform::MobileAnalyticsService::Current().loggedEvents();
        for (size_t i = eventsBefore; i < events.size(); ++i) names.push_back(events[i].name);
        EXPECT_EQ(names, c.events);
    }
}

// Each platform button signs in with its own platform; the guest button asks first, and the Facebook button
// and a number of no button do nothing. (The desktop's Google and Game Center stand-ins then refuse the
// sign-in at once.)
// A login reply whose fields the client cannot read is refused as an
// incomplete one: nothing is stored, the player sees why, the blocker goes down.
TEST_F(LoginFlowTest, AnUnreadableLoginReplyIsRefusedLikeAnIncompleteOne) {
    AgreedGuest("guest-7");
    ServeNoReviewNoMaintenance();
    ServeVersion("1.0.0");
    // Each reply spoils one field: a word as the number, an object as the key, a word as the flag,
    // an array as the optional flag. The last one has a valid account in it and is still refused,
    // so nothing may be stored until the whole reply has been read.
    for (const char* reply : {R"({"userNo":"five","key":"k-5","requireToSetNick":false})",
                              R"({"userNo":5,"key":{"k":5},"requireToSetNick":false})",
                              R"({"userNo":5,"key":"k-5","requireToSetNick":"maybe"})",
                              R"({"userNo":5,"key":"k-5","requireToSetNick":false,"showBundleSize":[true]})"}) {
        SCOPED_TRACE(reply);
        ServeLogin("/login/login/guest", reply);
        LoadLogin();
        RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
        // Only the start of the line is matched, as the rest may differ with the field that could
        // not be read.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoginView] ResponseLogin, "));
        EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI804"));
        EXPECT_FALSE(Blocked1004());
        EXPECT_EQ(krov::StorageUser::instance().userNo(), 0u);
        EXPECT_EQ(krov::StorageUser::instance().key(), "");
        EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::StartUp);
        // Closes the refusal so that the next pass waits for its own popup and not for this one.
        if (auto* popup = logintest::FirstPopup()) popup->OkButtonClick();
        // An error line left over from this pass would otherwise satisfy the next pass's check.
        log.Clear();
    }
}

TEST_F(LoginFlowTest, EachPlatformButtonSignsInWithItsPlatformOrDoesNothing) {
    ServeNoReviewNoMaintenance();
    LoadLogin();
    // The name is what the log shows for the button. A number without a name, such as 9, is logged
    // as its digits.
    struct Case {
        int button;
        const char* name;
        const char* platform;  // the platform asked for, or none
    };
    const Case cases[] = {
        {1, "kFacebook", nullptr},
        {9, "9", nullptr},
        {2, "kGoogle", "Google"},
        {3, "kGameCenter", "Apple"},
    };
    const std::string asked = "[LoginPlatformManager] InitializeLoginPlatform, loginPlatformType= ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The log keeps growing through the loop, so a platform set-up is recognised by one more
        // line than before, and a button that does nothing by an unchanged count.
        const int before = log.Count(asked);
        View()->LoginPlatformButtonClick(c.button);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("[LoginView] LoginPlatformButtonClick, loginType= ") + c.name));
        EXPECT_EQ(log.Count(asked), before + (c.platform ? 1 : 0));
        if (c.platform) {
            EXPECT_TRUE(log.Contains(asked + c.platform));
        }
        // Google and the Game Center refuse within the press and leave their popup open. For
        // Facebook and the unknown number there is no sign-in to refuse, so no popup either.
        EXPECT_EQ(krov::GlobalMessagePopup::IsMessagePopupOpen(), c.platform != nullptr) << "the refused sign-in";
        if (auto* popup = logintest::FirstPopup()) popup->OkButtonClick();
    }

    // The guest button's warning: its cancel signs in with nothing.
    const int before = log.Count(asked);
    // Cancelling the guest warning must end the matter: no platform is set up and the blocker has
    // not gone up.
    View()->LoginPlatformButtonClick(4);
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    logintest::FirstPopup()->CancelButtonClick();
    EXPECT_EQ(log.Count(asked), before);
    EXPECT_FALSE(Blocked1004());
}

// The same scene in a development build, which shows the choice of server. The configuration is
// set in the constructor, so it is in force before a test loads the scene; a test can still
// replace it.
class DeveloperLoginTest : public logintest::LoginFixture {
protected:
    DeveloperLoginTest() { SetConfig(8, true); }
};

TEST_F(DeveloperLoginTest, TheServerChoiceSurvivesARestartAndTheNicknameLoginNeedsNoPlatform) {
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    LoadLogin();
    auto* check = Find("1_LoginView/10_ConnectServerParent/10_Check");
    // The check mark's horizontal position tells which server is chosen: -200 is the first button,
    // and 200 the manual one after the choice below.
    EXPECT_EQ(check->localPosition().x, -200) << "DEMO on button 1";
    EXPECT_FALSE(Active("1_LoginView/10_ConnectServerParent/3_Manual/1_ManualInput"));
    EXPECT_TRUE(Active("1_LoginView/1_LoginPlatformParent"));
    EXPECT_FALSE(Active("1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid"));
    EXPECT_EQ(Count("/res/review.txt"), 0) << "development builds check nothing";

    // The order matters: the manual server is chosen first, then the address is typed, and the
    // submit call copies it into the configuration.
    View()->ManualServerButtonClick();
    Find("1_LoginView/10_ConnectServerParent/3_Manual/1_ManualInput")->GetComponent<engine::UIInput>()->SetValue("10.1.2.3");
    View()->ManualServerIPSummit();
    EXPECT_EQ(krov::QVConfigHandler::instance().configData().manualIP, "10.1.2.3");

    // Opens the scene a second time to see that the choice was stored. Mode, check mark and typed
    // address must all come back without another press.
    LoadLogin();
    EXPECT_EQ(krov::QVConfigHandler::instance().configData().devMode, 7);
    EXPECT_EQ(Find("1_LoginView/10_ConnectServerParent/10_Check")->localPosition().x, 200);
    EXPECT_EQ(Find("1_LoginView/10_ConnectServerParent/3_Manual/1_ManualInput")->GetComponent<engine::UIInput>()->value(),
              "10.1.2.3");

    ServeLogin("/login/login/nick", R"({"userNo":9,"key":"k-9","requireToSetNick":false})");
    // In this build Enter logs in with the nickname itself, so no platform button is pressed and
    // no guest id is needed.
    View()->EnterButtonClick();
    RunUntil([] { return krov::SceneChanger::nextScene() == krov::SceneList::StartUp; });
    ASSERT_EQ(Count("/login/login/nick"), 1);
    const auto body = Bodies("/login/login/nick")[0];
    EXPECT_EQ(body["nick"], "") << "an empty nickname is sent unchanged";
    // "NONE" records that no platform was used. A start of the normal flow with this value shows
    // the platform panel and does not try to sign in.
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM"), "NONE");
}

// A live-debug build is also a development build, whose set-up takes the stored server choice
// (DEMO when none is stored): taken as it is, that would replace the live-debug mode before the
// view starts and lift the lock. The build keeps its mode, so the lock shows whatever was chosen.
TEST_F(DeveloperLoginTest, TheLiveDebugLockOpensOnlyForTheAccessCodeInAnyCase) {
    // Replaces the configuration set by the constructor. The stored choice in the next line is the
    // value that must not win over it.
    SetConfig(10, true);
    EncryptedPlayerPrefs::SetInt("DevMode", 7);
    LoadLogin();
    ASSERT_TRUE(Active("1_LoginView/101_LiveDebugCheckerParent")) << "a stored choice does not lift the lock";
    EXPECT_EQ(krov::QVConfigHandler::instance().configData().devMode, 10);
    auto* input = Find("1_LoginView/101_LiveDebugCheckerParent/1_PasswardInput")->GetComponent<engine::UIInput>();
    input->SetValue("letmein");
    // The label shows one asterisk for each of the seven typed letters, while the input keeps the
    // real value for the check.
    EXPECT_EQ(input->label->GetComponent<engine::UILabel>()->text(), "*******") << "the code is never shown";
    // The clip has to be registered before the refusal asks for it, so that a slot with its name
    // can be found afterwards.
    AddClip("Sound/Se/failure_sound", 0.5f);
    View()->CheckLiveDebugPossible();
    EXPECT_THAT(toasts, testing::ElementsAre("OMG~~~~~ OTL...."));
    const auto& slots = krov::EffectAudioController::instance()->effectAudioPlayDataList();
    EXPECT_TRUE(std::any_of(slots.begin(), slots.end(),
                            [](const auto& slot) { return slot->audioClipName() == "failure_sound"; }))
        << "the refusal sounds the failure";
    EXPECT_TRUE(Active("1_LoginView/101_LiveDebugCheckerParent"));
    // Typed in capitals to show that the comparison ignores case. Accepting it removes the lock
    // and starts the gate, whose first visible stage here is the terms panel.
    input->SetValue("GRAVELMINTOX");
    View()->CheckLiveDebugPossible();
    EXPECT_FALSE(Active("1_LoginView/101_LiveDebugCheckerParent"));
    EXPECT_TRUE(Active("1_LoginView/2_TermsParent")) << "the gate has started";
}

}  // namespace

namespace {

// Runs the scene as on an Android device. The platform is a process-wide setting, so the
// destructor puts the desktop back for the tests that follow; its body runs before the base
// fixture is torn down.
class AndroidLoginTest : public logintest::LoginFixture {
protected:
    AndroidLoginTest() { platform::Device::SetPlatform(platform::RuntimePlatform::Android); }
    ~AndroidLoginTest() override { platform::Device::SetPlatform(platform::RuntimePlatform::LinuxPlayer); }
};

TEST_F(AndroidLoginTest, WithoutTheStoragePermissionThePanelStaysAndANeverAskAgainExplains) {
    // Registers the permission plugin without an answer for HasPermission, which the view takes as
    // not granted. The test then calls the view's permission callbacks itself, in place of the
    // system dialog.
    platform::NativePlugins::Current().AddClass(krov::FenwoldAndroidPermissionChecker::kPluginClass);
    LoadLogin();
    ASSERT_TRUE(Active("1_LoginView/3_Permission"));
    EXPECT_FALSE(Active("1_LoginView/2_TermsParent")) << "the terms wait for the permission";
    auto* view = View();
    view->DenyPermission();
    EXPECT_TRUE(Active("1_LoginView/3_Permission"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LoginView] DenyPermission."));
    view->DenyAndNeverAskAgainPermission();
    EXPECT_THAT(PopupTexts(), testing::AllOf(testing::HasSubstr("UI405"), testing::HasSubstr("UI1004")));
    EXPECT_TRUE(Active("1_LoginView/3_Permission"));
    auto* google = Find("1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid/2_Google");
    auto* apple = Find("1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid/3_GameCenter");
    // Asks for the button's own state, since the panel around it is not on show while the
    // permission is pending.
    EXPECT_TRUE(google->activeSelf());
    EXPECT_FALSE(apple->activeSelf()) << "Android offers Google and the guest account";

    // Granted at last: the panel goes and the gate goes on to the terms.
    platform::NativePlugins::Current().SetAnswer(krov::FenwoldAndroidPermissionChecker::kPluginClass, "HasPermission",
                                                 true);
    // The plugin's answer was changed first, so the permission already counts as granted when the
    // view goes on from this callback.
    view->AllowPermission();
    EXPECT_FALSE(Active("1_LoginView/3_Permission"));
    EXPECT_TRUE(Active("1_LoginView/2_TermsParent"));
}

// Storage refused for good can only be allowed in the device's settings: the
// shipped popup says that in each language rather than a sign-in failure.
TEST_F(AndroidLoginTest, ANeverAskAgainPointsEachLanguageToTheStorageSetting) {
    platform::NativePlugins::Current().AddClass(krov::FenwoldAndroidPermissionChecker::kPluginClass);
    UseShippedData("tabledata/1001_UIString.txt");
    // Sends string lookups to the real table, so the popup shows the shipped wording in place of
    // bare string numbers and its words can be checked.
    testsupport::UpperStub::Get().uiString = [](int no) { return krov::TableUIString::GetUIString(no); };
    struct Case {
        krov::LocalizingNations nation;
        std::vector<const char*> words;
    };
    for (const Case& c : {Case{krov::LocalizingNations::ENG, {"Storage", "settings"}},
                          Case{krov::LocalizingNations::KOR, {"저장", "설정"}}}) {
        // The sheet is named after the language, for example
        // tabledatalocalize/1001_UIString_ENG.txt. It has to be supplied before the language
        // changes and the scene is loaded.
        const std::string sheet = "tabledatalocalize/1001_UIString_" + krov::EnumName(c.nation) + ".txt";
        SCOPED_TRACE(sheet);
        UseShippedData(sheet);
        krov::StringTableLoader::instance().ChangeLocalizeNation(c.nation);
        LoadLogin();
        ASSERT_TRUE(Active("1_LoginView/3_Permission"));
        View()->DenyAndNeverAskAgainPermission();
        const std::string texts = PopupTexts();
        for (const char* word : c.words) EXPECT_THAT(texts, testing::HasSubstr(word));
        // Closes the popup so that the next language's texts are read from a popup of its own.
        if (auto* popup = logintest::FirstPopup()) popup->OkButtonClick();
    }
    // The loader is shared by the whole process. English is put back because other tests expect
    // it, for instance in the name of the maintenance file.
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
}

// Runs the scene as on an iPhone and restores the desktop platform afterwards, for the same reason
// as the Android fixture.
class IOSLoginTest : public logintest::LoginFixture {
protected:
    IOSLoginTest() { platform::Device::SetPlatform(platform::RuntimePlatform::IPhonePlayer); }
    ~IOSLoginTest() override { platform::Device::SetPlatform(platform::RuntimePlatform::LinuxPlayer); }
};

TEST_F(IOSLoginTest, AnIPhoneOffersTheGameCenterAndTheGuestAccount) {
    // With the terms already agreed, neither they nor a permission panel stand before the platform
    // buttons.
    krov::QVPlayerPrefs::SetBool("AgreeTerms", true);
    ServeNoReviewNoMaintenance();
    LoadLogin();
    const std::string grid = "1_LoginView/1_LoginPlatformParent/100_DirectingParent/1_PlatformButtonGrid/";
    EXPECT_FALSE(Active("1_LoginView/3_Permission")) << "no storage permission to ask on an iPhone";
    EXPECT_TRUE(Find(grid + "3_GameCenter")->activeSelf());
    EXPECT_TRUE(Find(grid + "4_Guest")->activeSelf());
    EXPECT_FALSE(Find(grid + "2_Google")->activeSelf());
    EXPECT_FALSE(Find(grid + "1_Facebook")->activeSelf());
}

}  // namespace
