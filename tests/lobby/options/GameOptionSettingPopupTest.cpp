/*
 * Drives the options popup in a scene built from JSON text and checks what its controls do to the
 * stored options, the engine, the requests sent and other popups. The fixture's constructor
 * registers component types, installs services and loads the options for user 7; Open then builds
 * the scene and returns the opened popup. Tests that need a given option set it before Open, so
 * the popup is first drawn from that state. They then click buttons or call the popup's handlers
 * directly, and compare its look with what the controller singleton holds.
 */
#include <gmock/gmock.h>

#include "../topbar/TopBarFixture.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/SceneChanger.h"
#include "framework/ViewComponents.h"
#include "tables/core/StringTableLoader.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/UpperServices.h"
#include "lobby/FrameworkServices.h"
#include "lobby/LobbyTexts.h"
#include "lobby/login/LoginComponents.h"
#include "lobby/options/GameOptionController.h"
#include "lobby/options/GameOptionSettingPopup.h"
#include "lobby/options/OptionComponents.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "rules/DisplayNames.h"
#include "state/StorageNotice.h"
#include "state/StorageUser.h"
#include "tables/content/SoundTables.h"
#include "tables/core/LocalizingNations.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;
using Flag = GameOptionController::OptionFlag;
using Popup = GameOptionSettingPopup;

// The name goes into the JSON as it stands, so it must hold no quote or backslash; the same goes
// for the two builders below.
std::string SliderJson(const std::string& name) {
    return R"({"name":")" + name + R"(","children":[
        {"name":"1_Slider","components":[{"type":"UISprite"},{"type":"UISlider"}]},
        {"name":"2_Minus","components":[{"type":"UISprite"},{"type":"UIButton"}]},
        {"name":"3_Plus","components":[{"type":"UISprite"},{"type":"UIButton"}]}]})";
}
std::string ToggleJson(const std::string& name) {
    return R"({"name":")" + name + R"(","components":[{"type":"UIButton"}],"children":[
        {"name":"1_Label","components":[{"type":"UILabel"}]},{"name":"2_On"}]})";
}
std::string ButtonJson(const std::string& name, const std::string& child) {
    return R"({"name":")" + name + R"(","components":[{"type":"UIButton"}],"children":[)" + child + "]}";
}

// Building the scene is left to Open rather than the constructor, so a test can first set options
// or start a log capture and have the opening take them in.
class GameOptionSettingPopupTest : public testsupport::TopBarFixture {
protected:
    GameOptionSettingPopupTest() {
        RegisterOptionComponents();
        RegisterLoginComponents();
        const auto lobby = std::make_shared<krov::LobbyServicesOfFramework>();
        krov::UITexts::Install(lobby);
        krov::LobbyTopBar::Install(lobby);
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
        krov::EffectSoundVolume::Install(lobby);
        CopyRepositorySheet("tabledata/1401_Sound");
        // User 7 is set before the options are loaded. The number returns in the tests: the push
        // request carries userNo 7 and the music choice is stored under bgmSave7.
        StorageUser::instance().SetUserNo(7);
        GameOptionController::instance().LoadOptionValueAndProcessing();
    }

    // The scene owns the popup returned, so the reference lasts as long as its game object. A
    // frameToggles above 1 gives the grid toggles A and B; 1 or less gives A alone, so 0 does not
    // produce an empty grid.
    Popup& Open(int frameToggles = 2) {
        const std::string label = R"({"name":"1_Label","components":[{"type":"UILabel"}]})";
        const std::string mark = R"({"name":"11_New"})";
        std::string parts = SliderJson("1_Bgm") + "," + SliderJson("2_Sfx") + "," +
                            R"({"name":"3_Frame","components":[{"type":"UIGrid"}],"children":[)" + ToggleJson("A") +
                            (frameToggles > 1 ? "," + ToggleJson("B") : std::string()) + "]}," + ButtonJson("5_Language", label) + "," + ButtonJson("6_Nick", mark) + "," +
                            ButtonJson("7_Sound", label) + "," + ToggleJson("21_Push") + "," + ToggleJson("22_Saving") + "," +
                            ToggleJson("23_Vibrate") + "," + ToggleJson("24_Bgm") + "," + ToggleJson("25_Sfx") + "," +
                            ButtonJson("101_Account", mark);
        PopupBase::InitializePopupBase(Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"600_ChangeName","components":[{"type":"UIPanel"},{"type":"ChangeNamePopup"}]},
            {"name":"81_Options","components":[{"type":"UIPanel"},{"type":"GameOptionSettingPopup"}],"children":[)" +
                                             parts + "]}]}"));
        auto* popup = PopupBase::GetPopup<Popup>(UIPopupNo::kGameSettingOptionPopup);
        popup->OpenPopup(false, true, true);
        return *popup;
    }
    GameOptionController& options() { return GameOptionController::instance(); }
    // Runs the click handlers directly, without pointer input or a frame, so the outcome can be
    // checked on the next line.
    static void Click(engine::UIButton* button) { button->onClick.Execute(); }
};

