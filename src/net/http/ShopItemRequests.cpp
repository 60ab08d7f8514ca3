// The shop and item endpoints of the game API: buying item packs, the shop
// and its purchase limits, and using owned items.
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/ShopItemRequests.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// Without the key the limits already held stay in force.
void ApplyShopItemLimitsWhenPresent(const HTTPResponse& res) {
    if (Entries::Has(res, "shopItemLimits")) StorageUser::instance().SetShopItemLimitDataList(res.At("shopItemLimits"));
}

// Applies the reply of a purchase. It either ends early for a disabled pack or updates the stores,
// reports the purchase and calls back; the two outcomes never mix.
void ApplyShopBuy(const HTTPResponse& res, int shopItemPackTableNo,
                  const ShopItemRequests::ShopDisableItemAction& shopDisableItemAction,
                  const ShopItemRequests::ReceiverShopBuy& callback) {
    // The key is optional, so its presence is tested before it is decoded; a reply without it
    // counts as an enabled pack.
    if (Entries::Has(res, "isDisabled") && res.DecodeBool("isDisabled")) {
        if (shopDisableItemAction) shopDisableItemAction(shopItemPackTableNo);
        Debug::LogWarning("[GameInfoNetManager] RequestShopBuy, This shop item is disabled by server. shopItemPackTableNo= " +
                          std::to_string(shopItemPackTableNo));
        // Leaves before any store or purchase log is touched, since nothing was bought.
        return;
    }
    // Must stand before the products and wealth are applied, with Send after them: the change to
    // be reported happens between the two.
    const WealthSpendReport spend;
    const auto products = Entries::ApplyProductList(res, "products");
    const auto productsFromPack = Entries::ApplyProductList(res, "productsFromPack");
    Entries::ApplyWealthList(res);
    spend.Send("shop/buy");
    if (Entries::Has(res, "costumes")) Entries::StoreCostumes(res);
    if (Entries::Has(res, "items")) Entries::StoreItems(res);
    if (Entries::Has(res, "emoticons")) Entries::StoreEmoticons(res, true);
    Entries::StoreQuestsWhenPresent(res);
    // Merged into the cache: unlike "user/shop", a purchase never empties it first.
    if (Entries::Has(res, "shop")) StorageShop::instance().SetShopData(res.At("shop"), false);
    // Logged only here, past the disabled case, so a refused purchase is not counted as one.
    AnalyticsManager::instance().SendShopBuyLog(shopItemPackTableNo);
    AnalyticsManager::instance().SendShopBuyWithLog(shopItemPackTableNo);
    if (callback) callback(products, productsFromPack);
}

}  // namespace

void ShopItemRequests::RequestShopBuy(int shopItemPackTableNo, ShopDisableItemAction shopDisableItemAction,
                                      ReceiverShopBuy callback, int buyCount, OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("shop/buy");
    request.EncodeInt("tableNo", shopItemPackTableNo);
    // Only -1 means "no count"; any other value is sent as given, 1 included.
    if (buyCount != -1) request.EncodeInt("count", buyCount);
    // Made before the send, which takes `onNoReply`.
    ReplyHandler apply = ToldWhenAwaited(onNoReply, [shopItemPackTableNo,
                                                     shopDisableItemAction = std::move(shopDisableItemAction),
                                                     callback = std::move(callback)](const HTTPResponse& res) {
        ApplyShopBuy(res, shopItemPackTableNo, shopDisableItemAction, callback);
    });
    // `apply` is built in its own statement because the order in which arguments are evaluated is
    // not fixed: inside this call, `onNoReply` could be moved away before ToldWhenAwaited had read
    // it.
    Send(std::move(request), "RequestShopBuy", std::move(apply), std::move(onNoReply));
}

void ShopItemRequests::RequestShopInfo(ReceiverShopInfo callback) {
    Send(GetBaseRequest("user/shop"), "RequestShopInfo", [callback = std::move(callback)](const HTTPResponse& res) {
        // `true` empties the cache first, as this reply brings the whole shop; packs that are no
        // longer offered would otherwise remain.
        if (Entries::Has(res, "shop")) StorageShop::instance().SetShopData(res.At("shop"), true);
        ApplyShopItemLimitsWhenPresent(res);
        if (callback) callback();
    });
}

// Takes only the purchase limits from the reply; the shop cache is left alone.
void ShopItemRequests::RequestShopItemRefreshed(ReceiveShopItemRefreshed callback) {
    Send(GetBaseRequest("user/item/refreshed"), "RequestShopItemRefreshed",
         [callback = std::move(callback)](const HTTPResponse& res) {
             ApplyShopItemLimitsWhenPresent(res);
             if (callback) callback();
         });
}

// Uses one owned item. What it yields depends on the item, so the lists below are each stored only
// when the reply has them.
void ShopItemRequests::RequestItemUse(int shopItemTableNo, ReceiverItemUse callBack) {
    HTTPRequest request = GetBaseRequest("item/use");
    request.EncodeInt("tableNo", shopItemTableNo);
    Send(std::move(request), "RequestItemUse", [callBack = std::move(callBack)](const HTTPResponse& res) {
        // Wealth is applied without a spend report, unlike in ApplyShopBuy.
        Entries::ApplyWealthList(res);
        if (Entries::Has(res, "costumes")) Entries::StoreCostumes(res);
        if (Entries::Has(res, "items")) Entries::StoreItems(res);
        if (Entries::Has(res, "cards")) Entries::StoreCards(res);
        if (callBack) callBack();
    });
}

}  // namespace krov
