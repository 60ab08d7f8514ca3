#pragma once

#include <functional>
#include <memory>

#include "framework/DateTime.h"
#include "framework/NumberedRegistry.h"
#include "framework/TimeSpan.h"
#include "shop/ShopSaleType.h"
#include "engine/Math.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class Texture;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class BuffData;
class CardData;
class InGameCard;
class KROVTimer;
class ShopItemPackData;
class TableShopItemPackData;
enum class WealthType : int;

// The slot of one shop product in a shop grid: picture, texts, price and the
// sold-out, cannot-buy and disabled looks, with a countdown. Each kind of
// product decides its own states in SetItemData.
class ShopItemBase : public SlotItemBase {
public:
    enum BaseParts {
        kWealthValueLabel = 1,
        kWealthTypeIcon = 2,
        kItemImage = 3,
        kItemName = 4,
        kItemLabel = 5,
        kItemDescription = 6,
        kRemainingTime = 7,
        kSoldOut = 8,
        kCantBuy = 9,
        kIPType = 10,
        kDiscountLabel = 11
    };

    // The pressed slot when it is a shop slot.
    static ShopItemBase* current() { return dynamic_cast<ShopItemBase*>(SlotItemBase::current()); }

    template <class T>
    T* GetPart(int part) const {
        return PartOf<T>(parts(), part);
    }

    // No row hides the slot. The sold-out and cannot-buy states start true
    // for the product kind to decide.
    virtual void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType);
    void SetSoldOutFlag(const ShopItemPackData* shopItemPackData);
    void SetItemToCantBuy(bool isCantBuy) { _isCantBuy = isCantBuy; }
    virtual void SetUI();

    void SetTimerEndAction(std::function<void()> timerEndAction) { _timerEndAction = std::move(timerEndAction); }
    void TimerAction(TimeSpan timeSpan);
    virtual void TimerEnd();
    // Ends a second early so the server has renewed the product when the slot asks again.
    void StartTimer();
    void StopTimer();
    DateTime GetTimerCurrentTime() const;
    DateTime GetTimerEndTime() const;

    void SetItemDescriptionActive(bool isActive);
    void SetItemImageActive(bool isActive);
    void SetItemNameActive(bool isActive);
    void SetDiscountLabelActive(bool isActive);
    engine::Vec3 GetImageWorldPosition() const;

    engine::UILabel* wealthValueLabel() const { return _wealthValueLabel; }
    engine::UITexture* itemImage() const { return _itemImage; }
    engine::GameObject* soldOutObject() const { return _soldOutObject; }
    engine::GameObject* cantBuyObject() const { return _cantBuyObject; }
    bool isItemDescriptionActive() const;
    const TableShopItemPackData* shopItemPackTableData() const { return _shopItemPackTableData; }
    ShopSaleType currentItemShopSaleType() const { return _currentItemShopSaleType; }
    bool isSoldOut() const { return _isSoldOut; }
    bool isCantBuy() const { return _isCantBuy; }
    bool isDisable() const { return _isDisable; }
    WealthType wealthType() const { return _wealthType; }
    int wealthValue() const { return _wealthValue; }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool) override {}

    engine::UILabel* _wealthValueLabel = nullptr;
    engine::UISprite* _wealthTypeIcon = nullptr;
    engine::UITexture* _itemImage = nullptr;
    engine::UILabel* _itemName = nullptr;
    engine::UILabel* _itemLabel = nullptr;
    engine::UILabel* _itemDescription = nullptr;
    engine::UILabel* _remainingTime = nullptr;
    engine::GameObject* _soldOutObject = nullptr;
    engine::GameObject* _cantBuyObject = nullptr;
    engine::UISprite* _ipTypeLogoSprite = nullptr;
    engine::UILabel* _discountLabel = nullptr;
    KROVTimer* _remainingTimer = nullptr;
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    DateTime _displayEndTime;
    ShopSaleType _currentItemShopSaleType = ShopSaleType::kNone;
    bool _isSoldOut = false;
    bool _isCantBuy = false;
    bool _isDisable = false;
    std::function<void()> _timerEndAction;
    WealthType _wealthType{};
    int _wealthValue = 0;
};

