// Wealth and its limits, shop item packs, booster-pack contents and price texts.

#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"

#include <cmath>

#include "engine/Resources.h"
#include "framework/OrderedMap.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "rules/Feedback.h"
#include "rules/RuleSupport.h"
#include "state/records/events/EventData.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/EventTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/economy/TableTierPack.h"
#include "tables/indexes/LadderTierLimit.h"

namespace krov {

namespace {
// The wealths whose balance IsWealthEnough and IsAbleToBuyItem compare with a price. Any other
// type passes those two without a balance check, so a new spendable currency has to be added here.
bool IsHeldCurrency(WealthType type) {
    return type == WealthType::Gold || type == WealthType::Candy || type == WealthType::WorldRaidPoint ||
           type == WealthType::CostumeCoin;
}

// Adds to the key's total, or starts it when the key is new. The sum is formed in 64 bits but kept
// as int32_t, so totals have to stay within that range.
template <class K>
void AddTo(OrderedMap<K, int32_t>& dictionary, K key, int64_t amount) {
    if (auto* total = dictionary.Find(key))
        *total = static_cast<int32_t>(*total + amount);
    else
        dictionary.Add(key, static_cast<int32_t>(amount));
}

// Zero-based index into a shop item's tier links: tier value 1 gives 0, tier value 4 gives 3.
// Without a signed-in user it is -1, which SetShopItemPackTableNoList rejects before indexing.
int TierOrderOfSignedInUser() {
    const auto user = rules::SignedInUser();
    return user ? static_cast<int>(user->tier) - 1 : -1;
}
}  // namespace

// Both ends belong to the range: 100 and 198 are packs, 99 and 199 are not.
bool KROVUtil::IsPack(WealthType wealthType) {
    const int value = static_cast<int>(wealthType);
    return 100 <= value && value <= 198;
}

// A limit that cannot be had becomes 0, which IsCurrentWealthOverLimit reads as full: without a
// limit nothing more fits.
uint64_t KROVUtil::GetWealthLimitValue(WealthType wealthType) { return rules::WealthLimit(wealthType).value_or(0); }

// Adding nothing asks whether the user is already full, so standing at the limit counts as over.
// Adding something may reach the limit exactly. With a limit of 1000, 1000 + 0 is over, 900 + 100
// is not (900 > 900 fails), and 901 + 100 is. The first test in the return also keeps limit -
// added from wrapping below zero.
bool KROVUtil::IsCurrentWealthOverLimit(WealthType wealthType, uint64_t currentWealthValue, uint64_t addedWealthValue) {
    const uint64_t limit = GetWealthLimitValue(wealthType);
    if (addedWealthValue == 0) return currentWealthValue >= limit;
    // current + added > limit, without the sum wrapping past the largest quantity.
    return addedWealthValue > limit || currentWealthValue > limit - addedWealthValue;
}

bool KROVUtil::IsWealthEnough(WealthType wealthType, uint64_t wealthValue) {
    return !IsHeldCurrency(wealthType) || rules::HeldWealth(wealthType) >= wealthValue;
}

// Types without a case have an empty name, so a text built with it shows the bare amount.
std::string KROVUtil::GetWealthName(WealthType wealthType) {
    switch (wealthType) {
        case WealthType::Gold: return rules::UIString(143);
        case WealthType::Candy: return rules::UIString(144);
        case WealthType::KingdomExp: return rules::UIString(289);
        case WealthType::KingdomPoint: return rules::UIString(290);
        case WealthType::WorldRaidPoint: return "RP";
        case WealthType::CostumeCoin: return rules::UIString(1174);
        default: return {};
    }
}

// A link of -1 means the pack has no predecessor and is open at once. Otherwise the linked pack
// needs a purchase record with at least one purchase, sought among the event shop's records when
// isEventItem is set. An unknown pack number counts as not open.
bool KROVUtil::IsPrevShopItemPackPurchased(int shopItemPackTableNo, bool isEventItem) {
    const auto* pack = TableShopItemPack::GetData(shopItemPackTableNo);
    if (!pack) return false;
    if (pack->shopItemPackLink() == -1) return true;
    const auto record = rules::ShopPurchase(pack->shopItemPackLink(), isEventItem);
    return record && record->buyCount() > 0;
}

// The predecessor is checked first and refuses silently; the toast appears only for a short
// balance, so a false answer does not mean the user was told anything.
bool KROVUtil::IsAbleToBuyItem(const ShopBuyItemData& shopBuyItemData, bool isEventItem) {
    if (!IsPrevShopItemPackPurchased(shopBuyItemData.no(), isEventItem)) return false;
    if (!IsHeldCurrency(shopBuyItemData.wealthType())) return true;
    const int64_t price = shopBuyItemData.wealthValue();
    // A price of 0 or less is always affordable. Testing it first also keeps a negative price out
    // of the unsigned cast, where -1 would become the largest possible quantity.
    if (price <= 0 || rules::HeldWealth(shopBuyItemData.wealthType()) >= static_cast<uint64_t>(price)) return true;
    OnToastMessageAndEffectSound(
        rules::FormatUIString("IsAbleToBuyItem", 702, {GetWealthName(shopBuyItemData.wealthType())}),
        std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
    return false;
}

bool KROVUtil::IsAbleToBuyItem(const ShopBuyItemData& shopBuyItemData, const PurchaseAction& purchaseAction,
                               bool isEventItem) {
    if (shopBuyItemData.wealthType() != WealthType::Cash) return IsAbleToBuyItem(shopBuyItemData, isEventItem);
    // The predecessor check comes before the hand-over, so the store purchase never starts for a
    // pack that is still locked. The false answer is the same in both cases, and only the call of
    // purchaseAction tells them apart.
    if (!IsPrevShopItemPackPurchased(shopBuyItemData.no(), isEventItem)) return false;
    if (purchaseAction) purchaseAction(shopBuyItemData);
    return false;
}

// Collects the booster packs of a shop pack as the signed-in user's tier would open them.
// packShopItemTableNoList gets one entry per pack item, while packTableNoList repeats the tier's
// pack once per count: tier value 3 and a count of 2 append tierLinks[2] twice. Both lists are
// emptied first, so an unknown pack number leaves them empty.
void KROVUtil::SetShopItemPackTableNoList(int shopItemPackTableNo, std::vector<int>& packShopItemTableNoList,
                                          std::vector<int>& packTableNoList) {
    packShopItemTableNoList.clear();
    packTableNoList.clear();
    const int tierOrder = TierOrderOfSignedInUser();
    const auto* pack = TableShopItemPack::GetData(shopItemPackTableNo);
    if (!pack) return;
    const auto& kinds = pack->itemInfoList();
    const auto& links = pack->shopItemLinkList();
    const auto& counts = pack->shopItemCountList();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // A missing count ends the walk, but what was collected before it stays in the lists.
        if (i >= counts.size()) {
            rules::LogRuleError("SetShopItemPackTableNoList", "shopItemCountList is not enough");
            return;
        }
        // The link of an ItemBox entry is a number in the item box table, as
        // GetItemBoxTableDataInShopItemPack reads it, so it must not be looked up as a shop item.
        if (kinds[i] == ShopItemPackType::ItemBox || i >= links.size()) continue;
        const auto* item = TableShopItem::GetData(links[i]);
        if (!item || !IsPack(item->wealthType())) continue;
        const auto& tierLinks = item->tierLinkList();
        // Covers both a user without a tier and a tier beyond the item's links; only this item is
        // left out and the walk goes on.
        if (tierOrder < 0 || static_cast<size_t>(tierOrder) >= tierLinks.size()) {
            rules::LogRuleError("SetShopItemPackTableNoList",
                                "shopItemTierLink is Not Enough userTierOrder = " + std::to_string(tierOrder) +
                                    ". ShopItemData TableNo = ",
                                std::to_string(item->no()));
            continue;
        }
        // A negative count cast to size_t would ask the insert below for an enormous number of
        // copies.
        if (counts[i] <= 0) continue;
        packShopItemTableNoList.push_back(item->no());
        packTableNoList.insert(packTableNoList.end(), static_cast<size_t>(counts[i]), tierLinks[static_cast<size_t>(tierOrder)]);
    }
}

// For callers that do not show candy: the candy sums are worked out and dropped.
void KROVUtil::GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                                   int& totalCardQuantity, RarityCountDictionary& packContainCardRarityCountDictionary) {
    int minimumCandy = 0;
    int maximumCandy = 0;
    GetPacksContainInfo(packTableNoList, minimumGold, maximumGold, minimumCandy, maximumCandy, totalCardQuantity,
                        packContainCardRarityCountDictionary);
}