TEST_F(GameOptionSettingPopupTest, MinusToNothingSwitchesTheSoundOffAndSwitchingOnRaisesItToOneStep) {
    // 0.1 is less than the 0.2 that a button press moves the volume, so minus has to stop at 0 and
    // not go on to -0.1.
    options().SetSettingValue(Flag::BGM_SOUND, 0.1f);
    Popup& popup = Open();
    EXPECT_FLOAT_EQ(popup.bgmController().slider()->value(), 0.1f);
    Click(popup.bgmController().minusButton());
    // Here and in the sound checks below the second argument differs from the expected result, so
    // a getter that merely handed it back would fail the check.
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::BGM_SOUND, 1), 0.0f);
    EXPECT_FALSE(options().GetSettingBoolean(Flag::BGM_SOUND_ACTIVATED, true));
    EXPECT_FALSE(popup.bgmActivatedButton().isActive());
    EXPECT_TRUE(popup.bgmController().isDisabled());

    // The stored volume is 0 at this point. The switch alone would leave a sound that is on but
    // silent, so the volume rises with it, from 0 to one step of 0.2.
    Click(popup.bgmActivatedButton().button());
    EXPECT_TRUE(options().GetSettingBoolean(Flag::BGM_SOUND_ACTIVATED, false));
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::BGM_SOUND, 1), 0.2f) << "switched on at one step, not at 0";
    EXPECT_FALSE(popup.bgmController().isDisabled());
}

TEST_F(GameOptionSettingPopupTest, NearTheEndsTheVolumeSnapsAndTinyMovesStoreNothing) {
    // One step up from 0.9 would be 1.1; the stored value has to stop at 1.0.
    options().SetSettingValue(Flag::EFFECT_SOUND, 0.9f);
    Popup& popup = Open();
    Click(popup.sfxController().plusButton());
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::EFFECT_SOUND, 0), 1.0f);
    popup.sfxController().slider()->SetValue(0.5f);
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::EFFECT_SOUND, 0), 0.5f) << "a drag stores the value";
    // 0.995 is 0.005 short of the top, near enough to be stored as 1.0. The 0.5 before it makes
    // this a real change instead of the 1.0 left by the plus button.
    popup.sfxController().slider()->SetValue(0.995f);
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::EFFECT_SOUND, 0), 1.0f);
    // 0.995 snaps to the end where the slider already stands. 0.5 is a move of half the range and
    // is stored; 0.505 is then just 0.005 away and is dropped.
    popup.sfxController().UpdateCurrentValue(0.995f);
    popup.sfxController().UpdateCurrentValue(0.5f);
    popup.sfxController().UpdateCurrentValue(0.505f);
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::EFFECT_SOUND, 0), 0.5f) << "less than 0.01 apart";
}

TEST_F(GameOptionSettingPopupTest, FrameRateTogglesMarkOnlyTheChoiceAndApplyIt) {
    Popup& popup = Open();
    ASSERT_EQ(popup.frameToggleButtonList().size(), 2u);
    EXPECT_TRUE(popup.frameToggleButtonList()[1].isActive()) << "the default 45 frames";
    // The rate is read from the engine and not from the option, which shows that the click applies
    // the choice as well as storing it.
    Click(popup.frameToggleButtonList()[0].button());
    EXPECT_EQ(engine().targetFrameRate(), 30);
    EXPECT_TRUE(popup.frameToggleButtonList()[0].isActive());
    EXPECT_FALSE(popup.frameToggleButtonList()[1].isActive());
}

