#pragma once

#include <memory>
#include <vector>

#include "framework/GSingleton.h"

namespace krov {

class BuffData;
class ItemData;
enum class WealthType : int;

// The buffs that the owned items grant, one per item number, in arrival order.
class BuffDataManager : public GSingleton<BuffDataManager> {
public:
    using BuffList = std::vector<std::shared_ptr<BuffData>>;

    // Refreshes the buff of the same item in place, or appends it.
    void AddBuffDataFromItemData(const ItemData& item);
    // Drops the buffs whose expiry the lobby clock has reached and answers
    // the manager's own list.
    const BuffList& GetAppliedBuffDataList();
    // The buffs in force (with a buff row) that apply to any of the kinds, each once.
    BuffList GetAppliedBuffDataListByAppliedType(const std::vector<WealthType>& appliedTypes);
    void ClearData() { buffDataList_.clear(); }
    const BuffList& buffDataList() const { return buffDataList_; }

private:
    BuffList buffDataList_;
};

}  // namespace krov
