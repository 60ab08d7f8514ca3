#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/Enum.h"
#include "framework/GSingleton.h"

namespace krov {

// The player's device options: frame rate, music and effect volumes with
// their switches, power saving, vibration, battle-map effects and auto-play.
// Each is kept in the checked engine preferences under "RENEWAL_GOP_" and its
// flag's name, cached from its first read, and applied to the engine and the
// sound players whenever it is set or loaded. Also holds the push state,
// which the game server owns. Main thread only.
class GameOptionController : public GSingleton<GameOptionController> {
public:
#define KROV_ENUM_GameOptionFlag(X)                                                                \
    X(FPS, 0) X(BGM_SOUND, 1) X(EFFECT_SOUND, 2) X(POWER_SAVING, 3) X(VIBRATE, 4)                  \
    X(BGM_SOUND_ACTIVATED, 5) X(EFFECT_SOUND_ACTIVATED, 6) X(BATTLE_MAP_EFFECT_ACTIVATED, 7)       \
    X(USER_AI_ACTIVATED, 8) X(NUM, 9)
    enum class OptionFlag : int { KROV_ENUM_GameOptionFlag(KROV_ENUM_MEMBER_) };
    enum class FPSOption : int { kLow = 0, kHigh = 1 };

    static constexpr const char* GAME_OPTION_PREFIX = "RENEWAL_GOP_";

    static std::string GetPlayerPrefsKey(OptionFlag flag);

    int GetSettingFlag(OptionFlag flag, int defaultValue);
    bool GetSettingBoolean(OptionFlag flag, bool defaultValue);
    float GetSettingValue(OptionFlag flag, float defaultValue);
    void SetSettingFlag(OptionFlag flag, int value);
    void SetSettingBoolean(OptionFlag flag, bool use);
    void SetSettingValue(OptionFlag flag, float value);

    // Applies one option to the engine or the sound players.
    void ProcessTings(OptionFlag flag);
    // Applies every option in flag order (the start-up load).
    void LoadOptionValueAndProcessing();

    float GetBGMSettingValue();
    // The volume of every one-shot effect sound: 0 while effect sound is off.
    float GetEffectSoundSettingValue();

    bool isPushNotificationEnable() const { return _isPushNotificationEnable; }
    // Leaves the push topic of every selectable language, then joins the
    // current language's topic when push is on.
    void SetPushNotificationEnable(bool isEnable);

private:
    std::map<OptionFlag, int> _gameOptionFlag;
    std::map<OptionFlag, bool> _gameOptionEnable;
    std::map<OptionFlag, float> _gameOptionValue;
    // Every effect sound asks for its volume: worked out once from the two
    // options it depends on, again after either is set.
    std::optional<float> _effectSoundSetting;
    bool _isPushNotificationEnable = false;
};

}  // namespace krov
