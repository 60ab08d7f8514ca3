/*
 * Declares a popup for picking and buying placement skins, together with the two kinds of list
 * item it shows. Choices travel outward through callbacks: a list item's action carries just a
 * card row, a lane part's action adds the LineType, and the popup's TemporarySettingButtonClick
 * takes that same pair. The popup holds the choices by lane next to an unsaved flag, so choosing
 * and saving are separate steps. Buying runs beside this: a purchase item's action carries a shop
 * pack, and the popup keeps castle and guardian offers in two lists. Table rows are handled as raw
 * const pointers, without ownership.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "cards/specials/SpecialPackPurchase.h"
#include "engine/Math.h"
#include "framework/PopupBase.h"
#include "tables/indexes/CardIndexes.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

// Declarations are enough here because the header uses these types through pointers, references
// and smart handles. A source file that reads their members must include the full definitions.
class PlacementDeckSlotData;
class ProductDirectingComponent;
class ShopBuyItemData;
class TableCardData;
class TableShopItemPackData;
// The fixed underlying type makes both enums complete at this point, so LineType can serve as a
// map key and a by-value field. The full definitions must also use int, or the code no longer
// compiles.
enum class LineType : int;
enum class UnitSummonType : int;

// One castle or guardian skin in a lane's list: locked unless owned, the
// lane's choice on screen marked, a new mark for a skin gained lately.
class SettingPlacementListItem : public engine::Component {
public:
    // The values are explicit and leave gaps, so a new part can take an unused number without
    // shifting the others.
    enum class Parts : int { kIconTexture = 1, kAppliedIcon = 3, kNewMark = 10, kAddStatIcon = 20 };
    static constexpr int CASTLE_SIZE = 115;
    static constexpr int GUARDIAN_SIZE = 130;
    // In plain text order "0_" comes before "1_", so a list sorted by object name puts owned skins
    // ahead of those not owned.
    static constexpr const char* OWNED_NAME_PREFIX = "0_";
    static constexpr const char* NOT_OWNED_NAME_PREFIX = "1_";
    // A dark opaque grey: 94 / 255 is about 0.37 in each colour channel, with alpha at 1.
    static constexpr engine::Color LOCK_COLOR{94 / 255.0f, 94 / 255.0f, 94 / 255.0f, 1};

    void Initialize();
    void SetData(const TableCardData* cardTableData, bool isSelected);
    void SetUI();
    void UpdateSelectedState(bool isSelected);
    void ApplyButtonClick();
    void ShowLockToastMessage();
    // Replaces any earlier action, as one item holds one receiver. The action gets the card row
    // alone, so whoever sets it must know which lane the item belongs to.
    void SetApplyButtonClickAction(std::function<void(const TableCardData*)> action) {
        _applyButtonClickAction = std::move(action);
    }

    const TableCardData* cardTableData() const { return _cardTableData; }
    bool isSelected() const { return _isSelected; }
    bool isLock() const { return _isLock; }
    bool isNewUnit() const { return _isNewUnit; }

private:
    // Points at a table row that the item does not own and is null at first, so readers of
    // cardTableData() must allow for an item without data.
    const TableCardData* _cardTableData = nullptr;
    bool _isSelected = false;
    // Starts locked, so an item that has not been given data yet does not pass for an owned skin.
    bool _isLock = true;
    bool _isNewUnit = false;
    engine::Ref<engine::UITexture> _iconTexture;
    engine::Ref<engine::GameObject> _appliedIcon;
    engine::Ref<engine::GameObject> _newMark;
    engine::Ref<engine::UISprite> _addStatIcon;
    std::function<void(const TableCardData*)> _applyButtonClickAction;
    bool _isInitialize = false;
};

// One skin that the shop sells and the player lacks, with its price.
class PlacementUnitPurchaseItem : public engine::Component {
public:
    enum class Parts : int { kIcon = 1, kName = 2, kPurchaseButton = 3 };
    enum class PurchaseButtonParts : int { kWealthType = 1, kWealthValue = 2, kCashWealthValue = 3 };

    void Initialize();
    // Takes both rows because they answer different needs: the card is what the item exposes
    // through cardTableData(), while the pack is what the purchase action receives.
    void SetData(const TableShopItemPackData* pack, const TableCardData* card,
                 std::function<void(const TableShopItemPackData*)> purchaseAction);
    void SetUI();
    void OnPurchaseButtonClick();
    const TableCardData* cardTableData() const { return _cardTableData; }

private:
    const TableCardData* _cardTableData = nullptr;
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    std::function<void(const TableShopItemPackData*)> _purchaseAction;
    engine::Ref<engine::UITexture> _unitIcon;
    engine::Ref<engine::UILabel> _nameLabel;
    engine::Ref<engine::GameObject> _purchaseButton;
    engine::Ref<engine::UISprite> _wealthTypeIcon;
    engine::Ref<engine::UILabel> _wealthValueLabel;
    engine::Ref<engine::UILabel> _cashWealthValueLabel;
    bool _isInitialize = false;
};

// The castle of the middle lane and the guardians of the top and bottom
// lanes: the player picks owned skins lane by lane and saves the three
// choices in one request; closing with unsaved choices asks first.
class PlacementUnitSettingPopup : public PopupBase {
public:
    enum class Parts : int { kTopLinePlacementSettingParts = 1, kMiddleLinePlacementSettingParts = 2,
                             kBottomLinePlacementSettingParts = 3, kPurchaseTab = 10, kNoPurchaseItemUIParts = 20,
                             kSaveSettingButton = 30 };
    enum class PurchaseTabParts : int { kScrollView = 1, kCastleTabButton = 10, kGuardianTabButton = 11 };
    enum class PurchaseGrids : int { kCastle = 1, kGuardian = 2 };
    enum class NoPurchaseItemParts : int { kCastle = 1, kGuardian = 2 };
    static constexpr const char* SETTING_PLACEMENT_LIST_ITEM = "ListItem/SettingPlacementListItem";
    static constexpr const char* PURCHASE_PLACEMENT_LIST_ITEM = "ListItem/PlacementPurchaseItem";

    // One lane: its scrolling list of skins.
    class SettingPlacementPart {
    public:
        // A plain object rather than a component: it is built around an existing root object, and
        // the popup keeps it alive through a shared_ptr.
        explicit SettingPlacementPart(engine::GameObject* root);
        void SetData(LineType lineType, const TableCardData* currentSettingCardTableData,
                     const TableCustomDataManager::CostumeData::Cards* openedCardTableDataList);
        void SetScrollToTop();
        void SelectItemByTableData(const TableCardData* cardTableData);
        SettingPlacementListItem* GetSettingPlacementListItem();
        // Has the same signature as a list item's click action, while the action stored below also
        // wants the lane. This is the step where a card can be joined with _currentLineType.
        void ApplyButtonAction(const TableCardData* cardTableData);
        void SetApplyButtonAction(std::function<void(LineType, const TableCardData*)> action) {
            _applyButtonAction = std::move(action);
        }
        const std::vector<engine::Ref<SettingPlacementListItem>>& items() const { return _placementListItems; }

    private:
        engine::Ref<engine::GameObject> _rootObject;
        engine::Ref<engine::UIScrollView> _placementListItemScrollView;
        engine::Ref<engine::UIGrid> _placementListItemGrid;
        // Kept per lane, since each part has its own scroll view and therefore its own starting
        // position.
        engine::Vec3 _scrollOrigin;
        std::vector<engine::Ref<SettingPlacementListItem>> _placementListItems;
        std::function<void(LineType, const TableCardData*)> _applyButtonAction;
        // Value-initialized to the enumerator with value 0, so it is defined before SetData but
        // says nothing about the real lane until then.
        LineType _currentLineType{};
    };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    // Asks before dropping unsaved choices.
    void ClosePopup() override;
    void OnClosePopup();
    void SetData(bool isOpenSet);
    // Refreshes the purchase list alone; the lane lists and the current choices are not touched by
    // this call.
    void SetUI() { SetPlacementUnitPurchaseItemList(); }
    void UpdateUnSavedDataStateAndUI();
    // Both setters overwrite the previous action, so a second caller replaces the first instead of
    // being added to it.
    void SetOnCardUniqueDataUpdated(std::function<void()> action) { _onCardUniqueDataUpdateAction = std::move(action); }
    void SetOnPurchasePopupOpen(std::function<void()> action) { _onPurchasePopupOpenAction = std::move(action); }
    void TemporarySettingButtonClick(LineType lineType, const TableCardData* cardTableData);
    void SaveButtonClickAction();
    // Two missing choices are the same; a missing and a present one differ.
    static bool IsSamePlacementDeckSlotData(const PlacementDeckSlotData* a, const PlacementDeckSlotData* b);

    void SetPlacementUnitPurchaseItemList();
    void CastleTabButtonClick() { ShowPurchaseTab(true); }
    void GuardianTabButtonClick() { ShowPurchaseTab(false); }
    // Opens the shop's buy popup for the pack, then the purchase-popup-open action.
    void PurchasePlacementUnitItem(const TableShopItemPackData* pack);
    void OpenPurchasePopup(const TableShopItemPackData* pack);
    // Refusals (not affordable, priced in money) change nothing; else "shop/buy".
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);
    void SetShopDisableItem(int shopItemPackTableNo);
    void PurchaseSuccess(int shopItemPackTableNo, const SpecialPackPurchase::ProductList& products,
                         const SpecialPackPurchase::ProductList& productsFromPack);

    bool hasUnSavedData() const { return _hasUnSavedData; }
    // Returns a bare pointer without ownership; the shared_ptr in the dictionary is what keeps the
    // part alive.
    SettingPlacementPart* part(LineType lineType);
    const PlacementDeckSlotData* currentChoice(LineType lineType) const;
    // Returns a reference to the popup's own list, not a copy, so do not hold iterators into it
    // across calls that may add items.
    const std::vector<engine::Ref<PlacementUnitPurchaseItem>>& purchaseItems(bool isCastle) const {
        return isCastle ? _purchaseCastleItemList : _purchaseGuardianItemList;
    }

protected:
    void OnInitialize() override;

private:
    PlacementUnitPurchaseItem* GetPlacementUnitPurchaseItem(UnitSummonType unitSummonType);
    void SetAllPlacementUnitPurchaseItemActive(bool isActive);
    void ShowPurchaseTab(bool isCastle);
    void ReloadAfterPurchase();

    std::map<LineType, std::shared_ptr<SettingPlacementPart>> _settingPlacementPartDictionary;
    // The choices on screen by lane, which can differ from the saved ones. An entry may be a null
    // pointer, which IsSamePlacementDeckSlotData treats as a missing choice.
    std::map<LineType, std::shared_ptr<PlacementDeckSlotData>> _currentPlacementDeckSlotDataDictionary;
    bool _hasUnSavedData = false;
    engine::Ref<engine::GameObject> _saveSettingButton;
    std::shared_ptr<TableCustomDataManager::CostumeData> _costumeCustomTableData;
    std::function<void()> _onCardUniqueDataUpdateAction;
    std::function<void()> _onPurchasePopupOpenAction;
    engine::Ref<engine::GameObject> _purchaseTab;
    engine::Ref<engine::UIScrollView> _purchaseItemScrollView;
    engine::Vec3 _purchaseScrollOrigin;
    engine::Ref<engine::GameObject> _castleTabButton;
    engine::Ref<engine::GameObject> _guardianTabButton;
    engine::Ref<engine::UIGrid> _purchaseCastleItemGrid;
    engine::Ref<engine::UIGrid> _purchaseGuardianItemGrid;
    // Castle and guardian items are held apart, each beside a grid of its own, so a tab can be
    // switched without sorting through mixed items.
    std::vector<engine::Ref<PlacementUnitPurchaseItem>> _purchaseCastleItemList;
    std::vector<engine::Ref<PlacementUnitPurchaseItem>> _purchaseGuardianItemList;
    engine::Ref<engine::GameObject> _noPurchaseItemParent;
    engine::Ref<engine::GameObject> _noCastleItem;
    engine::Ref<engine::GameObject> _noGuardianItem;
    // The castle tab is the one selected before any tab button is clicked.
    bool _isCastleTab = true;
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
};

}  // namespace krov
