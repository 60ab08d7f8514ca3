/*
 * Writes battle mode, rule, tile and stage difficulty sheets, builds the index that joins them and
 * checks its answers for modes, rules and ladder tiers. The fixture constructor writes the sheets,
 * so a test can call Build at once. A rule record brings together a mode row, a rule row and the
 * tiles of each lane, and it stays usable after the index is cleared. To see changed sheets, a
 * test has to reload the tables, clear the custom data and build again, in that order.
 */
#include <gmock/gmock.h>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TileTables.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/protocol/BattleRecords.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;
using Protocol::TeamDirection;
using testsupport::Entries;
using testsupport::RowOf;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// A mode row: type, then its rule list (cells 4-13) and ticket columns.
SheetRow ModeRow(int no, BattleModeType type, std::vector<int> rules) {
    SheetRow row = RowOf<TableBattleModeData>(no);
    // These fixed numbers come back through the index: 7 as the story limit, 30 as the result
    // processing time, 5 as the initial tickets and 1 as the tickets used.
    row.Set(1, static_cast<int>(type)).Set(2, 7).Set(14, 30).Set(15, 5).Set(17, 1);
    // The rule list has ten cells, so an eleventh rule would land in cell 14 and replace the
    // processing time.
    for (size_t i = 0; i < rules.size(); ++i) row.Set(4 + static_cast<int>(i), rules[i]);
    return row;
}

// A rule row with lanes of (tile count, tile-init row, fixed-tile row); "-1" leaves a cell empty.
SheetRow RuleRow(int no, int battleTime, const std::vector<std::array<int, 3>>& lanes) {
    SheetRow row = RowOf<TableBattleRuleData>(no);
    row.Set(13, battleTime);
    for (size_t i = 0; i < lanes.size(); ++i) {
        // Each lane takes four cells: lane 0 starts at 26 and lane 1 at 30. The second cell of a
        // lane is left as RowOf made it.
        int at = 26 + 4 * static_cast<int>(i);
        row.Set(at, lanes[i][0]).Set(at + 2, lanes[i][1]).Set(at + 3, lanes[i][2]);
    }
    return row;
}

// A tile row of either tile table: team 1's numbers (cells 1-20), team 2's (21-40).
template <class Row>
SheetRow TileRow(int no, const std::vector<int>& team1, const std::vector<int>& team2) {
    SheetRow row = RowOf<Row>(no);
    // Twenty numbers is the limit for team 1; one more would spill into cell 21, where team 2
    // begins.
    for (size_t i = 0; i < team1.size(); ++i) row.Set(1 + static_cast<int>(i), team1[i]);
    for (size_t i = 0; i < team2.size(); ++i) row.Set(21 + static_cast<int>(i), team2[i]);
    return row;
}

SheetRow DifficultyRow(int no, LadderTier tier, int ruleNo) {
    return std::move(RowOf<TableStageDifficultyData>(no).Set(1, static_cast<int>(tier)).Set(9, ruleNo));
}

class BattleModeStageDataTest : public testsupport::IndexFixture {
protected:
    // The sheets carry gaps on purpose. Rule 99 in the Ladder list has no row, and Ladder and
    // Show1 both appear twice. Lane 2 of rule 12 has no tile count and names tile-init row 5,
    // which does not exist, while lane 1 of rule 13 has fixed tiles but no count.
    BattleModeStageDataTest() {
        WriteRows("tabledata/240_BattleMode",
                  {ModeRow(1, BattleModeType::Ladder, {12, 99, 13}), ModeRow(2, BattleModeType::Ladder, {13}),
                   ModeRow(3, BattleModeType::NONE, {12}), ModeRow(4, BattleModeType::Training, {})});
        WriteRows("tabledata/250_BattleRule",
                  {RuleRow(12, 180, {{9, 1, 2}, {5, 1, -1}, {-1, 5, -1}}), RuleRow(13, 120, {{9, -1, 2}, {-1, -1, 2}})});
        WriteRows("tabledata/221_StageTileInit", {TileRow<TableStageTileInitData>(1, {0, 1, 2}, {0, 1})});
        WriteRows("tabledata/222_StageFixedTIleInit", {TileRow<TableStageFixedTIleInitData>(2, {0}, {0, 1})});
        WriteRows("tabledata/215_StageDifficulty",
                  {DifficultyRow(2, LadderTier::Show1, 12), DifficultyRow(3, LadderTier::Show1, 13),
                   DifficultyRow(4, LadderTier::Show2, 0)});
    }
    std::shared_ptr<Manager::BattleModeStageData> Build() {
        return Get<Manager::BattleModeStageData>(Manager::kBattleModeStageData);
    }
};

