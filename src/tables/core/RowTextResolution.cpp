#include "tables/core/RowTextResolution.h"

#include <algorithm>

namespace krov {

void RowTextResolution::BeginGroup(int members) {
    groupMembersLeft_ = members;
    group_.clear();
}

void RowTextResolution::Member() {
    if (groupMembersLeft_ > 0 && --groupMembersLeft_ == 0) ResolveGroup();
}

void RowTextResolution::TextList(const std::vector<int>& numbers, std::vector<std::string>& texts) {
    const PendingList list{&numbers, &texts};
    if (groupMembersLeft_ == 0) {
        for (size_t slot = 0; slot < numbers.size(); ++slot) Resolve(list, slot);
        return;
    }
    group_.push_back(list);
    Member();
}

void RowTextResolution::Resolve(const PendingList& list, size_t slot) {
    if (slot < list.numbers->size() && slot < list.texts->size()) (*list.texts)[slot] = *resolve_((*list.numbers)[slot]);
}

void RowTextResolution::ResolveGroup() {
    size_t slots = 0;
    for (const PendingList& list : group_) slots = std::max(slots, list.numbers->size());
    for (size_t slot = 0; slot < slots; ++slot)
        for (const PendingList& list : group_) Resolve(list, slot);
    group_.clear();
}

}  // namespace krov
