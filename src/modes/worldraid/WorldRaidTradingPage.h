#pragma once

#include <map>

#include "widgets/ListViewer.h"

namespace krov {

class ProductDirectingComponent;
class ShopProductItemInfo;
class TableShopItemData;
class TableShopItemPackData;
enum class ShopSaleType : int;
enum class TradingType : int;

// How a trading slot draws its product: a pack by the pack's own kind,
// anything else by the goods its shop item gives.
ShopSaleType TradingShopSaleType(const TableShopItemPackData& pack, const TableShopItemData& item);

// The raid point shop of the battle menu page: the packs of a trading type,
// one per slot, bought with what each costs.
class WorldRaidTradingPage : public PageBase {
public:
    enum class Parts : int { kWorldRaidPointLabel = 1, kSimpleInfoParent = 10, kClose = 99 };
    static constexpr char PRODUCT_INFO_ITEM[] = "ListItem/ShopProductItemForRaid";

    bool Initialize() override;
    // The slots show the type's list in order; an entry without its pack or
    // shop item is left to the next slot, which tries it again.
    void SetPageItem(TradingType tradingType);
    void Refresh() { SetPageItem(_currentTradingType); }
    void SetProductDirectingComponent(ProductDirectingComponent* component);
    void ShopItemCallBack(int slotNo);
    void SetShopDisableItem(int shopItemPackTableNo);
    void CloseButtonClick() { ClosePage(); }

    const std::map<int, engine::Ref<ShopProductItemInfo>>& shopItemList() const { return _shopItemList; }

private:
    void Purchase(int slotNo);

    std::map<int, engine::GameObject*> _shopItemParentList;
    std::map<int, engine::Ref<ShopProductItemInfo>> _shopItemList;
    TradingType _currentTradingType{};
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
};

}  // namespace krov