TEST_F(BattleModeStageDataTest, RulesOfAModeInListOrderWithMissingRulesSkipped) {
    // The duplicate Ladder row is reported while the index is being built, so the capture has to
    // start before Build.
    engine::LogCapture log;
    auto modes = Build();
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(log.Contains("[BattleModeStageData] InitializeData, _battleModeTableDataDictionary already contain key. "
                             "key= \t additionalData= Ladder"));
    EXPECT_EQ(modes->GetBattleRuleTableData(BattleModeType::Ladder, 0)->no(), 12) << "below 1: the first rule";
    EXPECT_EQ(modes->GetBattleRuleTableData(BattleModeType::Ladder, -3)->no(), 12);
    EXPECT_EQ(modes->GetBattleRuleTableData(BattleModeType::Ladder, 13)->no(), 13);
    EXPECT_EQ(modes->GetBattleRuleData(BattleModeType::Ladder, 99), nullptr);
    EXPECT_EQ(modes->GetBattleModeTableData(BattleModeType::Ladder, 13)->no(), 1) << "the first row of the mode wins";
    EXPECT_EQ(modes->GetBattleRuleData(BattleModeType::Training, 0), nullptr) << "an empty rule list";
    // The NONE row does list rule 12, which exists, so the null comes from the mode type and not
    // from a missing rule.
    EXPECT_EQ(modes->GetBattleRuleData(BattleModeType::NONE, 0), nullptr);

    EXPECT_EQ(modes->GetResultProcessingTime(BattleModeType::Ladder, 12), 30);
    EXPECT_EQ(modes->GetInitTicket(BattleModeType::Ladder, 12), 5);
    EXPECT_EQ(modes->GetCountOfTicketsUsed(BattleModeType::Ladder, 12), 1);
    EXPECT_EQ(modes->GetBattleModeLimitStory(BattleModeType::Ladder, 12), 7);
    EXPECT_EQ(modes->GetBattleModeInGameBattleTime(BattleModeType::Ladder, 13), 120.0f);
    // When no record matches, the number getters answer -1 and the battle time answers 0, so
    // callers get a value to test instead of an exception.
    EXPECT_EQ(modes->GetResultProcessingTime(BattleModeType::Ladder, 99), -1);
    EXPECT_EQ(modes->GetInitTicket(BattleModeType::Wave, 0), -1);
    EXPECT_EQ(modes->GetCountOfTicketsUsed(BattleModeType::Training, 0), -1);
    EXPECT_EQ(modes->GetBattleModeLimitStory(BattleModeType::Ladder, 99), -1);
    EXPECT_EQ(modes->GetBattleModeInGameBattleTime(BattleModeType::Wave, 0), 0.0f);
}

