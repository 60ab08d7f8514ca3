#include "tables/economy/TableShopItem.h"

#include <algorithm>

#include "framework/Debug.h"
#include "framework/enums/LadderTier.h"

namespace krov {
KROV_TABLE_DEFINE(ShopItem, "tabledata/801_ShopItem")

int TableShopItem::GetTierLinkByTier(int shopTableNo, LadderTier tier) {
    const auto& links = GetTierLinkList(shopTableNo);
    const auto& tiers = GetTierList(shopTableNo);
    int result = -2;
    // A "-1" tier cell shortens the tier list alone; never read past either list.
    for (size_t i = 0; i < std::min(links.size(), tiers.size()); ++i)
        if (tiers[i] == tier) result = links[i];
    if (result < 0) Debug::LogErrorOnLocal("Invalid tier : " + EnumName(tier));
    return result;
}
}  // namespace krov
