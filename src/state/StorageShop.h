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
    void AddShopCardSlot(std::shared_ptr<ShopCardSlotData> data) { Add(_shopCardSlotDictionary, std::move(data)); }
    void AddShopItemPack(std::shared_ptr<ShopItemPackData> data) { Add(_shopItemPackDictionary, std::move(data)); }
    void AddShopSpecialItemPack(std::shared_ptr<ShopItemPackData> data) {
        Add(_shopSpecialItemPackDictionary, std::move(data));
    }
    void AddShopEmoticon(std::shared_ptr<ShopItemPackData> data) { Add(_shopEmoticonDictionary, std::move(data)); }
    void AddShopSpecialCard(std::shared_ptr<ShopItemPackData> data) {
        Add(_shopSpecialCardDictionary, std::move(data));
    }
    void AddEventShopItemPackData(std::shared_ptr<ShopItemPackData> data) {
        Add(_eventShopItemPackDataDictionary, std::move(data));
    }

    std::shared_ptr<ShopCardSlotData> GetShopCardSlotData(int tableNo) const {
        return Get(_shopCardSlotDictionary, tableNo);
    }
    std::shared_ptr<ShopItemPackData> GetShopItemPackData(int tableNo) const {
        return Get(_shopItemPackDictionary, tableNo);
    }
    std::shared_ptr<ShopItemPackData> GetShopSpecialItemPackData(int tableNo) const {
        return Get(_shopSpecialItemPackDictionary, tableNo);
    }
    std::shared_ptr<ShopItemPackData> GetShopEmoticonData(int tableNo) const {
        return Get(_shopEmoticonDictionary, tableNo);
    }
    std::shared_ptr<ShopItemPackData> GetShopSpecialCard(int tableNo) const {
        return Get(_shopSpecialCardDictionary, tableNo);
    }
    std::shared_ptr<ShopItemPackData> GetEventShopItemPackData(int tableNo) const {
        return Get(_eventShopItemPackDataDictionary, tableNo);
    }

    int GetShopCardSlotCount() const { return static_cast<int>(_shopCardSlotDictionary.size()); }
    int GetShopItemPackCount() const { return static_cast<int>(_shopItemPackDictionary.size()); }
    int GetShopSpecialItemPackCount() const { return static_cast<int>(_shopSpecialItemPackDictionary.size()); }
    int GetShopEmoticonCount() const { return static_cast<int>(_shopEmoticonDictionary.size()); }
    int GetShopSpecialCardCount() const { return static_cast<int>(_shopSpecialCardDictionary.size()); }
    int GetEventShopItemPackDictionaryCount() const {
        return static_cast<int>(_eventShopItemPackDataDictionary.size());
    }

    // (row, record) in map order.
    const CardSlotMap& GetShopCardSlotDataEnumerator() const { return _shopCardSlotDictionary; }
    const PackMap& GetShopItemPackDictionaryEnumerator() const { return _shopItemPackDictionary; }
    const PackMap& GetShopSpecialItemPackDictionaryEnumerator() const { return _shopSpecialItemPackDictionary; }
    const PackMap& GetShopEmoticonDictionaryEnumerator() const { return _shopEmoticonDictionary; }
    const PackMap& GetShopSpecialCardDictionaryEnumerator() const { return _shopSpecialCardDictionary; }
    const PackMap& GetEventShopItemPackDictionaryEnumerator() const { return _eventShopItemPackDataDictionary; }

    // Raises the flags a reply reports; a raised flag stays raised until a
    // Check operation, ClearFlag or the setter lowers it.
    void SetShopFlag(const HTTPResponse& reply);
    void CheckCardListRefreshed() { _isCardListRefreshed = false; }
    void CheckNewSpecialItemPackExposed() { _isNewSpecialItemPackExposed = false; }
    void CheckPromoted() { _isPromoted = false; }
    void CheckItemExpired() { _isItemExpired = false; }
    void ClearFlag();

    bool isCardListRefresh() const { return _isCardListRefreshed; }
    bool isNewSpecialItemPackExposed() const { return _isNewSpecialItemPackExposed; }
    void SetNewSpecialItemPackExposed(bool value) { _isNewSpecialItemPackExposed = value; }
    bool isPromoted() const { return _isPromoted; }
    bool isDemoted() const { return _isDemoted; }
    bool isItemExpired() const { return _isItemExpired; }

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

    CardSlotMap _shopCardSlotDictionary;
    PackMap _shopItemPackDictionary;
    PackMap _shopSpecialItemPackDictionary;
    PackMap _shopEmoticonDictionary;
    PackMap _shopSpecialCardDictionary;
    PackMap _eventShopItemPackDataDictionary;
    OrderedMap<int, DateTime> _shopDisableItemDictionary;
    bool _isCardListRefreshed = false;
    bool _isNewSpecialItemPackExposed = false;
    bool _isPromoted = false;
    bool _isDemoted = false;
    bool _isItemExpired = false;
};

}  // namespace krov
