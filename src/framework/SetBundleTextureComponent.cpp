/*
 * Loads the texture named by the path field and hands it to the object's texture widget, hiding
 * the object at the first step that fails. The path has to be read before Initialize runs.
 */
#include "framework/SetBundleTextureComponent.h"

#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"

namespace krov {

void SetBundleTextureComponent::Initialize() {
    // An empty path hides the object without logging. Nothing here activates it again, even if a
    // later call succeeds.
    if (_bundleImagePath.empty()) {
        gameObject().SetActive(false);
        return;
    }
    auto* uiTexture = gameObject().GetComponent<engine::UITexture>();
    if (!uiTexture) {
        Debug::LogError("[SetBundleTextureComponent] Initialize, uiTexture is null", this);
        gameObject().SetActive(false);
        return;
    }
    auto texture = ResourceLoader::LoadResource<engine::Texture>(_bundleImagePath, true);
    // Also null when the path holds an asset of another type.
    if (!texture) {
        Debug::LogErrorWithAdditionalData("[SetBundleTextureComponent] Initialize, bundleTexture is null. path= ",
                                          _bundleImagePath);
        gameObject().SetActive(false);
        return;
    }
    uiTexture->mainTexture = texture;
}

void SetBundleTextureComponent::ReadFields(const engine::Fields& f) {
    _bundleImagePath = f.GetString("_bundleImagePath");
}

}  // namespace krov
