#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/PopupBase.h"

namespace engine {
class GameObject;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class CardData;
class ShopCardSlotData;
class ShopCardSlotItem;
class TableCardData;
class TableShopItemPackData;
class ShopBuyItemData;

// A small card that flies from the card-slot popup into the card's gauge.
class ShopCardBuyDirectionObject : public engine::Component {
public:
    enum class Parts : int { kRoot = 1 };
    enum class CardParts : int { kCardFrame = 1, kUnitIcon = 2, kBackSprite = 3, kUnitTypeIcon = 4 };
    static constexpr const char* CARD_FRAME_PREFIX = "ingame_Card_Frame_";
    static constexpr const char* CARD_BACK_NAME_FRAME = "ingame_Card_Frame_{0}_bg";
    static constexpr float kFlightSeconds = 0.3f;

    void Initialize();
    // Initialises the widgets and shows the card of the row.
    void SetData(const TableCardData* cardTableData);
    // Into a gauge: shrinks to nothing on the way to a world position.
    void StartGainCardDirection(engine::Vec3 startLocalPosition, engine::Vec3 targetWorldPosition);
    // Within its parent: moves between two local positions, overshooting at both ends.
    void StartMoveCardPosition(engine::Vec3 startLocalPosition, engine::Vec3 targetLocalPosition);
    void StopDirection();

    const TableCardData* cardTableData() const { return _cardTableData; }

private:
    void SetCardUI();

    const TableCardData* _cardTableData = nullptr;
    engine::UISprite* _cardFrame = nullptr;
    engine::UITexture* _unitIcon = nullptr;
    engine::UISprite* _backSprite = nullptr;
    engine::UISprite* _unitTypeIcon = nullptr;
    bool _isInitialize = false;
};

// The confirmation of one card-slot offer (popup 31): the offer shown as its
// slot, bought by touching it; a bought card flies into its gauge.
class ShopBuyCardSlotPopup : public PopupBase {
public:
    enum class Parts : int { kShopCardSlotItemParent = 1, kShopDirectionCardList = 2, kInfoButton = 10 };
    static constexpr const char* SHOP_BUY_CARD_DIRECTION_OBJECT = "Directing/ShopCardBuyDirectionObject";
    static constexpr int kSoldOutUIString = 456;
    static constexpr int kCantBuyUIString = 760;
    static constexpr int kDisabledUIString = 937;
    static constexpr int kMaxFlyingCards = 50;
    using BuyAction = std::function<void(const ShopBuyItemData&, std::shared_ptr<ShopCardSlotData>, std::shared_ptr<CardData>,
                                         int buyCount)>;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetData(std::shared_ptr<ShopCardSlotData> shopCardSlotData, std::shared_ptr<CardData> cardData);
    // Opens in the default way (not independent, with fade and scale), then SetData.
    void OpenPopupWithSetData(std::shared_ptr<ShopCardSlotData> shopCardSlotData, std::shared_ptr<CardData> cardData);
    void SetAction(BuyAction action) { _buyAction = std::move(action); }
    void Buy();
    void CardInfoButtonClick();
    void CardSlotBuySuccess(std::shared_ptr<ShopCardSlotData> shopCardSlotData, std::shared_ptr<CardData> cardData);

    ShopCardSlotItem* shopCardSlotItem() const { return _shopCardSlotItem; }
    // The cards in flight now.
    int flyingCardCount() const;

protected:
    void OnInitialize() override;

private:
    engine::Routine GainCardEffect(int buyCount);
    void LaunchCard();
    void StopFlyingCards();

    std::shared_ptr<ShopCardSlotData> _shopCardSlotData;
    std::shared_ptr<CardData> _cardData;
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    ShopCardSlotItem* _shopCardSlotItem = nullptr;
    engine::GameObject* _infoButton = nullptr;
    engine::GameObject* _directionCardParent = nullptr;
    std::vector<engine::Ref<ShopCardBuyDirectionObject>> _directionObjects;
    BuyAction _buyAction;
};

}  // namespace krov
