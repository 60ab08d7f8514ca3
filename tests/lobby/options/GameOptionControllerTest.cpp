/*
 * Checks how the option controller stores its options and hands them on to the frame rate, the
 * sleep timeout, the effect and music volumes and the push topics. A set option takes effect at
 * once and is stored, while stored values are read once and then served from memory. Tests that
 * plant preferences therefore do so before the first read, and RestartEngine() shows what was
 * really stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/EffectAudioController.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "lobby/login/LoginView.h"
#include "framework/FirebaseController.h"
#include "lobby/options/GameOptionController.h"
#include "framework/ResourceLoader.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "platform/MessagingService.h"
#include "tables/core/LocalizingNations.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using krov::GameOptionController;
using Flag = GameOptionController::OptionFlag;

// The preference keys are installed in the constructor, before a test body reads or writes an
// encrypted preference.
class GameOptionControllerTest : public testsupport::IndexedTableFixture {
protected:
    GameOptionControllerTest() { krov::LoginUIRoot::InstallPreferenceKeys(); }
    // Asks for the instance on every call, so no reference is carried over a RestartEngine().
    GameOptionController& options() { return GameOptionController::instance(); }
};

TEST_F(GameOptionControllerTest, ANewDeviceLoadsTheDefaults) {
    options().LoadOptionValueAndProcessing();
    EXPECT_EQ(engine().targetFrameRate(), 45);
    EXPECT_FLOAT_EQ(options().GetBGMSettingValue(), 0.8f);
    EXPECT_FLOAT_EQ(options().GetEffectSoundSettingValue(), 0.4f);
    EXPECT_FLOAT_EQ(engine::UISoundVolume(), 0.4f);
    EXPECT_EQ(engine().screen().sleepTimeout(), engine::Screen::SleepTimeout::NeverSleep);
    // The default passed here is the opposite of the expected value, in this check and the two
    // below, so a getter that fell back on its argument would fail.
    EXPECT_TRUE(options().GetSettingBoolean(Flag::VIBRATE, false)) << "cached by the load: later defaults do not count";
    EXPECT_FALSE(options().GetSettingBoolean(Flag::BATTLE_MAP_EFFECT_ACTIVATED, true));
    EXPECT_FALSE(options().GetSettingBoolean(Flag::USER_AI_ACTIVATED, true));
}

TEST_F(GameOptionControllerTest, StoredOptionsAreReadUnderTheirNamesAndApplied) {
    // The names are "RENEWAL_GOP_" plus the flag's name. They are written before the load, which
    // is what applies them to the engine.
    krov::EncryptedPlayerPrefs::SetInt("RENEWAL_GOP_FPS", 7);
    krov::EncryptedPlayerPrefs::SetFloat("RENEWAL_GOP_EFFECT_SOUND", 0.7f);
    // The switch is off while no music volume is stored, so the 0 read below comes from the switch
    // and not from a volume.
    krov::EncryptedPlayerPrefs::SetInt("RENEWAL_GOP_BGM_SOUND_ACTIVATED", 0);
    krov::EncryptedPlayerPrefs::SetInt("RENEWAL_GOP_POWER_SAVING", 1);
    options().LoadOptionValueAndProcessing();
    EXPECT_EQ(engine().targetFrameRate(), 60) << "any value but 0 and 1";
    EXPECT_FLOAT_EQ(options().GetEffectSoundSettingValue(), 0.7f);
    EXPECT_FLOAT_EQ(options().GetBGMSettingValue(), 0.0f);
    EXPECT_EQ(engine().screen().sleepTimeout(), engine::Screen::SleepTimeout::SystemSetting);

    options().SetSettingFlag(Flag::FPS, 0);
    EXPECT_EQ(engine().targetFrameRate(), 30);
    RestartEngine();
    // The default given is 1, so the 0 can only have come from the stored option.
    EXPECT_EQ(GameOptionController::instance().GetSettingFlag(Flag::FPS, 1), 0) << "stored";
}

TEST_F(GameOptionControllerTest, SwitchingEffectsOffSilencesAndAVolumeSetWhileOffStillApplies) {
    // The clip must outlast the 33 ms step below, or the effect would have ended by itself before
    // it is switched off.
    dataDir().Write("Sound/Se/long.clip", "length=10");
    krov::EffectAudioController& effects = *krov::EffectAudioController::instance();
    options().LoadOptionValueAndProcessing();
    effects.PlayAudio(krov::ResourceLoader::LoadResource<engine::AudioClip>("Sound/Se/long", false), 1, 0, 0, 1);
    wallClock().AdvanceMs(33);
    Step();
    // front() needs an entry in the list, which the play request and the step above provide.
    engine::AudioSource* playing = effects.effectAudioPlayDataList().front()->audioSource();
    ASSERT_TRUE(playing->isPlaying());

    options().SetSettingBoolean(Flag::EFFECT_SOUND_ACTIVATED, false);
    EXPECT_FALSE(playing->isPlaying()) << "an effect already playing stops";
    EXPECT_FLOAT_EQ(options().GetEffectSoundSettingValue(), 0.0f);
    EXPECT_FLOAT_EQ(effects.effectAudioVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::UISoundVolume(), 0.0f);
    // The volume goes straight to the effects and the interface sounds, so both read 0.9 with the
    // switch off. The getter does take the switch into account and still gives 0.
    options().SetSettingValue(Flag::EFFECT_SOUND, 0.9f);
    EXPECT_FLOAT_EQ(effects.effectAudioVolume(), 0.9f) << "a volume alone does not look at the switch";
    EXPECT_FLOAT_EQ(engine::UISoundVolume(), 0.9f);
    EXPECT_FLOAT_EQ(options().GetEffectSoundSettingValue(), 0.0f);

    krov::BGMController& music = *krov::BGMController::instance();
    options().SetSettingBoolean(Flag::BGM_SOUND_ACTIVATED, false);
    EXPECT_FLOAT_EQ(music.bgmSource()->volume, 0.0f);
    options().SetSettingValue(Flag::BGM_SOUND, 0.6f);
    EXPECT_FLOAT_EQ(music.bgmSource()->volume, 0.6f) << "nor does the music's";
    EXPECT_FLOAT_EQ(options().GetBGMSettingValue(), 0.0f);
}

TEST_F(GameOptionControllerTest, EachOptionSetReachesTheNextEffectVolumeRead) {
    krov::EncryptedPlayerPrefs::SetFloat("RENEWAL_GOP_EFFECT_SOUND", 0.7f);
    EXPECT_FLOAT_EQ(options().GetEffectSoundSettingValue(), 0.7f);
    // Planted behind the controller's back after its first read, so 0.2 must not show up.
    krov::EncryptedPlayerPrefs::SetFloat("RENEWAL_GOP_EFFECT_SOUND", 0.2f);
    EXPECT_FLOAT_EQ(options().GetEffectSoundSettingValue(), 0.7f) << "the stored options are read once";

    // Within this test the name hides the fixture's Step().
    struct Step {
        const char* what;
        std::function<void()> set;
        float volume;
    };
    // The steps build on one another, so their order matters. With effects off, 0.9 is remembered
    // but read as 0; switching them on brings back 0.9 and not the earlier 0.6. A volume of 0
    // leaves the switch on, so the 0.3 after it is heard at once.
    const std::vector<Step> steps = {
        {"a new volume", [&] { options().SetSettingValue(Flag::EFFECT_SOUND, 0.6f); }, 0.6f},
        {"effects off", [&] { options().SetSettingBoolean(Flag::EFFECT_SOUND_ACTIVATED, false); }, 0.0f},
        {"a volume while off", [&] { options().SetSettingValue(Flag::EFFECT_SOUND, 0.9f); }, 0.0f},
        {"effects on", [&] { options().SetSettingBoolean(Flag::EFFECT_SOUND_ACTIVATED, true); }, 0.9f},
        {"a volume of 0", [&] { options().SetSettingValue(Flag::EFFECT_SOUND, 0.0f); }, 0.0f},
        {"a volume again", [&] { options().SetSettingValue(Flag::EFFECT_SOUND, 0.3f); }, 0.3f},
    };
    for (const Step& step : steps) {
        step.set();
        EXPECT_FLOAT_EQ(options().GetEffectSoundSettingValue(), step.volume) << step.what;
    }
    RestartEngine();
    EXPECT_FLOAT_EQ(GameOptionController::instance().GetEffectSoundSettingValue(), 0.3f) << "stored";
}

TEST_F(GameOptionControllerTest, PushLeavesEveryLanguageTopicBeforeJoiningTheCurrentOne) {
    // The list of selectable languages comes from this sheet, and the expected topic calls are
    // built from it.
    CopyRepositorySheet("tabledata/903_SettingLocalizing");
    krov::FirebaseController::instance().notificationMng().OnTokenReceived("token");
    options().SetPushNotificationEnable(true);
    // A copy of the calls so far, taken again after push is switched off.
    auto calls = platform::MessagingService::Current().topicCalls();
    std::vector<std::string> left;
    // Follows the table's own order. With two languages A and B, and B the current one, the calls
    // expected are -A, -B, +B: the current topic is left as well before it is joined.
    for (const auto& [nation, links] :
         krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::SettingLanguageData>(
             krov::TableCustomDataManager::kSettingLanguageData)
             ->GetSettingAbleLocalizingNationsEnumerator())
        left.push_back("-" + krov::EnumName(nation));
    ASSERT_GT(left.size(), 1u) << "the shipped sheet offers more than one language";
    left.push_back("+" + krov::EnumName(krov::CurrentLocalizing()));
    EXPECT_EQ(calls, left) << "every selectable language left, then the current one joined";
    EXPECT_TRUE(options().isPushNotificationEnable());
    options().SetPushNotificationEnable(false);
    calls = platform::MessagingService::Current().topicCalls();
    // The last call is a leave, so no topic is joined after push is switched off.
    EXPECT_EQ(calls.back()[0], '-');
}

}  // namespace
