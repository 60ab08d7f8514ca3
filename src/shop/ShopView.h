#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Link.h"
#include "engine/Math.h"
#include "framework/ContentsUIBase.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"
#include "shop/ShopSaleType.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
class UIWidget;
class SpringPanel;
}  // namespace engine

namespace krov {

class CardData;
class KROVTimer;
class ProductDirectingComponent;
class ShopBuyActions;
class ShopCardSlotItem;
class ShopItemBase;
class TableLadderTierData;
class TableShopItemPackData;

// What the shop view and its card-slot popup ask of the lobby above them.
class ShopViewLobbyLink : public engine::RequiredLink<ShopViewLobbyLink, "ShopViewLobbyLink"> {
public:
    // Puts the lobby's top bar in the shop's look (win-card coupons, arena info).
    virtual void ShowShopTopBar() = 0;
    // Shows a soft tutorial step once.
    virtual void ShowSoftTutorial(int softTutorialNo) = 0;
    // Shows a card alone in the card information popup without buttons.
    virtual void ShowCardInfo(std::shared_ptr<CardData> cardData) = 0;
};

// The lobby's shop: a horizontal strip of category panels, each a grid of
// product slots built from the user's tier row and the server's shop state.
// A click opens the product's confirmation popup; purchases go through the
// shop's buyer and their grants are shown by the view's grant directing.
class ShopView : public ContentsUIBase, public ContentsSetDataView, public ContentsRefreshView {
public:
    enum class ShopCategory : int { kNone = 0, kBegin = 1, kCoupon = 1, kBuff = 2, kBoosterPack = 3, kGold = 4, kCandy = 5, kCardSlot = 6, kCount = 7 };
    enum class DirectingParts : int { kDirectingParent = 100 };
    enum class Parts : int {
        kLoopBackground = 1, kScrollShop = 2, kShopCategory = 10, kTermsPanel = 11, kBackButton = 99
    };
    enum class ScrollParts : int { kScrollPartsParent = 1 };
    enum class CategoryPanelParts : int { kListParent = 0, kTitle = 1, kNewCardTimer = 2, kSeason = 2, kOfferwall = 2, kBackground = 99 };
    enum class CategoryTabParts : int { kTabParent = 100, kSelect = 1 };

    static constexpr float SCROLL_MAXIMUM_LIMIT = 0.0f;
    static constexpr float SCROLL_ITEM_INTERVAL_BASE = 90.0f;
    static constexpr float SCROLL_ADD_VALUE_BASE = -514.0f;
    static constexpr float SCROLL_ADD_PER_ITEM_COUNT = 76.0f;
    static constexpr int kCardListPushTableNo = 31;

    // One category panel of the strip.
    class ShopItemParentPart {
    public:
        explicit ShopItemParentPart(engine::GameObject* rootObject);
        engine::GameObject* rootObject() const { return _rootObject; }
        const std::map<int, engine::GameObject*>& parts() const { return _parts; }
        engine::UIGrid* parentGrid() const { return _parentGrid; }
        engine::UIWidget* background() const { return _background; }
        engine::GameObject* titleBar() const { return _titleBar; }
        std::vector<ShopItemBase*>& itemList() { return _itemList; }
        const std::vector<ShopItemBase*>& itemList() const { return _itemList; }
        float GetScaledBackgroundWidth() const;
        engine::Vec3 GetScaledLocalPosition() const;

    private:
        engine::GameObject* _rootObject = nullptr;
        std::map<int, engine::GameObject*> _parts;
        engine::UIGrid* _parentGrid = nullptr;
        engine::UIWidget* _background = nullptr;
        engine::GameObject* _titleBar = nullptr;
        std::vector<ShopItemBase*> _itemList;
    };

    ShopView();
    ~ShopView() override;

    void OpenView() override;
    void CloseView() override;
    // The record is a shop category number.
    void OpenViewWithSetData(int64_t record) override { OpenViewWithSetCategory(static_cast<ShopCategory>(record)); }
    void OpenViewWithSetCategory(ShopCategory shopCategory);
    void ChangeCategory(ShopCategory category);
    // For the template: the category title bars (and the booster season title)
    // glide in or out; the current tab swells.
    void TitleBarAppearEffectActive(bool isAppear);
    void SetShopCategoryButtonSelectObjectCurrent();
    void SetData();
    void UpdateShop();
    // The server said the card table moved on: read the shop again.
    void RefreshView() override { UpdateShop(); }
    void CategoryButtonClick(ShopCategory category);
    void BackButtonClick();
    void ShopItemBaseClick();
    void SetShopDisableItem(int shopItemPackTableNo);
    void ShopCardResetButtonClick(ShopCardSlotItem& shopCardItem);
    void CardResetLockButtonClick();
    // The shopping terms of the current language, in the system browser.
    static void OpenShopTermsLink();
    void OpenOfferwall();
    void UpdateCandyDirection();
    void ActivateOfferwallButton(bool isActive);
    void ScrollDragFinished();
    // Hooks of the strip and the template that this shop leaves empty.
    void ScrollDragStarted() {}
    void ScrollMoveFinished() {}
    void BuffAvailableTimerAction(TimeSpan) {}
    void SpecialCardAvailableTimerAction(TimeSpan) {}
    void PlayTweenOnSpecialOffer() {}
    void SetSpecialOfferItemListUI() {}
    // Recomputes the strip's offset and scroll bound and marks them computed.
    void ResetScrollView();
    void NewCardAppearTimerAction(TimeSpan timeSpan);
    void NewCardAppearTimeEndAction();
    void CallbackWathchingSlotAds();
    void CallbackNoMoreAds();
    // Timer ends the template may bind by name: a card reset redraws, a buff or
    // a special item that ran out reads the shop again.
    void CardResetTimeEndAction() { SetData(); }
    void BuffAvailableTimeEndAction();
    void ShopItemRefresh();
    void EmoticonAvailableTimeEndAction() { ShopItemRefresh(); }
    void SpecialCardAvailableTimeEndAction() { ShopItemRefresh(); }
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;
    static bool IsAdLock();
    // The next special offer's time, kept per user; nothing in the client asks for them yet.
    static void SaveNextSpecialOfferTime(DateTime nextRefreshTime);
    // True once the kept time has come (or none was kept); false for a kept text that is no time.
    static bool IsNewSpecialOffer(DateTime now);