// In every shipped language each frame-rate toggle names the rate it sets.
TEST_F(GameOptionSettingPopupTest, EachShippedFrameRateLabelNamesTheRateItsToggleSets) {
    for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                              "tabledatalocalize/1001_UIString_ENG"})
        CopyRepositorySheet(sheet);
    std::vector<std::string> set;
    // The expected labels come from the engine rather than from literals: setting an option
    // applies its rate at once, so option 0 yields the text 30 FPS. A changed rate then fails this
    // test until the sheets follow.
    for (const int option : {0, 1}) {
        options().SetSettingFlag(Flag::FPS, option);
        set.push_back(std::to_string(engine().targetFrameRate()) + " FPS");
    }
    for (const krov::LocalizingNations language : {krov::LocalizingNations::KOR, krov::LocalizingNations::ENG}) {
        // Strings come from the sheet loaded last, so each language is loaded before it is
        // compared. The order counts: 344 belongs to option 0 and 345 to option 1.
        krov::TableUIString::ReloadStringSheet(language);
        EXPECT_EQ((std::vector<std::string>{krov::TableUIString::GetUIString(344), krov::TableUIString::GetUIString(345)}),
                  set)
            << krov::EnumName(language);
    }
}

TEST_F(GameOptionSettingPopupTest, AFrameGridShortOfTogglesKeepsTheOnesItHoldsAndSaysSo) {
    engine::LogCapture log;
    Popup& popup = Open(1);
    EXPECT_EQ(popup.frameToggleButtonList().size(), 1u);
    // The text must be spelled just as the popup logs it; otherwise the first check fails and the
    // second passes without proving anything.
    const char* line = "[GameOptionSettingPopup] OnIntialize, Not enough _frameToggleButton.";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, line));
}

TEST_F(GameOptionSettingPopupTest, PushFollowsTheServerReplyOnly) {
    // The reply moves the push topics, which the language sheet lists.
    CopyRepositorySheet("tabledata/903_SettingLocalizing");
    std::vector<std::string> sent;
    GameInfoNetManager::ReplyHandler reply;
    // This sender answers nothing by itself. It stores the reply handler, and the test calls it
    // when the server is meant to answer, so the toggle can be checked in between. Both locals are
    // captured by reference, so the sender may run only during this test; a new request replaces
    // the handler of the one before.
    GameRequestSender::Install([&](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
        sent.push_back(request.Type() + " " + request.ToJsonText());
        reply = std::move(onReply);
    });
    StorageUser::instance().SetKey("login-key");
    engine::LogCapture log;
    Popup& popup = Open();
    Click(popup.allowPushButton().button());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0], testing::StartsWith("user/push "));
    for (const char* field : {R"("key":"login-key")", R"("userNo":7)", R"("pushRegId":"")", R"("enablePush":true)"})
        EXPECT_THAT(sent[0], testing::HasSubstr(field)) << "the push back-end is not ready: no token";
    EXPECT_FALSE(popup.allowPushButton().isActive()) << "no reply yet";
    EXPECT_FALSE(options().isPushNotificationEnable());
    reply(HTTPResponse::Parse(R"({"enablePush": true})"));
    EXPECT_TRUE(popup.allowPushButton().isActive());
    EXPECT_TRUE(options().isPushNotificationEnable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Change Push State : True"));

    // The reply, not the wish, decides: a server that keeps push on keeps the toggle on.
    Click(popup.allowPushButton().button());
    // Push is on now, so the click asks for the opposite, false. The answer of true contradicts
    // it, which tells a toggle that follows the reply from one that follows the click.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_THAT(sent[1], testing::HasSubstr(R"("enablePush":false)"));
    reply(HTTPResponse::Parse(R"({"enablePush": true})"));
    EXPECT_TRUE(popup.allowPushButton().isActive());
    Click(popup.allowPushButton().button());
    reply(HTTPResponse::Parse(R"({"enablePush": false})"));
    EXPECT_FALSE(popup.allowPushButton().isActive());
    EXPECT_FALSE(options().isPushNotificationEnable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Change Push State : False"));
}

TEST_F(GameOptionSettingPopupTest, PowerSavingAndVibrationFlipTheirOption) {
    Popup& popup = Open();
    struct Case {
        Flag flag;
        engine::UIButton* button;
    };
    auto* saving = popup.GetPart<engine::GameObject>(Popup::Parts::kPowerSavingButton)->GetComponent<engine::UIButton>();
    auto* vibrate = popup.GetPart<engine::GameObject>(Popup::Parts::kVibrateButton)->GetComponent<engine::UIButton>();
    for (const Case& c : {Case{Flag::POWER_SAVING, saving}, Case{Flag::VIBRATE, vibrate}}) {
        SCOPED_TRACE(GameOptionController::GetPlayerPrefsKey(c.flag));
        // The starting value is read rather than assumed, so the test holds for either default.
        // From false, the first click must give true with the mark shown, and the second false
        // with the mark hidden.
        const bool before = options().GetSettingBoolean(c.flag, false);
        engine::GameObject* mark = c.button->gameObject().Find("2_On");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->activeSelf(), before);
        Click(c.button);
        EXPECT_EQ(options().GetSettingBoolean(c.flag, before), !before);
        EXPECT_EQ(mark->activeSelf(), !before);
        Click(c.button);
        EXPECT_EQ(options().GetSettingBoolean(c.flag, !before), before);
        EXPECT_EQ(mark->activeSelf(), before);
    }
}

