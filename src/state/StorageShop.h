#pragma once

#include <memory>

#include "framework/DateTime.h"
#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "state/records/shop/ShopItemPackData.h"

namespace krov {

class HTTPResponse;

// The user's side of the shop as the server reports it: per kind of
// product the record of each shop item pack row, the one-shot flags the
// lobby shows as "new" marks, and packs refused locally for a while after
// the server disabled them. Main thread only.
class StorageShop : public GSingleton<StorageShop> {
public:
    using CardSlotMap = OrderedMap<int, std::shared_ptr<ShopCardSlotData>>;
    using PackMap = OrderedMap<int, std::shared_ptr<ShopItemPackData>>;

    static constexpr int64_t kDisableItemMinutes = 10;

    // Applies a reply's "shop" member; null logs and changes nothing.
    void SetShopData(const HTTPResponse& shop, bool isClear);
    // Empties the product maps and the refusals.
    void ClearData();

    // Merge one product array into its map, emptied first with `isClear`.
    void SetShopCardSlots(const HTTPResponse& array, bool isClear);
    void SetShopItemPacks(const HTTPResponse& array, bool isClear);
    void SetShopSpecialItemPacks(const HTTPResponse& array, bool isClear);
    void SetShopEmoticons(const HTTPResponse& array, bool isClear);
    void SetShopSpecialCards(const HTTPResponse& array, bool isClear);
    void SetEventShopItemPacks(const HTTPResponse& array, bool isClear);

    // Add under the record's row unless the map holds that row.
    void AddShopCardSlot(std::shared_ptr<ShopCardSlotData> data) { Add(shopCardSlots_, std::move(data)); }
    void AddShopItemPack(std::shared_ptr<ShopItemPackData> data) { Add(shopItemPacks_, std::move(data)); }
    void AddShopSpecialItemPack(std::shared_ptr<ShopItemPackData> data) { Add(shopSpecialItemPacks_, std::move(data)); }
    void AddShopEmoticon(std::shared_ptr<ShopItemPackData> data) { Add(shopEmoticons_, std::move(data)); }
    void AddShopSpecialCard(std::shared_ptr<ShopItemPackData> data) { Add(shopSpecialCards_, std::move(data)); }
    void AddEventShopItemPackData(std::shared_ptr<ShopItemPackData> data) { Add(eventShopItemPacks_, std::move(data)); }

    std::shared_ptr<ShopCardSlotData> GetShopCardSlotData(int tableNo) const { return Get(shopCardSlots_, tableNo); }
    std::shared_ptr<ShopItemPackData> GetShopItemPackData(int tableNo) const { return Get(shopItemPacks_, tableNo); }
    std::shared_ptr<ShopItemPackData> GetShopSpecialItemPackData(int tableNo) const {
        return Get(shopSpecialItemPacks_, tableNo);
    }
    std::shared_ptr<ShopItemPackData> GetShopEmoticonData(int tableNo) const { return Get(shopEmoticons_, tableNo); }
    std::shared_ptr<ShopItemPackData> GetShopSpecialCard(int tableNo) const { return Get(shopSpecialCards_, tableNo); }
    std::shared_ptr<ShopItemPackData> GetEventShopItemPackData(int tableNo) const {
        return Get(eventShopItemPacks_, tableNo);
    }

    int GetShopCardSlotCount() const { return static_cast<int>(shopCardSlots_.size()); }
    int GetShopItemPackCount() const { return static_cast<int>(shopItemPacks_.size()); }
    int GetShopSpecialItemPackCount() const { return static_cast<int>(shopSpecialItemPacks_.size()); }
    int GetShopEmoticonCount() const { return static_cast<int>(shopEmoticons_.size()); }
    int GetShopSpecialCardCount() const { return static_cast<int>(shopSpecialCards_.size()); }
    int GetEventShopItemPackDictionaryCount() const { return static_cast<int>(eventShopItemPacks_.size()); }

    // (row, record) in map order.
    const CardSlotMap& GetShopCardSlotDataEnumerator() const { return shopCardSlots_; }
    const PackMap& GetShopItemPackDictionaryEnumerator() const { return shopItemPacks_; }
    const PackMap& GetShopSpecialItemPackDictionaryEnumerator() const { return shopSpecialItemPacks_; }
    const PackMap& GetShopEmoticonDictionaryEnumerator() const { return shopEmoticons_; }
    const PackMap& GetShopSpecialCardDictionaryEnumerator() const { return shopSpecialCards_; }
    const PackMap& GetEventShopItemPackDictionaryEnumerator() const { return eventShopItemPacks_; }

    // Raises the flags a reply reports; a raised flag stays raised until a
    // Check operation, ClearFlag or the setter lowers it.
    void SetShopFlag(const HTTPResponse& reply);
    void CheckCardListRefreshed() { isCardListRefreshed_ = false; }
    void CheckNewSpecialItemPackExposed() { isNewSpecialItemPackExposed_ = false; }
    void CheckPromoted() { isPromoted_ = false; }
    void CheckItemExpired() { isItemExpired_ = false; }
    void ClearFlag();

    bool isCardListRefresh() const { return isCardListRefreshed_; }
    bool isNewSpecialItemPackExposed() const { return isNewSpecialItemPackExposed_; }
    void SetNewSpecialItemPackExposed(bool value) { isNewSpecialItemPackExposed_ = value; }
    bool isPromoted() const { return isPromoted_; }
    bool isDemoted() const { return isDemoted_; }
    bool isItemExpired() const { return isItemExpired_; }

    // Refuses the pack for ten minutes of lobby time.
    void SetShopDisableItem(int packTableNo);
    bool IsDisableShopItem(int packTableNo) const;

    // The last displayable special offer pack in map order; none without one.
    std::shared_ptr<ShopItemPackData> GetCurrentDisplaySpecialItemPack() const;
    bool HasCanBuySpecialItemPack() const;

private:
    template <class Map>
    static void Add(Map& map, typename Map::Entry::second_type data) {
        if (!data) return;
        const int tableNo = data->tableNo();
        if (map.Find(tableNo)) return;
        data->HoldKey();
        map.Add(tableNo, std::move(data));
    }
    template <class Map>
    static typename Map::Entry::second_type Get(const Map& map, int tableNo) {
        const auto* found = map.Find(tableNo);
        return found ? *found : nullptr;
    }
    static void MergePacks(PackMap& map, const HTTPResponse& array, bool isClear);

    CardSlotMap shopCardSlots_;
    PackMap shopItemPacks_;
    PackMap shopSpecialItemPacks_;
    PackMap shopEmoticons_;
    PackMap shopSpecialCards_;
    PackMap eventShopItemPacks_;
    OrderedMap<int, DateTime> shopDisableItems_;
    bool isCardListRefreshed_ = false;
    bool isNewSpecialItemPackExposed_ = false;
    bool isPromoted_ = false;
    bool isDemoted_ = false;
    bool isItemExpired_ = false;
};

}  // namespace krov
