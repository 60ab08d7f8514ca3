/*
 * Fills the league reward tooltip from an item box row: pack items among the box's linked rewards
 * are exchanged for their links at the given tier and handed over as one list to the contents
 * block.
 */
#include "modes/league/LeagueRewardDetailInfoTooltip.h"

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "rules/WealthRules.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

bool LeagueRewardDetailInfoTooltip::Initialize() {
    if (!BoosterPackDetailInfoTooltip::Initialize()) return false;
    // The cast gives null when the block is of another class; SetData then sets the name and
    // leaves the contents alone.
    _leagueRewardContainInfo = dynamic_cast<LeagueRewardContainInfo*>(containInfo());
    return true;
}

void LeagueRewardDetailInfoTooltip::SetData(int itemBoxTableNo, LadderTier tier) {
    Initialize();
    const TableItemBoxData* itemBox = TableItemBox::GetData(itemBoxTableNo);
    if (!itemBox) {
        Debug::LogError("[LeagueRewardDetailInfoTooltip] SetData, itemBoxTableData is null. tableNo= " +
                        std::to_string(itemBoxTableNo));
        return;
    }
    if (packNameLabel()) packNameLabel()->SetText(itemBox->itemBoxStringText());
    std::vector<int> tierPacks;
    for (int shopItemNo : itemBox->rewardLinkList()) {
        const TableShopItemData* shopItem = TableShopItem::GetData(shopItemNo);
        // Links without a shop item row and links that are no packs are dropped, so five links
        // with two packs give a list of two. With no packs the block still gets an empty list.
        if (!shopItem || !KROVUtil::IsPack(shopItem->wealthType())) continue;
        tierPacks.push_back(TableShopItem::GetTierLinkByTier(shopItemNo, tier));
    }
    if (_leagueRewardContainInfo) _leagueRewardContainInfo->SetData(tierPacks);
}

}  // namespace krov
