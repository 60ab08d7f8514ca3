/*
 * Adds five component types to the global component registry, each under a string equal to its
 * class name. A layout finds a component by that string, so renaming a class must leave its string
 * alone.
 */
#include "framework/PlatformComponents.h"

#include "engine/Layout.h"
#include "framework/AdjustSafeAreaByUIRoot.h"
#include "framework/PropertyValueSetting.h"
#include "framework/SetBundleTextureComponent.h"
#include "framework/SetUIAnchorToCamera.h"
#include "framework/VideoPlayerComponent.h"

namespace krov {

void RegisterPlatformComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<AdjustSafeAreaByUIRoot>("AdjustSafeAreaByUIRoot");
    registry.Register<PropertyValueSetting>("PropertyValueSetting");
    registry.Register<SetBundleTextureComponent>("SetBundleTextureComponent");
    registry.Register<SetUIAnchorToCamera>("SetUIAnchorToCamera");
    registry.Register<VideoPlayerComponent>("VideoPlayerComponent");
}

}  // namespace krov
