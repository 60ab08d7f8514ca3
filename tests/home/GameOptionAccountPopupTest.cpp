/*
 * Binds a guest to Google or the Game Center through the account tab and checks the lobby after a
 * refusal, an unreadable reply, a lost server link and a decline. Sign-in services that answer at
 * once take the device's place, which leaves the popup's own half second as the one delay. A
 * typical run clicks a platform, accepts the question, lets time pass, answers the request and
 * compares the current platform, the blocker and the next scene. The login manager and the
 * encrypted prefs are shared state that the fixture sets to a guest beforehand. Other tests cover
 * coupon, tabs, sign-out and page links.
 */
#include "LobbyHomeFixture.h"

#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/SceneChanger.h"
#include "framework/enums/ServiceEnums.h"
#include "home/GameOptionAccountPopup.h"
#include "lobby/LobbyTexts.h"
#include "lobby/login/LoginPlatforms.h"
#include "net/http/GameRequestSender.h"
#include "platform/Browser.h"
#include "platform/Device.h"
#include "state/StorageUser.h"
#include "widgets/ToastMessage.h"

namespace {

using krov::EncryptedPlayerPrefs;
using krov::GameOptionAccountPopup;
using krov::LoginPlatformManager;
using krov::LoginPlatformType;

// The Google games sign-in of the device: answers each sign-in at once.
class SigningInGames : public krov::GamesSignInService {
public:
    void Configure(bool, bool, bool) override {}
    void InitializeAndActivate() override {}
    // The flag is set before done runs, so a callback that asks IsAuthenticated already gets true.
    // The answer comes inside the call, which is why tests can check the blocker and the platform
    // directly after the OK click.
    void Authenticate(bool, std::function<void(bool)> done) override {
        authenticated = true;
        done(true);
    }
    bool IsAuthenticated() override { return authenticated; }
    // The same literal is expected as authCode in the bind body, so the two must change together.
    void GetServerAuthCode(std::function<void(std::string)> done) override { done("auth code"); }
    void SignOut() override { authenticated = false; }
    // Written by Authenticate and SignOut; the test on declining reads it through IsAuthenticated
    // to see that the new platform was signed out.
    bool authenticated = false;
};

// A guest on an Android device, in the lobby, with the account tab open.
class GameOptionAccountPopupTest : public lobbytest::LobbyHomeFixture {
protected:
    // The keys are set before the first encrypted value is written. By the end the stored platform
    // and the manager's current one agree on Guest, which the cancelling tests need, because a
    // cancelled binding goes back to the stored name.
    GameOptionAccountPopupTest() {
        EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
        platform::Device::SetPlatform(platform::RuntimePlatform::Android);
        krov::GamesSignInService::Install(std::make_unique<SigningInGames>());
        // Both languages get the same text, so the expected wording does not hang on the language
        // in use. The nick goes into {0} inside colour tags: Rival gives "[FFF358]Rival[FFFFFF]
        // holds it".
        for (const char* sheet : {"tabledatalocalize/1001_UIString_ENG", "tabledatalocalize/1001_UIString_KOR"})
            CopySheetRow(sheet, 570, 899, {{"text", "{0} holds it"}});
        // The manager is one shared instance. Without the reset here and in the destructor, a
        // platform left by one test would still be current in the next.
        LoginPlatformManager::instance().Reset();
        EncryptedPlayerPrefs::SetString("LOGIN_GUEST_ID", "guest-7");
        EncryptedPlayerPrefs::SetString("LOGIN_PLATFORM", "Guest");
        LoginPlatformManager::instance().InitializeLoginPlatform(LoginPlatformType::Guest, {});
    }
    ~GameOptionAccountPopupTest() override {
        LoginPlatformManager::instance().Reset();
    }
    // Loads the lobby and answers a waiting request with an empty object before it fetches and
    // opens the popup. Requests the lobby sent on its own can still be waiting afterwards, which
    // is why the bind tests trim the queue before they answer.
    GameOptionAccountPopup* Open() {
        LoadLobby();
        Answer("{}");
        auto* popup = krov::PopupBase::GetPopup<GameOptionAccountPopup>(krov::UIPopupNo::kGameAccountOptionPopup);
        popup->OpenPopup(false, true, false);
        return popup;
    }
    // Takes the last popup found as the newest one and gives null when there is none. Tests that
    // go straight on to OkButtonClick rely on a message being open.
    static krov::MessagePopup* LastMessage() {
        auto popups = engine::Engine::Current().FindObjectsOfType<krov::MessagePopup>();
        return popups.empty() ? nullptr : popups.back();
    }
    // Compares whole label texts, so a part of a sentence does not match, and colour tags such as
    // [FFF358] count as text.
    static bool Says(krov::MessagePopup* popup, const std::string& text) {
        for (auto* label : popup->gameObject().GetComponentsInChildren<engine::UILabel>(true))
            if (label->text() == text) return true;
        return false;
    }
    // Looks for the popup's own key instead of an empty list, so a blocker raised by something
    // else in the lobby does not count.
    static bool Blocked() {
        const auto& keys = krov::GlobalUIEventBlocker::instance()->blockKeyList();
        return std::find(keys.begin(), keys.end(), GameOptionAccountPopup::BINDING_BLOCKER_KEY) != keys.end();
    }
    // The name is a path below the account popup, so a tab such as 102_SettingTab is reached the
    // same way as a platform's button.
    void Click(const std::string& button) {
        Find("5_PopupView/82_GameOptionAccountPopup/" + button)->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    // The Google button, its question answered yes, up to the bind request,
    // which is left the only request waiting for an answer.
    void BindGoogleUntilTheRequest() {
        // The ASSERT below ends just this helper when it fails, not the test that called it.
        // Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        Click("4_Google");
        LastMessage()->OkButtonClick();
        // 0.6 seconds lies past the half second between the sign-in and the question for the auth
        // key, so the request is out by now.
        RunFor(0.6);
        ASSERT_EQ(paths.back(), "bind/google");
        while (pending.size() > 1) pending.pop_front();
    }
};

TEST_F(GameOptionAccountPopupTest, BindingAGuestToGoogleAsksThenSendsTheAuthCodeAndOffersAnotherOwnersAccount) {
    Open();
    EXPECT_FALSE(Find("5_PopupView/82_GameOptionAccountPopup/5_GameCenter")->activeSelf()) << "Android shows Google";
    Click("4_Google");
    ASSERT_NE(LastMessage(), nullptr) << "asked first";
    LastMessage()->OkButtonClick();
    EXPECT_TRUE(Blocked()) << "from the end of the platform's initialisation";
    // Google is current before the server has agreed to anything, so a binding that fails later
    // has to put the guest back.
    EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), LoginPlatformType::Google);
    // The two waits lie around the half second: at 0.4 nothing is sent yet, at 0.4 + 0.2 = 0.6 the
    // request is there.
    RunFor(0.4);
    EXPECT_NE(paths.back(), "bind/google") << "the auth key is asked for half a second later";
    RunFor(0.2);
    ASSERT_EQ(paths.back(), "bind/google");
    EXPECT_EQ(bodies.back()["authCode"], "auth code");
    EXPECT_THAT(hiddenInLogs.back(), testing::Contains("authCode")) << "the proof never shows in the log";
    while (pending.size() > 1) pending.pop_front();  // the lobby's own requests stay unanswered
    // A differentUser of true leads to a second question that names the owner, and the outcome
    // then rests with the player.
    Answer(R"({"alreadySigned": false, "differentUser": true, "nick": "Rival"})");
    ASSERT_TRUE(Says(LastMessage(), "[FFF358]Rival[FFFFFF] holds it"));