    ShopCategory currentCategory() const { return _currentCategory; }
    ShopCategory startCategory() const { return _startCategory; }
    const ShopItemParentPart* categoryPart(ShopCategory category) const;
    const std::vector<const TableShopItemPackData*>* categoryRows(ShopCategory category) const;
    const std::vector<bool>& candyFirstPurchaseConditionList() const { return _candyFirstPurchaseConditionList; }
    engine::UILabel* newCardAppearTimerLabel() const { return _shopCardCategoryNewCardAppearTimer; }
    KROVTimer* newCardAppearTimer() const { return _newCardAppearTimer; }
    ProductDirectingComponent* productDirectingComponent() const { return _productDirectingComponent; }
    float scrollParentAdditionalLocalX() const { return _scrollParentAdditionalLocalX; }
    float scrollMaxValueX() const { return _scrollMaxValueX; }

    static const std::map<ShopCategory, std::string>& SHOP_PREFAB_PATH();
    static const std::map<ShopSaleType, std::string>& SHOP_SALE_TYPE_SOUND_NAME();

protected:
    void OnInitialize() override;

private:
    using RowList = std::vector<const TableShopItemPackData*>;

    void SetUI();
    void SetCategoryItems(ShopCategory category, ShopSaleType saleType);
    std::vector<int> GetCandyItemLinkList(const TableLadderTierData* ladderTierTableData);
    void SetCategoryActive(ShopCategory category, bool isActive);
    // False when the drawing pass stops: an advert is available without its item row.
    bool SetCardAdvertState();
    void SetBackgroundWidth(ShopItemParentPart& part) const;
    void PlaceCategoryPanels();
    void MoveStrip(engine::Vec3 target, float strength);
    void ReserveFreeItemLocalPush();
    void MarkCategory(ShopCategory category);
    void OpenPurchasePopup(ShopItemBase& slot);
    void StartAdvertReset(int shopCardIdx);

    ProductDirectingComponent* _productDirectingComponent = nullptr;
    std::unique_ptr<ShopBuyActions> _buyActions;
    engine::GameObject* _scrollShopParent = nullptr;
    engine::UIScrollView* _shopScrollView = nullptr;
    engine::SpringPanel* _shopScrollViewSpringPanel = nullptr;
    std::map<int, ShopItemParentPart> _shopCategoryPartsDictionary;
    std::vector<int> _panelOrder;
    std::vector<bool> _candyFirstPurchaseConditionList;
    engine::GameObject* _scrollPartsParent = nullptr;
    bool _scrollViewInitialized = false;
    engine::Vec3 _shopNormalStartPosition;
    engine::Vec3 _shopScrollStartPosition;
    engine::UILabel* _shopCardCategoryNewCardAppearTimer = nullptr;
    KROVTimer* _newCardAppearTimer = nullptr;
    engine::UILabel* _shopBoosterCategorySeasonTitle = nullptr;
    engine::UIButton* _shopCandyOfferwall = nullptr;
    std::map<int, engine::UIButton*> _shopCategoryButtonDictionary;
    std::map<int, engine::GameObject*> _shopCategoryButtonSelectObjectDictionary;
    std::map<int, RowList> _shopCategoryItemDataDictionary;
    std::vector<int> _shopBoosterPackCategoryItemIncreaseWealthValue;
    DateTime _shopCardCategoryNewCardAppearTime;
    bool _isNewCardAppearTimeSetting = false;
    // The expired renewal time already asked for: a reply that still carries
    // it is drawn without asking again.
    DateTime _requestedExpiredCardTime;
    bool _isExpiredCardTimeRequested = false;
    ShopCategory _startCategory = ShopCategory::kCoupon;
    ShopCategory _currentCategory = ShopCategory::kNone;
    float _scrollParentAdditionalLocalX = 0;
    float _scrollMaxValueX = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace krov
