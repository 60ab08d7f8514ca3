/*
 * Plays a clip while the reported state equals the configured one. The audio source's enabled flag
 * doubles as the memory of whether that state is current, so only a change starts or stops the
 * sound. The list passes calls on to the sounds collected from one animator object.
 */
#include "battle/objects/views/UnitLinkSoundController.h"

#include "engine/Audio.h"
#include "engine/Layout.h"
#include "framework/LayoutMisses.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"
#include "framework/enums/UnitState.h"

namespace krov {

void UnitLinkSoundController::ReadFields(const engine::Fields& fields) {
    _activateState = static_cast<UnitState>(fields.GetInt("_activateState"));
    isLoop = fields.GetBool("isLoop");
    const std::string clip = fields.GetString("_audioClip");
    // A template without a clip name is accepted silently; a name that fails to load is reported.
    if (clip.empty()) return;
    _audioClip = ResourceLoader::LoadResource<engine::AudioClip>(clip, false);
    if (!_audioClip)
        LayoutMisses::Report("resource " + clip + " (field _audioClip) not found under " +
                             LayoutMisses::PathOf(&gameObject()));
}

void UnitLinkSoundController::PlaySound(UnitState state, float pitch) {
    if (!_audioClip) return;
    const float volume = UpperServices::EffectSoundSetting();
    if (volume <= 0) return;
    if (!_audioSource) {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->SetClip(_audioClip);
        source->volume = volume;
        // Starts disabled so that a first matching state is seen as a change and begins to play.
        source->SetEnabled(false);
        _audioSource = source;
    }
    const bool isActiveState = state == _activateState;
    // A repeated report of the same state does not restart the clip; it only updates the pitch
    // below.
    if (isActiveState != _audioSource->enabled()) {
        if (isActiveState) {
            _audioSource->SetLoop(isLoop);
            _audioSource->Play();
        } else {
            _audioSource->Stop();
        }
        _audioSource->SetEnabled(isActiveState);
    }
    SetPitch(pitch);
}

void UnitLinkSoundController::SetPitch(float pitch) {
    // Before the source exists a pitch is dropped, and PlaySound sets its own once it has made
    // one.
    if (_audioClip && _audioSource) _audioSource->SetPitch(pitch);
}

void UnitLinkSoundController::StopSound() {
    // The source stays enabled, so the sound starts again only after its state has been left and
    // entered anew.
    if (_audioSource) _audioSource->Stop();
}

void UnitLinkSoundControllerList::Collect(engine::GameObject* animatorObject) {
    // A null object does not mark the list as set, so a later call can still collect.
    if (_isSet || !animatorObject) return;
    for (auto* link : animatorObject->GetComponents<UnitLinkSoundController>()) _controllers.emplace_back(link);
    _isSet = true;
}

void UnitLinkSoundControllerList::PlaySound(UnitState state, float pitch) const {
    for (const auto& link : _controllers)
        if (link) link->PlaySound(state, pitch);
}

void UnitLinkSoundControllerList::SetPitch(float pitch) const {
    for (const auto& link : _controllers)
        if (link) link->SetPitch(pitch);
}

void UnitLinkSoundControllerList::StopSound() const {
    for (const auto& link : _controllers)
        if (link) link->StopSound();
}

}  // namespace krov
