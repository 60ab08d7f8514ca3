// The booster pack endpoints of the game API: reading, unlocking and
// opening the six kinds of pack.
#include <optional>

#include "net/http/GameReplyEntries.h"
#include "net/http/PackRequests.h"
#include "state/StorageUser.h"
#include "state/records/shop/PackRecords.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;
using FreePackSetter = void (StorageUser::*)(std::shared_ptr<FreeBoosterData>);

// How an opening of one kind of pack reads its reply.
struct PackOpenKind {
    // Each pair joins a reply key to the StorageUser setter that takes one decoded pack of that
    // list.
    std::vector<std::pair<const char*, FreePackSetter>> packLists;  // stored first, in this order
    const char* numberKey;                                          // the callback's number; none: always 1
    std::optional<std::string> spendTag;                            // none: no spend report
    bool readsShopItemLimits = false;
    bool clearsTemporaryPack = false;
};

// The shared reply path of all six openings; the kind switches the optional steps on. The callback
// comes last, so a receiver that reads StorageUser finds the packs, limits and temporary pack of
// this reply already in place.
void ApplyPackOpen(const HTTPResponse& res, const PackOpenKind& kind, const PackRequests::ReceivePackOpen& callback) {
    StorageUser& storage = StorageUser::instance();
    // The setter runs once per element, not once per list: two "tilePacks" and one "arenaPacks"
    // give two calls of the tile setter, then one of the arena setter. Elements that convert to
    // null are passed over.
    for (const auto& [key, store] : kind.packLists)
        for (const HTTPResponse& element : res.DecodeArr(key))
            if (auto pack = FreeBoosterData::ConvertToData(element)) (storage.*store)(std::move(pack));
    // The key differs by kind, "packNo" or "tableNo", so the first callback argument is not the
    // same sort of number for every opening.
    const int number = kind.numberKey ? res.DecodeInt(kind.numberKey) : 1;
    // Held in an optional so that no report object is even built for a kind without a tag. Where
    // there is one, it is built before the products and wealth are applied and sent after them;
    // moving either end would change what happens during its lifetime.
    std::optional<WealthSpendReport> spend;
    if (kind.spendTag) spend.emplace();
    // The two product lists are applied in turn but kept apart, because the callback receives them
    // as separate arguments.
    const auto products = Entries::ApplyProductList(res, "products");
    const auto productsFromPack = Entries::ApplyProductList(res, "productsFromPack");
    std::vector<int> appliedBuffs;
    // The elements are bare numbers rather than objects, hence the read without a key.
    for (const HTTPResponse& buff : res.DecodeArr("appliedBuffs")) appliedBuffs.push_back(buff.DecodeInt());
    Entries::ApplyWealthList(res);
    if (spend) spend->Send(*kind.spendTag);
    Entries::StoreQuestsWhenPresent(res);
    // Needs both the flag and the key: a reply without "shopItemLimits" leaves the stored limits
    // as they were.
    if (kind.readsShopItemLimits && Entries::Has(res, "shopItemLimits"))
        storage.SetShopItemLimitDataList(res.At("shopItemLimits"));
    // Cleared before the callback, so a receiver that asks for the temporary pack no longer finds
    // the opened one.
    if (kind.clearsTemporaryPack) storage.SetTemporaryPack(nullptr);
    if (callback) callback(number, products, productsFromPack, appliedBuffs);
}

// The free-kind unlock replies name one record under `key`; nothing is stored.
PackRequests::ReplyHandler FreePackUnlockReply(const char* key,
                                               PackRequests::ReceiveFreeBoosterPackUnlock callback) {
    // Captures the key as a plain pointer, and the handler runs after this function has returned.
    // Pass a string literal, as the callers here do, or other text that lives as long as the
    // handler.
    return [key, callback = std::move(callback)](const HTTPResponse& res) {
        res.DecodeDic(key);  // required
        // The unlock replies hold a single object under the plural key, while the opening replies
        // hold an array under the same key, so the two cannot share a reader.
        auto pack = FreeBoosterData::ConvertToData(res.At(key));
        if (callback) callback(std::move(pack));
    };
}

// A free function has no inherited GetBaseRequest to call, so it goes through the manager
// instance. It serves the three unlocks that take an int pack number; the other requests that send
// a pack number encode it as an unsigned 64-bit value.
HTTPRequest PackRequest(const char* path, int packNo) {
    HTTPRequest request = GameInfoNetManager::instance().GetBaseRequest(path);
    request.EncodeInt("packNo", packNo);
    return request;
}

}  // namespace

