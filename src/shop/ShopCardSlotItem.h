#pragma once

#include <functional>
#include <memory>

#include "framework/DateTime.h"
#include "shop/ShopItemSlots.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace krov {

class CardInfoGauge;
class InGameCard;
class ShopCardSlotData;
class ShopItemLimitData;
class TableShopItemData;

// One slot of the shop's rotating card list: copies of one card, or an
// amount of gold or candy, for the price the server set for the slot.
class ShopCardSlotItem : public ShopItemBase {
public:
    enum Parts { kWealthImageTexture = 100, kCardParent = 101, kResetButton = 110 };
    // Under the currency texture.
    enum class DisplayUIParts : int { kValueLabel = 1 };
    // Under the card parent, beside the card widget made there.
    enum class CardDisplayUIParts : int { kValueLabel = 1, kCardInfoGuageParent = 10 };
    using ResetAction = std::function<void(ShopCardSlotItem&)>;
    static constexpr const char* kCandyTexturePath = "textureshop/Shop_Candy_medium";
    static constexpr const char* kGoldTexturePath = "textureshop/Shop_Gold_medium";

    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void SetUI() override;
    void TimerEnd() override;
    // The advert that renews the card list: stored for the shop's reset
    // action, with the limit record and row of the slot's advert item.
    void SetCardResetData(bool isCardResetLock, bool isAbleToShowAd, DateTime nextAdTime, ResetAction resetAction);
    void ResetButtonClick();

    const std::shared_ptr<ShopCardSlotData>& shopCardSlotData() const { return _shopCardSlotData; }
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    // Where a bought card flies to: the card's gauge.
    engine::GameObject* cardInfoGaugeParent() const;
    bool ableToBuyCard() const { return _ableToBuyCard; }
    bool isCardResetLock() const { return _isCardResetLock; }
    bool isAbleToShowAd() const { return _isAbleToShowAd; }
    DateTime nextAdTime() const { return _nextAdTime; }
    const std::shared_ptr<ShopItemLimitData>& adShopItemLimitData() const { return _adShopItemLimitData; }
    const TableShopItemData* adShopItemTableData() const { return _adShopItemTableData; }
    CardInfoGauge* cardInfoGauge() const { return _cardInfoGauge; }
    bool isGaugeShown() const;

protected:
    void OnInitialize() override;

private:
    void BindSlotData(std::shared_ptr<ShopCardSlotData> shopCardSlotData);

    engine::GameObject* _cardParent = nullptr;
    InGameCard* _inGameCard = nullptr;
    engine::UITexture* _currencyTexture = nullptr;
    engine::UILabel* _currencyValueLabel = nullptr;
    engine::UILabel* _cardValueLabel = nullptr;
    engine::GameObject* _cardInfoGaugeParent = nullptr;
    CardInfoGauge* _cardInfoGauge = nullptr;
    std::shared_ptr<ShopCardSlotData> _shopCardSlotData;
    std::shared_ptr<CardData> _cardData;
    bool _ableToBuyCard = false;
    bool _isCardResetLock = false;
    bool _isAbleToShowAd = false;
    DateTime _nextAdTime;
    ResetAction _resetAction;
    // The shop item whose gain limit counts the adverts of this slot; 0 without one.
    int _adLimitShopItemTableNo = 0;
    std::shared_ptr<ShopItemLimitData> _adShopItemLimitData;
    const TableShopItemData* _adShopItemTableData = nullptr;
};

// A shop product that sells one card: shows the card of its first shop
// item and refuses the purchase when no copy more can be received.
class ShopCardItemForSingle : public ShopItemBase {
public:
    enum Parts { kCardParent = 100 };

    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void TimerEnd() override;
    // Shows a fresh copy of the owned card (level and copies only).
    void SetDisplayOriginCardData(bool isFlag) { _isDisplayOriginCardData = isFlag; }

    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    bool isAblePurchase() const { return _isAblePurchase; }

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<CardData> _cardData;
    InGameCard* _inGameCard = nullptr;
    bool _isAblePurchase = false;
    bool _isDisplayOriginCardData = false;
};

}  // namespace krov