void KROVUtil::GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                                   int& minimumCandy, int& maximumCandy, int& totalCardQuantity,
                                   RarityCountDictionary& packContainCardRarityCountDictionary) {
    // The results are reset and describe this call alone. A pack number that occurs twice is
    // counted twice, which is how SetShopItemPackTableNoList expresses quantity.
    minimumGold = maximumGold = minimumCandy = maximumCandy = totalCardQuantity = 0;
    packContainCardRarityCountDictionary.clear();
    for (int tierPackNo : packTableNoList) {
        const auto* tierPack = TableTierPack::GetData(tierPackNo);
        if (!tierPack) continue;
        minimumGold += tierPack->gainGoldMin();
        maximumGold += tierPack->gainGoldMax();
        minimumCandy += tierPack->gainCandyMin();
        maximumCandy += tierPack->gainCandyMax();
        totalCardQuantity += tierPack->totalCardCount();
        const auto& cards = tierPack->appearCardCountList();
        // Rarity values start at 1 while the list starts at 0, so the first count belongs to
        // rarity 1. Rarities with no cards get no entry, so a reader must expect a missing key.
        for (size_t r = 1; r <= cards.size(); ++r) {
            if (cards[r - 1] <= 0) continue;
            const auto rarity = static_cast<CardRarity>(r);
            if (int* count = packContainCardRarityCountDictionary.Find(rarity))
                *count += cards[r - 1];
            else
                packContainCardRarityCountDictionary.Add(rarity, cards[r - 1]);
        }
    }
}

