#pragma once

#include <memory>
#include <string>
#include <vector>

namespace krov {

enum class QuestTargetType : int;

class EventData;
class StoryFindingData;

// Story and quests. Stateless; a failure is logged and answered neutrally
// (rules/RuleSupport.h).
namespace KROVUtil {

// The latest cleared stage whose reward waits, and the first stage still to play.
void FindStory(StoryFindingData& unrewardedStory, StoryFindingData& lastStory);
std::string GetSingleQuestTargetNameStr(QuestTargetType questTargetType, int mainValue, const std::string& defaultStr);
std::string GetSingleQuestTargetClearConditionValueStr(QuestTargetType questTargetType, float currentValue,
                                                       float mainValue, float subValue, bool& isTimerInfo,
                                                       bool& isFail);
bool IsAllClearEventQuest(const std::vector<std::shared_ptr<EventData>>* eventDataList);

}  // namespace KROVUtil
}  // namespace krov
