#pragma once

#include <string>
#include <vector>

#include "tables/core/LocalizingNations.h"

namespace krov {

// Resolves one row's text lists in the order their cells lie in the sheet:
// a list on its own entry by entry, the text lists of one interleaved group
// slot by slot (slot k of every member, then slot k + 1), so a missing text
// is reported where its cell is.
class RowTextResolution {
public:
    explicit RowTextResolution(UIStringResolver& resolve) : resolve_(resolve) {}
    RowTextResolution(const RowTextResolution&) = delete;
    RowTextResolution& operator=(const RowTextResolution&) = delete;

    // The next `members` columns share their slots.
    void BeginGroup(int members);
    // A list column without texts; ends the group after its last member.
    void Member();
    void TextList(const std::vector<int>& numbers, std::vector<std::string>& texts);

private:
    struct PendingList {
        const std::vector<int>* numbers;
        std::vector<std::string>* texts;
    };
    void Resolve(const PendingList& list, size_t slot);
    void ResolveGroup();

    UIStringResolver& resolve_;
    int groupMembersLeft_ = 0;
    std::vector<PendingList> group_;
};

}  // namespace krov
