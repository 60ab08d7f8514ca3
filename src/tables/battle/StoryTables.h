#pragma once

#include <string>
#include <vector>

#include "tables/core/Table.h"

namespace krov {

enum class BattleModeType : int;
enum class QuestTargetType : int;
enum class RepeatType : int;
enum class WorldStoryTriggerType : int;

// "tabledata/260_MainStory": a story chapter and its first stage.
#define KROV_TABLE_MainStory(X)                                            \
    X(SCALAR, BattleModeType, storyType, StoryType)                        \
    X(SCALAR, BattleModeType, modeType, ModeType)                          \
    X(SCALAR, int, mainStoryLink, MainStoryLink)                           \
    X(TEXT, mainStoryName, MainStoryName)                                  \
    X(SCALAR, int, mainStoryClearReward, MainStoryClearReward)             \
    X(SCALAR, int, subStoryInfo, SubStoryInfo)                             \
    X(SCALAR, std::string, bGMResourceName, BGMResourceName)               \
    X(SCALAR, std::string, resourceRoute, ResourceRoute)                   \
    X(SCALAR, std::string, resourceName, ResourceName)                     \
    X(SCALAR, std::string, backGroundResourceName, BackGroundResourceName) \
    X(SCALAR, std::string, backGroundPrefabName, BackGroundPrefabName)
KROV_TABLE_ROW(MainStory)

class TableMainStory : public TableBase<TableMainStory, TableMainStoryData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(MainStory)
    TableMainStory();
};

// "tabledata/261_SubStory": a story stage; condition k is element k of the
// five interleaved condition lists.
#define KROV_TABLE_SubStory(X)                                                              \
    X(SCALAR, int, battleRuleInfo, BattleRuleInfo)                                          \
    X(SCALAR, int, subStoryLink, SubStoryLink)                                              \
    X(SCALAR, int, battleStoryUseType, BattleStoryUseType)                                  \
    X(SCALAR, WorldStoryTriggerType, worldStoryTriggerType, WorldStoryTriggerType)          \
    X(TEXT, subStoryName, SubStoryName)                                                     \
    X(SCALAR, RepeatType, repeatType, RepeatType)                                           \
    X(GROUP, 3, 4)                                                                          \
    X(TEXT_LIST, questName, QuestName, 3)                                                   \
    X(LIST, QuestTargetType, storyFirstClearConditionalList, StoryFirstClearConditional, 3) \
    X(LIST, int, firstClearConditionalValueList, FirstClearConditionalValue, 3)             \
    X(LIST, int, firstClearConditionalSubValueList, FirstClearConditionalSubValue, 3)       \
    X(SCALAR, int, storyFirstClearReward, StoryFirstClearReward)                            \
    X(SCALAR, int, storyRepeatRewardActivate, StoryRepeatRewardActivate)                    \
    X(SCALAR, int, storyRepeatReward, StoryRepeatReward)                                    \
    X(SCALAR, std::string, resourceRoute, ResourceRoute)                                    \
    X(SCALAR, std::string, resourceName, ResourceName)
KROV_TABLE_ROW(SubStory)

class TableSubStory : public TableBase<TableSubStory, TableSubStoryData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(SubStory)
    TableSubStory();
};

// The stages of a chapter in play order: from its first stage along each
// stage's link until a number names no stage. A link back to a stage of the
// chain also ends it, so that malformed data cannot loop.
std::vector<const TableSubStoryData*> StagesOfChapter(int chapterNo);
// A stage is played as a repeat battle once it repeats, all three of its
// conditions are met and its first-clear reward is taken.
bool IsStoryRepeatBattle(const TableSubStoryData& stage, bool allConditionsMet, bool firstClearRewardTaken);
// Whether a repeat battle's win pays the repeat reward.
bool PaysStoryRepeatReward(const TableSubStoryData& stage);
// Whether the stage plays an in-battle dialogue (-1 and 0 name none).
bool HasStoryBattleDialogue(const TableSubStoryData& stage);

}  // namespace krov