void PackRequests::RequestUserBoosterPackInfo(ReceiveUserBoosterPackInfo callback) {
    Send(GetBaseRequest("user/pack"), "RequestUserBoosterPackInfo", [callback = std::move(callback)](const HTTPResponse& res) {
        BoosterList packs;
        // Elements that convert to null are dropped, so the list can be shorter than the reply's
        // and positions need not match it.
        for (const HTTPResponse& element : res.DecodeArr("packs"))
            if (auto pack = BoosterData::ConvertToData(element, false)) packs.push_back(std::move(pack));
        if (callback) callback(packs);
    });
}

void PackRequests::RequestAdsSlotBoosterPackInfo(ReceiveAdsSlotBoosterPackInfo callback) {
    Send(GetBaseRequest("user/ads/pack"), "RequestAdsSlotBoosterPackInfo",
         [callback = std::move(callback)](const HTTPResponse& res) {
             // Unlike the user's own packs, an element that converts to null keeps its place here.
             // Three elements with an unreadable second one give three packs, the middle one null,
             // and three closed flags, so receivers must test each pack.
             BoosterList packs;
             std::vector<bool> isClosed;
             for (const HTTPResponse& element : res.DecodeArr("adsPacks")) {
                 // Both lists keep one entry per element so that they correspond by position.
                 packs.push_back(BoosterData::ConvertToData(element, true));
                 isClosed.push_back(element.DecodeBool("closed"));
             }
             if (callback) callback(packs, isClosed);
         });
}

void PackRequests::RequestBoosterPackUnlock(uint64_t packNo, ReceiveBoosterPackUnlock callback) {
    HTTPRequest request = GetBaseRequest("pack/unlock");
    request.EncodeUInt64("packNo", packNo);
    Send(std::move(request), "RequestBoosterPackUnlock", [callback = std::move(callback)](const HTTPResponse& res) {
        res.DecodeDic("pack");  // required
        // The second argument of ConvertToData is false for the user's own packs and true for the
        // packs of the ads slots, here and in the other requests.
        auto pack = BoosterData::ConvertToData(res.At("pack"), false);
        if (callback) callback(std::move(pack));
    });
}

void PackRequests::RequestBoosterPackOpen(uint64_t packNo, bool iscandy, ReceiveBoosterPackOpen callback) {
    HTTPRequest request = GetBaseRequest("pack/open");
    request.EncodeUInt64("packNo", packNo);
    request.EncodeBool("useCandy", iscandy);
    Send(std::move(request), "RequestBoosterPackOpen", [callback = std::move(callback)](const HTTPResponse& res) {
        // The two flags left out of the braces keep their default of false, so this opening
        // neither reads shop limits nor clears the temporary pack.
        ApplyPackOpen(res, {{}, "packNo", "pack/open"}, callback);
    });
}

void PackRequests::RequestAdsSlotBoosterPackUnlock(uint64_t packNo, ReceiveBoosterPackUnlock callback) {
    HTTPRequest request = GetBaseRequest("ads/pack/unlock");
    request.EncodeUInt64("packNo", packNo);
    Send(std::move(request), "RequestAdsSlotBoosterPackUnlock", [callback = std::move(callback)](const HTTPResponse& res) {
        // With no elements in the list the callback does not run at all, so a caller cannot rely
        // on it as a sign that the reply arrived. A record that converts to null is still handed
        // on.
        for (const HTTPResponse& element : res.DecodeArr("adsPacks"))
            if (callback) callback(BoosterData::ConvertToData(element, true));
    });
}

void PackRequests::RequestAdsSlotBoosterPackOpen(uint64_t packNo, bool iscandy,
                                                 ReceiveAdsSlotBoosterPackOpen callback) {
    HTTPRequest request = GetBaseRequest("ads/pack/open");
    request.EncodeUInt64("packNo", packNo);
    request.EncodeBool("useCandy", iscandy);
    Send(std::move(request), "RequestAdsSlotBoosterPackOpen", [callback = std::move(callback)](const HTTPResponse& res) {
        // The null number key makes ApplyPackOpen report 1 without reading a number from the
        // reply. The kind is a named variable so that the flag below can be set by name instead of
        // by position.
        PackOpenKind kind{{}, nullptr, "ads/pack/open"};
        kind.readsShopItemLimits = true;
        ApplyPackOpen(res, kind, callback);
    });
}

