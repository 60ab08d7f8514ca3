/*
 * Carries out the buy buttons of the shop popups. Each action first checks that the item can be
 * bought, then sends RequestShopBuy with one callback for a disabled item and one for success.
 * Success refreshes the view and shows a toast; pack purchases then pass their grants to the
 * directing through DirectGrants, and the top bar is refreshed when that directing ends. The
 * callbacks capture `this` along with a weak copy of `alive_` and test it before touching a
 * member, as replies can arrive after the object is gone.
 */
#include "shop/ShopBuyActions.h"

#include "framework/GlobalMessagePopup.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "net/http/ShopItemRequests.h"
#include "rules/ShopPackRules.h"
#include "shop/ShopItemSlots.h"
#include "shop/ShopText.h"
#include "shop/StorePurchase.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

constexpr float kToastSeconds = 0.75f;

void Toast(const std::string& message) { ToastMessage::SetMessage(message, kToastSeconds, 0); }

void PlaySuccessSound() {
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND), false,
                                    1, 0, 0, 1);
}

std::string BoughtText(int uiStringNo, const std::string& name) {
    return FormatShopUIString("[ShopBuyActions] bought,", uiStringNo, {name});
}

// Grants fly from the picture of the slot pressed last.
engine::Vec3 PressedSlotImagePosition() {
    ShopItemBase* slot = ShopItemBase::current();
    // Without a pressed slot the grants start from the zero position.
    return slot ? slot->GetImageWorldPosition() : engine::Vec3{};
}

}  // namespace

void ShopBuyActions::ShopBuyCardPopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData,
                                                     std::shared_ptr<ShopCardSlotData> shopCardSlotData,
                                                     std::shared_ptr<CardData> cardData, int buyCount) {
    // When the check fails, no request is sent and the action ends here. The purchase function is
    // handed to the check rather than called from this method.
    if (!KROVUtil::IsAbleToBuyItem(shopBuyItemData, &StorePurchase::Purchase, false)) return;
    // Without the slot's record the popup's own product is bought.
    const int tableNo = shopCardSlotData ? shopCardSlotData->tableNo() : shopBuyItemData.no();
    ShopItemRequests::instance().RequestShopBuy(
        tableNo, [this, alive = std::weak_ptr<bool>(alive_)](int no) {
            if (!alive.expired()) ShopDisableItem(no);
        },
        [this, alive = std::weak_ptr<bool>(alive_), shopCardSlotData, cardData](const ProductList&, const ProductList&) mutable {
            if (alive.expired()) return;
            Refresh(delegates_.refreshView);
            if (cardData) {
                // A card missing from the table still gets its toast, with an empty name.
                const auto* row = TableCard::GetData(cardData->tableNo());
                Toast(BoughtText(kCardBoughtToastUIString, row ? row->nameText() : std::string()));
                // A card new to the user is the one the reply has just stored.
                if (cardData->cardNo() == 0)
                    cardData = StorageUser::instance().GetCardDataByOriginTableNo(cardData->originTableNo());
            } else {
                Toast(TableUIString::GetUIString(kGoodsBoughtToastUIString));
            }
            // The delegate receives the card as updated above and returns whether the popup took
            // over. Only when it did not, or when no delegate is set, is the top bar refreshed
            // here.
            const bool isPopupTold = delegates_.cardSlotBuySuccess && delegates_.cardSlotBuySuccess(shopCardSlotData, cardData);
            if (!isPopupTold) Refresh(delegates_.refreshTopBar);
            PlaySuccessSound();
        },
        buyCount);
}

void ShopBuyActions::ShopBuyBoosterPopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData,
                                                        const std::vector<int>&) {
    // The list of numbers is not needed for the purchase; the product's own number identifies what
    // is bought.
    BuyPack(shopBuyItemData, Kind::kBooster, false);
}

void ShopBuyActions::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage) {
    BuyPack(shopBuyItemData, Kind::kPackage, isSpecialPackage);
}

void ShopBuyActions::ShopBuyBuffAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage) {
    BuyPack(shopBuyItemData, Kind::kBuff, isSpecialPackage);
}

// The shared path of boosters, packages and buffs. `kind` changes only what follows success: a
// booster refreshes the top bar at once as well as after the directing, while the sound is played
// for buffs and special packages. Number and name are copied into the callback because the
// caller's item may no longer exist when the reply comes.
void ShopBuyActions::BuyPack(const ShopBuyItemData& shopBuyItemData, Kind kind, bool isSpecialPackage) {
    if (!KROVUtil::IsAbleToBuyItem(shopBuyItemData, &StorePurchase::Purchase, false)) return;
    ShopItemRequests::instance().RequestShopBuy(
        shopBuyItemData.no(),
        [this, alive = std::weak_ptr<bool>(alive_)](int no) {
            if (!alive.expired()) ShopDisableItem(no);
        },
        [this, alive = std::weak_ptr<bool>(alive_), kind, isSpecialPackage, no = shopBuyItemData.no(),
         name = shopBuyItemData.packageName()](const ProductList& products, const ProductList& productsFromPack) {
            if (alive.expired()) return;
            Refresh(delegates_.refreshView);
            if (kind == Kind::kBooster) Refresh(delegates_.refreshTopBar);
            Toast(BoughtText(kBoughtToastUIString, name));
            DirectGrants(no, products, productsFromPack);
            if (kind == Kind::kBuff || (kind == Kind::kPackage && isSpecialPackage)) PlaySuccessSound();
        });
}

void ShopBuyActions::DirectGrants(int shopItemPackTableNo, const ProductList& products,
                                  const ProductList& productsFromPack) {
    if (!delegates_.startDirecting) return;
    // The start position is read when the reply is handled, so it follows the slot that is current
    // at that moment. The top bar waits for the end action so that it is refreshed after the
    // grants have been shown.
    delegates_.startDirecting(shopItemPackTableNo, products, productsFromPack, PressedSlotImagePosition(),
                              [this, alive = std::weak_ptr<bool>(alive_)] {
                                  if (!alive.expired()) Refresh(delegates_.refreshTopBar);
                              });
}

void ShopBuyActions::ShopDisableItem(int shopItemPackTableNo) {
    // The item is marked as disabled before the popup opens, so the refresh run from the popup's
    // callback already finds it disabled.
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                             TableUIString::GetUIString(kDisabledTitleUIString),
                                             TableUIString::GetUIString(kDisabledMessageUIString), {},
                                             [this, alive = std::weak_ptr<bool>(alive_)] {
                                                 if (!alive.expired()) Refresh(delegates_.refreshView);
                                             });
}

// Sends no request: it tells the player, refreshes the view and then moves to the start category.
void ShopBuyActions::ShopInfoRefreshed() {
    Toast(TableUIString::GetUIString(kShopRefreshedToastUIString));
    Refresh(delegates_.refreshView);
    Refresh(delegates_.changeToStartCategory);
}

}  // namespace krov
