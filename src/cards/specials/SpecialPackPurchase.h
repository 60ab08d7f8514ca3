#pragma once

#include <functional>
#include <memory>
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
// in the shop state. Refusals and failed requests change nothing.
class SpecialPackPurchase {
public:
    using ProductList = std::vector<ProductData>;
    struct Delegates {
        // The buy popup has closed (the owner's camera comes back).
        std::function<void()> buyPopupClosed;
        // A pack without an item box was bought: the owner reveals the products.
        std::function<void(int shopItemPackTableNo, const ProductList& products, const ProductList& productsFromPack)>
            purchaseSuccess;
    };

    using BuyAction = std::function<void(const ShopBuyItemData& item, bool isSpecialPackage)>;
    using BoughtAction = std::function<void(const ProductList& products, const ProductList& productsFromPack)>;

    explicit SpecialPackPurchase(Delegates delegates) : _delegates(std::move(delegates)) {}
    SpecialPackPurchase(const SpecialPackPurchase&) = delete;
    SpecialPackPurchase& operator=(const SpecialPackPurchase&) = delete;

    // False when the buy popup is not there to open.
    bool OpenPurchasePopup(const TableShopItemPackData* pack);
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& item);
    // The steps, for an owner that names them itself. The buy popup opens
    // independent with fade, the pack as a normal package, its buy button
    // unlocked and its normal item-pack background hidden; none when it is
    // not there to open.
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

private:
    Delegates _delegates;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace krov