TEST_F(BattleModeStageDataTest, RightTeamTilesAreMirroredWithinTheirLane) {
    auto rule = Build()->GetBattleRuleData(BattleModeType::Ladder, 12);
    ASSERT_NE(rule, nullptr);
    EXPECT_THAT(Entries(rule->lineTileCountDictionary()), ElementsAre(Pair(0, 9), Pair(1, 5)));
    EXPECT_EQ(rule->totalTileCount(), 14);
    EXPECT_THAT(Entries(rule->lineLeftTileListDictionary()), ElementsAre(Pair(0, ElementsAre(0, 1, 2)), Pair(1, ElementsAre(0, 1, 2))));
    // Team 2's tiles are stored as counted from its own end and turn into count - 1 - tile. Tiles
    // 0 and 1 become 8 and 7 in the lane of nine, and 4 and 3 in the lane of five.
    EXPECT_THAT(Entries(rule->lineRightTileListDictionary()), ElementsAre(Pair(0, ElementsAre(8, 7)), Pair(1, ElementsAre(4, 3))));
    EXPECT_THAT(Entries(rule->lineLeftFixedTileListDictionary()), ElementsAre(Pair(0, ElementsAre(0))));
    EXPECT_THAT(Entries(rule->lineRightFixedTileListDictionary()), ElementsAre(Pair(0, ElementsAre(8, 7))));
    EXPECT_EQ(rule->GetFixedTileCount(TeamDirection::TEAM_LEFT), 1);
    EXPECT_EQ(rule->GetFixedTileCount(TeamDirection::TEAM_RIGHT), 2);
    EXPECT_EQ(rule->GetFixedTileCount(TeamDirection::NONE_TD), 0);
    EXPECT_EQ(rule->GetTotalFixedTileCount(), 3);
}

// Lane 1 of rule 13 has no tile count to mirror against, so its right-hand list stays empty, yet
// its two right-hand tiles still count. Each lane thus adds 1 left and 2 right, giving 6 in total
// and 4 on the right. Star tiles are what the fixed ones leave over: 9 - 6 = 3 here, and 14 - 3 =
// 11 for rule 12.
TEST_F(BattleModeStageDataTest, FixedTilesOfALaneWithoutCountAreCountedButNotListedRight) {
    auto modes = Build();
    auto rule = modes->GetBattleRuleData(BattleModeType::Ladder, 13);
    ASSERT_NE(rule, nullptr);
    EXPECT_THAT(Entries(rule->lineLeftTileListDictionary()), IsEmpty()) << "no tile-init row";
    EXPECT_THAT(Entries(rule->lineLeftFixedTileListDictionary()), ElementsAre(Pair(0, ElementsAre(0)), Pair(1, ElementsAre(0))));
    EXPECT_THAT(Entries(rule->lineRightFixedTileListDictionary()), ElementsAre(Pair(0, ElementsAre(8, 7)), Pair(1, IsEmpty())));
    EXPECT_EQ(modes->GetTotalFixedTileCount(BattleModeType::Ladder, 13), 6);
    EXPECT_EQ(modes->GetFixedTileCount(TeamDirection::TEAM_RIGHT, BattleModeType::Ladder, 13), 4);
    EXPECT_EQ(modes->GetFixedTileCount(TeamDirection::DOUBT_TEAM_LEFT, BattleModeType::Ladder, 13), 0);
    EXPECT_EQ(modes->GetTotalStarTileCount(BattleModeType::Ladder, 13), 3);
    EXPECT_EQ(modes->GetTotalStarTileCount(BattleModeType::Ladder, 12), 11);
    EXPECT_EQ(modes->GetTotalFixedTileCount(BattleModeType::Wave, 0), 0);
    EXPECT_EQ(modes->GetFixedTileCount(TeamDirection::TEAM_LEFT, BattleModeType::Wave, 0), 0);
}

