/*
 * Enters the event shop's component types in the global component registry, each under its class
 * name as text.
 */
#include "shop/eventshop/EventShopComponents.h"

#include "engine/Layout.h"
#include "shop/eventshop/EventShopPack.h"
#include "shop/eventshop/EventShopPages.h"
#include "shop/eventshop/EventShopPopup.h"
#include "shop/eventshop/ServerEventShopButton.h"

namespace krov {

// A layout finds these types by the text key, so this has to run before such a layout is built.
// The key is a plain string that does not follow a renamed class: changing one also means changing
// the layouts that use it.
void RegisterEventShopComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<EventShopPack>("EventShopPack");
    registry.Register<EventShopPackFirstPurchase>("EventShopPackFirstPurchase");
    registry.Register<EventShopPopupDetailBase>("EventShopPopupDetailBase");
    registry.Register<EventShopPopupDetailPackageThree>("EventShopPopupDetailPackageThree");
    registry.Register<EventShopPopupDetailShopButton>("EventShopPopupDetailShopButton");
    registry.Register<EventShopPopupDetailShopOneImageThreeString>("EventShopPopupDetailShopOneImageThreeString");
    registry.Register<EventShopPopupDetailFirstPurchase>("EventShopPopupDetailFirstPurchase");
    registry.Register<EventShopButton>("EventShopButton");
    registry.Register<EventShopPopup>("EventShopPopup");
    registry.Register<ServerEventShopButton>("ServerEventShopButton");
}

}  // namespace krov
