/*
 * Widens the UI root's design width on screens wider than the design ratio, and leaves it as it is
 * on all others.
 */
#include "framework/AdjustSafeAreaByUIRoot.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"

namespace krov {

void AdjustSafeAreaByUIRoot::Awake() {
    _uiRoot = gameObject().GetComponent<engine::UIRoot>();
    if (!_uiRoot) {
        Debug::LogError("[AdjustSafeAreaByUIRoot] Awake, uiRoot is null", this);
        return;
    }
    const engine::Screen& screen = engine::Engine::Current().screen();
    // A height of zero would make the division below meaningless, so the layout then stays
    // unchanged.
    if (screen.height() <= 0) return;
    // Single precision, as the layout has always been computed.
    _curDeviceRatio = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    const float designRatio = static_cast<float>(_nPerWidth) / static_cast<float>(_nPerHeight);
    // A 2160x1080 screen has ratio 2.0, which is 1.125 times 16:9, so the width becomes 1440.
    if (_curDeviceRatio > designRatio)
        _uiRoot->manualWidth = static_cast<int>((_curDeviceRatio / designRatio) * static_cast<float>(_defaultFitWidth));
}

}  // namespace krov
