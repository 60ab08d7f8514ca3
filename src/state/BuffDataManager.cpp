/*
 * Keeps one buff per item number, drops those that have run out whenever the list is read, and
 * filters the rest by what they apply to.
 */
#include "state/BuffDataManager.h"

#include <algorithm>

#include "state/BuffData.h"
#include "state/LobbyClock.h"
#include "tables/economy/TableBuff.h"

namespace krov {

void BuffDataManager::AddBuffDataFromItemData(const ItemData& item) {
    auto buff = BuffData::ConvertToData(item);
    for (auto& held : buffDataList_) {
        // A known number is updated in place, so holders of the shared pointer see the new expiry.
        if (held->no() != buff->no()) continue;
        held->UpdateData(*buff);
        return;
    }
    buffDataList_.push_back(std::move(buff));
}

const BuffDataManager::BuffList& BuffDataManager::GetAppliedBuffDataList() {
    // Expired buffs are removed for good, not just hidden. The result refers to the live list,
    // which later calls change.
    std::erase_if(buffDataList_, [](const auto& buff) { return IsLobbyTimeOver(buff->expireDateTime()); });
    return buffDataList_;
}

BuffDataManager::BuffList BuffDataManager::GetAppliedBuffDataListByAppliedType(
    const std::vector<WealthType>& appliedTypes) {
    BuffList applied;
    for (const auto& buff : GetAppliedBuffDataList()) {
        const TableBuffData* row = buff->buffTableData();
        if (!row) continue;
        const auto& kinds = row->buffApplyTypeList();
        // One matching kind is enough, and a buff matching several is still added once.
        const bool isApplied = std::any_of(kinds.begin(), kinds.end(), [&appliedTypes](WealthType kind) {
            return std::find(appliedTypes.begin(), appliedTypes.end(), kind) != appliedTypes.end();
        });
        if (isApplied) applied.push_back(buff);
    }
    return applied;
}

}  // namespace krov
