#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace krov {

enum class UnitState : int;

// A sound of a view template that plays while its object is in one state.
// The views report every state change and the object's speed rate.
class UnitLinkSoundController : public engine::Component {
public:
    UnitState _activateState{};
    std::shared_ptr<engine::AudioClip> _audioClip;
    bool isLoop = false;

    // The three settings above, from the view template ("_audioClip" names the clip).
    void ReadFields(const engine::Fields& fields) override;

    // Starts the sound on entering the state and stops it on leaving; the
    // volume is taken once, when the source is made on first use.
    void PlaySound(UnitState state, float pitch);
    void SetPitch(float pitch);
    void StopSound();

    engine::AudioSource* audioSource() const { return _audioSource.get(); }

private:
    engine::Ref<engine::AudioSource> _audioSource;
};

// The link sounds on a view's animator object, collected once per view: a
// pooled view keeps its children across uses.
class UnitLinkSoundControllerList {
public:
    void Collect(engine::GameObject* animatorObject);
    void PlaySound(UnitState state, float pitch) const;
    void SetPitch(float pitch) const;
    void StopSound() const;

private:
    std::vector<engine::Ref<UnitLinkSoundController>> _controllers;
    bool _isSet = false;
};

}  // namespace krov
