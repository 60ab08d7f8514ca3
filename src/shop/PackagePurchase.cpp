/*
 * Sends the purchase of one package and reacts to the server's answer through callbacks. A package
 * with an item box goes to the shared pack opening popup, others to the owner's own directing. The
 * success path runs in a fixed order: toast, grants, optional sound, then the owner's final hook.
 */
#include "shop/PackagePurchase.h"

#include <memory>

#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "net/http/ShopItemRequests.h"
#include "rules/ShopPackRules.h"
#include "shop/PackOpenPopup.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopText.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

constexpr float kPackagePurchaseToastSeconds = 0.75f;

// The item-box opening shows only some grants; false when it does not open.
bool OpenItemBoxOpening(const TableItemBoxData& itemBox, const PackagePurchase::ProductList& products,
                        bool opensEmpty) {
    // The filter works on a list of shared pointers, so the products are copied into one here and
    // the kept ones copied back into plain values below.
    std::vector<std::shared_ptr<ProductData>> shared;
    for (const ProductData& product : products) shared.push_back(std::make_shared<ProductData>(product));
    const auto shown = KROVUtil::ConvertProductDataListToItemBoxDirectingProductDataList(&shared);
    // The popup is requested only after this check, so nothing opens for a refused list. The
    // opensEmpty flag lets an empty list through, but not a null one.
    if (!shown || (shown->empty() && !opensEmpty)) return false;
    PackOpenPopup* popup = GlobalPackOpenPopup::OpenPopup();
    if (!popup) return false;
    PackagePurchase::ProductList kept;
    for (const auto& product : *shown) kept.push_back(*product);
    popup->SetPackImagePath(itemBox.itemBoxPackImageName());
    popup->SetPackSoundName(itemBox.itemBoxPackSoundName());
    // The typed empty vector selects the list overload; a bare {} would select the one taking an
    // int.
    popup->SetInfo(std::vector<int>{}, kept, nullptr, false, false);
    popup->SetCloseAfterFunc([] {
        GrantTopBarLink::RefreshAll::Call();
    });
    return true;
}

}  // namespace

// True means the request was handed over, not that the purchase succeeded. On false none of the
// owner's functions run.
bool PackagePurchase::Buy(const ShopBuyItemData& shopBuyItemData, bool isEventItem, bool isSuccessSound, Owner owner) {
    if (!KROVUtil::IsAbleToBuyItem(shopBuyItemData, isEventItem)) return false;
    // Both callbacks need the owner after this call has returned, so they share one copy that
    // lives as long as either of them.
    auto shared = std::make_shared<Owner>(std::move(owner));
    ShopItemRequests::instance().RequestShopBuy(
        shopBuyItemData.no(),
        [shared](int no) {
            if (shared->disableItem) shared->disableItem(no);
        },
        [shared, no = shopBuyItemData.no(), name = shopBuyItemData.packageName(), isSuccessSound](
            const ProductList& products, const ProductList& productsFromPack) {
            ToastMessage::SetMessage(FormatShopUIString("[PackagePurchase] bought,", kBoughtToastUIString, {name}),
                                     kPackagePurchaseToastSeconds, 0);
            const TableItemBoxData* itemBox = KROVUtil::GetItemBoxTableDataInShopItemPack(TableShopItemPack::GetData(no));
            if (itemBox)
                OpenItemBoxOpening(*itemBox, products, shared->opensEmptyItemBox);
            else if (shared->purchaseSuccess)
                shared->purchaseSuccess(no, products, productsFromPack);
            if (isSuccessSound)
                ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND),
                                                false, 1, 0, 0, 1);
            if (shared->afterPurchase) shared->afterPurchase();
        },
        -1);
    return true;
}

}  // namespace krov
