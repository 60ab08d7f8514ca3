#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"

namespace engine {
class VideoPlayer;
}

namespace krov {

// Plays a built-in clip "Video/<name>" on the camera's far plane and runs
// the end action shortly after the clip's length.
class VideoPlayerComponent : public engine::Component {
public:
    void Initialize();
    void PlayVideo(const std::string& fileName);
    void SetOnVideoEndAction(std::function<void()> action) { _onVideoEndAction = std::move(action); }

private:
    static constexpr double kEndMarginSeconds = 0.2;

    engine::Routine WaitForVideoEnd(double seconds);

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    std::function<void()> _onVideoEndAction;
    bool _isInitialized = false;
};

}  // namespace krov
