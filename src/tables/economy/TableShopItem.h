#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class LadderTier : int;
enum class ShopLimitType : int;
enum class WealthType : int;

// "tabledata/801_ShopItem": the catalogue of goods: one kind of grant each, with its gain limits and,
// for booster packs, the TierPack row of each ladder tier (pairs of tier and link).
#define KROV_TABLE_ShopItem(X)                          \
    X(SCALAR, WealthType, wealthType, WealthType)       \
    X(SCALAR, int, wealthValue, WealthValue)            \
    X(SCALAR, ShopLimitType, limitType, LimitType)      \
    X(SCALAR, int, limitValue, LimitValue)              \
    X(SCALAR, int, gainCoolTime, GainCoolTime)          \
    X(SCALAR, int, ableToGainCount, AbleToGainCount)    \
    X(TEXT, name, Name)                                 \
    X(SCALAR, std::string, imageRoute, ImageRoute)      \
    X(SCALAR, std::string, imageName, ImageName)        \
    X(SCALAR, std::string, soundName, SoundName)        \
    X(SCALAR, LadderTier, itemFixedTier, ItemFixedTier) \
    X(GROUP, 28, 2)                                     \
    X(LIST, LadderTier, tierList, Tier, 28)             \
    X(LIST, int, tierLinkList, TierLink, 28)
KROV_TABLE_ROW(ShopItem)

class TableShopItem : public TableBase<TableShopItem, TableShopItemData> {
public:
    KROV_TABLE_ACCESSORS(ShopItem)
    TableShopItem();

    // The TierPack row that a pack item holds at `tier`, or -2 when the row
    // lists no such tier; the last pair of a repeated tier wins.
    static int GetTierLinkByTier(int shopTableNo, LadderTier tier);
};

}  // namespace krov
