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

// The record of what was asked is kept only once switched on, as tests do:
// a running client plays sounds all session long and reads none of it back.
class Audio {
public:
    bool recording() const { return recording_; }
    // Switched off, it also lets go of what it kept.
    void SetRecording(bool on) {
        recording_ = on;
        if (!on) std::vector<AudioEvent>().swap(events_);
    }
    void Record(AudioEvent event) {
        if (recording_) events_.push_back(std::move(event));
    }
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float v) { masterVolume_ = v; }

private:
    std::vector<AudioEvent> events_;
    bool recording_ = false;
    float masterVolume_ = 1;
};

// Plays a clip in real time; is-playing ends with the clip unless it loops.
// A playing source is stepped with the others once the frame's Update pass
// is over, as it would have been in its place in the pass: what reads its
// state or changes a setting its step reads in between finds it stepped if
// its place is passed.
class AudioSource : public Component {
public:
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    bool isPlaying() const {
        CatchUp();
        return playing_;
    }
    float time() const {
        CatchUp();
        return time_;
    }
    void ReadFields(const Fields& fields) override;

    // Steps those playing (the engine's list) by this frame's real time,
    // once the frame's Update pass is over.
    static void StepTogether(std::vector<AudioSource*>& playing, long frame, float unscaledDelta);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // Joins those stepped together, stepped in this frame already when the
    // Update pass went past its place.
    void JoinSteppedTogether(bool steppedThisFrame);
    void LeaveSteppedTogether();
    void StepOnce(long frame, float unscaledDelta);
    // Records what its clip was asked to do, where the output keeps a record.
    void Tell(AudioEvent::Kind kind) const;
    // Takes this frame's step now if the Update pass passed its place.
    void CatchUp() const {
        if (stepped_.on) CatchUpInPass();
    }
    void CatchUpInPass() const;

    std::shared_ptr<AudioClip> clip_;
    float pitch_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    float time_ = 0;
    // Its place among those stepped together; a copy starts outside.
    struct SteppedTogether {
        bool on = false;
        bool started = false;
        long frame = 0;  // the last frame it was stepped
        size_t index = 0;
        SteppedTogether() = default;
        SteppedTogether(const SteppedTogether&) {}
        SteppedTogether& operator=(const SteppedTogether&) { return *this; }
    };
    SteppedTogether stepped_;
};

}  // namespace engine
