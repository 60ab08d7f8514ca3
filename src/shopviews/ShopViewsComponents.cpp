/*
 * Fills the global component registry with the event shop, costume shop and special item types,
 * pairing a C++ type with the string key by which a layout asks for it. The one function keeps no
 * state of its own and creates no components itself. The registry is the link between the two
 * sides: a name found in a layout leads through it to the type given here.
 */
#include "shopviews/ShopViewsComponents.h"

#include "engine/Layout.h"
#include "shopviews/CostumeShopView.h"
#include "shopviews/EventShopPack.h"
#include "shopviews/EventShopPages.h"
#include "shopviews/EventShopPopup.h"
#include "shopviews/ServerEventShopButton.h"
#include "shopviews/ShopSpecialItems.h"

namespace krov {

void RegisterShopViewsComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    // The compiler checks the template argument but not the string, so a misspelt key still
    // builds. After a class is renamed the old key may stay, as long as the layouts use it too;
    // changing just one side breaks the match.
    registry.Register<EventShopPack>("EventShopPack");
    registry.Register<EventShopPackFirstPurchase>("EventShopPackFirstPurchase");
    registry.Register<EventShopPopupDetailBase>("EventShopPopupDetailBase");
    registry.Register<EventShopPopupDetailPackageThree>("EventShopPopupDetailPackageThree");
    registry.Register<EventShopPopupDetailShopButton>("EventShopPopupDetailShopButton");
    registry.Register<EventShopPopupDetailShopOneImageThreeString>("EventShopPopupDetailShopOneImageThreeString");
    registry.Register<EventShopPopupDetailShopArenaPass>("EventShopPopupDetailShopArenaPass");
    registry.Register<EventShopPopupDetailFirstPurchase>("EventShopPopupDetailFirstPurchase");
    registry.Register<EventShopButton>("EventShopButton");
    registry.Register<EventShopPopup>("EventShopPopup");
    registry.Register<ServerEventShopButton>("ServerEventShopButton");
    registry.Register<CostumeShopCategoryButton>("CostumeShopCategoryButton");
    registry.Register<CostumeShopGachaBuyItem>("CostumeShopGachaBuyItem");
    registry.Register<CostumeShopGachaItem>("CostumeShopGachaItem");
    registry.Register<CostumeShopView>("CostumeShopView");
    registry.Register<ShopSpecialItem>("ShopSpecialItem");
    registry.Register<ShopSpecialItemAddonNormal>("ShopSpecialItemAddonNormal");
    registry.Register<ShopSpecialItemAddonSpecialCard>("ShopSpecialItemAddonSpecialCard");
    registry.Register<ShopSpecialItemAddonEmoticon>("ShopSpecialItemAddonEmoticon");
    registry.Register<ShopSpecialItemAddonPack>("ShopSpecialItemAddonPack");
    registry.Register<ShopSpecialCard>("ShopSpecialCard");
    registry.Register<ShopEmoticon>("ShopEmoticon");
}

}  // namespace krov