// A switched-off sound greys its slider (sprites and the buttons' resting colour), which stays usable.
TEST_F(GameOptionSettingPopupTest, ASoundSwitchedOffGreysItsSliderWhichStaysUsable) {
    options().SetSettingValue(Flag::EFFECT_SOUND, 0.6f);
    options().SetSettingBoolean(Flag::EFFECT_SOUND_ACTIVATED, true);
    Popup& popup = Open();
    auto& slider = popup.sfxController();
    // True only when the sprite is not white and both buttons rest in that same colour. A false
    // result does not prove that everything is white; one button of another colour is enough for
    // it.
    auto grey = [&] {
        auto* sprite = slider.slider()->gameObject().GetComponent<engine::UISprite>();
        return sprite->color != engine::Color::White() && slider.minusButton()->defaultColor == sprite->color &&
               slider.plusButton()->defaultColor == sprite->color;
    };
    EXPECT_FALSE(grey());
    Click(popup.sfxActivatedButton().button());
    EXPECT_FALSE(options().GetSettingBoolean(Flag::EFFECT_SOUND_ACTIVATED, true));
    EXPECT_TRUE(grey());
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::EFFECT_SOUND, 0), 0.6f) << "switching off keeps the volume";
    // The grey slider still takes the press: 0.6 plus 0.2 gives 0.8, and the sound comes back on
    // with it.
    Click(slider.plusButton());
    EXPECT_FLOAT_EQ(options().GetSettingValue(Flag::EFFECT_SOUND, 0), 0.8f);
    EXPECT_TRUE(options().GetSettingBoolean(Flag::EFFECT_SOUND_ACTIVATED, false)) << "a volume above 0 switches it on";
    EXPECT_TRUE(popup.sfxActivatedButton().isActive());
}

TEST_F(GameOptionSettingPopupTest, NicknameChangeWaitsForTheTutorialAndTheMarksFollowThePlayer) {
    // The lambda reads step by reference, so assigning it later moves the tutorial on without
    // installing a new function.
    int step = 900;
    tutorial->step = [&] { return step; };
    Popup& popup = Open();
    EXPECT_FALSE(popup.changeNickNameNewMark()->activeSelf());
    const size_t toasts = ToastMessage::requests().size();
    Click(popup.GetPart<engine::GameObject>(Popup::Parts::kChangeNickNameButton)->GetComponent<engine::UIButton>());
    EXPECT_EQ(ToastMessage::requests().size(), toasts + 1);

    // 900 is refused and 951 accepted; the limit lies between them and is not pinned down here.
    // Changing the number tells the popup nothing, so SetUI has to redraw the mark from it.
    step = 951;
    popup.SetUI();
    EXPECT_TRUE(popup.changeNickNameNewMark()->activeSelf()) << "never changed, tutorial far enough";
    Click(popup.GetPart<engine::GameObject>(Popup::Parts::kChangeNickNameButton)->GetComponent<engine::UIButton>());
    EXPECT_EQ(ToastMessage::requests().size(), toasts + 1) << "past the tutorial the change-name popup opens instead";
    auto* changeName = PopupBase::FindPopup(UIPopupNo::kChangeNamePopup);
    ASSERT_TRUE(changeName->isOpen());
    EXPECT_TRUE(popup.isOpen()) << "a later change opens over the options";
    EXPECT_EQ(changeName->gameObject().localScale().x, 1.0f) << "without the scale directing";
}