    LastMessage()->CancelButtonClick();
    EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), LoginPlatformType::Guest)
        << "declining makes the stored platform current again";
    // The platform is checked right after the click, but the blocker gets one Step before it is
    // expected to be down.
    Step();
    EXPECT_FALSE(Blocked());
}

TEST_F(GameOptionAccountPopupTest, ABindingTheServerRefusesRestoresTheGuestAndLowersTheBlocker) {
    Open();
    ASSERT_NO_FATAL_FAILURE(BindGoogleUntilTheRequest());
    ASSERT_TRUE(Blocked());
    // The game handler shows the server's refusal, then ends the request.
    krov::MessagePopup* refusal = krov::GlobalMessagePopup::instance().OpenPopup(
        krov::GlobalMessagePopup::PopupType::Yes, "UI405", "refused", "UI311");
    // The refusal was the newest message before this call. Finding the same pointer afterwards
    // shows that the popup put no message of its own on top of it.
    Fail();
    EXPECT_EQ(LastMessage(), refusal) << "the server's refusal still shows";
    EXPECT_TRUE(Says(refusal, "refused"));
    EXPECT_FALSE(Blocked()) << "the lobby takes input again";
    EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), LoginPlatformType::Guest);
    // Unlike a reply with alreadySigned true, a refused binding must not ask for the login scene.
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

