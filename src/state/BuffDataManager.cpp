#include "state/BuffDataManager.h"

#include "state/BuffData.h"

namespace krov {

void BuffDataManager::AddBuffDataFromItemData(const ItemData& item) {
    auto buff = BuffData::ConvertToData(item);
    if (!buff) return;
    for (auto& held : buffDataList_) {
        if (held->no() != buff->no()) continue;
        held = std::move(buff);
        return;
    }
    buffDataList_.push_back(std::move(buff));
}

}  // namespace krov