// Every opening names the language in use and marks the account tab while a patch note is unread.
TEST_F(GameOptionSettingPopupTest, EachOpeningNamesTheLanguageAndMarksTheAccountTabForAnUnreadPatchNote) {
    // 7 is the note the player has already had. A current note of 7 leaves the tab unmarked and 8
    // marks it; the second 7 shows that reopening also clears a mark.
    StorageUser::instance().SetLastRewardPatchNoteNo(7);
    struct Case {
        int currentPatchNote;
        bool marked;
    };
    Popup* popup = nullptr;
    for (const Case& c : {Case{7, false}, Case{8, true}, Case{7, false}}) {
        SCOPED_TRACE(c.currentPatchNote);
        StorageNotice::instance().SetCurrPatchNoteNo(c.currentPatchNote);
        // The scene is built on the first pass only. Later passes reopen the same popup, so a mark
        // left over from the case before would be noticed.
        if (popup) {
            popup->ClosePopup();
            popup->OpenPopup(false, true, true);
        } else {
            popup = &Open();
        }
        EXPECT_EQ(popup->accountTabNewMark()->activeSelf(), c.marked);
    }
    const std::string language = KROVUtil::GetLocalizeNationName(StringTableLoader::instance().localizing());
    EXPECT_FALSE(language.empty());
    EXPECT_EQ(popup->languageLabel()->text(), language);
}

TEST_F(GameOptionSettingPopupTest, MusicChoiceIsStoredPerUserAndTheAccountTabIsRemembered) {
    Popup& popup = Open();
    EXPECT_EQ(popup.curBgm(), 1);
    // Called directly, in place of a pick in the sound popup. The key is bgmSave followed by the
    // user number, so another user's choice is kept apart.
    popup.SoundSelectAction(2);
    EXPECT_EQ(QVPlayerPrefs::GetInt("bgmSave7", 1), 2);
    EXPECT_EQ(popup.bgmLabel()->text(), TableSound::GetData(2)->bGMTitleText());
    popup.OpenAccountPopup();
    EXPECT_EQ(Popup::currentOptionPopup(), UIPopupNo::kGameAccountOptionPopup);
    // The remembered tab is static and outlives this popup, so it is put back for whatever runs
    // next in the process.
    Popup::SetCurrentOptionPopup(UIPopupNo::kGameSettingOptionPopup);
}

TEST_F(GameOptionSettingPopupTest, ALanguageOutsideTheSettableOnesIsRefusedWithAToast) {
    CopyRepositorySheet("tabledata/903_SettingLocalizing");
    Popup& popup = Open();
    const size_t toasts = ToastMessage::requests().size();
    popup.LanguageSelectAction(static_cast<int>(LocalizingNations::ITA));
    EXPECT_EQ(ToastMessage::requests().size(), toasts + 1);
    EXPECT_EQ(ToastMessage::requests().back().message, UIText(397));
}

// The current language asks nothing; another one asks first, and OK keeps it for the next start and restarts at
// the logo behind the blocker.
TEST_F(GameOptionSettingPopupTest, AnotherLanguageAsksThenRestartsAtTheLogo) {
    CopyRepositorySheet("tabledata/903_SettingLocalizing");
    std::string shippedMessagePopup;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/MessagePopup.json", shippedMessagePopup));
    WriteTemplate("UIPrefab/MessagePopup", shippedMessagePopup);
    RegisterViewComponents();
    Build(R"({"name":"UI Root"})");
    Popup& popup = Open();
    const LocalizingNations current = StringTableLoader::instance().localizing();
    // Takes whichever of Korean and English is not in use. Both are settable, so the pick leads to
    // the question and not to the refusal tested above.
    const LocalizingNations other = current == LocalizingNations::KOR ? LocalizingNations::ENG : LocalizingNations::KOR;
    const size_t toasts = ToastMessage::requests().size();

    popup.LanguageSelectAction(static_cast<int>(current));
    EXPECT_EQ(MessagePopup::currentMessagePopup(), nullptr);
    EXPECT_EQ(ToastMessage::requests().size(), toasts);

    popup.LanguageSelectAction(static_cast<int>(other));
    MessagePopup* ask = MessagePopup::currentMessagePopup();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->type(), GlobalMessagePopup::PopupType::YesNo);
    EXPECT_EQ(ask->titleText(), UIText(570));
    EXPECT_EQ(ask->messageText(), UIText(666));
    EXPECT_FALSE(ask->messageText().empty()) << "the shipped sheets hold the question";
    EXPECT_THAT(ask->buttonTexts(), testing::ElementsAre(UIText(667), UIText(668)));
    EXPECT_FALSE(engine().prefs().HasKey(Popup::LANGUAGE_KEY)) << "nothing before the answer";

    ask->OkButtonClick();
    EXPECT_EQ(engine().prefs().GetInt(Popup::LANGUAGE_KEY, 0), static_cast<int>(other));
    auto* blocker = GlobalUIEventBlocker::instance();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->isBlocked());
    // The blocker holds input back while its type stays None, so the type alone does not tell
    // whether it is on.
    EXPECT_EQ(blocker->currentEventBlockType(), EventBlockType::None);
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Logo);
}

}  // namespace
