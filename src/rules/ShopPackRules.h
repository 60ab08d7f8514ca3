#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}  // namespace engine

namespace krov {

enum class CardRarity : int;
enum class LadderTier : int;
enum class WealthType : int;

template <class K, class V>
class OrderedMap;
class EventData;
class ProductData;
class ShopBuyItemData;
class ShopItemPackData;
class TableItemBoxData;
class TableShopItemPackData;

// Buying shop item packs and what they grant. Stateless; a failure is
// logged and answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

bool IsPrevShopItemPackPurchased(int shopItemPackTableNo, bool isEventItem);
// Tells the user why not (a toast) when the balance is short.
bool IsAbleToBuyItem(const ShopBuyItemData& shopBuyItemData, bool isEventItem);
// As above, but a pack sold for real money is handed to `purchaseAction` (the
// store's purchase) and answers false: it is never an in-game purchase.
using PurchaseAction = std::function<void(const ShopBuyItemData&)>;
bool IsAbleToBuyItem(const ShopBuyItemData& shopBuyItemData, const PurchaseAction& purchaseAction, bool isEventItem);
bool IsSoldOutShopItemPack(const ShopItemPackData* shopItemPackData, const TableShopItemPackData& shopItemPackTableData);
bool IsAbleToBuyAnyEventShopItem(const std::vector<std::shared_ptr<EventData>>* eventShopDataList);

// What a pack grants: wealth totals, the booster packs it opens for the
// user's tier and their summed contents.
using WealthDictionary = OrderedMap<WealthType, int32_t>;
using RarityCountDictionary = OrderedMap<CardRarity, int>;
void GetShopItemPackTotalContainWealthInfoDictionary(const TableShopItemPackData& shopItemPackTableData,
                                                     WealthDictionary& totalContainWelathInfoDictionary,
                                                     int& packTotalMaxGold);
void SetShopItemPackTableNoList(int shopItemPackTableNo, std::vector<int>& packShopItemTableNoList,
                                std::vector<int>& packTableNoList);
void GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                         int& totalCardQuantity, RarityCountDictionary& packContainCardRarityCountDictionary);
void GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                         int& minimumCandy, int& maximumCandy, int& totalCardQuantity,
                         RarityCountDictionary& packContainCardRarityCountDictionary);
bool IsEnoughCapacityToBuySpecialItem(const TableShopItemPackData* shopItemPackTableData,
                                      const WealthDictionary& totalContainWelathInfoDictionary, int packTotalMaxGold);
const TableItemBoxData* GetItemBoxTableDataInShopItemPack(const TableShopItemPackData* shopItemPackTableData);
// The products an item-box opening shows: cards, kingdom points and
// cards, and gold or candy received (not spent).
std::optional<std::vector<std::shared_ptr<ProductData>>> ConvertProductDataListToItemBoxDirectingProductDataList(
    const std::vector<std::shared_ptr<ProductData>>* productDataList);
std::shared_ptr<engine::Texture> GetShopItemTexture(int shopItemTableNo);
// Candy for opening a booster pack at once with totalMinutes left.
int32_t GetPackImmediatelyOpenCost(double totalMinutes);
LadderTier LimitLadderTier();
std::string Convert801TableWealthToString(int table801Link, bool addWealthName);
std::string ConvertItemBoxToString(int table806Link, int itemBoxCount);
std::string ConvertReward806TableToString(const std::vector<int>* table806LinkList,
                                          const std::vector<int>* table806ItemCountList);

}  // namespace KROVUtil
}  // namespace krov
