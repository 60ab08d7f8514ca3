/*
 * Declares a popup that holds its list entries as nested BuffPurchaseItem objects and gives out
 * read-only views of them and of the table rows kept beside them. An entry has no pointer back to
 * the popup; it reports through the purchase and description callbacks that are set on it from
 * outside. Widgets and table rows are plain pointers, so nothing here keeps them alive. The static
 * current pointer is one slot shared by the entries of every popup instance.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/PopupBase.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class BuffData;
class KROVTimer;
class ProductDirectingComponent;
class TableBuffData;
class TableShopItemPackData;
class ProductData;
class ShopBuyItemData;

// Every buff sold for an in-game currency (popup 18), with the time a buff
// the player has still runs; one is bought through the package popup.
class BuffPurchasePopup : public PopupBase {
public:
    // The values are written out, so adding a name in between does not shift the others.
    // BuffPurchaseItem has its own Parts enum that reuses the number 1, so a number means
    // something only together with its enum.
    enum class Parts : int { kShopBuffItemGrid = 1, kDescriptionDisableButton = 100 };
    static constexpr const char* BUFF_PURCHASE_ITEM_PATH = "ListItem/BuffPurchaseItem";
    using ProductList = std::vector<ProductData>;

    // One listed buff.
    class BuffPurchaseItem {
    public:
        enum class Parts : int {
            ItemTexture = 1,
            ItemName = 2,
            ItemDescription = 3,
            RemainingTimeLabel = 4,
            PurchaseButton = 10,
            InfoButton = 11
        };
        enum class DescriptionParts : int { ItemDescriptionLabel = 1 };
        enum class PurchaseButtonParts : int { WealthType = 1, WealthValue = 2 };

        // The item whose purchase button was pressed last.
        inline static BuffPurchaseItem* current = nullptr;

        explicit BuffPurchaseItem(engine::GameObject* rootGameObject);

        // One overload takes the buff record by reference, the other a table row by pointer. Both
        // are called SetData, so the argument type alone picks which one runs.
        void SetData(const BuffData& buffData);
        void SetData(const TableBuffData* buffTableData);
        // Setting an action replaces the earlier one, so an item has at most one purchase
        // listener. An action that was never set is an empty std::function, and calling that
        // throws std::bad_function_call.
        void SetPurchaseAction(std::function<void(const TableShopItemPackData*)> action) { _purchaseAction = std::move(action); }
        void SetDescriptionOpenAction(std::function<void()> action) { _descriptionOpenAction = std::move(action); }
        void ShowDescription();
        void HideDescription();
        engine::Vec3 GetImageWorldPosition() const;
        void Purchase();

        engine::GameObject* rootObject() const { return _rootObject.get(); }
        engine::UILabel* remainingTimeLabel() const { return _remainingTimeLabel; }
        engine::UILabel* nameLabel() const { return _nameLabel; }
        engine::UILabel* priceLabel() const { return _priceLabel; }
        engine::GameObject* descriptionParent() const { return _descriptionParent; }
        engine::UIButton* purchaseButton() const { return _purchaseButton; }
        engine::UIButton* infoButton() const { return _infoButton; }
        // Null until a row has been stored, because the field starts as nullptr; the same holds
        // for shopItemPackTableData().
        const TableBuffData* buffTableData() const { return _buffTableData; }
        const TableShopItemPackData* shopItemPackTableData() const { return _shopItemPackTableData; }

    private:
        engine::UITexture* _itemTexture = nullptr;
        engine::UILabel* _nameLabel = nullptr;
        engine::GameObject* _descriptionParent = nullptr;
        engine::UILabel* _remainingTimeLabel = nullptr;
        KROVTimer* _remainingTimer = nullptr;
        engine::UIButton* _purchaseButton = nullptr;
        engine::UIButton* _infoButton = nullptr;
        engine::UILabel* _descriptionLabel = nullptr;
        engine::UISprite* _wealthIcon = nullptr;
        engine::UILabel* _priceLabel = nullptr;
        const TableBuffData* _buffTableData = nullptr;
        const TableShopItemPackData* _shopItemPackTableData = nullptr;
        DateTime _buffExpireTime;
        std::function<void(const TableShopItemPackData*)> _purchaseAction;
        std::function<void()> _descriptionOpenAction;
        engine::Ref<engine::GameObject> _rootObject;
        // Each item makes its own flag, starting as true. A copy of this shared_ptr can outlive
        // the item, which the raw pointers above cannot offer.
        std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    };

    BuffPurchasePopup();
    BuffPurchasePopup(const BuffPurchasePopup&) = delete;
    BuffPurchasePopup& operator=(const BuffPurchasePopup&) = delete;
    ~BuffPurchasePopup() override;

    void SetData();
    void SetOnPurchasePopupOpen(std::function<void()> action) { _onPurchasePopupOpen = std::move(action); }
    // Takes the same row pointer type that an item's purchase action passes on.
    void PurchaseBuff(const TableShopItemPackData* shopItemPackTableData);
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);
    void PurchaseSuccess(int shopItemPackTableNo, const ProductList& productDataList,
                         const ProductList& productDataListFromPack);
    void SetShopDisableItem(int shopItemPackTableNo);
    void HideAllDescriptions();
    void ActiveDescriptionHideButton();

    const std::vector<std::unique_ptr<BuffPurchaseItem>>& items() const { return _items; }
    const std::vector<const TableBuffData*>& listedRows() const { return _listedRows; }
    engine::GameObject* descriptionHideButton() const;

protected:
    void OnInitialize() override;

private:
    BuffPurchaseItem* TakeItem();

    engine::UIGrid* _grid = nullptr;
    engine::UIButton* _descriptionDisableButton = nullptr;
    ProductDirectingComponent* _productDirectingComponent = nullptr;
    // Items sit behind unique_ptr, so growing the vector does not move them and a raw pointer to
    // one stays valid until that element is destroyed.
    std::vector<std::unique_ptr<BuffPurchaseItem>> _items;
    std::vector<const TableBuffData*> _listedRows;
    std::function<void()> _onPurchasePopupOpen;
};

}  // namespace krov
