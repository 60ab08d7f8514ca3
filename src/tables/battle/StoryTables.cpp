/*
 * Chapters and stages come from two tables: a chapter row names its first stage and each stage row
 * names the next, while the remaining functions are tests on a single stage row.
 */
#include "tables/battle/StoryTables.h"

#include "framework/enums/EventEnums.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(MainStory, "tabledata/260_MainStory")
KROV_TABLE_DEFINE(SubStory, "tabledata/261_SubStory")

std::vector<const TableSubStoryData*> StagesOfChapter(int chapterNo) {
    std::vector<const TableSubStoryData*> stages;
    const auto* chapter = TableMainStory::GetData(chapterNo);
    if (!chapter) return stages;
    // Stages are compared by row pointer, so links running 1, 2, 3, 2 give stages 1, 2 and 3.
    for (const auto* stage = TableSubStory::GetData(chapter->subStoryInfo());
         stage && std::find(stages.begin(), stages.end(), stage) == stages.end();
         stage = TableSubStory::GetData(stage->subStoryLink()))
        stages.push_back(stage);
    return stages;
}

bool IsStoryRepeatBattle(const TableSubStoryData& stage, bool allConditionsMet, bool firstClearRewardTaken) {
    return stage.repeatType() == RepeatType::Repeat && allConditionsMet && firstClearRewardTaken;
}

bool PaysStoryRepeatReward(const TableSubStoryData& stage) {
    // An activation of 0 withholds the reward even when one is filled in.
    return stage.storyRepeatRewardActivate() >= 1 && stage.storyRepeatReward() > 0;
}

bool HasStoryBattleDialogue(const TableSubStoryData& stage) { return stage.battleStoryUseType() > 0; }

}  // namespace krov
