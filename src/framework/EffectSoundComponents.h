#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace krov {

// Plays its named effect sound whenever its object becomes active;
// animations play others by name through PlaySound.
class EffectAudioPlayComponent : public engine::Component {
public:
    void PlaySound(const std::string& audioName);
    void ReadFields(const engine::Fields& fields) override;
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

protected:
    void OnEnable() override;

private:
    std::string _effectSoundParentPath;
    std::string _effectSoundName;
    bool _isBundle = false;
};

// Plays its own clip on its own source whenever its object becomes active,
// at the effect volume of the options when it first plays.
class EffectSoundPlayComponent : public engine::Component {
public:
    bool isLoop = false;

    void PlaySound();
    void SetPitch(float pitch);
    engine::AudioSource* audioSource() const { return _audioSource.get(); }
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnEnable() override { PlaySound(); }

private:
    std::shared_ptr<engine::AudioClip> _audioClip;
    engine::Ref<engine::AudioSource> _audioSource;
};

// Clips set in a layout; nothing reads them.
class SoundFxArray : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    void ReadFields(const engine::Fields& fields) override;
};

// A particle's sound names set in a layout; its frame step plays nothing.
class ParticleEmissionSound : public engine::Component {
public:
    std::string bundleName;
    std::string audioClipName;
    void ReadFields(const engine::Fields& fields) override;
};

}  // namespace krov