TEST_F(BattleModeStageDataTest, LanesFirstAskedAfterAReloadComeFromTheRowsTheRecordWasBuiltWith) {
    // No lane of this record may be read before the reload below. An earlier read could leave the
    // lists already worked out, and the test would no longer show which rows a first read uses.
    auto held = Build()->GetBattleRuleData(BattleModeType::Ladder, 12);
    ASSERT_NE(held, nullptr);
    WriteRows("tabledata/250_BattleRule", {RuleRow(12, 180, {{4, 1, 2}})});
    WriteRows("tabledata/221_StageTileInit", {TileRow<TableStageTileInitData>(1, {3}, {1})});
    WriteRows("tabledata/222_StageFixedTIleInit", {TileRow<TableStageFixedTIleInitData>(2, {1, 2}, {})});
    ReloadTables();
    // Reloading replaces the table rows, but the index was built from the old ones. Clearing it
    // makes the next Build start from the new rows.
    Manager::ClearTableCustomDataList();
    auto reloaded = Build()->GetBattleRuleData(BattleModeType::Ladder, 12);
    ASSERT_NE(reloaded, nullptr);

    EXPECT_THAT(Entries(reloaded->lineTileCountDictionary()), ElementsAre(Pair(0, 4)));
    EXPECT_THAT(Entries(reloaded->lineLeftTileListDictionary()), ElementsAre(Pair(0, ElementsAre(3))));
    // The new lane has four tiles, so team 2's tile 1 is mirrored to 4 - 1 - 1 = 2.
    EXPECT_THAT(Entries(reloaded->lineRightTileListDictionary()), ElementsAre(Pair(0, ElementsAre(2))));
    EXPECT_THAT(Entries(reloaded->lineLeftFixedTileListDictionary()), ElementsAre(Pair(0, ElementsAre(1, 2))));
    EXPECT_THAT(Entries(reloaded->lineRightFixedTileListDictionary()), ElementsAre(Pair(0, IsEmpty())));
    EXPECT_EQ(reloaded->GetFixedTileCount(TeamDirection::TEAM_LEFT), 2);
    EXPECT_EQ(reloaded->GetFixedTileCount(TeamDirection::TEAM_RIGHT), 0);

    EXPECT_THAT(Entries(held->lineTileCountDictionary()), ElementsAre(Pair(0, 9), Pair(1, 5))) << "the old rule row";
    EXPECT_THAT(Entries(held->lineLeftTileListDictionary()), ElementsAre(Pair(0, ElementsAre(0, 1, 2)), Pair(1, ElementsAre(0, 1, 2))));
    EXPECT_THAT(Entries(held->lineRightTileListDictionary()), ElementsAre(Pair(0, ElementsAre(8, 7)), Pair(1, ElementsAre(4, 3))));
    EXPECT_THAT(Entries(held->lineLeftFixedTileListDictionary()), ElementsAre(Pair(0, ElementsAre(0))));
    EXPECT_THAT(Entries(held->lineRightFixedTileListDictionary()), ElementsAre(Pair(0, ElementsAre(8, 7))));
    EXPECT_EQ(held->GetTotalFixedTileCount(), 3);
}

TEST_F(BattleModeStageDataTest, LadderTiersSwitchToTheirFirstStageRule) {
    engine::LogCapture log;
    auto modes = Build();
    EXPECT_TRUE(log.Contains("[BattleModeStageData] InitializeData, _stageDifficultyBattleRuleTableNoByTier already "
                             "contain key. key= \t additionalData= Show1"));
    EXPECT_EQ(modes->GetStageDifficultyBattleRuleTableNoByTier(LadderTier::Show1), 12);
    // Drops the messages logged during the build, so the next check can match only what the lookup
    // itself logs.
    log.Clear();
    // Show2 does have a row, but its rule number is 0, and the lookup reports that like a tier
    // without a rule.
    EXPECT_EQ(modes->GetStageDifficultyBattleRuleTableNoByTier(LadderTier::Show2), 0);
    EXPECT_TRUE(log.Contains("[BattleModeStageData] GetStageDifficultyBattleRuleTableNoByTier, "
                             "_stageDifficultyBattleRuleTableNoByTier is not found key= \t additionalData= Show2"));
}

TEST_F(BattleModeStageDataTest, ClearedIndexAnswersAsEmpty) {
    auto modes = Build();
    auto rule = modes->GetBattleRuleData(BattleModeType::Ladder, 12);
    ReloadTables();
    Manager::ClearTableCustomDataList();
    EXPECT_EQ(modes->GetBattleRuleData(BattleModeType::Ladder, 12), nullptr);
    EXPECT_EQ(rule->totalTileCount(), 14) << "a record a caller holds stays whole";
    EXPECT_EQ(rule->battleRuleTableData()->no(), 12) << "with its rows, across the table reload";
    EXPECT_EQ(rule->battleModeTableData()->no(), 1);
    // The old index is still held by modes here, so a new one cannot reuse its address and the
    // pointer comparison really proves a rebuild.
    EXPECT_NE(Build(), modes);
}

}  // namespace
