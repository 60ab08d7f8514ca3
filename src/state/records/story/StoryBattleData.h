#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "state/records/story/StoryRecords.h"

namespace krov {

enum class QuestTargetType : int;
class SingleQuestProcessInterface;
class TableSubStoryData;

// The working record of one running story battle: a progress accumulator per
// target type of the stage's first-clear conditions, and the early end.
// A condition met before the battle starts at its full target, any other at zero.
class StoryBattleData {
public:
    StoryBattleData();
    ~StoryBattleData();

    void SetData(const SubStoryData& subData);
    // Ignored for a type that is not among the stage's conditions.
    void SetQuestTargetTypeToValue(QuestTargetType questTargetType, float mainValue, int subValue);
    // 0 for a type that is not among the stage's conditions.
    float GetQuestTargetTypeToValue(QuestTargetType questTargetType, int mainValue) const;
    void SetBattleEndImmediatelyData(int64_t endTimeTicks);

    const TableSubStoryData* subTableData() const { return _subTableData.get(); }
    const SubStoryData* subData() const { return _subData.get(); }
    bool checkBattleEndImmediately() const { return _checkBattleEndImmediately; }
    int64_t battleEndImmediatelyTimeTicks() const { return _battleEndImmediatelyTimeTicks; }
    // How many accumulators the stage's conditions made.
    size_t questTargetCount() const { return _questClearList.size(); }

private:
    std::shared_ptr<const TableSubStoryData> _subTableData;
    std::unique_ptr<SubStoryData> _subData;
    std::map<QuestTargetType, std::unique_ptr<SingleQuestProcessInterface>> _questClearList;
    bool _checkBattleEndImmediately = false;
    int64_t _battleEndImmediatelyTimeTicks = 0;
};

}  // namespace krov
