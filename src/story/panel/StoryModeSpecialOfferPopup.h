#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/PopupBase.h"
#include "framework/enums/LadderTier.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

enum class IPType : int;

class BoosterPackDetailInfoTooltip;
class TableShopItemData;
class TableShopItemPackData;
class ShopBuyItemData;

// The special offer of one normal world: its package with picture, name,
// discount, contents and price, for sale once the world is cleared and
// until its purchase limit is used; the buy button hands the package to
// the opener's purchase action.
class StoryModeSpecialOfferPopup : public PopupBase {
public:
    enum class Parts : int {
        BackgroundTexture = 0, PackageName = 1, IPLogo = 2, ItemGrid = 3, ItemBackground = 4, PurchaseButton = 5,
        TermsUI = 6, SoldOutUI = 7, DiscountRateLabel = 8, DirectionButtonParent = 10, ToolTipParent = 20
    };
    enum class PurchaseButtonParts : int { WealthType = 1, WealthValue = 2 };
    enum class TermsUIParts : int { TermsButton = 1 };
    enum class SoldOutUI : int { CantBuyTexture = 1 };
    enum class DirectionButtonParts : int { Prev = 0, Next = 1 };
    static constexpr const char* STORY_SPECIAL_OFFER_ITEM_PATH = "ListItem/StoryModeSpecialOfferItemInfo";
    static constexpr float WEALTH_LABEL_POS_X = 27;
    using PurchaseAction = std::function<void(const ShopBuyItemData&, bool isSpecialPackage)>;

    // One content row: the item's picture, its quantity and name.
    class StoryModeSpecialOfferItemInfo {
    public:
        enum class Parts : int { ItemTexture = 1, QuantityLabel = 2, ToolTipButton = 3 };
        explicit StoryModeSpecialOfferItemInfo(engine::GameObject* root);
        void SetData(const TableShopItemData* tableShopItemData, int itemQuantity);
        void SetUI();
        void SetToolTipButtonClickAction(std::function<void(const StoryModeSpecialOfferItemInfo&)> action);
        void ToolTipButtonClick();
        engine::GameObject* toolTipButton() const { return _toolTipButton.get(); }
        engine::GameObject* root() const { return _rootObject.get(); }
        const TableShopItemData* shopItemTableData() const { return _shopItemTableData; }
        std::string quantityText() const;

    private:
        engine::Ref<engine::GameObject> _rootObject, _toolTipButton;
        engine::Ref<engine::UIButton> _button;
        engine::Ref<engine::UITexture> _texture;
        engine::Ref<engine::UILabel> _quantityLabel;
        const TableShopItemData* _shopItemTableData = nullptr;
        int _itemQuantity = 0;
        std::function<void(const StoryModeSpecialOfferItemInfo&)> _toolTipButtonAction;
    };

    // The price as the buy button writes it: grouped digits, or UI string
    // 461 for a free package (then no currency sprite).
    static std::string PriceText(int wealthValue);

    void SetData(LadderTier tier, PurchaseAction purchaseAction);
    void OnPurchaseButtonClick();
    void PrevMainStoryButtonClick();
    void NextMainStoryButtonClick();
    // The pack tooltip of a content row, at the row's button.
    void RewardPackToolTipButtonClick(const StoryModeSpecialOfferItemInfo& row);
    // The shopping terms of the current language in the browser.
    void OnTermsButtonClick();
    // A tap on the tooltip's backdrop hides it.
    void CloseToolTipUI();

    const TableShopItemPackData* shopItemPackTableData() const { return _shopItemPackTableData; }
    LadderTier currentTier() const { return _currentTIer; }
    const std::vector<StoryModeSpecialOfferItemInfo>& itemInfoList() const { return _itemInfoList; }
    engine::GameObject* packToolTipParent() const { return _packToolTipParent.get(); }

protected:
    void OnInitialize() override;

private:
    void InitializeMainStoryData();
    void SetUI();
    void SetShopItems();
    void SetDirectionButtonUI();

    engine::Ref<engine::UITexture> _backgroundTexture, _cantBuyImage;
    engine::Ref<engine::UILabel> _packgeNameLabel, _wealthValueLabel, _discountRateLabel;
    engine::Ref<engine::UISprite> _ipLogoSprite, _wealthTypeSprite;
    engine::Ref<engine::UIGrid> _itemInfoGrid;
    engine::Ref<engine::GameObject> _purchaseButton, _soldOutUI, _prevMainStoryButton, _nextMainStoryButton;
    engine::Ref<engine::GameObject> _itemBackground, _termsUIParent, _termsButton;
    engine::Ref<engine::GameObject> _packToolTipParent;
    engine::Ref<BoosterPackDetailInfoTooltip> _packToolTip;
    std::vector<StoryModeSpecialOfferItemInfo> _itemInfoList;
    std::map<LadderTier, int> _mainStoryTableNoDictionary;
    LadderTier _currentTIer = LadderTier::NONE;
    IPType _currentIPType{};  // nothing sets it: the emblem is that of no IP
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    bool _isClearedCurrentStory = false;
    PurchaseAction _purchaseAction;
};

}  // namespace krov