// Fills two results that belong together: the dictionary sums what the pack lists directly, with
// booster packs under their own wealth type, and packTotalMaxGold is the most gold those boosters
// can yield at the user's tier. Gold from boosters is not in the dictionary, so
// IsEnoughCapacityToBuySpecialItem takes both.
void KROVUtil::GetShopItemPackTotalContainWealthInfoDictionary(const TableShopItemPackData& shopItemPackTableData,
                                                               WealthDictionary& totalContainWelathInfoDictionary,
                                                               int& packTotalMaxGold) {
    totalContainWelathInfoDictionary.clear();
    packTotalMaxGold = 0;
    const auto& kinds = shopItemPackTableData.itemInfoList();
    const auto& links = shopItemPackTableData.shopItemLinkList();
    const auto& counts = shopItemPackTableData.shopItemCountList();
    bool holdsPack = false;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i >= counts.size()) {
            rules::LogRuleError("GetShopItemPackTotalContainWealthInfoDictionary",
                                "tempShopItemCountList is not enough. ShopItemPackTableNo= " +
                                    std::to_string(shopItemPackTableData.no()));
            // Leaves only the loop, so boosters found so far still reach the gold calculation
            // below.
            break;
        }
        if (kinds[i] == ShopItemPackType::ItemBox || i >= links.size()) continue;
        const auto* item = TableShopItem::GetData(links[i]);
        if (!item) {
            rules::LogRuleError("GetShopItemPackTotalContainWealthInfoDictionary",
                                "tempShopItemTableData is null. talbleNo= " + std::to_string(links[i]));
            continue;
        }
        // Entries of the same wealth merge: 500 gold three times and 200 gold once give 1700.
        AddTo(totalContainWelathInfoDictionary, item->wealthType(), int64_t{item->wealthValue()} * counts[i]);
        holdsPack = holdsPack || IsPack(item->wealthType());
    }
    if (!holdsPack) return;
    std::vector<int> packItems;
    std::vector<int> tierPacks;
    SetShopItemPackTableNoList(shopItemPackTableData.no(), packItems, tierPacks);
    int minimumGold = 0;
    int totalCards = 0;
    RarityCountDictionary rarities;
    // Of the booster contents only the maximum gold is passed on; the other results go to locals
    // and are dropped.
    GetPacksContainInfo(tierPacks, minimumGold, packTotalMaxGold, totalCards, rarities);
}

