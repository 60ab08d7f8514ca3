#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Resources.h"

namespace engine {

class AudioSource;
class Camera;

// A video clip as the stand-in sees it: a name and a length in seconds
// (".video" files hold "length=<seconds>").
class VideoClip final : public Asset {
public:
    VideoClip(std::string name, float length) : Asset(std::move(name)), length_(length) {}
    float length() const { return length_; }

private:
    float length_;
};

// Plays a video clip onto a camera, headless: it holds the settings others
// read and is playing for the clip's length in scaled time.
class VideoPlayer final : public Component {
public:
    enum class Source { VideoClip, Url };
    enum class RenderMode { CameraFarPlane, CameraNearPlane, RenderTexture };
    enum class AudioOutputMode { None, AudioSource, Direct };

    Source source = Source::VideoClip;
    std::shared_ptr<VideoClip> clip;
    bool playOnAwake = true;
    RenderMode renderMode = RenderMode::CameraFarPlane;
    Ref<Camera> targetCamera;
    AudioOutputMode audioOutputMode = AudioOutputMode::Direct;
    Ref<AudioSource> audioTarget;  // the source of track 0

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Seconds played of the current clip.
    double time() const { return time_; }
    void ReadFields(const Fields& fields) override;

protected:
    void Start() override {
        if (playOnAwake && clip) Play();
    }
    void Update() override;
    void OnDisable() override { playing_ = false; }

private:
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
