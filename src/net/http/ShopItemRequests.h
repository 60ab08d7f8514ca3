#pragma once

#include <functional>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

// The shop and items: buying item packs, the shop and its purchase limits,
// and using owned items.
class ShopItemRequests : public GSingleton<ShopItemRequests>, public GameRequestFamily {
public:
    using ReceiverShopBuy = std::function<void(const ProductList& products, const ProductList& productsFromPack)>;
    using ShopDisableItemAction = std::function<void(int shopItemPackTableNo)>;
    using ReceiverShopInfo = std::function<void()>;
    using ReceiveShopItemRefreshed = std::function<void()>;
    using ReceiverItemUse = std::function<void()>;
    // `buyCount` -1 sends no count. A pack the server reports disabled goes
    // to `shopDisableItemAction` and the callback is not called. `onNoReply`:
    // for a caller that waits for the reply (see GameInfoNetManager::Send); a
    // reply it cannot read is then told the player.
    void RequestShopBuy(int shopItemPackTableNo, ShopDisableItemAction shopDisableItemAction, ReceiverShopBuy callback,
                        int buyCount = -1, OnNoReply onNoReply = {});
    void RequestShopInfo(ReceiverShopInfo callback);
    void RequestShopItemRefreshed(ReceiveShopItemRefreshed callback);
    void RequestItemUse(int shopItemTableNo, ReceiverItemUse callBack);
};

}  // namespace krov
