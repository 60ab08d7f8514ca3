#pragma once

#include <map>
#include <vector>

#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class BattleModeType : int;
enum class LadderTier : int;

class TableMainStoryData;
class TableSubStoryData;

// The main stories of each ladder tier in a normal and a hard difficulty,
// each with its chain of sub-stories.
class TableCustomDataManager::StoryData : public TableCustomDataManager::TableCustomData {
public:
    class CustomMainStoryData {
    public:
        CustomMainStoryData(const TableMainStoryData* mainStory, std::vector<const TableSubStoryData*> subStories)
            : _mainStoryTableData(mainStory), _subStoryTableDataList(std::move(subStories)) {}
        const TableMainStoryData* mainStoryTableData() const { return _mainStoryTableData; }
        const std::vector<const TableSubStoryData*>& subStoryTableDataList() const { return _subStoryTableDataList; }

    private:
        const TableMainStoryData* _mainStoryTableData;
        std::vector<const TableSubStoryData*> _subStoryTableDataList;
    };
    using TierMap = OrderedMap<LadderTier, int>;

    void InitializeData() override;
    void ClearData() override;

    // The sub-stories of the main story in chain order, or none.
    const std::vector<const TableSubStoryData*>* GetSubStoryTableDataList(int mainStoryTableNo) const;
    // The main story of the tier in that difficulty, or -1.
    int GetNormalMainStoryTableNoByTier(LadderTier tier) const;
    int GetHardMainStoryTableNoByTier(LadderTier tier) const;
    // A new copy of the difficulty's entries by ascending tier value.
    std::map<LadderTier, int> GetSortedNormalMainStoryTableNoDictionary() const;
    std::map<LadderTier, int> GetSortedHardMainStoryTableNoDictionary() const;
    // NormalStory or HardStory by the map that holds the main story, else NONE.
    BattleModeType GetDifficultyByTableNo(int mainStoryTableNo) const;
    // The tier whose normal main story holds the sub-story, or NONE.
    LadderTier GetLadderTierBySubStoryNo(int subStoryNo) const;

private:
    void AddMainStory(int mainStoryTableNo, LadderTier tier, TierMap& difficulty);

    OrderedMap<int, CustomMainStoryData> _customMainStoryDataDictionary;
    TierMap _normalMainStoryTableNoDictionary;
    TierMap _hardMainStoryTableNoDictionary;
};

}  // namespace krov
