/*
 * Ties four layout names to their component classes in the global registry, so a layout can name a
 * component by string; each string is spelled exactly like its class.
 */
#include "lobby/profile/ProfileComponents.h"

#include "engine/Layout.h"
#include "lobby/profile/ProfileBuffItemInfo.h"
#include "lobby/profile/ProfileCastleUI.h"
#include "lobby/profile/ProfilePopup.h"
#include "lobby/profile/ProfileUserUI.h"

namespace krov {

void RegisterProfileComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ProfilePopup>("ProfilePopup");
    registry.Register<ProfileUserUI>("ProfileUserUI");
    registry.Register<ProfileCastleUI>("ProfileCastleUI");
    registry.Register<ProfileBuffItemInfo>("ProfileBuffItemInfo");
}

}  // namespace krov
