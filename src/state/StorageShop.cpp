/*
 * Merges shop replies into maps keyed by table number and works out from them what the shop can
 * show. A known entry is updated in place, so holders of its shared pointer see later replies; the
 * clear option empties the map first. Notification flags are raised by replies and stay up until
 * ClearFlag. The store also keeps timed blocks per pack, and picks the special pack on display by
 * repeat rule, purchases and the lobby clock.
 */
#include "state/StorageShop.h"

#include <array>
#include <string>

#include "framework/Debug.h"
#include "framework/enums/EventEnums.h"
#include "state/LobbyClock.h"
#include "tables/economy/TableShopItemPack.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

void StorageShop::SetShopData(const HTTPResponse& shop, bool isClear) {
    // Checked before the clear, so a null reply leaves the store as it was even with `isClear`
    // set.
    if (shop.IsDataNull()) {
        Debug::LogError("[StorageShop] SetShopData, res is null");
        return;
    }
    if (isClear) ClearData();
    // Merges without clearing, since ClearData has already run if that was wanted. A section that
    // is empty in the reply leaves its map alone.
    if (!shop.IsEmpty("items")) SetShopCardSlots(shop.At("items"), false);
    if (!shop.IsEmpty("itemPacks")) SetShopItemPacks(shop.At("itemPacks"), false);
    // The reply itself decides whether its special packs replace the held ones or are merged into
    // them; without such packs the value has no effect.
    const bool isSpecialItemPack = shop.DecodeBool("isSpecialItemPack");
    if (!shop.IsEmpty("specialItemPacks")) SetShopSpecialItemPacks(shop.At("specialItemPacks"), isSpecialItemPack);
    // Emoticons and special cards are replaced whole whenever the reply brings some.
    if (!shop.IsEmpty("emoticons")) SetShopEmoticons(shop.At("emoticons"), true);
    if (!shop.IsEmpty("specialCards")) SetShopSpecialCards(shop.At("specialCards"), true);
    if (!shop.IsEmpty("eventShopItems")) SetEventShopItemPacks(shop.At("eventShopItems"), false);
}

void StorageShop::ClearData() {
    _shopCardSlotDictionary.clear();
    _shopItemPackDictionary.clear();
    _shopSpecialItemPackDictionary.clear();
    _shopEmoticonDictionary.clear();
    _shopSpecialCardDictionary.clear();
    _eventShopItemPackDataDictionary.clear();
    // A full clear also lifts the timed blocks set by SetShopDisableItem; the flags are left to
    // ClearFlag.
    _shopDisableItemDictionary.clear();
}

void StorageShop::SetShopCardSlots(const HTTPResponse& array, bool isClear) {
    if (isClear) _shopCardSlotDictionary.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto slot = std::make_shared<ShopCardSlotData>(ShopCardSlotData::DecodeShopCardSlotData(element));
        const int tableNo = slot->tableNo();
        if (auto* held = _shopCardSlotDictionary.Find(tableNo))
            (*held)->UpdateData(slot.get());
        else
            Add(_shopCardSlotDictionary, std::move(slot));
    }
}

void StorageShop::MergePacks(PackMap& map, const HTTPResponse& array, bool isClear) {
    if (isClear) map.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto pack = std::make_shared<ShopItemPackData>(ShopItemPackData::Decode(element));
        const int tableNo = pack->tableNo();
        if (auto* held = map.Find(tableNo)) {
            (*held)->UpdateBuyCount(pack->buyCount(), pack->accumulatedBuyCount());
            (*held)->UpdateTimes(pack->nextRefreshTime(), pack->endExposeTime());
        } else {
            Add(map, std::move(pack));
        }
    }
}

