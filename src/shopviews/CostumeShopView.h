/*
 * Declares a shop screen in three layers: a view that owns a pool of draw items, draw items that
 * each own a pool of buy buttons, and category tabs that select what is listed. Table rows are
 * passed down as plain pointers that nobody here owns. Choices travel back up through
 * std::function members which a parent installs on the draw item, so the item needs no knowledge
 * of the view. The view holds its draw rows grouped by TradingType and offers static conversions
 * between that type and the tab category.
 */
#pragma once

#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "framework/ContentsUIBase.h"
#include "framework/ObjectPoolingItem.h"
#include "framework/OrderedMap.h"
#include "framework/TimeSpan.h"
#include "shop/ShopItemSlots.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
// Forward declarations are enough here because these types appear only as pointers. A source file
// that calls into one of them has to include its full definition.
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class KROVTimer;
class TableDrawLotsData;
class TableShopItemPackData;
class ProductData;
class ShopBuyItemData;
// An enum declared with its underlying type is complete, so it can be passed by value and used as
// a map key here. The int must match the real definition or the build fails.
enum class TradingType : int;

// A category tab of the costume shop.
class CostumeShopCategoryButton : public SlotItemBase {
public:
    // kBegin and kCard share the value 1, so a tab left at its default is a card tab, and a switch
    // can't list both names as separate cases.
    enum class CostumeShopCategory : int { kBegin = 1, kCard = 1, kCastle = 2, kGuardian = 3 };
    enum Parts { kDirecting = 100 };
    enum DirectingParts { kSelectObject = 1 };

    // The pressed slot when it is a category button.
    static CostumeShopCategoryButton* current() { return dynamic_cast<CostumeShopCategoryButton*>(SlotItemBase::current()); }

    // The caption belongs to the template; the text is not shown.
    void SetData(CostumeShopCategory costumeShopCategory, const std::string& /*categoryString*/) {
        // Stores the category only and touches no widget; drawing is left to SetUI.
        _costumeShopCategory = costumeShopCategory;
    }
    void SetUI();
    CostumeShopCategory costumeShopCategory() const { return _costumeShopCategory; }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    engine::GameObject* _selectObject = nullptr;
    CostumeShopCategory _costumeShopCategory = CostumeShopCategory::kBegin;
};

// One buy button of a draw: a single draw, a multi-draw or the free draw.
class CostumeShopGachaBuyItem : public ShopItemBase {
public:
    enum Parts { kBackgroundSprite = 100, kCountLabel = 101 };

    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void SetUI() override;
    engine::UILabel* countLabel() const { return _countLabel; }
    engine::UISprite* backgroundSprite() const { return _backgroundSprite; }

protected:
    void OnInitialize() override;

private:
    engine::UISprite* _backgroundSprite = nullptr;
    engine::UILabel* _countLabel = nullptr;
};

// One draw event: its titles, picture, time left and buy buttons.
class CostumeShopGachaItem : public ObjectPoolingItemBase {
public:
    enum Parts {
        // Zero is a real part id here, so it can't double as a marker for "no part".
        kBackground = 0,
        kLimitedMainTitleLabel = 1,
        kNormalMainTitleLabel = 2,
        kDateLabel = 5,
        kSubTitleLabel = 6,
        kItemImageTexture = 10,
        kViewGachaListButton = 20,
        kBuyItemParent = 30
    };
    static constexpr const char* COSTUME_SHOP_GACHA_BUY_ITEM_PATH = "ListItem/CostumeShopGachaBuyItem";
    static constexpr const char* LIMITED_BACKGROUND_SPRITE = "candy_buy_bg_2";
    static constexpr const char* NORMAL_BACKGROUND_SPRITE = "candy_buy_bg";
    using BuyPopupOpenAction = std::function<void(const TableDrawLotsData*, const TableShopItemPackData*)>;

    CostumeShopGachaItem();
    ~CostumeShopGachaItem() override;
    // The item has a single owner for its pool and points into its own widgets, so a copy would
    // have no widgets of its own.
    CostumeShopGachaItem(const CostumeShopGachaItem&) = delete;
    CostumeShopGachaItem& operator=(const CostumeShopGachaItem&) = delete;

    void SetData(const TableDrawLotsData* gachaTableData);
    void SetUI();
    // Each call replaces the earlier action, so there is one receiver at most. The action starts
    // empty, and calling an empty std::function throws, so it has to be tested before use.
    void SetGachaBuyPopupOpenAction(BuyPopupOpenAction action) { _gachaBuyPopupOpenAction = std::move(action); }
    void SetViewGachaListButtonAction(std::function<void(const TableDrawLotsData*)> action) {
        _viewGachaListButtonAction = std::move(action);
    }
    void ViewGachaListButtonClick();
    void CostumeShopGachaBuyItemSelectEvent();
    void TimerAction(TimeSpan timeSpan);