// A bind reply the client cannot read binds nothing: it is logged, the guest
// is current again and the lobby takes input, instead of a blocked lobby.
TEST_F(GameOptionAccountPopupTest, AnUnreadableBindReplyRestoresTheGuestAndLowersTheBlocker) {
    Open();
    ASSERT_NO_FATAL_FAILURE(BindGoogleUntilTheRequest());
    engine::LogCapture log;
    // The JSON is well formed, but differentUser holds a string where a boolean belongs. The
    // failure thus comes from reading the fields, not from parsing the text.
    Answer(R"({"alreadySigned": false, "differentUser": "perhaps"})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameOptionAccountPopup] ResponseBinding, "));
    EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), LoginPlatformType::Guest);
    EXPECT_FALSE(Blocked());
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

// With no game server to send the bind to, the binding is cancelled and said
// so, rather than leaving the lobby behind the binding blocker.
TEST_F(GameOptionAccountPopupTest, ABindingWithoutTheGameServerLinkRestoresTheGuestAndLowersTheBlocker) {
    Open();
    Click("4_Google");
    LastMessage()->OkButtonClick();
    ASSERT_TRUE(Blocked());
    // The link goes away after the question is accepted and before the half second is over. The
    // popup meets the missing sender at the moment it wants to send, with the blocker already up.
    krov::GameRequestSender::Install(nullptr);
    engine::LogCapture log;
    RunFor(0.6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameOptionAccountPopup] RequestBinding, no game server link"));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), LoginPlatformType::Guest);
}

// The shipped lobby config offers the coupon button from sub-story 3 on.
TEST_F(GameOptionAccountPopupTest, TheCouponButtonWaitsForItsWorldTheCouponInterfaceAndABuildThatIsNoReview) {
    GameOptionAccountPopup* popup = Open();
    auto& user = krov::StorageUser::instance();
    auto& config = krov::QVConfigHandler::instance().configData();
    // The config data is held by reference and outlives the test, so the mode changed in the loop
    // is put back at the end.
    const int32_t mode = config.devMode;
    struct Case {
        int subStory;
        bool couponInterface;
        int32_t devMode;
        bool shown;
    };
    // The second row is the baseline that shows the button. Sub-story 2 falls one short of 3, a
    // false coupon interface hides the button at the same story, and devMode 9 hides it where 5
    // and 6 do not.
    for (const Case& c : {Case{2, true, 5, false}, Case{3, true, 5, true}, Case{4, true, 6, true},
                          Case{3, false, 5, false}, Case{3, true, 9, false}}) {
        SCOPED_TRACE(testing::Message() << c.subStory << " " << c.couponInterface << " " << c.devMode);
        user.SetAvaliableSubStoryNo(c.subStory);
        user.SetCouponUIActive(c.couponInterface);
        config.devMode = c.devMode;
        // Opening the popup again makes it decide anew with the values just set.
        popup->OpenPopup(false, false, false);
        EXPECT_EQ(Find("5_PopupView/82_GameOptionAccountPopup/40_Coupon")->activeSelf(), c.shown);
    }
    config.devMode = mode;
}

TEST_F(GameOptionAccountPopupTest, WithoutLobbyConfigRowOneTheCouponButtonStaysHidden) {
    // Written before Open loads the lobby, with a row 2 and no row 1. Sub-story 9 and the active
    // coupon interface below meet the other conditions, which leaves the missing row as the cause
    // of the hidden button.
    dataDir().Write("tabledata/905_LobbyConfig.txt", "no\topenCouponCodeWorld\tshowBattleGuideFingerWorld\n2\t1\t1\n");
    GameOptionAccountPopup* popup = Open();
    krov::StorageUser::instance().SetAvaliableSubStoryNo(9);
    krov::StorageUser::instance().SetCouponUIActive(true);
    popup->OpenPopup(false, false, false);
    EXPECT_FALSE(Find("5_PopupView/82_GameOptionAccountPopup/40_Coupon")->activeSelf());
}

