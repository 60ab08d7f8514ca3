/*
 * Checks the story progress records and the battle state built from them. A stage record holds
 * three condition flags and a reward flag, and its number leads to a table row that says whether
 * the stage repeats and what its conditions count. StoryBattleData takes such a record through
 * SetData, which sets up one accumulator per distinct condition type; values can be read and
 * written only after that. The battle tests write their own small sheet, so their expected numbers
 * come from the rows in this code.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "state/records/story/StoryBattleData.h"
#include "state/records/story/StoryFindingData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/core/TableFixture.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

TEST(SubStoryDataTest, TakesTheConditionsOfTheSamePlayersSameStageOnly) {
    engine::LogCapture log;
    // Numbers and flags may arrive as strings, as "5" and "true" do here. The third condition is
    // missing and reads as false, which leaves the stage incomplete.
    auto stage = SubStoryData::ConvertToData(
        HTTPResponse::Parse(R"({"userNo": "5", "storyNo": 7, "firstCond": true, "secondCond": "true"})"));
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->IsComplete());
    EXPECT_FALSE(stage->isGetReward());

    // The first update differs in player and the second in stage. Both carry every flag as true,
    // so the third condition staying false shows that neither was taken, not even in part.
    stage->UpdateData(SubStoryData(6, 7, true, true, true, true));
    stage->UpdateData(SubStoryData(5, 8, true, true, true, true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SubStoryData] UpdateData, _userNo is not equal"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SubStoryData] UpdateData, _storyNo is not equal"));
    EXPECT_FALSE(stage->isThirdConditionClear());

    stage->UpdateData(SubStoryData(5, 7, true, true, true, true));
    EXPECT_TRUE(stage->IsComplete());
    EXPECT_TRUE(stage->isGetReward());
    EXPECT_EQ(SubStoryData::ConvertToData(HTTPResponse::Parse("null")), nullptr);
}

TEST(MainStoryDataTest, ChecksThatAnUpdateIsOfTheSamePlayerAndStory) {
    engine::LogCapture log;
    auto story = MainStoryData::ConvertToData(HTTPResponse::Parse(R"({"userNo": 5, "storyNo": 3})"));
    ASSERT_NE(story, nullptr);
    // A matching update must log nothing. This is checked before the two mismatched ones, as the
    // capture keeps their lines too.
    story->UpdateData(MainStoryData(5, 3));
    EXPECT_TRUE(log.Lines().empty());
    story->UpdateData(MainStoryData(6, 3));
    story->UpdateData(MainStoryData(5, 4));
    EXPECT_TRUE(log.Contains("[MainStoryData] UpdateData, _userNo is not equal."));
    EXPECT_TRUE(log.Contains("[MainStoryData] UpdateData, _storyNo is not equal."));
}

}  // namespace

namespace {

using namespace krov;

// Rows have to follow this order of 24 tab-separated cells. Each condition takes four: a name, the
// type in c, and the values v and s. A counted card is named in v with its target in s, as in 143,
// 12, 3; a normal type has its target in v, as in 11, 4, 0.
constexpr const char* kSubStoryHeader =
    "no\tbattleRuleInfo\tsubStoryLink\tbattleStoryUseType\tworldStoryTriggerType\tsubStoryName\trepeatType"
    "\tquestName1\tc1\tv1\ts1\tquestName2\tc2\tv2\ts2\tquestName3\tc3\tv3\ts3"
    "\tstoryFirstClearReward\tstoryRepeatRewardActivate\tstoryRepeatReward\tresourceRoute\tresourceName\n";

// Stage 10 repeats; 11 does not; 12 has no repeat type; 20 counts two cards;
// 21 has two conditions of one normal type; 22 a condition whose value
// cells are empty.
class StoryBattleRecordsTest : public testsupport::TableFixture {
protected:
    // The sheets are written in the constructor, so they are in place before a test body makes its
    // first lookup. The text sheets hold the single key -1, the one the stage rows use for their
    // names.
    StoryBattleRecordsTest() {
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                                 "tabledatalocalize/1001_UIString_ENG"})
            WriteSheet(path, "no\ttext\n-1\t\n");
        WriteSheet("tabledata/261_SubStory",
                   std::string(kSubStoryHeader) +
                       "10\t1\t0\t-1\t0\t-1\t1\t-1\t11\t1\t0\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t1\t1\t2\t-\t-\n"
                       "11\t1\t0\t-1\t0\t-1\t2\t-1\t11\t1\t0\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t1\t1\t2\t-\t-\n"
                       "12\t1\t0\t-1\t0\t-1\t0\t-1\t11\t1\t0\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t1\t1\t2\t-\t-\n"
                       "20\t1\t0\t-1\t0\t-1\t1\t-1\t143\t12\t3\t-1\t143\t15\t2\t-1\t142\t90\t0\t1\t1\t2\t-\t-\n"
                       "21\t1\t0\t-1\t0\t-1\t1\t-1\t11\t4\t0\t-1\t11\t7\t0\t-1\t-1\t-1\t-1\t1\t1\t2\t-\t-\n"
                       "22\t1\t0\t-1\t0\t-1\t1\t-1\t143\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t1\t1\t2\t-\t-\n");
    }
};

TEST_F(StoryBattleRecordsTest, RepeatBattleNeedsARepeatingCompleteRewardedStage) {
    struct Case {
        int stage;
        bool complete, rewarded, repeat;
    } cases[] = {{10, true, true, true},   {10, true, false, false}, {10, false, true, false},
                 {11, true, true, false},  {12, true, true, false},  {99, true, true, false}};
    // One flag fills all three conditions, so a case is either fully complete or not at all. A
    // repeat needs a row with repeat type 1, completion and the reward together; stage 99 has no
    // row and has to give false.
    for (const auto& c : cases)
        EXPECT_EQ(SubStoryData(1, c.stage, c.complete, c.complete, c.complete, c.rewarded).IsRepeatBattle(), c.repeat)
            << "stage " << c.stage;
}

TEST_F(StoryBattleRecordsTest, ConditionFlagsByIndex) {
    SubStoryData stage(1, 10, true, false, true, false);
    EXPECT_TRUE(stage.GetIndexToClearConditionState(0));
    EXPECT_FALSE(stage.GetIndexToClearConditionState(1));
    EXPECT_TRUE(stage.GetIndexToClearConditionState(2));
    // Indexes outside 0 to 2 give false. The first and third flags are true here, so clamping 3 or
    // -1 to the nearest valid index would be noticed.
    EXPECT_FALSE(stage.GetIndexToClearConditionState(3));
    EXPECT_FALSE(stage.GetIndexToClearConditionState(-1));
}

TEST_F(StoryBattleRecordsTest, MetConditionsStartAtTheirTargetAndOthersAtZero) {
    StoryBattleData battle;
    // Row 20 has types 143, 143 and 142, which makes two accumulators, the first counting cards 12
    // and 15 separately. Only the first condition is met, so card 12 starts at its target of 3 and
    // card 15 at 0, not at its target of 2.
    battle.SetData(SubStoryData(1, 20, true, false, false, false));
    ASSERT_NE(battle.subTableData(), nullptr);
    EXPECT_EQ(battle.questTargetCount(), 2u) << "one accumulator per distinct type";
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 12), 3);
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 15), 0);
    // A card that no condition names reads as 0, so asking for one needs no check beforehand.
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 0), 0);
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::StoryBattleTimeAttack, 0), 0);

    battle.SetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 15, 2);
    battle.SetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 9, 0);
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 15), 2);
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 0), 0) << "untracked type ignored";

    // Ending at once is off until a time is set; setting the time also raises the flag.
    EXPECT_FALSE(battle.checkBattleEndImmediately());
    battle.SetBattleEndImmediatelyData(20'000'000);
    EXPECT_TRUE(battle.checkBattleEndImmediately());
    EXPECT_EQ(battle.battleEndImmediatelyTimeTicks(), 20'000'000);
}

TEST_F(StoryBattleRecordsTest, TwoConditionsOfOneNormalTypeShareTheLaterStart) {
    StoryBattleData battle;
    // Both conditions have type 11, with targets 4 and 7, and a normal type keeps a single number.
    // The start of the later condition replaces the earlier one, so the result is 7 and not 4 or
    // 11.
    battle.SetData(SubStoryData(1, 21, true, true, false, false));
    EXPECT_EQ(battle.questTargetCount(), 1u);
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 0), 7);
    // Now the first condition is met and the second is not: the start of 4 is overwritten with 0.
    // The earlier 7 is gone too, so a second SetData does not build on the first.
    battle.SetData(SubStoryData(1, 21, true, false, false, false));
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 0), 0);
}

TEST_F(StoryBattleRecordsTest, AConditionWithoutValuesStartsAtZero) {
    StoryBattleData battle;
    // The condition counts as met, but its cells hold -1 for both card and target. The type still
    // gets its accumulator, which starts at 0 and not at -1.
    battle.SetData(SubStoryData(1, 22, true, false, false, false));
    EXPECT_EQ(battle.questTargetCount(), 1u);
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 0), 0);
}

// A record of a stage the table lacks (a table older than the server's
// stages) fights with nothing tracked rather than reading a missing row.
TEST_F(StoryBattleRecordsTest, AStageWithoutATableRowTracksNothing) {
    StoryBattleData battle;
    battle.SetData(SubStoryData(1, 99, true, true, false, false));
    EXPECT_EQ(battle.subTableData(), nullptr);
    ASSERT_NE(battle.subData(), nullptr);
    EXPECT_EQ(battle.subData()->storyNo(), 99);
    EXPECT_EQ(battle.questTargetCount(), 0u);
    // Without a row there is no accumulator to write to, so the 3 is dropped and the read gives 0.
    // The stage record itself is still kept, so subData can be used while subTableData is null.
    battle.SetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 12, 3);
    EXPECT_EQ(battle.GetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 12), 0);
    EXPECT_FALSE(battle.checkBattleEndImmediately());
}

TEST(StoryFindingDataTest, FoundOnlyWithEveryPartSet) {
    StoryFindingData finding;
    EXPECT_FALSE(finding.IsFindSuccess());
    // The -1 marks the last number as not set, and one such part is enough to make the search
    // unsuccessful. Setting the data again with 101 in its place completes it.
    finding.SetData(LadderTier::Prologue, BattleModeType::NormalStory, 100, -1);
    EXPECT_FALSE(finding.IsFindSuccess());
    finding.SetData(LadderTier::Prologue, BattleModeType::NormalStory, 100, 101);
    EXPECT_TRUE(finding.IsFindSuccess());
}

}  // namespace
