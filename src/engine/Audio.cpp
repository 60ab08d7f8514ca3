#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/Layout.h"

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    SetUpdating(true);
    time_ = 0;
    Engine::Current().audio().Record({AudioEvent::Play, clip->name(), volume, loop, Engine::Current().frameCount()});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    Engine::Current().audio().Record(
        {AudioEvent::PlayOneShot, oneShot->name(), volume * volumeScale, false, Engine::Current().frameCount()});
}

void AudioSource::Stop() {
    if (playing_ && clip)
        Engine::Current().audio().Record({AudioEvent::Stop, clip->name(), volume, loop, Engine::Current().frameCount()});
    playing_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_ && clip)
        Engine::Current().audio().Record({AudioEvent::Pause, clip->name(), volume, loop, Engine::Current().frameCount()});
    playing_ = false;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // A stopped source rests until the next Play.
    if (!playing_) return SetUpdating(false);
    if (!clip) return;
    time_ += Engine::Current().unscaledDeltaTime() * pitch;
    if (time_ >= clip->length()) {
        if (loop && clip->length() > 0)
            time_ -= clip->length();
        else
            playing_ = false;
    }
}

void AudioSource::ReadFields(const Fields& fields) {
    volume = fields.GetFloat("volume", volume);
    pitch = fields.GetFloat("pitch", pitch);
    loop = fields.GetBool("loop", loop);
    mute = fields.GetBool("mute", mute);
    playOnAwake = fields.GetBool("playOnAwake", playOnAwake);
    if (fields.Has("clip")) clip = Engine::Current().resources().Load<AudioClip>(fields.GetString("clip"));
}

}  // namespace engine
