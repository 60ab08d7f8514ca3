/*
 * Layout components that carry effect sounds, filled from their layout fields by ReadFields.
 * EffectAudioPlayComponent plays by name through ResourceLoader, on the shared pool, while
 * EffectSoundPlayComponent makes a source of its own at its first play and reuses it. The other
 * two only store what they read.
 */
#include "framework/EffectSoundComponents.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"

namespace krov {

void EffectAudioPlayComponent::ReadFields(const engine::Fields& fields) {
    _effectSoundParentPath = fields.GetString("effectSoundParentPath");
    _effectSoundName = fields.GetString("effectSoundName");
    _isBundle = fields.GetBool("isBundle");
}

void EffectAudioPlayComponent::OnEnable() {
    if (!_effectSoundName.empty()) PlaySound(_effectSoundName);
}

void EffectAudioPlayComponent::PlaySound(const std::string& audioName) {
    if (_effectSoundParentPath.empty()) {
        Debug::LogError("[EffectAudioPlayComponent] PlaySound, _effectSoundParentPath is null or empty");
        return;
    }
    ResourceLoader::PlayEffectSound(_effectSoundParentPath, audioName, _isBundle, 1, 0, 0, 1);
}

// A PlaySound message without a string as its first argument is still answered as handled, but its
// empty name makes ResourceLoader play nothing.
bool EffectAudioPlayComponent::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    if (name != "PlaySound") return false;
    const std::string* audioName = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
    PlaySound(audioName ? *audioName : std::string());
    return true;
}

void EffectSoundPlayComponent::ReadFields(const engine::Fields& fields) {
    if (fields.Has("audioClip"))
        _audioClip = engine::Engine::Current().resources().Load<engine::AudioClip>(fields.GetString("audioClip"));
    isLoop = fields.GetBool("isLoop");
}

// The setting is read at each call, so 0 silences later plays too, but it becomes the volume only
// when the source is created.
void EffectSoundPlayComponent::PlaySound() {
    if (!_audioClip) return;
    const float setting = UpperServices::EffectSoundSetting();
    if (setting <= 0) return;
    if (!_audioSource) {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->SetClip(_audioClip);
        source->volume = setting;
        _audioSource = source;
    }
    _audioSource->SetLoop(isLoop);
    _audioSource->Play();
    _audioSource->SetEnabled(true);
}

// Has no effect before the first play: there is no source yet, and the value is not kept for
// later.
void EffectSoundPlayComponent::SetPitch(float pitch) {
    if (_audioClip && _audioSource) _audioSource->SetPitch(pitch);
}

void SoundFxArray::ReadFields(const engine::Fields& fields) {
    for (const std::string& path : fields.GetStrings("sounds"))
        sounds.push_back(engine::Engine::Current().resources().Load<engine::AudioClip>(path));
}

void ParticleEmissionSound::ReadFields(const engine::Fields& fields) {
    bundleName = fields.GetString("bundleName");
    audioClipName = fields.GetString("audioClipName");
}

}  // namespace krov
