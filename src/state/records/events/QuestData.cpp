/*
 * Overwrites a quest's progress in place, so holders of the same object see the new values.
 */
#include "state/records/events/QuestData.h"

#include "framework/Debug.h"

namespace krov {

void QuestData::UpdateData(const QuestData& other) {
    // Checked before the first assignment, so progress is never half replaced.
    if (other.tableNo_ != tableNo_) {
        Debug::LogError("[QuestData] UpdateData, tableNo not equal to questData.tableNo");
        return;
    }
    detailTableNo_ = other.detailTableNo_;
    count_ = other.count_;
    isComplete_ = other.isComplete_;
    nextRefreshTime_ = other.nextRefreshTime_;
}

}  // namespace krov
