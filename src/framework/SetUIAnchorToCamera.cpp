/*
 * Sizes and centres a sprite or texture widget over the camera's view. Awake finds the widget and
 * the camera, and UpdateAnchors works out the rectangle afresh each time, so changes of screen
 * size, UI scale or camera position are followed.
 */
#include "framework/SetUIAnchorToCamera.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"

namespace krov {

void SetUIAnchorToCamera::Awake() {
    engine::UIWidget* sprite = gameObject().GetComponent<engine::UISprite>();
    if (!sprite) sprite = gameObject().GetComponent<engine::UITexture>();
    // On either failure below the references stay unset, and the update of every frame returns at
    // once.
    if (!sprite) {
        Debug::LogError("[SetUIAnchorToCamera] Awake, uiBasicSprite is null", this);
        return;
    }
    auto cameras = engine::UICamera::list();
    if (cameras.empty()) {
        Debug::LogError("[SetUIAnchorToCamera] Awake, UICamera list is empty", this);
        return;
    }
    _sprite = sprite;
    _cameraObject = &cameras.front()->gameObject();
    UpdateAnchors();
}

void SetUIAnchorToCamera::UpdateAnchors() {
    if (!_sprite || !_cameraObject) return;
    auto roots = engine::UIRoot::list();
    const float scale = roots.empty() ? 1.0f : roots.front()->pixelSizeAdjustment();
    const engine::Screen& screen = engine::Engine::Current().screen();
    // The view's edges around the camera, in UI units.
    const float halfWidth = static_cast<float>(screen.width()) * scale / 2;
    const float halfHeight = static_cast<float>(screen.height()) * scale / 2;
    const engine::Vec3 center = _cameraObject->localPosition();
    // Offsets are in pixels, so they are scaled like the screen. At 1280x720, scale 1.5 and the
    // camera at 0, the half width is 960; _left 10 and _right 0 give edges -945 and 960, so width
    // 1905 and centre 7.5.
    const float left = center.x - halfWidth + static_cast<float>(_left) * scale;
    const float right = center.x + halfWidth + static_cast<float>(_right) * scale;
    const float bottom = center.y - halfHeight + static_cast<float>(_bottom) * scale;
    const float top = center.y + halfHeight + static_cast<float>(_top) * scale;
    _sprite->SetDimensions(static_cast<int>(right - left), static_cast<int>(top - bottom));
    // The position set below is the rectangle's midpoint, which fits only a centred pivot. Depth
    // is kept.
    _sprite->pivot = engine::UIPivot::Center;
    const engine::Vec3 local = gameObject().localPosition();
    gameObject().SetLocalPosition({(left + right) / 2, (bottom + top) / 2, local.z});
}

void SetUIAnchorToCamera::ReadFields(const engine::Fields& f) {
    _left = f.GetInt("_left", _left);
    _right = f.GetInt("_right", _right);
    _bottom = f.GetInt("_bottom", _bottom);
    _top = f.GetInt("_top", _top);
}

}  // namespace krov
