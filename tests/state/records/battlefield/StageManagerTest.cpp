#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/StageTables.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

using namespace krov;

// The sample data: mode Ladder, rule 1 picks stage 1; tile size 3, lines of 9, 11 and 9 tiles.
class StageManagerTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        stage.InitStage(LadderTier::Prologue, BattleModeType::Ladder, 1);
    }
    StageManager stage;
};

TEST_F(StageManagerTest, TheRuleSelectsTheStageAndTheGeometry) {
    ASSERT_NE(stage.curStageData(), nullptr);
    EXPECT_EQ(stage.curStageData()->no(), 1);
    EXPECT_EQ(stage.lineCount(), 3);
    EXPECT_EQ(stage.GetTileCount(LineType::Middle), 11);
    EXPECT_EQ(stage.tileSize(), 3);
    EXPECT_EQ(stage.convertTileSize(), 3'000);
    EXPECT_EQ(stage.GetLineLength(LineType::Top), 27'000);
    EXPECT_EQ(stage.GetLineLimitPosition(LineType::Top, true), 24'000);
    EXPECT_EQ(stage.GetLineLimitPosition(LineType::Top, false), 0);
    EXPECT_FLOAT_EQ(stage.GetLineStartPosition(LineType::Top), -12.0f);
    EXPECT_EQ(stage.GetBulletSpeedStandardDistance(), 60);
}

TEST_F(StageManagerTest, PositionsMirrorBetweenTheSides) {
    EXPECT_EQ(stage.ConvertUnitPositionFromTileNo(false, LineType::Top, 0, 250), 250);
    EXPECT_EQ(stage.ConvertUnitPositionFromTileNo(true, LineType::Top, 0, 250), 23'750);
    EXPECT_EQ(stage.ConvertToEnemyPosition(LineType::Top, 23'750), 250);
    EXPECT_EQ(stage.ConvertUnitPositionFromTileNo(false, LineType::Middle, 4, 0), 12'000);
    EXPECT_EQ(stage.ReverseTileNo(LineType::Top, 0), 8);
    EXPECT_EQ(stage.ReverseTileNo(LineType::Middle, 3), 7);
    // Counted from the right-hand end, the middle line starts two tiles further off than the others.
    EXPECT_EQ(stage.LineShift(LineType::Middle, LineType::Top), 6'000);
    EXPECT_EQ(stage.LineShift(LineType::Top, LineType::Middle), -6'000);
    EXPECT_EQ(stage.LineShift(LineType::Top, LineType::Bottom), 0);
}

// A tile number far off the lane, as a server may send it, gives a position wrapped as 32-bit arithmetic wraps
// it, not an overflow.
TEST_F(StageManagerTest, ATileFarOffTheLaneWrapsItsPosition) {
    EXPECT_EQ(stage.ConvertUnitPositionFromTileNo(false, LineType::Top, 987'654, 0), -1'332'005'296);
    EXPECT_EQ(stage.ConvertUnitPositionFromTileNo(true, LineType::Top, 987'654, 0), 1'332'029'296);
    EXPECT_EQ(stage.ConvertUnitPositionFromTileNo(false, LineType::Top, -987'654, 0), 1'332'005'296);
}

TEST_F(StageManagerTest, AGivenStageWinsOverTheRulesChoice) {
    engine::LogCapture log;
    stage.InitStage(LadderTier::Prologue, BattleModeType::Ladder, 1, 2);
    EXPECT_EQ(stage.curStageData()->no(), 2);
    EXPECT_TRUE(log.Contains("[StageManager] InitState, BattleRuleTable= 1"));
    EXPECT_TRUE(log.Contains("[StageManager] InitState, StageTableNo= 2"));
    EXPECT_EQ(StageManager::GetTierStageTableNo(LadderTier::Show1), 2);
    EXPECT_EQ(StageManager::GetTierStageTableNo(LadderTier::NONE), 0) << "a tier without a row";
}

// The rule's map by a random tier: any tier value from the first up to the
// player's, through the engine's generator; a player without a tier has none
// to draw from, and tier 0 has no row, so no stage.
TEST_F(StageManagerTest, ARandomTierMapDrawsATierUpToThePlayers) {
    std::string rules;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/250_BattleRule.txt", rules));
    const auto row = rules.find("\n1\t3\t");
    ASSERT_NE(row, std::string::npos);
    rules[row + 3] = '2';
    WriteSheet("tabledata/250_BattleRule", rules);
    Reset();
    TableCustomDataManager::ClearTableCustomDataList();
    std::set<int> stages;
    for (uint64_t seed = 0; seed < 16; ++seed) {
        engine().random().Seed(seed);
        stage.InitStage(LadderTier::Show1, BattleModeType::Ladder, 1);
        ASSERT_NE(stage.curStageData(), nullptr);
        stages.insert(stage.curStageData()->no());
    }
    EXPECT_EQ(stages, (std::set<int>{1, 2})) << "the base maps of Prologue and Show1";
    engine::LogCapture log;
    stage.InitStage(LadderTier::NONE, BattleModeType::Ladder, 1);
    EXPECT_TRUE(log.Contains("[StageManager] InitState, StageTableNo= 0"));
    EXPECT_EQ(stage.curStageData(), nullptr);
}

TEST_F(StageManagerTest, WithoutAModeRowTheGeometryAnswersItsMarkers) {
    stage.InitStage(LadderTier::Prologue, static_cast<BattleModeType>(999), 1, 77);
    EXPECT_EQ(stage.curStageData(), nullptr);
    EXPECT_EQ(stage.tileSize(), -1);
    EXPECT_EQ(stage.convertTileSize(), -1'000);
    EXPECT_EQ(stage.GetBulletSpeedStandardDistance(), -1);
    EXPECT_EQ(stage.lineCount(), 0);
    EXPECT_EQ(stage.GetTileCount(LineType::Top), 0);
}

}  // namespace
