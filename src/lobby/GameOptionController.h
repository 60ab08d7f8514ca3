#pragma once

#include "framework/Enum.h"

namespace krov {

// The player's options, as far as the sound controllers need them: the
// music and effect volumes and their on/off switches, each read once from
// the engine preferences ("RENEWAL_GOP_" + the option's name) and then kept.
class GameOptionController {
public:
#define KROV_ENUM_GameOptionFlag(X)                                                                \
    X(FPS, 0) X(BGM_SOUND, 1) X(EFFECT_SOUND, 2) X(POWER_SAVING, 3) X(VIBRATE, 4)                  \
    X(BGM_SOUND_ACTIVATED, 5) X(EFFECT_SOUND_ACTIVATED, 6) X(BATTLE_MAP_EFFECT_ACTIVATED, 7)       \
    X(USER_AI_ACTIVATED, 8) X(NUM, 9)
    enum class OptionFlag : int { KROV_ENUM_GameOptionFlag(KROV_ENUM_MEMBER_) };

    static constexpr float DEFAULT_BGM_VOLUME = 0.8f;
    static constexpr float DEFAULT_EFFECT_VOLUME = 0.4f;

    // The effect volume while effect sound is on, else 0.
    static float GetEffectSoundSettingValue();
    // Applies one sound option to the music or effect controller.
    static void ProcessTings(OptionFlag flag);
    // Lets the framework's effect sounds ask for the effect volume.
    static void InstallFrameworkService();
};

}  // namespace krov