void StorageShop::SetShopItemPacks(const HTTPResponse& array, bool isClear) {
    MergePacks(_shopItemPackDictionary, array, isClear);
}
void StorageShop::SetShopSpecialItemPacks(const HTTPResponse& array, bool isClear) {
    MergePacks(_shopSpecialItemPackDictionary, array, isClear);
}
void StorageShop::SetShopEmoticons(const HTTPResponse& array, bool isClear) {
    MergePacks(_shopEmoticonDictionary, array, isClear);
}
void StorageShop::SetShopSpecialCards(const HTTPResponse& array, bool isClear) {
    MergePacks(_shopSpecialCardDictionary, array, isClear);
}
void StorageShop::SetEventShopItemPacks(const HTTPResponse& array, bool isClear) {
    MergePacks(_eventShopItemPackDataDictionary, array, isClear);
}

void StorageShop::SetShopFlag(const HTTPResponse& reply) {
    const auto members = reply.DecodeDic();
    const std::array<std::pair<const char*, bool*>, 4> flags{{
        {"isCardListRefreshed", &_isCardListRefreshed},
        {"isNewSpecialItemPackExposed", &_isNewSpecialItemPackExposed},
        {"isPromoted", &_isPromoted},
        {"isItemExpired", &_isItemExpired},
    }};
    for (const auto& [key, flag] : flags) {
        auto it = members.find(key);
        // A raised flag is not lowered by a reply: true followed by false stays true. A member
        // missing from the reply changes nothing.
        if (it != members.end() && !*flag) *flag = it->second.DecodeBool();
    }
}

void StorageShop::ClearFlag() {
    _isCardListRefreshed = false;
    _isNewSpecialItemPackExposed = false;
    _isPromoted = false;
    _isDemoted = false;
    _isItemExpired = false;
}

void StorageShop::SetShopDisableItem(int packTableNo) {
    // Minutes to seconds to ticks: 5 minutes would be 300 seconds times the ticks of one second.
    constexpr int64_t kDisableTicks = kDisableItemMinutes * 60 * DateTime::kTicksPerSecond;
    _shopDisableItemDictionary.Set(packTableNo, DateTime{LobbyServerTime().ticks + kDisableTicks});
}

bool StorageShop::IsDisableShopItem(int packTableNo) const {
    const DateTime* until = _shopDisableItemDictionary.Find(packTableNo);
    // An expired entry is not removed here; it merely stops counting once the lobby clock has
    // passed it.
    return until && !IsLobbyTimeOver(*until);
}

namespace {

bool IsBuyableByRepeat(const TableShopItemPackData& row, int buyCount) {
    switch (row.repeatType()) {
        // A repeat count of -1 means no limit. With a count of 3, a pack bought 0 to 2 times
        // passes and one bought 3 times does not.
        case RepeatType::Repeat: return row.repeatCount() == -1 || buyCount < row.repeatCount();
        case RepeatType::NotRepeat: return buyCount < 1;
        default: return true;
    }
}

}  // namespace

std::shared_ptr<ShopItemPackData> StorageShop::GetCurrentDisplaySpecialItemPack() const {
    std::shared_ptr<ShopItemPackData> shown;
    for (const auto& [tableNo, pack] : _shopSpecialItemPackDictionary) {
        const auto* row = TableShopItemPack::GetData(tableNo);
        if (!row) {
            // A pack the server offers that this client's table lacks is never
            // shown; said in the log, not thrown, so the lobby's marks still update.
            LogMissingTableKey(tableNo);
            continue;
        }
        if (!IsBuyableByRepeat(*row, pack->buyCount())) continue;
        auto endExpose = ParseServerTime(pack->endExposeTime());
        // A later match overwrites an earlier one, so of several eligible packs the last in map
        // order is shown. An end time that does not parse rules the pack out.
        if (endExpose && !IsLobbyTimeOver(*endExpose)) shown = pack;
    }
    return shown;
}

bool StorageShop::HasCanBuySpecialItemPack() const {
    // The empty test only spares the scan. The answer is worked out anew at each call, so it can
    // change as time passes without a new reply.
    return !_shopSpecialItemPackDictionary.empty() && GetCurrentDisplaySpecialItemPack() != nullptr;
}

}  // namespace krov