TEST_F(GameOptionAccountPopupTest, TheHomeViewsOptionButtonLeadsThroughTheSettingsTabToTheAccountTab) {
    LoadLobby();
    Answer("{}");
    Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/200_TopRight/4_Option")
        ->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(krov::PopupBase::GetPopup(krov::UIPopupNo::kGameSettingOptionPopup)->isOpen());
    // This tab belongs to the settings popup, so its path is spelled out; Click reaches below the
    // account popup.
    Find("5_PopupView/81_GameOptionSettingPopup/101_AccountTab")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(krov::PopupBase::GetPopup(krov::UIPopupNo::kGameAccountOptionPopup)->isOpen());
    EXPECT_FALSE(krov::PopupBase::GetPopup(krov::UIPopupNo::kGameSettingOptionPopup)->isOpen()) << "in place of the settings";
    Click("102_SettingTab");
    EXPECT_TRUE(krov::PopupBase::GetPopup(krov::UIPopupNo::kGameSettingOptionPopup)->isOpen());
    EXPECT_FALSE(krov::PopupBase::GetPopup(krov::UIPopupNo::kGameAccountOptionPopup)->isOpen()) << "in place of the account";
}

TEST_F(GameOptionAccountPopupTest, SigningOutForgetsThePlatformAndTheGuestAndGoesToTheLogin) {
    // The device is signed in, the manager made Google and the name stored before Open, so the
    // popup draws its buttons for a Google player.
    krov::GamesSignInService::Current().Authenticate(false, [](bool) {});
    LoginPlatformManager::instance().InitializeLoginPlatform(LoginPlatformType::Google, {});
    EncryptedPlayerPrefs::SetString("LOGIN_PLATFORM", "Google");
    Open();
    const std::string google = "5_PopupView/82_GameOptionAccountPopup/4_Google/";
    EXPECT_EQ(Find(google + "1_Label")->GetComponent<engine::UILabel>()->text(), krov::UIText(395))
        << "the signed-in platform's button is on";
    EXPECT_FALSE(Find(google + "2_Off")->activeSelf());
    // Facebook's button carries another text, so the check for text 395 is not met by a label that
    // the platform buttons share.
    EXPECT_EQ(Find("5_PopupView/82_GameOptionAccountPopup/3_Facebook/1_Label")->GetComponent<engine::UILabel>()->text(),
              krov::UIText(306));
    // With Google current, the button that starts a binding for a guest asks about signing out
    // instead.
    Click("4_Google");
    LastMessage()->OkButtonClick();
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM", "x"), "");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_GUEST_ID", "x"), "");
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

// The game center of an iPhone: signs the player in as configured and
// hands over its identity signature at once.
class GameCenterAnswering : public krov::GameCenterService {
public:
    // In the initializer the outer answer is the member and the inner one the parameter.
    explicit GameCenterAnswering(bool answer) : answer(answer) {}
    // Reports no earlier sign-in, so the configured answer of AuthenticateLocalPlayer decides the
    // outcome.
    bool IsLocalPlayerAuthenticated() override { return false; }
    void AuthenticateLocalPlayer(std::function<void(bool)> done) override { done(answer); }
    // The result goes through the static OnSucceeded of the login platform, not through a callback
    // argument, and arrives before this call returns. The test compares the first five values with
    // the bind body; "me" and "bundle" are not looked at.
    void GenerateIdentitySignature() override {
        krov::GameCenterLoginPlatform::OnSucceeded("https://keys.example/k", 1700000000123, "sig", "salt", "G:42", "me",
                                                   "bundle");
    }
    bool answer;
};