// Tests each direct total against its own limit, then gold once more together with the boosters'
// maximum. With a limit of 10000, 9000 held, 600 direct and 500 from boosters, the first test
// passes at 9600 and the second refuses at 10100.
bool KROVUtil::IsEnoughCapacityToBuySpecialItem(const TableShopItemPackData* /*shopItemPackTableData*/,
                                                const WealthDictionary& totalContainWelathInfoDictionary,
                                                int packTotalMaxGold) {
    for (const auto& [type, amount] : totalContainWelathInfoDictionary) {
        if (amount < 0) continue;  // a negative total grants nothing to hold
        if (IsCurrentWealthOverLimit(type, rules::HeldWealth(type), static_cast<uint64_t>(amount))) return false;
    }
    // Without booster gold the loop has already tested all the gold there is.
    if (packTotalMaxGold < 1) return true;
    uint64_t gold = static_cast<uint64_t>(packTotalMaxGold);
    // Only a positive direct amount is added; a negative one would turn into a huge quantity in
    // the unsigned cast.
    if (const int32_t* direct = totalContainWelathInfoDictionary.Find(WealthType::Gold); direct && *direct > 0)
        gold += static_cast<uint64_t>(*direct);
    return !IsCurrentWealthOverLimit(WealthType::Gold, rules::HeldWealth(WealthType::Gold), gold);
}

// The first ItemBox entry decides and later ones are not looked at. A negative link means no box
// and is answered without a table lookup.
const TableItemBoxData* KROVUtil::GetItemBoxTableDataInShopItemPack(const TableShopItemPackData* shopItemPackTableData) {
    if (!shopItemPackTableData) return nullptr;
    const auto& kinds = shopItemPackTableData->itemInfoList();
    const auto& links = shopItemPackTableData->shopItemLinkList();
    for (size_t i = 0; i < kinds.size() && i < links.size(); ++i) {
        if (kinds[i] != ShopItemPackType::ItemBox) continue;
        return links[i] < 0 ? nullptr : TableItemBox::GetData(links[i]);
    }
    return nullptr;
}

// A null list gives no value, while a list with nothing to show gives an empty vector, so callers
// can tell the two apart. The order is kept and the products are shared with the input, not
// copied.
std::optional<std::vector<std::shared_ptr<ProductData>>> KROVUtil::ConvertProductDataListToItemBoxDirectingProductDataList(
    const std::vector<std::shared_ptr<ProductData>>* productDataList) {
    if (!productDataList) return std::nullopt;
    std::vector<std::shared_ptr<ProductData>> shown;
    for (const auto& product : *productDataList) {
        if (!product) continue;
        switch (product->wealthType()) {
            case WealthType::Card:
            case WealthType::KingdomPoint:
            case WealthType::KingdomCard: shown.push_back(product); break;
            case WealthType::Gold:
            case WealthType::Candy:
                // A negative change is wealth spent, for example on the opening itself, and is
                // left out; a change of 0 is still shown.
                if (product->deltaQuantity() >= 0) shown.push_back(product);
                break;
            default: break;
        }
    }
    return shown;
}

int32_t KROVUtil::GetPackImmediatelyOpenCost(double totalMinutes) {
    // Without row 1 the accessors log it and answer 0; a step of no time
    // would divide into an infinite price that no integer holds.
    const double step = TableInitTable::GetBoosterRightOffOpenTime(1);
    if (step <= 0) {
        rules::LogRuleError("GetPackImmediatelyOpenCost", "boosterRightOffOpenTime is not above 0");
        return 0;
    }
    // A started step is charged in full. With steps of 10 minutes at 2 candy, 25 minutes make 2.5,
    // rounded up to 3 steps, and cost 6. The candy per step loses its fraction before the
    // multiplication, so 2.9 is charged as 2.
    const double steps = std::ceil(totalMinutes / step);
    return static_cast<int32_t>(steps * std::trunc(TableInitTable::GetBoosterRightOffOpenCandy(1)));
}

// The krov:: is needed: the bare name would find this function first and call itself without end.
LadderTier KROVUtil::LimitLadderTier() { return krov::LimitLadderTier(); }

