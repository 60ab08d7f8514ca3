/*
 * Declares the slot that draws one pack on an event shop page, and a variant that lays the pack's
 * contents out as product tiles. A page first gives the slot its table row through SetItemData,
 * reads the resulting flags such as isTapjoyItem, and then calls SetUI to draw. The advert and
 * offerwall offers are plain helper objects owned by the slot, each with its own SetData and
 * SetUI. The tile variant passes presses back to the page through two stored actions, and a static
 * current tile tells the page which one was meant.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ObjectPoolingItem.h"
#include "rules/ShopPackRules.h"
#include "shop/ShopItemSlots.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;
class ProductItemInfo;
class ShopItemLimitData;
class TableShopItemData;

// One pack of an event shop page: the common shop slot with the reason it
// cannot be bought, its contents as lines, the purchases left, and for
// some packs a rewarded-advert or an offerwall offer in place of a price.
class EventShopPack : public ShopItemBase {
public:
    enum Parts {
        kPackageInfoLabel = 100,
        kLimitCountLabel = 101,
        kDiscountRateLabel = 102,
        kInfoButton = 120,
        kToolTipParent = 130,
        kTapjoyObject = 140,
        kAdObject = 150
    };
    enum CantBuyParts { kLabel = 1 };
    static constexpr int PACKAGE_INFO_MAX_LINE = 3;
    static constexpr const char* EXPLAIN_TYPE_CHECK_VALUE = "&";
    static constexpr int kTierLimitReasonUIString = 953;
    static constexpr int kCapacityReasonUIString = 749;
    static constexpr int kDefaultReasonUIString = 937;
    static constexpr int kTierLimitNoteUIString = 1104;
    static constexpr int kLimitCountUIString = 1108;
    static constexpr const char* PACK_DETAIL_TOOLTIP_PATH = "UIPrefab/BoosterPackDetailInfoTooltip";

    // The rewarded-advert offer of a pack: watching grants its content.
    class AdObject {
    public:
        // Nested in AdObject, so these numbers are separate from the pack's own Parts and may
        // start at 0.
        enum Parts { Disable = 0, ItemImage = 1 };
        static constexpr int kNoAdTitleUIString = 1308;
        static constexpr int kNoAdMessageUIString = 813;

        explicit AdObject(engine::GameObject* rootObject);
        void SetData(const TableShopItemData* shopItemTableData, std::string texturePath);
        void SetUI();
        void ShowAd();
        void CallbackWatchingAd();
        void CallbackNoMoreAds();
        engine::GameObject* rootObject() const { return _rootObject; }
        bool isAbleToShow() const { return _isAbleToShow; }

    private:
        // The raw pointers here are borrowed. The class has no destructor of its own, so nothing
        // they point to is released with it.
        engine::GameObject* _rootObject = nullptr;
        engine::GameObject* _disable = nullptr;
        engine::UITexture* _image = nullptr;
        engine::UIButton* _button = nullptr;
        const TableShopItemData* _shopItemTableData = nullptr;
        std::string _texturePath;
        bool _isAbleToShow = false;
        // Shared rather than a plain bool, so a copy held elsewhere can still be read after this
        // object is gone.
        std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    };

    // The offerwall offer of a pack: candy from the offerwall.
    class TapjoyObject {
    public:
        enum Parts { TapjoyImage = 1 };

        explicit TapjoyObject(engine::GameObject* rootObject);
        void SetData(std::string texturePath);
        void SetUI();
        void OpenTapjoy();
        void UpdateCandyDirection();
        engine::GameObject* rootObject() const { return _rootObject; }

    private:
        engine::GameObject* _rootObject = nullptr;
        engine::UITexture* _image = nullptr;
        engine::UIButton* _button = nullptr;
        std::string _texturePath;
        bool _isAbleToTapjoy = false;
        std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    };

    EventShopPack();
    ~EventShopPack() override;

    // Comes before SetUI on every use: slots are reused, and the page decides between the two
    // calls whether the pack is shown at all.
    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void SetUI() override;
    void InfoButtonClick();
    void OpenPackDetailInfoToolTip();
    void ClosePackDetailToolTip();
    void DeactivePackageInfoLabel();
    // Pages that show no purchase limit call this after each SetUI, because the slot is drawn
    // afresh every time.
    void DeactiveLimitCountLabel();
    // The arena pass page passes false here while its own arena pass page is not open, when
    // presses on the slot are ignored too.
    void SetWealthButtonActive(bool active);

    const std::shared_ptr<ShopItemPackData>& shopItemPackData() const { return _shopItemPackData; }
    // Text the page shows as a toast when a press finds isCantBuy set.
    const std::string& cantBuyReason() const { return _cantBuyReason; }
    bool isTapjoyItem() const { return _isTapjoyItem; }
    bool isTierLimit() const { return _isTierLimit; }
    engine::UILabel* packageInfoLabel() const { return _packageInfoLabel; }
    engine::UILabel* limitCountLabel() const { return _limitCountLabel; }
    engine::UILabel* limitNoteLabel() const { return _limitNoteLabel; }
    engine::GameObject* infoButton() const { return _infoButton; }
    // The slot keeps ownership; the result is null while it holds no advert object.
    AdObject* adObject() const { return _adObject.get(); }

protected:
    void OnInitialize() override;

private:
    std::string PackageInfoText() const;

    engine::UILabel* _packageInfoLabel = nullptr;
    engine::UILabel* _limitCountLabel = nullptr;
    engine::UILabel* _limitNoteLabel = nullptr;
    engine::GameObject* _infoButton = nullptr;
    engine::UILabel* _discountRateLabel = nullptr;
    engine::GameObject* _toolTipParent = nullptr;
    BoosterPackDetailInfoTooltip* _boosterPackDetailInfo = nullptr;
    std::unique_ptr<AdObject> _adObject;
    std::unique_ptr<TapjoyObject> _tapjoyObject;
    std::shared_ptr<ShopItemPackData> _shopItemPackData;
    KROVUtil::WealthDictionary _totalContainWealthInfoDictionary;
    int _packTotalMaxGold = 0;
    bool _isTierLimit = false;
    bool _isEnoughToBuy = false;
    bool _isToolTipShowable = false;
    bool _isAdItem = false;
    bool _isTapjoyItem = false;
    std::string _cantBuyReason;
};

// The pack of a first-purchase page: its contents as product tiles and a
// second picture.
class EventShopPackFirstPurchase : public EventShopPack {
public:
    // Hides the base enum of the same name, though the base's unscoped enumerators stay reachable.
    // The base uses 100 to 150, so new values here should stay clear of that range.
    enum Parts { kProductInfoParent = 200, kLastProductInfo = 201, kSubImage = 300 };
    static constexpr const char* PRODUCT_ITEM_INFO_PATH = "ListItem/FirstPurchaseProductItemInfo";
    using ItemAction = std::function<void(ProductItemInfo*)>;

    // The tile pressed last on any first-purchase page.
    static ProductItemInfo* currentProductItem();
    // Shared by all first-purchase pages. The page's press handlers set it before they ask for the
    // table row of the pressed tile.
    static void SetCurrentProductItem(ProductItemInfo* item);

    EventShopPackFirstPurchase();
    ~EventShopPackFirstPurchase() override;
    // The page calls this before the slot's first SetUI and again after each redraw of the page,
    // so it has to accept repeated calls.
    void SetClickEvents(ItemAction itemClick, ItemAction itemToolTipButtonClick);
    void SetUI() override;
    void SetProductItemUI();
    void SetSubImageUI();
    int shownProductItemCount() const;

protected:
    void OnInitialize() override;

private:
    void NewProductInfoItemAdditionalAction(ProductItemInfo* productItemInfo);

    engine::UIGrid* _productInfoParentGrid = nullptr;
    std::unique_ptr<DivideManagementObjectPoolingList<ProductItemInfo>> _productItemInfoList;
    engine::UITexture* _subImage = nullptr;
    // Both actions are empty until SetClickEvents is called, and calling an empty std::function
    // throws.
    ItemAction _itemClickAction;
    ItemAction _itemToolTipClickAction;
};

}  // namespace krov
