#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"

namespace engine {

// What the audio output was asked to do; there is no sound.
struct AudioEvent {
    enum Kind { Play, PlayOneShot, Stop, Pause } kind;
    std::string clip;
    float volume;
    bool loop;
    long frame;
};

class Audio {
public:
    void Record(AudioEvent event) { events_.push_back(std::move(event)); }
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float v) { masterVolume_ = v; }

private:
    std::vector<AudioEvent> events_;
    float masterVolume_ = 1;
};

// Plays a clip in real time; is-playing ends with the clip unless it loops.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    void ReadFields(const Fields& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { playing_ = false; }

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