// Without a purchase record only a NotRepeat pack with a count of 0 is sold out. With one, the
// purchases are compared with repeatCount, so a count of 3 is used up at the third purchase. For
// Repeat, -1 means no cap, and other repeat types never sell out.
bool KROVUtil::IsSoldOutShopItemPack(const ShopItemPackData* shopItemPackData,
                                     const TableShopItemPackData& shopItemPackTableData) {
    const RepeatType repeat = shopItemPackTableData.repeatType();
    const int repeatCount = shopItemPackTableData.repeatCount();
    if (!shopItemPackData) return repeat == RepeatType::NotRepeat && repeatCount == 0;
    if (repeat == RepeatType::Repeat) return repeatCount != -1 && shopItemPackData->buyCount() >= repeatCount;
    if (repeat == RepeatType::NotRepeat) return shopItemPackData->buyCount() >= repeatCount;
    return false;
}

// Answers true at the first pack that is not sold out. Neither the user's balance nor a required
// earlier pack is considered, so IsAbleToBuyItem may still refuse that pack.
bool KROVUtil::IsAbleToBuyAnyEventShopItem(const std::vector<std::shared_ptr<EventData>>* eventShopDataList) {
    if (!eventShopDataList) return false;
    for (const auto& event : *eventShopDataList) {
        if (!event) continue;
        const auto* shop = TableEventShop::GetData(event->increase());
        if (!shop) continue;
        for (int packNo : shop->itemInfoList()) {
            const auto* pack = TableShopItemPack::GetData(packNo);
            if (!pack) continue;
            // The record's shared_ptr is a temporary that lives until the end of this condition,
            // so the raw pointer must not be kept beyond the call.
            if (!IsSoldOutShopItemPack(rules::ShopPurchase(pack->no(), true).get(), *pack)) return true;
        }
    }
    return false;
}

// The amount is that of a single item, and the name follows it without a space. Failures are
// logged under "ConvertWealthToString", the name to search for in a log.
std::string KROVUtil::Convert801TableWealthToString(int table801Link, bool addWealthName) {
    const auto* item = TableShopItem::GetData(table801Link);
    if (!item) {
        rules::LogRuleError("ConvertWealthToString", "tableShopItemData is null. table801Link= " + std::to_string(table801Link));
        return {};
    }
    std::string text = Util::GetPriceStringFromValue(static_cast<int32_t>(item->wealthValue()));
    return addWealthName ? text + GetWealthName(item->wealthType()) : text;
}

// One box shows its bare name, several add " x" and the count, and a count of 0 or less gives an
// empty text.
std::string KROVUtil::ConvertItemBoxToString(int table806Link, int itemBoxCount) {
    const auto* box = TableItemBox::GetData(table806Link);
    if (!box) {
        rules::LogRuleError("ConvertItemBoxToString", "itemBoxTableData is null. table806Link= " + std::to_string(table806Link));
        return {};
    }
    if (itemBoxCount == 1) return box->itemBoxStringText();
    if (itemBoxCount > 1) return box->itemBoxStringText() + " x" + Util::GetPriceStringFromValue(static_cast<int32_t>(itemBoxCount));
    return {};
}

std::string KROVUtil::ConvertReward806TableToString(const std::vector<int>* table806LinkList,
                                                    const std::vector<int>* table806ItemCountList) {
    if (!table806LinkList || !table806ItemCountList) return {};
    std::string text;
    for (size_t i = 0; i < table806LinkList->size(); ++i) {
        if (i > 0) text += ", ";
        // The link list sets the length. A link without a count is read as 0, for which
        // ConvertItemBoxToString returns an empty text, and surplus counts are ignored.
        const int count = i < table806ItemCountList->size() ? (*table806ItemCountList)[i] : 0;
        text += ConvertItemBoxToString((*table806LinkList)[i], count);
    }
    return text;
}

std::shared_ptr<engine::Texture> KROVUtil::GetShopItemTexture(int shopItemTableNo) {
    const auto* item = TableShopItem::GetData(shopItemTableNo);
    if (!item) {
        rules::LogRuleError("GetShopItemTexture", "shopItemData is null. tableNo= " + std::to_string(shopItemTableNo));
        return nullptr;
    }
    // Route and name are joined without a separator, so the route column has to bring its own.
    return ResourceLoader::LoadResource<engine::Texture>(item->imageRoute() + item->imageName(), true);
}

}  // namespace krov
