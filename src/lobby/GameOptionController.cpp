/*
 * Reads the sound options from the player preferences, keeps them in a cache and applies them to
 * the music and effect controllers. Volumes and on/off switches are stored separately, so
 * switching a sound off does not lose its volume. InstallFrameworkService hands the effect-volume
 * getter to the framework, which can then ask for it without depending on this class.
 */
#include "lobby/GameOptionController.h"

#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "framework/BGMController.h"
#include "framework/EffectAudioController.h"
#include "framework/EngineBinding.h"
#include "framework/UpperServices.h"

namespace krov {

namespace {
using OptionFlag = GameOptionController::OptionFlag;

// These strings name saved values, so changing one would make players' stored choices unreachable.
// Flags without a named key use their number: value 7 gives "RENEWAL_GOP_7", so renumbering such a
// flag has the same effect.
std::string PrefKey(OptionFlag flag) {
    switch (flag) {
        case OptionFlag::BGM_SOUND: return "RENEWAL_GOP_BGM_SOUND";
        case OptionFlag::EFFECT_SOUND: return "RENEWAL_GOP_EFFECT_SOUND";
        case OptionFlag::BGM_SOUND_ACTIVATED: return "RENEWAL_GOP_BGM_SOUND_ACTIVATED";
        case OptionFlag::EFFECT_SOUND_ACTIVATED: return "RENEWAL_GOP_EFFECT_SOUND_ACTIVATED";
        default: return "RENEWAL_GOP_" + std::to_string(static_cast<int>(flag));
    }
}

// Options read once per run, then kept.
struct OptionCache {
    EngineBinding binding;
    std::map<OptionFlag, float> volumes;
    std::map<OptionFlag, bool> switches;
};

OptionCache& Cache() {
    static OptionCache cache;
    // When the binding reports a change, both maps are emptied, so options are read again from the
    // current engine's preferences.
    if (cache.binding.Rebind()) {
        cache.volumes.clear();
        cache.switches.clear();
    }
    return cache;
}

float Volume(OptionFlag flag, float fallback) {
    auto& volumes = Cache().volumes;
    if (auto it = volumes.find(flag); it != volumes.end()) return it->second;
    // The fallback is cached too when nothing is stored. A preference written later is not seen
    // until the cache is emptied.
    return volumes[flag] = engine::Engine::Current().prefs().GetFloat(PrefKey(flag), fallback);
}

bool Switch(OptionFlag flag) {
    auto& switches = Cache().switches;
    if (auto it = switches.find(flag); it != switches.end()) return it->second;
    // Stored as an integer and on by default: a missing key reads as 1, and any value other than 0
    // counts as on.
    return switches[flag] = engine::Engine::Current().prefs().GetInt(PrefKey(flag), 1) != 0;
}

float BgmVolume() { return Volume(OptionFlag::BGM_SOUND, GameOptionController::DEFAULT_BGM_VOLUME); }
float EffectVolume() { return Volume(OptionFlag::EFFECT_SOUND, GameOptionController::DEFAULT_EFFECT_VOLUME); }
}  // namespace

float GameOptionController::GetEffectSoundSettingValue() {
    return Switch(OptionFlag::EFFECT_SOUND_ACTIVATED) ? EffectVolume() : 0.0f;
}

void GameOptionController::ProcessTings(OptionFlag flag) {
    BGMController* bgm = BGMController::instance();
    EffectAudioController* effects = EffectAudioController::instance();
    // Both controllers must exist, even though each option touches only one of them.
    if (!bgm || !effects) return;
    switch (flag) {
        case OptionFlag::BGM_SOUND:
            bgm->SetBGMVolume(BgmVolume());
            break;
        case OptionFlag::BGM_SOUND_ACTIVATED:
            // Off means volume 0 here; the stored volume stays, so switching on again brings back,
            // say, 0.4.
            bgm->SetBGMVolume(Switch(flag) ? BgmVolume() : 0.0f);
            break;
        case OptionFlag::EFFECT_SOUND:
            effects->SetEffectAudioVolume(EffectVolume());
            break;
        case OptionFlag::EFFECT_SOUND_ACTIVATED:
            if (Switch(flag)) {
                effects->SetEffectAudioVolume(EffectVolume());
            } else {
                effects->SetEffectAudioVolume(0);
                // Volume 0 alone would leave running effects playing silently, and they could be
                // heard again if the switch came back on.
                effects->StopAllEffectAudio();
            }
            break;
        default:
            break;
    }
}

void GameOptionController::InstallFrameworkService() {
    // Stores the function, not its present result, so each request works out the volume anew.
    UpperServices::Get().effectSoundSetting = &GameOptionController::GetEffectSoundSettingValue;
}

}  // namespace krov
