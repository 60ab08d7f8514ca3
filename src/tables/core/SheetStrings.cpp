#include "tables/core/SheetStrings.h"

namespace krov {

const std::string* SheetStrings::Intern(std::string_view text) {
    if (text.empty()) return Empty();
    if (auto found = index_.find(text); found != index_.end()) return found->second;
    const std::string& kept = texts_.emplace_back(text);
    index_.emplace(kept, &kept);
    return &kept;
}

const std::string* SheetStrings::Empty() {
    static const std::string empty;
    return &empty;
}

}  // namespace krov
