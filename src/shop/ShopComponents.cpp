/*
 * Registers the shop's component classes in the global component registry, pairing each class with
 * a text key. RegisterShopComponents is one flat list: no entry depends on another, and nothing is
 * created or returned. It has to run before a layout that names one of these keys is built.
 */
#include "shop/ShopComponents.h"

#include "engine/Layout.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/BoosterPackPage.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/BuffDisplay.h"
#include "shop/BuffPurchasePopup.h"
#include "shop/CrystalPackButton.h"
#include "shop/GachaOpen.h"
#include "shop/GetCardAnimationDirecting.h"
#include "shop/GrantNoticePopups.h"
#include "shop/PackDisplayWidgets.h"
#include "shop/PackOpenItem.h"
#include "shop/PackOpenPopup.h"
#include "shop/PackOpenResult.h"
#include "shop/ProductDirecting.h"
#include "shop/ProductItemInfo.h"
#include "shop/ShopBuyCardSlotPopup.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopCardSlotItem.h"
#include "shop/ShopItemSlots.h"
#include "shop/ShopView.h"
#include "shop/ShopWealthUIComponent.h"

namespace krov {

// A new component needs its header included above and a line here. The key is plain text that the
// compiler does not compare with the class, so a misspelt key still builds and shows up only when
// a layout asks for the right one. After renaming a class, keep the key in step with the layouts
// that use it.
void RegisterShopComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ShopWealthUIComponent>("ShopWealthUIComponent");
    registry.Register<ArenaCoinBuyPopup>("ArenaCoinBuyPopup");
    registry.Register<BuffDisplayObject>("BuffDisplayObject");
    registry.Register<BuffDisplayParent>("BuffDisplayParent");
    registry.Register<BuffPurchasePopup>("BuffPurchasePopup");
    registry.Register<BuffDetailIconParent>("BuffDetailIconParent");
    registry.Register<BoosterPackContainInfo>("BoosterPackContainInfo");
    registry.Register<PackUIComponent>("PackUIComponent");
    registry.Register<PackUIDirectionComponent>("PackUIDirectionComponent");
    registry.Register<BoosterPackInfoPopup>("BoosterPackInfoPopup");
    registry.Register<MinimalizePackItem>("MinimalizePackItem");
    registry.Register<BoosterPackPage>("BoosterPackPage");
    registry.Register<BoosterPackItem>("BoosterPackItem");
    registry.Register<BoosterPackDetailInfoTooltip>("BoosterPackDetailInfoTooltip");
    registry.Register<ShopBuyPackagePopup>("ShopBuyPackagePopup");
    registry.Register<ShopBuyBoosterPackPopup>("ShopBuyBoosterPackPopup");
    registry.Register<ShopGachaBuyPopup>("ShopGachaBuyPopup");
    registry.Register<ShopBuyCardSlotPopup>("ShopBuyCardSlotPopup");
    registry.Register<ShopCardBuyDirectionObject>("ShopCardBuyDirectionObject");
    // The slot classes are listed one by one, because their common base ShopItemBase has no entry
    // and so cannot be named through this list.
    registry.Register<ShopWealthItem>("ShopWealthItem");
    registry.Register<ShopBoosterPackItem>("ShopBoosterPackItem");
    registry.Register<ShopBuffItem>("ShopBuffItem");
    registry.Register<ShopCardSlotItem>("ShopCardSlotItem");
    registry.Register<ShopCardItemForSingle>("ShopCardItemForSingle");
    registry.Register<ShopView>("ShopView");
    // Not to be confused with ProductItemInfo further down: the two are separate classes with
    // separate keys, and swapping them would attach the wrong component.
    registry.Register<ShopProductItemInfo>("ShopProductItemInfo");
    registry.Register<ProductDirectingComponent>("ProductDirectingComponent");
    registry.Register<ShopGetSpecialPopup>("ShopGetSpecialPopup");
    registry.Register<ShopGetEmoticonPopup>("ShopGetEmoticonPopup");
    registry.Register<ShopGetNewItemPopup>("ShopGetNewItemPopup");
    registry.Register<GetCardAnimationDirecting>("GetCardAnimationDirecting");
    registry.Register<PackOpenPopup>("PackOpenPopup");
    // The item and its body are separate components, so both need an entry; the same goes for the
    // result and its list item below.
    registry.Register<PackOpenItem>("PackOpenItem");
    registry.Register<PackOpenItemBody>("PackOpenItemBody");
    registry.Register<PackOpenResult>("PackOpenResult");
    registry.Register<PackOpenResultAcquireListItem>("PackOpenResultAcquireListItem");
    registry.Register<PackAppearWorldInfoComponent>("PackAppearWorldInfoComponent");
    registry.Register<PackIpTypeListUIComponent>("PackIpTypeListUIComponent");
    registry.Register<ProductItemInfo>("ProductItemInfo");
    registry.Register<CrystalPackButton>("CrystalPackButton");
    registry.Register<GachaAnimationEventController>("GachaAnimationEventController");
    registry.Register<GachaOpenResultAcquireListItem>("GachaOpenResultAcquireListItem");
    registry.Register<GachaOpenResult>("GachaOpenResult");
    registry.Register<GachaOpenPopup>("GachaOpenPopup");
}

}  // namespace krov
