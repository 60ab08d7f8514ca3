#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace krov {

class CardData;
class ShopCardSlotData;
class ProductData;
class ShopBuyItemData;

// The buyer behind the shop's confirmation popups: checks that the user
// can pay, sends "shop/buy" and answers the reply. What belongs to the shop
// view (its refresh, its grant directing, the card-slot popup, the top bar)
// is reached through the delegates, so that any view can buy this way.
class ShopBuyActions {
public:
    using ProductList = std::vector<ProductData>;
    using DirectingEndAction = std::function<void()>;
    struct Delegates {
        std::function<void()> refreshView;
        std::function<void()> refreshTopBar;
        // Shows a reply's grants flying from `startPosition`, then runs the end action.
        std::function<void(int shopItemPackTableNo, const ProductList& products, const ProductList& productsFromPack,
                           engine::Vec3 startPosition, DirectingEndAction endAction)>
            startDirecting;
        // Tells the open card-slot popup of its purchase; false when it is not open.
        std::function<bool(std::shared_ptr<ShopCardSlotData>, std::shared_ptr<CardData>)> cardSlotBuySuccess;
        // Switches the view to its start category after a shop refresh.
        std::function<void()> changeToStartCategory;
    };

    static constexpr int kBoughtToastUIString = 459;
    static constexpr int kCardBoughtToastUIString = 457;
    static constexpr int kGoodsBoughtToastUIString = 469;
    static constexpr int kShopRefreshedToastUIString = 460;
    static constexpr int kDisabledTitleUIString = 405;
    static constexpr int kDisabledMessageUIString = 937;

    explicit ShopBuyActions(Delegates delegates) : delegates_(std::move(delegates)) {}
    ShopBuyActions(const ShopBuyActions&) = delete;
    ShopBuyActions& operator=(const ShopBuyActions&) = delete;

    void ShopBuyCardPopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData,
                                         std::shared_ptr<ShopCardSlotData> shopCardSlotData,
                                         std::shared_ptr<CardData> cardData, int buyCount);
    void ShopBuyBoosterPopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData,
                                            const std::vector<int>& shopItemTableNoList);
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);
    void ShopBuyBuffAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);
    // The server refused the pack: refused here for a while, and the user told.
    void ShopDisableItem(int shopItemPackTableNo);
    // The reply to the shop refresh.
    void ShopInfoRefreshed();

private:
    enum class Kind { kBooster, kPackage, kBuff };
    void BuyPack(const ShopBuyItemData& shopBuyItemData, Kind kind, bool isSpecialPackage);
    void DirectGrants(int shopItemPackTableNo, const ProductList& products, const ProductList& productsFromPack);
    void Refresh(const std::function<void()>& action) const {
        if (action) action();
    }

    Delegates delegates_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace krov