// A gold, candy or coupon product: the amount it grants, refused when it
// would take a holding over its limit.
class ShopWealthItem : public ShopItemBase {
public:
    enum Parts { kValueLabel = 100, kFirstPurchaseUI = 101 };
    enum FirstPurchaseParts { kDiscountRateLabel = 1 };

    void SetItemDataWithFirstPurchaseCondition(const TableShopItemPackData* shopItemPackTableData,
                                               ShopSaleType shopSaleType, bool isFirstPurchasItem);
    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void SetUI() override;

    int itemValue() const { return _itemValue; }

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _valueLabel = nullptr;
    engine::GameObject* _firstPurchaseUI = nullptr;
    engine::UILabel* _discountRateLabel = nullptr;
    int _itemValue = 0;
    bool _isFirstPurchaseItem = false;
};

// A booster pack product: always buyable until sold out.
class ShopBoosterPackItem : public ShopItemBase {
public:
    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    // Adds to the price (the shop's pack price increase); a negative value changes nothing.
    void SetIncreaseValue(int increaseValue);
    void SetUI() override;

protected:
    void OnInitialize() override;

private:
    engine::UITexture* _soldOutImage = nullptr;
    engine::UITexture* _cantBuyImage = nullptr;
};

// The card a shop product shows for a card table row: the user's own card,
// a fresh level-1 card when the user has none, or with `isDisplayOriginCardData`
// a fresh card with the owned card's level and copies.
std::shared_ptr<CardData> ShopDisplayCard(int cardTableNo, bool isDisplayOriginCardData);

// A product of the world-raid trading page: a card or an amount of goods,
// bought with world-raid points.
class ShopProductItemInfo : public ShopItemBase {
public:
    enum Parts { kCardParent = 100, kQtyLabel = 101 };
    enum DisableUIParts { kDisableTexture = 0, kDisableSprite = 1 };

    // Decides the states and draws at once.
    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void SetUI() override;
    // Shows the owned card's level and copies instead of a level-1 card.
    void SetDisplayOriginCardData(bool isFlag) { _isDisplayOriginCardData = isFlag; }

    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    bool isAblePurchase() const { return _isAblePurchase; }
    bool isCard() const { return _isCard; }

protected:
    void OnInitialize() override;

private:
    InGameCard* _inGameCard = nullptr;
    engine::UILabel* _qtyLabel = nullptr;
    engine::UITexture* _soldOutTexture = nullptr;
    engine::UISprite* _soldOutSprite = nullptr;
    engine::UITexture* _cantBuyTexture = nullptr;
    engine::UISprite* _cantBuySprite = nullptr;
    std::shared_ptr<CardData> _cardData;
    bool _isAblePurchase = false;
    bool _isCard = false;
    bool _isDisplayOriginCardData = false;
    int _itemQty = 0;
};

// A buff product: shows the remaining time of the user's buff it sells.
class ShopBuffItem : public ShopItemBase {
public:
    enum Parts { kSelectBackground = 100, kBuffLeftTime = 110, kInfoButton = 111 };
    enum class BuffState { kApplied = 1, kNotApply = 2 };
    static constexpr int kAppliedToastUIString = 403;

    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void SetShopItemPackData(std::shared_ptr<ShopItemPackData> shopItemPackData);
    void SetUI() override;
    void BuffTimerAction(TimeSpan timeSpan);
    // The info button's press event: held shows the description, released hides it.
    void InfoButtonPress(engine::GameObject& obj, bool isPress);
    void InfoButtonOnOff(bool isOpen);
    void AppliedButtonClick();

    BuffState currentBuffState() const { return _currentBuffState; }
    const std::shared_ptr<BuffData>& buffData() const { return _buffData; }
    bool isAlreadyBuffApplied() const { return _isAlreadyBuffApplied; }

protected:
    void OnInitialize() override;

private:
    engine::GameObject* _selectBackgroundObject = nullptr;
    engine::UILabel* _buffLeftTime = nullptr;
    BuffState _currentBuffState = BuffState::kNotApply;
    std::shared_ptr<ShopItemPackData> _shopItemPackData;
    std::shared_ptr<BuffData> _buffData;
    KROVTimer* _remainingBuffTimer = nullptr;
    bool _isInfoDescpritionOpen = false;
    bool _isAlreadyBuffApplied = false;
};

}  // namespace krov
