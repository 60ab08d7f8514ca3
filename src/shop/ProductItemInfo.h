#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ObjectPoolingItem.h"

namespace engine {
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class CardData;
class InGameCard;
class TableShopItemData;
enum class LadderTier : int;

// The pooled tile of one item of a reward or product list: a card, a pack,
// an emoticon or an amount of a currency, from one shop item with a count.
// Clicks go to the list owner's callbacks.
class ProductItemInfo : public ObjectPoolingItemBase {
public:
    enum class DisplayType : int { Origin = 0, Simplify = 1, ArenaPassInfo = 2, FirstPurchase = 3 };
    enum class Parts : int {
        RewardItemName = 1,
        RewardQuantity = 2,
        RewardImage = 3,
        RewardPackImage = 4,
        RewardCard = 5,
        SubText = 6,
        ToolTipButton = 7
    };
    using ClickAction = std::function<void(ProductItemInfo*)>;

    // A null row changes nothing.
    void SetData(const TableShopItemData* shopItemTableData, int rewardCount, LadderTier currentTier,
                 DisplayType displayType, bool useToolTipButton);
    void SetOnClick(ClickAction onClickAction) { _onClickAction = std::move(onClickAction); }
    void SetOnTooltipButtonClick(ClickAction action) { _onToolTipButtonAction = std::move(action); }
    // Shown only for a text with a value; call after SetData, which hides it.
    void SetSubTextLabel(const std::string& text);
    void OnClick();
    void OnToolTipButtonClick();

    const TableShopItemData* shopItemTableData() const { return _shopItemTableData; }
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    bool isPack() const { return _isPack; }
    bool isCard() const { return _isCard; }
    bool isEmoticon() const { return _isEmoticon; }

protected:
    void OnInitialize() override;
    virtual void SetUI();

private:
    void SetTexts();
    void SetPicture();

    engine::UIButton* _button = nullptr;
    engine::UILabel* _rewardNameLabel = nullptr;
    engine::UILabel* _qtyLabel = nullptr;
    engine::UITexture* _rewardTexture = nullptr;
    engine::UITexture* _rewardPackTexture = nullptr;
    InGameCard* _inGameCard = nullptr;
    engine::UILabel* _subTextLabel = nullptr;
    engine::UIButton* _toolTipButton = nullptr;
    const TableShopItemData* _shopItemTableData = nullptr;
    std::shared_ptr<CardData> _cardData;
    int _rewardQty = -1;
    bool _isPack = false;
    bool _isCard = false;
    bool _isEmoticon = false;
    LadderTier _currentTier{};
    ClickAction _onClickAction;
    ClickAction _onToolTipButtonAction;
    bool _useToolTipButton = false;
    DisplayType _displayType = DisplayType::Origin;
};

}  // namespace krov
