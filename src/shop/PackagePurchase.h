#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace krov {

class ProductData;
class ShopBuyItemData;

// Buying one package for an in-game currency from a page outside the shop
// view (the event shop, the buff popup): the check, "shop/buy", the bought
// toast, and the grants shown by the pack opening when the package holds an
// item box, else by the owner's grant directing.
class PackagePurchase {
public:
    using ProductList = std::vector<ProductData>;
    struct Owner {
        // The server reports the product disabled.
        std::function<void(int shopItemPackTableNo)> disableItem;
        // Shows grants without an item box.
        std::function<void(int shopItemPackTableNo, const ProductList& products, const ProductList& productsFromPack)>
            purchaseSuccess;
        // Runs after the grants are handed on; may be empty.
        std::function<void()> afterPurchase;
        // The pack opening of an item box opens even when it has no grant left to show.
        bool opensEmptyItemBox = false;
    };
    static constexpr int kBoughtToastUIString = 459;

    // False when the check refused it (it has told the user) and nothing was sent.
    static bool Buy(const ShopBuyItemData& shopBuyItemData, bool isEventItem, bool isSuccessSound, Owner owner);
};

}  // namespace krov