TEST_F(GameOptionAccountPopupTest, TheGameCenterBindsWithItsSignatureAndARefusedSignInRestoresTheGuest) {
    // Set before Open, because the popup picks between the Google and the Game Center button by
    // the device's platform.
    platform::Device::SetPlatform(platform::RuntimePlatform::IPhonePlayer);
    krov::GameCenterService::Install(std::make_unique<GameCenterAnswering>(false));
    Open();
    Click("5_GameCenter");
    LastMessage()->OkButtonClick();
    // The refusal comes back inside the click, so no time has to pass before the guest is current
    // again and the blocker is down.
    EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), LoginPlatformType::Guest);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(Says(LastMessage(), krov::UIText(1058))) << "the refusal says so";
    // Closes the refusal, so that the next message to accept is the question of the second
    // attempt.
    LastMessage()->OkButtonClick();

    krov::GameCenterService::Install(std::make_unique<GameCenterAnswering>(true));
    // Brings the manager back to a plain guest, so the second attempt starts where the first did
    // and differs just in the service's answer.
    LoginPlatformManager::instance().Reset();
    LoginPlatformManager::instance().InitializeLoginPlatform(LoginPlatformType::Guest, {});
    Click("5_GameCenter");
    LastMessage()->OkButtonClick();
    RunFor(0.6);
    ASSERT_EQ(paths.back(), "bind/apple");
    EXPECT_EQ(bodies.back()["playerID"], "G:42");
    EXPECT_EQ(bodies.back()["publicKeyURL"], "https://keys.example/k");
    EXPECT_EQ(bodies.back()["signature"], "sig");
    EXPECT_THAT(hiddenInLogs.back(), testing::Contains("signature")) << "the proof never shows in the log";
    EXPECT_EQ(bodies.back()["salt"], "salt");
    // The number does not fit in 32 bits, so the check also shows that it is not cut short on its
    // way into the body.
    EXPECT_EQ(bodies.back()["timestamp"], 1700000000123ull);
    while (pending.size() > 1) pending.pop_front();
    // With alreadySigned true there is no question about another owner: the platform's name is
    // stored at once and the login scene comes next.
    Answer(R"({"alreadySigned": true, "differentUser": false})");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM"), "Apple") << "straight to the login scene";
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

// The page buttons open their link of the player's language; the contact
// and FAQ links are filled with the player and the device, the others are
// opened as the table holds them; the Facebook button only says so.
TEST_F(GameOptionAccountPopupTest, EachPageButtonOpensItsLinkOfTheLanguage) {
    // Rows 1 and 2 get the same FAQ link, so the result does not hang on which of them is read.
    // The placeholders are filled by index, not by their order in the text: {1} gives hero, the
    // space becomes %20 and {0} gives 7, which makes hero%207.
    for (int row : {1, 2}) CopySheetRow("903_SettingLocalizing", row, row, {{"fAQ", "https://krov.example/faq?id={1} {0}"}});
    Open();
    const struct {
        const char* button;
        const char* url;  // none: nothing opened
    } cases[] = {
        {"31_Community", "https://krov.example/ko/community"},
        {"32_TermsOfService", "https://krov.example/ko/terms"},
        {"33_PrivacyPolicy", "https://krov.example/ko/privacy"},
        {"34_HelpAndSupport", "https://krov.example/ko/contact"},
        {"35_FAQ", "https://krov.example/faq?id=hero%207"},
        {"3_Facebook", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Opened links pile up over the loop, so a case is measured against the count just before
        // its own click.
        const size_t before = platform::Browser::openedURLs().size();
        Click(c.button);
        const auto opened = platform::Browser::openedURLs();
        // Without the continue, back() would read a link that an earlier case opened.
        if (!c.url) {
            EXPECT_EQ(opened.size(), before);
            continue;
        }
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back(), c.url);
    }
    // This holds because Facebook is the last row of the table; a row added behind it that raises
    // a toast would change what back() returns.
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::UIText(16)) << "the Facebook button's toast";
}

// An iPhone shows the game-center button and hides Google's; a player signed
// in with another platform than the button's is only told so.
TEST_F(GameOptionAccountPopupTest, AnIPhoneShowsTheGameCenterAndAnotherPlatformsButtonOnlyTellsSo) {
    platform::Device::SetPlatform(platform::RuntimePlatform::IPhonePlayer);
    GameOptionAccountPopup* popup = Open();
    const std::string root = "5_PopupView/82_GameOptionAccountPopup/";
    EXPECT_FALSE(Find(root + "1_AndroidDescription")->activeSelf());
    EXPECT_FALSE(Find(root + "4_Google")->activeSelf());
    EXPECT_TRUE(Find(root + "2_iOSDescription")->activeSelf());
    EXPECT_TRUE(Find(root + "5_GameCenter")->activeSelf());

    LoginPlatformManager::instance().InitializeLoginPlatform(LoginPlatformType::Apple, {});
    // The signature is handed over directly, so the Apple platform counts as logged in for the
    // IsLogin check below.
    krov::GameCenterLoginPlatform::OnSucceeded("https://keys.example/k", 1, "sig", "salt", "G:42", "me", "bundle");
    EncryptedPlayerPrefs::SetString("LOGIN_PLATFORM", "Apple");
    // The handler is called directly because Google's button is hidden on an iPhone.
    popup->GooglePlatformButtonClick();
    krov::MessagePopup* told = LastMessage();
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(Says(told, krov::UIText(1114)));
    // Accepting the message must change nothing, and the checks that follow go through the current
    // platform, the login, the stored name, the blocker and the scene.
    told->OkButtonClick();
    EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), LoginPlatformType::Apple);
    EXPECT_TRUE(LoginPlatformManager::instance().IsLogin()) << "not signed out";
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM"), "Apple");
    EXPECT_FALSE(Blocked());
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

