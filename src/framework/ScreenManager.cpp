/*
 * Remembers the screen's proportion at start and quits the application once a resize changes it.
 * Initialize must run for resizes to be noticed.
 */
#include "framework/ScreenManager.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "framework/Debug.h"
#include "platform/NativePlugins.h"

namespace krov {

float ScreenManager::CurrentRatio() {
    const engine::Screen& screen = engine::Engine::Current().screen();
    return screen.height() > 0 ? static_cast<float>(screen.width() / screen.height()) : 0.0f;
}

void ScreenManager::Initialize() {
    // A second call would add another listener and replace the starting proportion.
    if (_isInitialize) return;
    _isInitialize = true;
    _initialRatio = CurrentRatio();
    // The activity's own check would restart it; the game decides instead.
    platform::NativePlugins::Current().CallStatic("com.fenwold.platform.RunActivity", "setScreenChangeCheckFlag", {false});
    engine::Engine::Current().screen().AddResizeListener([this] { ScreenSizeChanged(); });
}

void ScreenManager::ScreenSizeChanged() {
    // Proportions are whole numbers, so any change passes the tolerance: 1920x1080 gives 1,
    // 2400x1080 gives 2, and the difference of 1 quits.
    if (std::fabs(CurrentRatio() - _initialRatio) < _screenRatioChangeIgnoreValue) return;
    Debug::LogError("[ScreenManager] ScreenSizeChanged");
    engine::Engine::Current().Quit();
}

}  // namespace krov
