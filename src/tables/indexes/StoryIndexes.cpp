/*
 * Turns the stage difficulty sheet into three maps that belong together: main story number to its
 * row and sub-story chain, and, for normal and for hard, ladder tier to main story number. A
 * number enters a tier map only after the story map has taken it, so a number found by tier can be
 * used to fetch sub-stories. Reverse questions, from a story or sub-story back to its difficulty
 * or tier, are answered by scanning.
 */
#include "tables/indexes/StoryIndexes.h"

#include <algorithm>
#include <string>

#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"

namespace krov {

using Story = TableCustomDataManager::StoryData;

namespace {

// -1 cannot clash with a stored number, because InitializeData adds only numbers above 0.
int MainStoryOf(const Story::TierMap& difficulty, LadderTier tier) {
    const int* no = difficulty.Find(tier);
    return no ? *no : -1;
}

bool HoldsMainStory(const Story::TierMap& difficulty, int mainStoryTableNo) {
    return std::any_of(difficulty.begin(), difficulty.end(), [&](const auto& entry) { return entry.second == mainStoryTableNo; });
}

}  // namespace

void Story::InitializeData() {
    for (const auto& [no, row] : TableStageDifficulty::GetSheet()) {
        // A number of 0 or less means the tier has no story in that difficulty. Normal is added
        // before hard, so a row with 5 in both columns files 5 as normal, and the hard call logs a
        // duplicate and stops.
        if (row->storyNormal() > 0) AddMainStory(row->storyNormal(), row->ladderTier(), _normalMainStoryTableNoDictionary);
        if (row->storyHard() > 0) AddMainStory(row->storyHard(), row->ladderTier(), _hardMainStoryTableNoDictionary);
    }
}

void Story::AddMainStory(int mainStoryTableNo, LadderTier tier, TierMap& difficulty) {
    const TableMainStoryData* mainStory = TableMainStory::GetData(mainStoryTableNo);
    if (!mainStory) {
        Debug::LogErrorWithAdditionalData("[StoryData] CreateCustomMainStoryData, mainStoryTableData is null. key= ",
                                          std::to_string(mainStoryTableNo));
        return;
    }
    // The story map is shared by both difficulties, so a main story number can belong to just one
    // tier and one difficulty.
    if (_customMainStoryDataDictionary.Contains(mainStoryTableNo)) {
        Debug::LogErrorWithAdditionalData(
            "[StoryData] CreateCustomMainStoryData, _customMainStoryDataDictionary already contain key. key= ",
            std::to_string(mainStoryTableNo));
        return;
    }
    // The chain walk ends at a link back into the chain, so looping data cannot hang the build.
    _customMainStoryDataDictionary.Add(mainStoryTableNo, CustomMainStoryData(mainStory, StagesOfChapter(mainStoryTableNo)));
    difficulty.Set(tier, mainStoryTableNo);
}

void Story::ClearData() {
    _customMainStoryDataDictionary.clear();
    _normalMainStoryTableNoDictionary.clear();
    _hardMainStoryTableNoDictionary.clear();
}

// The result points into the index, so it must not be used after ClearData.
const std::vector<const TableSubStoryData*>* Story::GetSubStoryTableDataList(int mainStoryTableNo) const {
    const CustomMainStoryData* story = _customMainStoryDataDictionary.Find(mainStoryTableNo);
    return story ? &story->subStoryTableDataList() : nullptr;
}

int Story::GetNormalMainStoryTableNoByTier(LadderTier tier) const {
    return MainStoryOf(_normalMainStoryTableNoDictionary, tier);
}

int Story::GetHardMainStoryTableNoByTier(LadderTier tier) const { return MainStoryOf(_hardMainStoryTableNoDictionary, tier); }

std::map<LadderTier, int> Story::GetSortedNormalMainStoryTableNoDictionary() const {
    return {_normalMainStoryTableNoDictionary.begin(), _normalMainStoryTableNoDictionary.end()};
}

std::map<LadderTier, int> Story::GetSortedHardMainStoryTableNoDictionary() const {
    return {_hardMainStoryTableNoDictionary.begin(), _hardMainStoryTableNoDictionary.end()};
}

BattleModeType Story::GetDifficultyByTableNo(int mainStoryTableNo) const {
    // The order of the two tests does not affect the result, since AddMainStory lets a number into
    // only one of the maps.
    if (HoldsMainStory(_normalMainStoryTableNoDictionary, mainStoryTableNo)) return BattleModeType::NormalStory;
    if (HoldsMainStory(_hardMainStoryTableNoDictionary, mainStoryTableNo)) return BattleModeType::HardStory;
    return BattleModeType::NONE;
}

LadderTier Story::GetLadderTierBySubStoryNo(int subStoryNo) const {
    if (subStoryNo <= 0) return LadderTier::NONE;
    for (const auto& [no, story] : _customMainStoryDataDictionary) {
        const auto& subStories = story.subStoryTableDataList();
        // The first story whose chain holds the sub-story settles the answer; no later story is
        // tried.
        if (std::none_of(subStories.begin(), subStories.end(), [&](const auto* sub) { return sub->no() == subStoryNo; }))
            continue;
        int mainNo = story.mainStoryTableData()->no();
        if (mainNo < 1) return LadderTier::NONE;
        // Only the normal map is searched. If sub-story 12 sits in main story 3, the result is the
        // tier that maps to 3 there, or NONE when 3 is a hard story.
        for (const auto& [tier, normalNo] : _normalMainStoryTableNoDictionary)
            if (normalNo == mainNo) return tier;
        return LadderTier::NONE;
    }
    return LadderTier::NONE;
}

}  // namespace krov
