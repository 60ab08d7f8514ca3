/*
 * Builds story progress records from JSON replies, feeds them updates and uses a captured log to
 * see which mismatches are reported.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "net/http/core/HTTPResponse.h"
#include "story/records/StoryRecords.h"

namespace {

using namespace krov;

TEST(SubStoryDataTest, TakesTheConditionsOfTheSamePlayersSameStageOnly) {
    engine::LogCapture log;
    // The quoted "5" has to parse as the number 5, or the matching update near the end would not
    // be taken.
    auto stage = SubStoryData::ConvertToData(
        HTTPResponse::Parse(R"({"userNo": "5", "storyNo": 7, "firstCond": true, "secondCond": "true"})"));
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->IsComplete());
    EXPECT_FALSE(stage->isGetReward());

    // Each update differs in one number, 6 against 5 and then 8 against 7, so each error belongs
    // to its own check. Both carry only true flags, so a third condition still false shows neither
    // was applied.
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
    story->UpdateData(MainStoryData(5, 3));
    // Checked before the mismatches, because the capture keeps adding lines.
    EXPECT_TRUE(log.Lines().empty());
    story->UpdateData(MainStoryData(6, 3));
    story->UpdateData(MainStoryData(5, 4));
    EXPECT_TRUE(log.Contains("[MainStoryData] UpdateData, _userNo is not equal."));
    EXPECT_TRUE(log.Contains("[MainStoryData] UpdateData, _storyNo is not equal."));
}

}  // namespace