void PackRequests::RequestFreeBoosterPackUnlock(int packNo, ReceiverFreeBoosterPackUnlock callback) {
    Send(PackRequest("pack/free/unlock", packNo), "RequestFreeBoosterPackUnlock", FreePackUnlockReply("freePacks", std::move(callback)));
}

void PackRequests::RequestFreeBoosterPackOpen(uint64_t packNo, ReceiverFreeBoosterPackOpen callback) {
    HTTPRequest request = GetBaseRequest("pack/free/open");
    request.EncodeUInt64("packNo", packNo);
    Send(std::move(request), "RequestFreeBoosterPackOpen", [callback = std::move(callback)](const HTTPResponse& res) {
        // No spend tag, so no spend report is made for a free pack. The callback's number is the
        // reply's "tableNo", not the pack number sent in the request.
        ApplyPackOpen(res, {{{"freePacks", &StorageUser::SetFreeBoosterPack}}, "tableNo", std::nullopt}, callback);
    });
}

void PackRequests::RequestFreeHugeBoosterPackUnlock(int packNo, ReceiverFreeHugeBoosterPackUnlock callback) {
    Send(PackRequest("pack/free/huge/unlock", packNo), "RequestFreeHugeBoosterPackUnlock", FreePackUnlockReply("freeHugePacks", std::move(callback)));
}

void PackRequests::RequestFreeHugeBoosterPackOpen(uint64_t packNo, ReceiverFreeHugeBoosterPackOpen callback) {
    HTTPRequest request = GetBaseRequest("pack/free/huge/open");
    request.EncodeUInt64("packNo", packNo);
    Send(std::move(request), "RequestFreeHugeBoosterPackOpen", [callback = std::move(callback)](const HTTPResponse& res) {
        // Same shape as the free pack opening, but with its own list key and setter; the two must
        // be changed as a pair, or huge packs would land in the other storage slot.
        ApplyPackOpen(res, {{{"freeHugePacks", &StorageUser::SetFreeHugeBoosterPack}}, "tableNo", std::nullopt}, callback);
    });
}

void PackRequests::RequestTileBoosterPackUnlock(int packNo, ReceiverFreeBoosterPackUnlock callback) {
    Send(PackRequest("pack/winner/unlock", packNo), "RequestTileBoosterPackUnlock", FreePackUnlockReply("tilePacks", std::move(callback)));
}

// The name given by the caller serves both as the request path and as the spend report's tag, so
// the two paths stay apart in the reports though they share one request label.
void PackRequests::RequestTileBoosterPackOpen(const std::string& reqName, uint64_t packNo,
                                              ReceiverTileBoosterPackOpen callback) {
    HTTPRequest request = GetBaseRequest(reqName);
    request.EncodeUInt64("packNo", packNo);
    Send(std::move(request), "RequestTileBoosterPackOpen",
         [reqName, callback = std::move(callback)](const HTTPResponse& res) {
             // Both lists are read whichever path was requested, tile packs first. The handler
             // holds its own copy of the name, since the caller's string may be gone when the
             // reply comes.
             ApplyPackOpen(res,
                           {{{"tilePacks", &StorageUser::SetTileBoosterPack}, {"arenaPacks", &StorageUser::SetArenaBoosterPack}},
                            "tableNo",
                            reqName},
                           callback);
         });
}

void PackRequests::RequestTemporaryPackOpen(bool isAdWatched, ReceiveTemporaryPackOpen callback) {
    HTTPRequest request = GetBaseRequest("pack/temp/open");
    request.EncodeBool("hasWatchedAds", isAdWatched);
    Send(std::move(request), "RequestTemporaryPackOpen", [callback = std::move(callback)](const HTTPResponse& res) {
        // The one kind that sets both flags: it reads the shop limits and then drops the temporary
        // pack that was opened.
        PackOpenKind kind{{}, "tableNo", "pack/temp/open"};
        kind.readsShopItemLimits = true;
        kind.clearsTemporaryPack = true;
        ApplyPackOpen(res, kind, callback);
    });
}

void PackRequests::RequestTemporaryPackDelete(ReceiveTemporaryPackDelete callback) {
    Send(GetBaseRequest("pack/temp/delete"), "RequestTemporaryPackDelete", [callback = std::move(callback)](const HTTPResponse&) {
        // The stored pack is dropped only once the reply is handled, not when the request is sent;
        // the reply's content is not looked at.
        StorageUser::instance().SetTemporaryPack(nullptr);
        if (callback) callback();
    });
}

}  // namespace krov
