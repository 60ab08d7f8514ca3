#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/specials/CardSpecialInfoPopupBase.h"
#include "cards/specials/SpecialPackPurchase.h"

namespace engine {
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class ProductDirectingComponent;
class ShopBuyItemData;
class TableShopItemPackData;

// One category tab of a special popup: a special type and its name.
class CardSpecialInfoPopupCategoryButton : public engine::Component {
public:
    enum class Parts : int { kSelected = 1, kNormal = 2 };
    using SelectAction = std::function<void(SpecialType)>;

    void Initialize();
    void SetData(SpecialType specialType, std::string categoryName, SelectAction selectAction);
    void SetSelected(bool isSelected);
    void OnClick();
    SpecialType specialType() const { return _specialType; }

private:
    engine::Ref<engine::GameObject> _selectedParent;
    engine::Ref<engine::UILabel> _selectedLabel;
    engine::Ref<engine::GameObject> _normalParent;
    engine::Ref<engine::UILabel> _normalLabel;
    std::string _categoryName;
    SpecialType _specialType{};
    SelectAction _selectAction;
    bool _isInitialize = false;
};

// The costumes of a card, the base card's own form first.
class CardSpecialInfoPopupAddonNormal : public CardSpecialInfoPopupAddonBase {
public:
    static constexpr const char* SPECIAL_LIST_ITEM_PATH = "ListItem/SpecialListItemNormal";
    using PurchaseSpecialCardAction = std::function<void(const TableShopItemPackData*)>;

    void SetPurchaseSpecialCardAction(PurchaseSpecialCardAction action) { _purchaseSpecialCardAction = std::move(action); }
    void SetData(std::shared_ptr<CardSpecialLinkData> specialLinkData, std::shared_ptr<CardData> currentCardData) override;

protected:
    SpecialListItemBase* CreateSpecialListItemBase() override;
    void SetSpecialListItem() override;

private:
    PurchaseSpecialCardAction _purchaseSpecialCardAction;
};

// The fusion forms of a card: every one shown as owned, none in use.
class CardSpecialInfoPopupAddonFusionSpecial : public CardSpecialInfoPopupAddonBase {
public:
    enum class Parts : int { kFusionInfoPart = 10 };
    static constexpr const char* SPECIAL_LIST_ITEM_PATH = "ListItem/SpecialListItemFusionSpecial";

    // Also checks that the layout holds the page's fusion explanation.
    void Initailize() override;
    void SetData(std::shared_ptr<CardSpecialLinkData> specialLinkData, std::shared_ptr<CardData> currentCardData) override;

protected:
    SpecialListItemBase* CreateSpecialListItemBase() override;
    void SetSpecialListItem() override;
};

// The popup of a card's normal and fusion specials: a category tab per
// special type the card has, one page per type, and buying a costume that a
// shop pack sells without leaving the popup.
class CardNormalSpecialInfoPopupBase : public CardSpecialInfoPopupBase {
public:
    enum class Parts : int { kSpecialCategoryParent = 2, kSpecialTypeParent = 10 };

    void SetData(std::shared_ptr<CardData> cardData, SpecialType specialType) override;
    void SetUI(int tableNo) override;
    void ChangeCategory(SpecialType specialType);
    void SelectSpecialCategory(SpecialType specialType);
    SpecialListItemBase* GetCurrentSelectedSpecialListItemBase() const;
    bool IsFusionSpecial() const;
    void PurchaseSpecialCard(const TableShopItemPackData* pack);
    // The buy popup's buy action; the flag is the buy popup's and changes nothing here.
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& item, bool isSpecialPackage);
    void SetShopDisableItem(int shopItemPackTableNo);
    void PurchaseSuccess(int shopItemPackTableNo, const SpecialPackPurchase::ProductList& products,
                         const SpecialPackPurchase::ProductList& productsFromPack);
    virtual void SetTutorialData(std::shared_ptr<CardData>, int) {}
    virtual void SetTutorialSpecialDataList(int) {}

    const std::vector<engine::Ref<CardSpecialInfoPopupCategoryButton>>& categoryButtons() const {
        return _cardSpecialInfoPopupCategoryButtonList;
    }
    CardSpecialInfoPopupAddonBase* currentPage() const { return _currentCardSpecialInfoPopupAddonBase.get(); }
    CardSpecialInfoPopupAddonBase* page(SpecialType specialType) const;

protected:
    void OnInitialize() override;

private:
    // The bought special and the player's new wealth, after a pack opening or a reveal.
    void ShowAfterPurchase();

    engine::Ref<engine::UIGrid> _specialCategoryParentGrid;
    std::vector<engine::Ref<CardSpecialInfoPopupCategoryButton>> _cardSpecialInfoPopupCategoryButtonList;
    engine::Ref<engine::GameObject> _specialTypeParent;
    std::map<int, engine::Ref<CardSpecialInfoPopupAddonBase>> _cardSpecialInfoPopupAddonDictionary;
    engine::Ref<CardSpecialInfoPopupAddonBase> _currentCardSpecialInfoPopupAddonBase;
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
};

}  // namespace krov
