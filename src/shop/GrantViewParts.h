#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/EventBlockType.h"
#include "widgets/effects/CameraShake.h"

namespace krov::grantview {

// Small null-safe setters the grant views share: a template may leave any part out.
inline void Show(engine::GameObject* object, bool isShown) {
    if (object) object->SetActive(isShown);
}
inline void Show(engine::Component* component, bool isShown) {
    if (component) component->gameObject().SetActive(isShown);
}
inline void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}
inline void SetSprite(engine::UISprite* sprite, const std::string& name) {
    if (sprite) sprite->spriteName = name;
}
// Loads the texture at `path` from the bundles into `texture`.
inline bool LoadTexture(engine::UITexture* texture, const std::string& path) {
    if (!texture) return false;
    auto loaded = ResourceLoader::LoadResource<engine::Texture>(path, true);
    if (loaded) texture->mainTexture = loaded;
    return static_cast<bool>(loaded);
}
// The same for a widget shown again for another item: a picture that does not
// load leaves the texture empty, not showing the item it showed before.
inline bool ShowTextureOf(engine::UITexture* texture, const std::string& path) {
    if (!texture) return false;
    texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(path, true);
    return static_cast<bool>(texture->mainTexture);
}

// Raises or lowers the shared input blocker (no key) while an advert runs.
inline void SetInputBlocker(bool isBlock) {
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(isBlock, EventBlockType::None, GlobalUIEventBlocker::DEFAULT_BLOCKER_VALUE);
}

// The camera of the full-screen directings, on or off.
inline void SetEventCamera(bool isActive) {
    if (EventCamera* camera = EventCamera::instance()) camera->SetActive(isActive);
}

}  // namespace krov::grantview
