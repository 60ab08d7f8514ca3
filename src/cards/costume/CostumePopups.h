#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/specials/CardListItems.h"
#include "cards/specials/SpecialPackPurchase.h"
#include "framework/PopupBase.h"
#include "tables/indexes/CardIndexes.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class InGameCard;
class InGameUnitPreviewComponent;
class ProductDirectingComponent;
class WealthInfoBar;

using CostumeListEntries = std::vector<CardListItemScrollParent::CardListItemSettingData>;

// Both costume popups: the unit preview of the chosen costume and the
// event camera that draws it while the popup is open.
class CostumePreviewPopupBase : public PopupBase {
public:
    void RenderCameraOn();
    void RenderCameraOff();
    void CardListItemSelectAction(const TableCardData* cardTableData);
    InGameUnitPreviewComponent* preview() const { return _inGameUnitPreviewComponent.get(); }
    CardListItemScrollParent* cardList() const { return _cardListItemScrollParent.get(); }

protected:
    // Keeps and initialises the preview and the category bar.
    void InitializePreviewAndCategories(InGameUnitPreviewComponent* preview, CommonCategoryParent* categories,
                                        std::function<void(int)> categoryChangeAction);
    // Keeps and initialises the card list, which reports choices to the preview.
    void InitializeCardList(CardListItemScrollParent* list, CardListItem::PurchaseAction purchaseAction);
    static std::vector<CommonCategoryParent::CategoryButtonSettingData> CostumeCategories();

    engine::Ref<InGameUnitPreviewComponent> _inGameUnitPreviewComponent;
    engine::Ref<CommonCategoryParent> _categoryParent;
    engine::Ref<CardListItemScrollParent> _cardListItemScrollParent;
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
};

// The costume collection: costume cards by category or a draw's cards,
// the owned ones first and counted. It only shows.
class CardCostumeCollectionPopup : public CostumePreviewPopupBase {
public:
    enum class Parts : int {
        kInGameUnitPreview = 1, kCategoryList = 2, kScrollInfoLabel = 3, kCardListItemScrollParent = 10
    };
    static constexpr const char* COSTUME_COIN_INFO_BAR = "UIComponentPrefab/CostumeCoinInfoBar";

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    // No list: the chosen category's costumes; an empty text: the owned count.
    void SetData(const std::vector<const TableCardData*>* cardTableDataList, const std::string& infoText);
    void ChangeCategoryAction(int categoryIndex);
    void CardListItemPurchaseAction(const TableShopItemPackData*) {}
    static CardListItem::CardListItemState GetCardListItemState(const TableCardData* cardTableData);
    static CostumeListEntries ConvertCardTableDataListToSettingDataList(const std::vector<const TableCardData*>& list,
                                                                        int& alreadyHasCount);
    static UnitSummonType GetUnitSummonTypeByTradingTypeNumber(int tradingTypeNumber);
    int currentCategory() const { return _currnetSelectedCategoryIndex; }

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<TableCustomDataManager::CostumeData> _cardCostumeCustomData;
    std::vector<CommonCategoryParent::CategoryButtonSettingData> _cardCostumeCollectionPopupCategoryDataList;
    engine::Ref<engine::UILabel> _scrollInfoLabel;
    int _currnetSelectedCategoryIndex = -1;
};

// The costume exchange: the shop packs of a trading type that each trade
// for one costume, the player's costume coins, and buying a pack.
class UserCardCostumeTradingPopup : public CostumePreviewPopupBase {
public:
    enum class Parts : int {
        kInGameUnitPreview = 1, kCategoryList = 2, kCostumeCoinInfoBarParent = 3, kCardListItemScrollParent = 10
    };
    static constexpr const char* COSTUME_COIN_INFO_BAR = "UIComponentPrefab/CostumeCoinInfoBar";

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetPageByTradingType(int tradingPageType);
    void Refresh();
    void ChangeCategory(int tradingTypeNumber);
    void ChangeCategoryAction(int tradingTypeNumber) { ChangeCategory(tradingTypeNumber); }
    void CardListItemPurchaseAction(const TableShopItemPackData* pack) { PurchaseCardCostume(pack); }
    void PurchaseCardCostume(const TableShopItemPackData* pack) { OpenPurchasePopup(pack); }
    // The camera goes off first; the buy popup's closing brings it back.
    void OpenPurchasePopup(const TableShopItemPackData* pack);
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);
    void PurchaseCardCostumeSuccess(int shopItemPackTableNo, const SpecialPackPurchase::ProductList& products,
                                    const SpecialPackPurchase::ProductList& productsFromPack);
    void SetShopDisableItem(int shopItemPackTableNo);
    // The entries of the packs that trade for a costume, in the listed order.
    CostumeListEntries ConvertShopItemPackTableNoListToSettingDataList(const std::vector<int>& shopItemPackTableNoList) const;
    static const TableCardData* GetPurchasableCardTableData(const TableShopItemPackData& pack);
    CardListItem::CardListItemState GetCardListItemState(const TableCardData* cardTableData) const;
    int currentTradingType() const { return _currnetSelectedCategoryIndex; }
    WealthInfoBar* costumeCoinInfoBar() const { return _costumeCoinInfoBar.get(); }

protected:
    void OnInitialize() override;

private:
    engine::Ref<WealthInfoBar> _costumeCoinInfoBar;
    std::shared_ptr<TableCustomDataManager::CardSpecialData> _cardSpecialCustomData;
    std::vector<CommonCategoryParent::CategoryButtonSettingData> _cardCostumeTradingPopupCategoryDataList;
    int _currnetSelectedCategoryIndex = -1;
};

// The base card of a costume, shown as a card.
class CostumeBaseCardInfoPopup : public PopupBase {
public:
    enum class Parts : int { kCardParent = 1, kCardName = 2 };
    void SetData(int baseCardTableNo);
    InGameCard* summonCard() const { return _summonCard.get(); }

protected:
    void OnInitialize() override;

private:
    engine::Ref<InGameCard> _summonCard;
    engine::Ref<engine::UILabel> _cardName;
};

// One mark per transformation unit of a card.
class TransformCardAddOn : public engine::Component {
public:
    enum class Parts : int { TransTypeParent = 1 };
    void Initialize();
    // Only the count is read; marks shown before stay shown.
    void SetData(const std::vector<int>& unitTableNoArray);

private:
    std::map<int, engine::Ref<engine::UISprite>> _transformAbleList;
    engine::Ref<engine::UIGrid> _grid;
    bool _isInitialize = false;
};

}  // namespace krov
