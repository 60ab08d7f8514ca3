#include "framework/VideoPlayerComponent.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Video.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"

namespace krov {

void VideoPlayerComponent::Initialize() {
    if (_isInitialized) return;
    _videoPlayer = gameObject().GetComponent<engine::VideoPlayer>();
    if (!_videoPlayer) {
        Debug::LogError("[VideoPlayerComponent] Initialize, videoPlayer is null", this);
        return;
    }
    _isInitialized = true;
    engine::VideoPlayer& player = *_videoPlayer;
    player.source = engine::VideoPlayer::Source::VideoClip;
    player.playOnAwake = false;
    if (!player.targetCamera) {
        // The UI's main camera, else any camera.
        engine::Camera* camera = nullptr;
        auto uiCameras = engine::UICamera::list();
        if (!uiCameras.empty()) camera = uiCameras.front()->gameObject().GetComponent<engine::Camera>();
        if (!camera) {
            auto cameras = engine::Camera::allCameras();
            if (!cameras.empty()) camera = cameras.front();
        }
        player.targetCamera = camera;
    }
    player.renderMode = engine::VideoPlayer::RenderMode::CameraFarPlane;
    player.audioOutputMode = engine::VideoPlayer::AudioOutputMode::AudioSource;
    player.audioTarget = gameObject().GetComponent<engine::AudioSource>();
}

void VideoPlayerComponent::PlayVideo(const std::string& fileName) {
    Initialize();
    if (!_videoPlayer) return;
    auto clip = engine::Engine::Current().resources().Load<engine::VideoClip>("Video/" + fileName);
    if (!clip) {
        Debug::LogErrorWithAdditionalData("[VideoPlayerComponent] PlayVideo, clip is null. fileName= ", fileName);
        return;
    }
    _videoPlayer->clip = clip;
    _videoPlayer->Play();
    StartRoutine(WaitForVideoEnd(static_cast<double>(clip->length()) + kEndMarginSeconds));
}

engine::Routine VideoPlayerComponent::WaitForVideoEnd(double seconds) {
    co_await engine::WaitSeconds(seconds);
    if (_onVideoEndAction) _onVideoEndAction();
}

}  // namespace krov
