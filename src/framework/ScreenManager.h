#pragma once

#include "framework/GSingleton.h"

namespace krov {

// Ends the application when the screen's proportion changes: the layout is
// built once for the proportion the application started with. The
// proportion is the whole-number quotient of width by height, so a resize
// that keeps it (1920x1080 to 1280x720) is tolerated.
class ScreenManager : public GSingleton<ScreenManager> {
public:
    void Initialize();
    void ScreenSizeChanged();

private:
    static float CurrentRatio();

    static constexpr float _screenRatioChangeIgnoreValue = 0.15f;
    float _initialRatio = 0;
    bool _isInitialize = false;
};

}  // namespace krov
