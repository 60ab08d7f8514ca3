#pragma once

#include <functional>
#include <vector>

namespace krov {

class ProductDirectingComponent;
class ShopBuyPackagePopup;
class TableShopItemPackData;
class ProductData;
class ShopBuyItemData;

// Buying a shop pack for in-game currency from a card popup: the package
// buy popup, the affordability check, "shop/buy", the bought toast, then
// the pack opening for a pack that holds an item box or the owner's reveal,
// and the success sound. A pack the server reports disabled is marked so
// in the shop state. Refusals and failed requests change nothing. Each
// owner names its own buy steps and calls these from them.
class SpecialPackPurchase {
public:
    using ProductList = std::vector<ProductData>;
    using BuyAction = std::function<void(const ShopBuyItemData& item, bool isSpecialPackage)>;
    using BoughtAction = std::function<void(const ProductList& products, const ProductList& productsFromPack)>;

    // The buy popup opens independent with fade, the pack as a normal
    // package, its buy button unlocked and its normal item-pack background
    // hidden; none for an empty entry. An unregistered popup fails as the
    // popup registry does (std::out_of_range).
    static ShopBuyPackagePopup* OpenBuyPopup(const TableShopItemPackData* pack, BuyAction buyAction);
    // The buy button's step: the affordability check (a real-money pack goes
    // to the store), then "shop/buy"; `shopDisableItemAction` takes a pack the
    // server reports disabled, `bought` the reply's products.
    static void RequestBuy(const ShopBuyItemData& item, std::function<void(int)> shopDisableItemAction,
                           BoughtAction bought);
    // The reply of a purchase: the bought toast, then the pack opening for
    // a pack that holds an item box (its close refreshes the top bar only:
    // the owner shows the bought item when it is opened again) or else
    // `purchaseSuccess`, and the success sound.
    static void ShowBought(const ShopBuyItemData& item, const ProductList& products, const ProductList& productsFromPack,
                           const std::function<void(int, const ProductList&, const ProductList&)>& purchaseSuccess);
    // Reveals the products from the centre on the owner's directing
    // component, then runs the end action (at once without a component).
    static void Reveal(ProductDirectingComponent* directing, int shopItemPackTableNo, const ProductList& products,
                       const ProductList& productsFromPack, std::function<void()> endAction);
};

}  // namespace krov