    const TableDrawLotsData* gachaTableData() const { return _gachaTableData; }
    // The buy buttons shown, in order.
    std::vector<CostumeShopGachaBuyItem*> shownBuyItems() const;
    engine::UILabel* dateLabel() const;
    KROVTimer* timer() const { return _timer; }

protected:
    void OnInitialize() override;

private:
    // Indexing this map with a missing key would insert a null entry; find leaves the map
    // unchanged.
    std::map<int, engine::GameObject*> _parts;
    engine::UIGrid* _buyGrid = nullptr;
    // Owned by the item, so the pool object is destroyed along with it.
    std::unique_ptr<DivideManagementObjectPoolingList<CostumeShopGachaBuyItem>> _buyItemPool;
    KROVTimer* _timer = nullptr;
    // Not owned: the table row has to outlive its use by this item. Null until a row is assigned.
    const TableDrawLotsData* _gachaTableData = nullptr;
    BuyPopupOpenAction _gachaBuyPopupOpenAction;
    std::function<void(const TableDrawLotsData*)> _viewGachaListButtonAction;
};

// The costume shop (view 52): category tabs and, for the chosen category,
// one draw item per draw event; a draw is bought through the draw popup and
// shown by the draw opening, whose buy-again repeats it.
class CostumeShopView : public ContentsUIBase {
public:
    using CostumeShopCategory = CostumeShopCategoryButton::CostumeShopCategory;
    // These enums are scoped, so kList can exist in two groups at once. A value needs an explicit
    // cast before it can serve as an int id, unlike the plain Parts enums above.
    enum class Parts : int { kDirectingParent = 100 };
    enum class DirectingParts : int { kCategoryTab = 1, kGachaItemParent = 2, kTopRightButtonParent = 90, kBackButton = 99 };
    enum class CategoryTabParts : int { kList = 1, kCostumeTradeButtonParent = 10 };
    enum class GachaItemItemParts : int { kList = 1 };
    enum class TopRightButtonParts : int { kCollectionButton = 1 };
    static constexpr const char* COSTUME_SHOP_GACHA_ITEM_PATH = "ListItem/CostumeShopGachaItem";
    static constexpr const char* COSTUME_SHOP_CATEGORY_BUTTON_PATH = "ListItem/CostumeShopCategoryButton";
    static constexpr int kSoftTutorialNo = 120;
    using ProductList = std::vector<ProductData>;

    CostumeShopView();
    ~CostumeShopView() override;
    CostumeShopView(const CostumeShopView&) = delete;
    CostumeShopView& operator=(const CostumeShopView&) = delete;

    // Both conversions are static, so they can be used without a view.
    static TradingType GetTradingTypeByCostumeShopCategory(CostumeShopCategory category);
    static CostumeShopCategory GetCostumeShopCategoryByTradingType(TradingType tradingType);

    void OpenView() override;
    void SetData();
    void SetUI();
    void CostumeShopCategoryButtonSelectEvent();
    void ChangeCategory(CostumeShopCategory costumeShopCategory);
    // Takes the same two rows in the same order as CostumeShopGachaItem::BuyPopupOpenAction, so
    // the two signatures have to change together. ViewGachaListButtonClick matches the item's
    // other action in the same way.
    void OpenGachaBuyPopup(const TableDrawLotsData* gachaTableData, const TableShopItemPackData* shopItemPackTableData);
    void ShopBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);
    void PurchaseSuccess(int shopItemPackTableNo, const ProductList& productDataList, const ProductList& productDataListFromPack);
    void SetShopDisableItem(int shopItemPackTableNo);
    void ViewGachaListButtonClick(const TableDrawLotsData* gachaTableData);
    void CostumeCollectionButtonClick();
    void CostumeTradeButtonClick();
    void BackButtonClick();
    void ShowTutorialCheck(int nextSectionTutorialTableNo);
    void ProcessTutorialAddtionalAction(int tableNo, bool isSaveConditionSatisfy,
                                        std::function<void(bool)> blockerSettingAction,
                                        std::function<void(bool)> processFinishAction);

    CostumeShopCategory currentCategory() const { return _currentCostumeShopCategory; }
    // Returns the live list, not a copy, so a caller's iterators become invalid if the view adds
    // or removes buttons.
    const std::vector<CostumeShopCategoryButton*>& categoryButtonList() const { return _categoryButtonList; }
    // The draw items shown, in order.
    std::vector<CostumeShopGachaItem*> shownGachaItems() const;

protected:
    void OnInitialize() override;

private:
    void ShowPurchase(int shopItemPackTableNo, const ProductList& products, std::function<void()> afterClose);

    engine::UIScrollView* _categoryScrollView = nullptr;
    engine::UIGrid* _categoryGrid = nullptr;
    engine::UIScrollView* _gachaScrollView = nullptr;
    engine::UIGrid* _gachaGrid = nullptr;
    std::vector<CostumeShopCategoryButton*> _categoryButtonList;
    std::unique_ptr<DivideManagementObjectPoolingList<CostumeShopGachaItem>> _costumeShopGachaItemPoolingList;
    // One trading type maps to a list of rows, since a category can hold several draw events. The
    // rows are borrowed pointers.
    OrderedMap<TradingType, std::vector<const TableDrawLotsData*>> _costumeShopGachaTableDataListByTradingType;
    // Starts at kBegin, which equals kCard, so the card category is current until another is
    // chosen.
    CostumeShopCategory _currentCostumeShopCategory = CostumeShopCategory::kBegin;
};

}  // namespace krov
