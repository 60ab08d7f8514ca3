/*
 * Tracks the first-clear conditions of one story battle. SetData starts the record afresh from the
 * player's stage and its table row, making one accumulator per target type; later progress is
 * written and read through that type. The early-end mark is separate and is cleared by the next
 * SetData.
 */
#include "state/records/story/StoryBattleData.h"

#include "framework/enums/EventEnums.h"
#include "state/records/events/QuestProcessData.h"
#include "tables/battle/StoryTables.h"

namespace krov {

// Defined here, where the accumulator class is complete; the header only declares it, and the
// map's unique_ptr needs the full type to delete it.
StoryBattleData::StoryBattleData() = default;
StoryBattleData::~StoryBattleData() = default;

void StoryBattleData::SetData(const SubStoryData& subData) {
    _subData = std::make_unique<SubStoryData>(subData);
    _subTableData = TableSubStory::GetDataShared(subData.storyNo());
    _questClearList.clear();
    if (_subTableData) {
        const auto& types = _subTableData->storyFirstClearConditionalList();
        const auto& values = _subTableData->firstClearConditionalValueList();
        const auto& subValues = _subTableData->firstClearConditionalSubValueList();
        for (size_t i = 0; i < types.size(); ++i) {
            const QuestTargetType type = types[i];
            // The condition's position in the table list selects the player's flag, so a fourth or
            // later entry counts as not cleared.
            const bool cleared = subData.GetIndexToClearConditionState(static_cast<int>(i));
            const int value = i < values.size() ? values[i] : 0;
            const int subValue = i < subValues.size() ? subValues[i] : 0;
            std::unique_ptr<SingleQuestProcessInterface> created;
            float mainValue = 0;
            int setSubValue = 0;
            // Here the main value is passed whether or not the condition is cleared, and the sub
            // value carries the progress. With value 12 and sub value 3, a cleared condition
            // passes 12 and 3, an open one 12 and 0. Other types pass 12 or 0 as the main value
            // and 0 as the sub value.
            if (type == QuestTargetType::StorySelectCardUse) {
                created = std::make_unique<SelectCardUseQuestPrecessData>();
                mainValue = static_cast<float>(value);
                setSubValue = cleared ? subValue : 0;
            } else {
                created = std::make_unique<NormalQuestProcessData>();
                mainValue = cleared ? static_cast<float>(value) : 0.0f;
            }
            // A repeated type keeps its first accumulator, which receives the further SetQuestData
            // call. The slot is filled at once, so the lookups below can use an entry without a
            // null check.
            auto& held = _questClearList[type];
            if (!held) held = std::move(created);
            held->SetQuestData(type, mainValue, setSubValue);
        }
    }
    _checkBattleEndImmediately = false;
    _battleEndImmediatelyTimeTicks = 0;
}

void StoryBattleData::SetQuestTargetTypeToValue(QuestTargetType questTargetType, float mainValue, int subValue) {
    auto it = _questClearList.find(questTargetType);
    if (it != _questClearList.end()) it->second->SetQuestData(questTargetType, mainValue, subValue);
}

float StoryBattleData::GetQuestTargetTypeToValue(QuestTargetType questTargetType, int mainValue) const {
    auto it = _questClearList.find(questTargetType);
    return it == _questClearList.end() ? 0.0f : it->second->GetQuestValue(mainValue);
}

// The flag, not the time, says that an early end is set. Call this after SetData, which resets
// both.
void StoryBattleData::SetBattleEndImmediatelyData(int64_t endTimeTicks) {
    _checkBattleEndImmediately = true;
    _battleEndImmediatelyTimeTicks = endTimeTicks;
}

}  // namespace krov
