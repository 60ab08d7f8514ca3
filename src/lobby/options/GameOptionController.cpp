/*
 * Turns stored option numbers into a frame rate, a sleep timeout and sound volumes. A getter
 * answers from its map and goes to the encrypted preferences only on a miss; a setter writes the
 * preference, then the map, then calls ProcessTings, which reads the value back through the
 * getter. Volumes and their switches are separate options, so switching sound off keeps the volume
 * for later. The start-up load takes the same ProcessTings path.
 */
#include "lobby/options/GameOptionController.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/EffectAudioController.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/FirebaseController.h"
#include "tables/core/LocalizingNations.h"
#include "tables/indexes/SettingsIndexes.h"

namespace krov {

namespace {
using OptionFlag = GameOptionController::OptionFlag;

// The defaults the start-up load applies on a new device.
constexpr int kDefaultFPS = 1;
constexpr float kDefaultBGMVolume = 0.8f;
constexpr float kDefaultEffectVolume = 0.4f;

// The macro makes one case per flag that returns the flag's own spelling, so BGM_SOUND is saved
// under "RENEWAL_GOP_BGM_SOUND". Renaming a flag therefore loses its saved value, while
// renumbering it does not. A value outside the enum falls through to its number as text.
std::string FlagName(OptionFlag flag) {
    switch (flag) {
#define KROV_OPTION_NAME_(name, value) \
    case OptionFlag::name: return #name;
        KROV_ENUM_GameOptionFlag(KROV_OPTION_NAME_)
#undef KROV_OPTION_NAME_
    }
    return std::to_string(static_cast<int>(flag));
}

// Option 0 gives 30 frames per second, 1 gives 45, and any other saved number gives 60.
int FrameRateOf(int fpsOption) {
    switch (fpsOption) {
        case 0: return 30;
        case 1: return 45;
        default: return 60;
    }
}

// One-shot effects and the engine's UI sounds share one volume; the UI sounds get it even when
// there is no effect player.
void SetEffectVolume(float volume) {
    if (EffectAudioController* effects = EffectAudioController::instance()) effects->SetEffectAudioVolume(volume);
    engine::SetUISoundVolume(volume);
}

void SetMusicVolume(float volume) {
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGMVolume(volume);
}
}  // namespace

std::string GameOptionController::GetPlayerPrefsKey(OptionFlag flag) { return GAME_OPTION_PREFIX + FlagName(flag); }

int GameOptionController::GetSettingFlag(OptionFlag flag, int defaultValue) {
    if (auto it = _gameOptionFlag.find(flag); it != _gameOptionFlag.end()) return it->second;
    // The default is cached too when nothing is saved, so the first reader's default holds until a
    // set. Once the start-up load has cached FPS as 1 on a new device, a later call with default 0
    // still gets 1.
    return _gameOptionFlag[flag] = EncryptedPlayerPrefs::GetInt(GetPlayerPrefsKey(flag), defaultValue);
}

bool GameOptionController::GetSettingBoolean(OptionFlag flag, bool defaultValue) {
    if (auto it = _gameOptionEnable.find(flag); it != _gameOptionEnable.end()) return it->second;
    // Switches are saved as 1 or 0; any other saved number reads as off.
    return _gameOptionEnable[flag] = EncryptedPlayerPrefs::GetInt(GetPlayerPrefsKey(flag), defaultValue ? 1 : 0) == 1;
}

float GameOptionController::GetSettingValue(OptionFlag flag, float defaultValue) {
    if (auto it = _gameOptionValue.find(flag); it != _gameOptionValue.end()) return it->second;
    return _gameOptionValue[flag] = EncryptedPlayerPrefs::GetFloat(GetPlayerPrefsKey(flag), defaultValue);
}

void GameOptionController::SetSettingFlag(OptionFlag flag, int value) {
    EncryptedPlayerPrefs::SetInt(GetPlayerPrefsKey(flag), value);
    // The map must hold the new value before ProcessTings runs, as that reads the map and would
    // otherwise apply the old one.
    _gameOptionFlag[flag] = value;
    ProcessTings(flag);
}

void GameOptionController::SetSettingBoolean(OptionFlag flag, bool use) {
    EncryptedPlayerPrefs::SetInt(GetPlayerPrefsKey(flag), use ? 1 : 0);
    _gameOptionEnable[flag] = use;
    // Dropped whichever switch is set; the next GetEffectSoundSettingValue works it out again.
    _effectSoundSetting.reset();
    ProcessTings(flag);
}

void GameOptionController::SetSettingValue(OptionFlag flag, float value) {
    EncryptedPlayerPrefs::SetFloat(GetPlayerPrefsKey(flag), value);
    _gameOptionValue[flag] = value;
    _effectSoundSetting.reset();
    ProcessTings(flag);
}

void GameOptionController::ProcessTings(OptionFlag flag) {
    engine::Engine& engine = engine::Engine::Current();
    switch (flag) {
        case OptionFlag::FPS:
            engine.SetTargetFrameRate(FrameRateOf(GetSettingFlag(flag, kDefaultFPS)));
            break;
        case OptionFlag::BGM_SOUND:
            SetMusicVolume(GetSettingValue(flag, kDefaultBGMVolume));
            break;
        case OptionFlag::EFFECT_SOUND:
            SetEffectVolume(GetSettingValue(flag, kDefaultEffectVolume));
            break;
        case OptionFlag::POWER_SAVING:
            // With power saving on, the device's own sleep setting applies; with it off, the
            // screen is kept awake.
            engine.screen().SetSleepTimeout(GetSettingBoolean(flag, false) ? engine::Screen::SleepTimeout::SystemSetting
                                                                           : engine::Screen::SleepTimeout::NeverSleep);
            break;
        case OptionFlag::VIBRATE:
            // Nothing is applied here: the read only caches the option, on by default.
            GetSettingBoolean(flag, true);
            break;
        case OptionFlag::BGM_SOUND_ACTIVATED:
            // Switching on applies the stored volume again; switching off plays at 0 and leaves
            // the stored volume alone.
            if (GetSettingBoolean(flag, true))
                ProcessTings(OptionFlag::BGM_SOUND);
            else
                SetMusicVolume(0);
            break;
        case OptionFlag::EFFECT_SOUND_ACTIVATED:
            if (GetSettingBoolean(flag, true)) {
                ProcessTings(OptionFlag::EFFECT_SOUND);
            } else {
                SetEffectVolume(0);
                // Effects already playing are stopped as well, not just turned down.
                if (EffectAudioController* effects = EffectAudioController::instance()) effects->StopAllEffectAudio();
            }
            break;
        case OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED:
        case OptionFlag::USER_AI_ACTIVATED:
            GetSettingBoolean(flag, false);
            break;
        case OptionFlag::NUM:
            break;
    }
}

void GameOptionController::LoadOptionValueAndProcessing() {
    // The order matters: the volumes (1 and 2) come before their switches (5 and 6), so a switch
    // that is off has the last word. Music saved at 0.8 but switched off is set to 0.8 and then to
    // 0.
    for (int flag = 0; flag < static_cast<int>(OptionFlag::NUM); ++flag) ProcessTings(static_cast<OptionFlag>(flag));
}

float GameOptionController::GetBGMSettingValue() {
    return GetSettingBoolean(OptionFlag::BGM_SOUND_ACTIVATED, true) ? GetSettingValue(OptionFlag::BGM_SOUND, kDefaultBGMVolume)
                                                                    : 0.0f;
}

float GameOptionController::GetEffectSoundSettingValue() {
    if (!_effectSoundSetting)
        _effectSoundSetting = GetSettingBoolean(OptionFlag::EFFECT_SOUND_ACTIVATED, true)
                                  ? GetSettingValue(OptionFlag::EFFECT_SOUND, kDefaultEffectVolume)
                                  : 0.0f;
    return *_effectSoundSetting;
}

void GameOptionController::SetPushNotificationEnable(bool isEnable) {
    _isPushNotificationEnable = isEnable;
    FirebaseNotificationManager& push = FirebaseController::instance().notificationMng();
    // Every selectable language is left, the current one included, so that a device does not stay
    // on the topic of a language used earlier. Without the language table this step is skipped and
    // only the joining below remains.
    if (auto languages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SettingLanguageData>(
            TableCustomDataManager::kSettingLanguageData))
        for (const auto& [nation, links] : languages->GetSettingAbleLocalizingNationsEnumerator())
            push.UnSubscribeTopic(EnumName(nation));
    if (isEnable) push.SubscribeTopic(EnumName(CurrentLocalizing()));
}

}  // namespace krov
