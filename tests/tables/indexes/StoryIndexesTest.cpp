/*
 * Checks how story lookups are put together from three linked sheets. A stage-difficulty row names
 * a normal and a hard main story for a tier, a main story names its first sub-story, and
 * sub-stories link to the next one. The sheets contain a repeated story, a missing story, broken
 * links and a loop, and the index still has to answer. Log capture confirms that the first two are
 * reported.
 */
#include <gmock/gmock.h>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/indexes/StoryIndexes.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;
using testsupport::RowOf;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::Pair;

SheetRow DifficultyRow(int no, LadderTier tier, int normal, int hard) {
    return std::move(RowOf<TableStageDifficultyData>(no).Set(1, static_cast<int>(tier)).Set(7, normal).Set(8, hard));
}
SheetRow MainRow(int no, int firstSubStory) {
    return std::move(RowOf<TableMainStoryData>(no).Set(4, 20001).Set(6, firstSubStory));
}
SheetRow SubRow(int no, int link) { return std::move(RowOf<TableSubStoryData>(no).Set(2, link).Set(5, 20002)); }

class StoryIndexesTest : public testsupport::IndexFixture {
protected:
    StoryIndexesTest() {
        WriteRows("tabledata/215_StageDifficulty",
                  {DifficultyRow(11, LadderTier::Show10, 1, 2), DifficultyRow(2, LadderTier::Show1, 3, 3),
                   DifficultyRow(3, LadderTier::Show1, 4, -1), DifficultyRow(4, LadderTier::Show2, 9, 0),
                   DifficultyRow(5, LadderTier::Show3, 5, 0)});
        WriteRows("tabledata/260_MainStory",
                  {MainRow(1, 10), MainRow(2, 20), MainRow(3, 30), MainRow(4, 40), MainRow(5, 50), MainRow(6, 60)});
        // The chains end in different ways: 11 has link 0, 20 has -1, and 30, 40 and 60 link to
        // rows that are not written. 50 and 51 point at each other.
        WriteRows("tabledata/261_SubStory", {SubRow(10, 11), SubRow(11, 0), SubRow(20, -1), SubRow(30, 31), SubRow(40, 41),
                                             SubRow(50, 51), SubRow(51, 50), SubRow(60, 61)});
    }
    std::shared_ptr<Manager::StoryData> Build() { return Get<Manager::StoryData>(Manager::kStoryData); }
    static std::vector<int> Numbers(const std::vector<const TableSubStoryData*>* list) {
        std::vector<int> nos;
        if (list)
            for (const auto* sub : *list) nos.push_back(sub->no());
        return nos;
    }
};

TEST_F(StoryIndexesTest, MainStoriesByTierAndDifficultyWithTheirChains) {
    // Has to start before Build, since the messages come from building the index.
    engine::LogCapture log;
    auto story = Build();
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(log.Contains("[StoryData] CreateCustomMainStoryData, _customMainStoryDataDictionary already contain key. "
                             "key= \t additionalData= 3"));
    EXPECT_TRUE(log.Contains("[StoryData] CreateCustomMainStoryData, mainStoryTableData is null. key= \t "
                             "additionalData= 9"));
    // Rows 2 and 3 are both for Show1, so normal story 3 gives way to 4, yet the sub-story list of
    // 3 stays.
    EXPECT_EQ(story->GetNormalMainStoryTableNoByTier(LadderTier::Show1), 4) << "a later row of the tier replaces";
    EXPECT_EQ(story->GetHardMainStoryTableNoByTier(LadderTier::Show1), -1) << "the repeated main story is left out";
    EXPECT_EQ(story->GetHardMainStoryTableNoByTier(LadderTier::Show10), 2);
    EXPECT_EQ(story->GetNormalMainStoryTableNoByTier(LadderTier::Show2), -1);
    EXPECT_THAT(Numbers(story->GetSubStoryTableDataList(1)), ElementsAre(10, 11));
    EXPECT_THAT(Numbers(story->GetSubStoryTableDataList(3)), ElementsAre(30)) << "both main stories of Show1 keep a list";
    EXPECT_THAT(Numbers(story->GetSubStoryTableDataList(4)), ElementsAre(40));
    EXPECT_EQ(story->GetSubStoryTableDataList(6), nullptr) << "named by no stage-difficulty row";
    EXPECT_EQ(story->GetSubStoryTableDataList(9), nullptr);

    // The expected order is by tier, although the Show10 row is written first. Show2 is absent
    // because its story 9 has no row.
    EXPECT_THAT(story->GetSortedNormalMainStoryTableNoDictionary(),
                ElementsAre(Pair(LadderTier::Show1, 4), Pair(LadderTier::Show3, 5), Pair(LadderTier::Show10, 1)));
    EXPECT_THAT(story->GetSortedHardMainStoryTableNoDictionary(), ElementsAre(Pair(LadderTier::Show10, 2)));
}

TEST_F(StoryIndexesTest, ALoopingSubStoryChainEndsTheBuild) {
    auto story = Build();
    // The walk goes 50, 51 and meets 50 again, so each is listed once; a walk that did not notice
    // would never finish.
    EXPECT_THAT(Numbers(story->GetSubStoryTableDataList(5)), ElementsAre(50, 51));
}

TEST_F(StoryIndexesTest, DifficultyAndTierOfStories) {
    auto story = Build();
    EXPECT_EQ(story->GetDifficultyByTableNo(1), BattleModeType::NormalStory);
    EXPECT_EQ(story->GetDifficultyByTableNo(2), BattleModeType::HardStory);
    EXPECT_EQ(story->GetDifficultyByTableNo(3), BattleModeType::NONE) << "replaced in the normal map";
    EXPECT_EQ(story->GetDifficultyByTableNo(6), BattleModeType::NONE);

    // A sub-story's tier is found through its main story: 11 follows 10 in the chain of story 1,
    // the normal story of Show10.
    EXPECT_EQ(story->GetLadderTierBySubStoryNo(11), LadderTier::Show10);
    EXPECT_EQ(story->GetLadderTierBySubStoryNo(40), LadderTier::Show1);
    EXPECT_EQ(story->GetLadderTierBySubStoryNo(20), LadderTier::NONE) << "a sub-story of a hard main story";
    // Sub-story 30 has a row and a list, but its main story 3 was replaced by 4 for Show1, so no
    // tier leads to it.
    EXPECT_EQ(story->GetLadderTierBySubStoryNo(30), LadderTier::NONE);
    EXPECT_EQ(story->GetLadderTierBySubStoryNo(0), LadderTier::NONE);
    EXPECT_EQ(story->GetLadderTierBySubStoryNo(999), LadderTier::NONE);

    // The pointer held here outlives the clear, so the emptied index must answer as if it had no
    // rows.
    Manager::ClearTableCustomDataList();
    EXPECT_EQ(story->GetNormalMainStoryTableNoByTier(LadderTier::Show10), -1);
    EXPECT_EQ(story->GetSubStoryTableDataList(1), nullptr);
}

}  // namespace
