/*
 * Carries the steps of buying a pack that card popups have in common: opening the buy popup,
 * sending the request, showing the result and revealing the products. The functions keep no state
 * and do not call one another; the owner links them through the callbacks it passes in.
 * OpenBuyPopup takes the action for the buy button, RequestBuy takes the one for the reply, and
 * ShowBought and Reveal present what was bought.
 */
#include "cards/specials/SpecialPackPurchase.h"

#include <memory>
#include <string>

#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/ShopItemRequests.h"
#include "rules/ShopPackRules.h"
#include "shop/PackOpenPopup.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyPopups.h"
#include "shop/StorePurchase.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {
// Text for the bought toast; the package name is its one argument.
constexpr int kPackBoughtUIString = 459;

void RefreshTopBarAfterPurchase() {
    // The top bar may not exist at this point, in which case there is nothing to refresh.
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
}
}  // namespace

ShopBuyPackagePopup* SpecialPackPurchase::OpenBuyPopup(const TableShopItemPackData* pack, BuyAction buyAction) {
    if (!pack) return nullptr;
    auto* popup = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
    if (!popup) return nullptr;
    popup->OpenPopup(true, true, false);
    popup->SetData(pack, false, false);
    popup->SetAction(std::move(buyAction));
    popup->SetNormalItemPackBackgroundActive(false);
    return popup;
}

void SpecialPackPurchase::RequestBuy(const ShopBuyItemData& item, std::function<void(int)> shopDisableItemAction,
                                     BoughtAction bought) {
    // A refused check ends here: no request is sent and neither callback runs.
    if (!KROVUtil::IsAbleToBuyItem(item, &StorePurchase::Purchase, false)) return;
    ShopItemRequests::instance().RequestShopBuy(item.no(), std::move(shopDisableItemAction), std::move(bought));
}

void SpecialPackPurchase::ShowBought(const ShopBuyItemData& item, const ProductList& products,
                                     const ProductList& productsFromPack,
                                     const std::function<void(int, const ProductList&, const ProductList&)>& purchaseSuccess) {
    UpperServices::ShowToast(TextFormat::Format(TableUIString::GetUIString(kPackBoughtUIString), {item.packageName()},
                                                TextFormat::MissingArgument::Empty),
                             0.75f, 0);
    // The number of the bought item is also the table number of its pack, which tells whether the
    // pack holds an item box.
    const TableItemBoxData* itemBox = KROVUtil::GetItemBoxTableDataInShopItemPack(TableShopItemPack::GetData(item.no()));
    if (itemBox) {
        std::vector<std::shared_ptr<ProductData>> shared;
        // The converter works on a list of shared pointers, so the products are copied into one
        // first; the caller's list stays unchanged. The result is copied back to plain values
        // below, leaving out null entries.
        for (const ProductData& product : products) shared.push_back(std::make_shared<ProductData>(product));
        if (auto shown = KROVUtil::ConvertProductDataListToItemBoxDirectingProductDataList(&shared)) {
            if (PackOpenPopup* opening = GlobalPackOpenPopup::OpenPopup()) {
                ProductList list;
                for (const auto& product : *shown)
                    if (product) list.push_back(*product);
                opening->SetPackImagePath(itemBox->itemBoxPackImageName());
                opening->SetPackSoundName(itemBox->itemBoxPackSoundName());
                opening->SetInfo(std::vector<int>{}, list, nullptr, false, false);
                opening->SetCloseAfterFunc(&RefreshTopBarAfterPurchase);
            }
        }
    } else if (purchaseSuccess) {
        // Reached just for a pack without an item box, so an owner must not rely on this callback
        // after every purchase.
        purchaseSuccess(item.no(), products, productsFromPack);
    }
    // Played for both kinds of pack, whichever way the products are shown.
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND), false,
                                    1, 0, 0, 1);
}

void SpecialPackPurchase::Reveal(ProductDirectingComponent* directing, int shopItemPackTableNo,
                                 const ProductList& products, const ProductList& productsFromPack,
                                 std::function<void()> endAction) {
    // The end action is handed to the component when there is one and otherwise run here, so the
    // owner's flow goes on without a reveal.
    if (directing)
        directing->StartDirecting(shopItemPackTableNo, products, productsFromPack, engine::Vec3{}, std::move(endAction));
    else if (endAction)
        endAction();
}

}  // namespace krov