// Declining another owner's account signs the new platform out and goes back
// to the stored platform; a stored value that names none is logged, and in
// every case the lobby takes input again.
TEST_F(GameOptionAccountPopupTest, DecliningAnotherOwnersAccountRestoresTheStoredPlatformOrLogsAnUnreadableOne) {
    // Guest names a platform to go back to. NONE leaves Google as the current type without a log
    // line, while Steam cannot be read as a platform, so Google stays as well and an error is
    // logged.
    const struct {
        const char* stored;
        LoginPlatformType current;  // after the decline
        bool logged;
    } cases[] = {{"Guest", LoginPlatformType::Guest, false},
                 {"NONE", LoginPlatformType::Google, false},
                 {"", LoginPlatformType::Google, false},
                 {"Steam", LoginPlatformType::Google, true}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // One open lobby serves the whole table, so the manager, the device's sign-in and the
        // stored name are set anew before a case binds.
        LoginPlatformManager::instance().InitializeLoginPlatform(LoginPlatformType::Guest, {});
        krov::GamesSignInService::Current().SignOut();
        EncryptedPlayerPrefs::SetString("LOGIN_PLATFORM", c.stored);
        // A capture per case keeps a line logged in one case from counting in another.
        engine::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(BindGoogleUntilTheRequest());
        Answer(R"({"alreadySigned": false, "differentUser": true, "nick": "Rival"})");
        LastMessage()->CancelButtonClick();
        Step();
        EXPECT_EQ(LoginPlatformManager::instance().currentLoginPlatformType(), c.current);
        EXPECT_FALSE(krov::GamesSignInService::Current().IsAuthenticated()) << "the new platform is signed out";
        // Compared with c.logged instead of being expected outright, so an error in one of the
        // quiet cases fails the test too.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               "[GameOptionAccountPopup] CancelPlatformLogin, Parse 'LOGIN_PLATFORM' error, Error= "),
                  c.logged);
        EXPECT_FALSE(Blocked());
        EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Login);
    }
}

TEST_F(GameOptionAccountPopupTest, ASupportLinkThatCannotBeFilledOpensNothing) {
    // The placeholder {9} has no value to go with it, so the link cannot be filled. The failure
    // shows up in the log, and the browser is not called.
    for (int row : {1, 2}) CopySheetRow("903_SettingLocalizing", row, row, {{"questionAndAnswer", "https://krov.example/{9}"}});
    engine::LogCapture log;
    Open();
    Click("34_HelpAndSupport");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameOptionAccountPopup] support link, "));
    EXPECT_TRUE(platform::Browser::openedURLs().empty());
}

TEST(SupportLink, EachValueIsPercentEncodedAndTheLinksSpacesWrittenAsPercentTwenty) {
    // Values and link text are treated differently. Inside a value, & = and / are encoded, so
    // a&b=c becomes a%26b%3Dc, while the link's own ? & and = stay as they are. The space before
    // the closing x belongs to the link and still becomes %20.
    EXPECT_EQ(GameOptionAccountPopup::FormatSupportLink("https://help.example/form?no={0}&id={1}&m={2}&p={3}&os={4}&v={5} x",
                                                        {"7", "a&b=c", "Pixel 8", "Android", "Android OS 14 / API-34", "1.0.0"}),
              "https://help.example/form?no=7&id=a%26b%3Dc&m=Pixel%208&p=Android&os=Android%20OS%2014%20%2F%20API-34&v=1.0.0%20x");
}

}  // namespace
