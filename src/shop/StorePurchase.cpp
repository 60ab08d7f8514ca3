/*
 * Starts a real-money purchase: the item's number finds its pack row, and the row's product
 * identifier goes to the platform store. A number without a row is logged and nothing is bought.
 */
#include "shop/StorePurchase.h"

#include <string>

#include "framework/Debug.h"
#include "platform/Store.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

void StorePurchase::Purchase(const ShopBuyItemData& shopBuyItemData) {
    const auto* pack = TableShopItemPack::GetData(shopBuyItemData.no());
    if (!pack) {
        Debug::LogError("[StorePurchase] Purchase, shopItemPackTableData is null. tableNo = " +
                        std::to_string(shopBuyItemData.no()));
        return;
    }
    Debug::Log("[StorePurchase] Purchase, productId = " + pack->iAPProductID());
    platform::Store::Purchase(pack->iAPProductID());
}

}  // namespace krov
