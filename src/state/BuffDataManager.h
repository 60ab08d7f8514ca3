#pragma once

#include <memory>
#include <vector>

#include "framework/GSingleton.h"

namespace krov {

class BuffData;
class ItemData;

// The buffs that the owned items grant, one per item number.
class BuffDataManager : public GSingleton<BuffDataManager> {
public:
    // Replaces the buff of the same item, or appends it.
    void AddBuffDataFromItemData(const ItemData& item);
    const std::vector<std::shared_ptr<BuffData>>& buffDataList() const { return buffDataList_; }

private:
    std::vector<std::shared_ptr<BuffData>> buffDataList_;
};

}  // namespace krov
