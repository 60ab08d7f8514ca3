/*
 * Checks the battle mode and battle rule tables against sheets written by each test. ModeRow and
 * RuleRow give a row that loads as it stands, and a test overrides just the cells it is about. The
 * static accessors load the table on demand, so the sheet has to be written before the first read.
 * To read a rewritten sheet, a test releases the loaded resources first.
 */
#include <gmock/gmock.h>

#include "ModeLadderSheets.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"

namespace {

using krov::BattleModeType;
using krov::CardRarity;
using krov::LineType;
using krov::TableBattleMode;
using krov::TableBattleRule;
using testsupport::SheetRow;
using ::testing::ElementsAre;

constexpr const char* kModeSheet = "tabledata/240_BattleMode";
constexpr const char* kRuleSheet = "tabledata/250_BattleRule";

// Column 3 must name an existing text number or the load fails, and column 25 is the tile size.
// Callers may override either afterwards, as later Set and Run calls win.
SheetRow ModeRow(int no, BattleModeType type) {
    return std::move(SheetRow(no, 35).Set(1, static_cast<int>(type)).Set(3, 20001).Set(25, 3));
}

// Column 18 is 0, so level revisions are off unless a test turns them on. Column 15 holds the
// burning time of 60, and column 2 repeats the row number as the map data.
SheetRow RuleRow(int no) {
    return std::move(SheetRow(no, 54).Set(1, 3).Set(2, no).Set(5, "-1").Set(6, 20002).Set(11, "4.5").Set(14, "0.5")
                         .Set(15, 60).Set(16, "1.5").Set(18, 0));
}

class BattleModeTableTest : public testsupport::ModeLadderTableTest {};

TEST_F(BattleModeTableTest, ColumnsListsAndNames) {
    // Run fills neighbouring cells from its first column on. Run(14, ...) covers 14 to 25 and so
    // replaces the 3 that ModeRow put in column 25, which is why the tile size below is 4.
    WriteRows(kModeSheet, {ModeRow(1, BattleModeType::Ladder)
                               .Run(4, {"2501", "-1", "2503"})
                               .Run(14, {"600", "71", "5", "2", "801", "-1", "7", "8", "9", "10", "11", "4"})
                               .Run(26, {"icon_a", "-1", "icon_c"})
                               .Run(33, {"30", "45"}),
                           ModeRow(11, BattleModeType::Training).Set(2, 7)});
    EXPECT_EQ(TableBattleMode::GetModeType(1), BattleModeType::Ladder);
    // The -1 between the two rules leaves no gap: 2503 moves up to index 1.
    EXPECT_THAT(TableBattleMode::GetBattleRuleList(1), ElementsAre(2501, 2503));
    EXPECT_EQ(TableBattleMode::GetBattleRuleByOrder(1, 0), 2501) << "the first rule is the default";
    EXPECT_EQ(TableBattleMode::GetResultProcessingTime(1), 600);
    EXPECT_EQ(TableBattleMode::GetInitTicket(1), 71);
    EXPECT_EQ(TableBattleMode::GetAddTicketLink(1), 5);
    EXPECT_EQ(TableBattleMode::GetCountOfTicketsUsed(1), 2);
    EXPECT_THAT(TableBattleMode::GetVictoryWealthRewardLinkList(1), ElementsAre(801));
    EXPECT_EQ(TableBattleMode::GetCrystalPoint(1), 7);
    EXPECT_EQ(TableBattleMode::GetBattleModeCardHandCount(1), 11);
    EXPECT_EQ(TableBattleMode::GetTileSize(1), 4);
    EXPECT_THAT(TableBattleMode::GetBattleRewardImageList(1), ElementsAre("icon_a", "icon_c"));
    EXPECT_EQ(TableBattleMode::GetWincardWinPoint(1), 30);
    EXPECT_EQ(TableBattleMode::GetWincardPlunderPoint(1), 45);
    EXPECT_TRUE(TableBattleMode::GetBattleRewardImageList(11).empty()) << "all -1: no reward icons";
    EXPECT_EQ(TableBattleMode::GetBattleModeTierLimit(11), 7);
    // Access by order is bounds-checked, so even index 0 throws on an empty list.
    EXPECT_THROW(TableBattleMode::GetBattleRewardImageByOrder(11, 0), std::out_of_range);

    EXPECT_EQ(TableBattleMode::GetContentNameText(1), "ko 1");
    // Both rows use text 20001. Row 1 read "ko 1" before the switch and reads "en 1" after it, so
    // names follow the current language.
    ChangeLanguage(krov::LocalizingNations::ENG);
    EXPECT_EQ(TableBattleMode::GetContentNameText(11), "en 1");
    EXPECT_EQ(TableBattleMode::GetData(1)->contentNameText(), "en 1");
}

TEST_F(BattleModeTableTest, GetDataByTypeAnswersTheFirstRowInFileOrder) {
    // The rows are out of numeric order on purpose. For League, row 12 comes before row 4, so the
    // tile size of 5 shows that file order decides, not the lowest number.
    WriteRows(kModeSheet, {ModeRow(12, BattleModeType::League).Set(25, 5), ModeRow(3, BattleModeType::Training),
                           ModeRow(11, BattleModeType::Training), ModeRow(4, BattleModeType::League)});
    engine::LogCapture log;
    ASSERT_NE(TableBattleMode::GetDataByType(BattleModeType::Training), nullptr);
    EXPECT_EQ(TableBattleMode::GetDataByType(BattleModeType::Training)->no(), 3);
    EXPECT_EQ(TableBattleMode::GetDataByType(BattleModeType::League)->tileSize(), 5);
    // Several rows of one type are legal, and finding the first of them logs nothing.
    EXPECT_TRUE(log.Lines().empty());

    // A type without a row is reported by null and a logged error, not by an exception, so callers
    // have to check the pointer.
    EXPECT_EQ(TableBattleMode::GetDataByType(BattleModeType::Ladder), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The battleModeType is not valid : Ladder"));
    EXPECT_EQ(TableBattleMode::GetDataByType(static_cast<BattleModeType>(77)), nullptr);
    EXPECT_TRUE(log.Contains("The battleModeType is not valid : 77")) << "a value without a member prints its number";
}

TEST_F(BattleModeTableTest, ShortLinesAndUnknownNameNumbersFailTheLoad) {
    // A mode row needs 35 cells; losing just the last one makes the load throw.
    WriteRows(kModeSheet, {ModeRow(1, BattleModeType::Ladder).Truncate(34)});
    EXPECT_THROW(TableBattleMode::GetData(1), krov::TableLoadError);
    WriteRows(kModeSheet, {ModeRow(1, BattleModeType::Ladder).Set(3, 999)});
    // Drops what was loaded so that the next GetData reads the sheet just written.
    krov::ResourceLoader::ReleaseAllResource();
    EXPECT_THROW(TableBattleMode::GetData(1), krov::TableKeyError);
    // A failed load leaves the table unloaded, which lets the corrected sheet below load normally.
    EXPECT_FALSE(TableBattleMode::IsLoaded());
    WriteRows(kModeSheet, {ModeRow(1, BattleModeType::Ladder)});
    krov::ResourceLoader::ReleaseAllResource();
    EXPECT_NE(TableBattleMode::GetData(1), nullptr);
}

class BattleRuleTableTest : public testsupport::ModeLadderTableTest {};

TEST_F(BattleRuleTableTest, LaneGroupsFillFourListsAndFourEmptyGroupsAddNothing) {
    // A lane group is four cells: tile count, placement unit, init table and fixed tile. Run(26,
    // ...) fills three groups up to column 37, and columns 38 to 53 are the four groups left
    // empty.
    WriteRows(kRuleSheet, {RuleRow(1)
                               .Run(26, {"9", "115", "1", "1", "11", "116", "2", "3", "9", "115", "1", "-1"})
                               .Run(19, {"6", "5", "1", "2", "3", "4", "5"})});
    EXPECT_THAT(TableBattleRule::GetTileCountList(1), ElementsAre(9, 11, 9));
    EXPECT_THAT(TableBattleRule::GetPlacementUnitList(1), ElementsAre(115, 116, 115));
    EXPECT_THAT(TableBattleRule::GetTileInitTableList(1), ElementsAre(1, 2, 1));
    // The third group's fixed tile is -1, so this list has two entries while the others have
    // three. An index into it matches the lane only when no earlier group was skipped.
    EXPECT_THAT(TableBattleRule::GetFixedTileIList(1), ElementsAre(1, 3)) << "each list skips its own -1 cells";
    EXPECT_EQ(TableBattleRule::GetTileCountByOrder(1, 1), 11) << "middle lane";
    EXPECT_EQ(TableBattleRule::GetPlacementUnitByOrder(1, 1), 116);
    // Three filled groups make 0 to 2 the valid orders.
    EXPECT_THROW(TableBattleRule::GetTileInitTableByOrder(1, 3), std::out_of_range);
    EXPECT_EQ(TableBattleRule::GetMapSelectType(1), krov::MapSelectType::Select);
    EXPECT_EQ(TableBattleRule::GetMapData(1), 1);
    EXPECT_EQ(TableBattleRule::GetMapEffect(1), "-1") << "no map effect";
    EXPECT_FLOAT_EQ(TableBattleRule::GetBaseMana(1), 4.5f);
    EXPECT_FLOAT_EQ(TableBattleRule::GetBurningIncreaseMana(1), 1.5f);
    EXPECT_EQ(TableBattleRule::GetCastleLvRevision(1), 6);
    EXPECT_EQ(TableBattleRule::GetLegendCardLvRevision(1), 5);
    EXPECT_EQ(TableBattleRule::GetMapEffectNameText(1), "ko 2");
    EXPECT_THROW(TableBattleRule::GetBaseMana(2), krov::TableKeyError);
}

TEST_F(BattleRuleTableTest, LevelRevisionsApplyOnlyWhenActivated) {
    auto revised = [](int activate) {
        // Rows 1 and 2 differ in their revision switch, column 18. From column 19 the cells are
        // the middle placement level (6), the level for the other two lanes (5), then Normal to
        // Legend (1 to 5).
        return RuleRow(activate + 1).Set(18, activate).Run(19, {"6", "5", "1", "2", "3", "4", "5"});
    };
    WriteRows(kRuleSheet, {revised(0), revised(1)});
    const auto& off = *TableBattleRule::GetData(1);
    const auto& on = *TableBattleRule::GetData(2);
    struct Case {
        CardRarity rarity;
        // Expected level when a card of level 9 meets the active rule. NONE has no revision cell
        // and keeps its 9.
        int whenOn;
    } cases[] = {{CardRarity::Normal, 1}, {CardRarity::Rare, 2}, {CardRarity::Unique, 3},
                 {CardRarity::Hero, 4},   {CardRarity::Legend, 5}, {CardRarity::NONE, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(krov::EnumName(c.rarity));
        EXPECT_EQ(krov::RevisedCardLevel(off, c.rarity, 9), 9);
        EXPECT_EQ(krov::RevisedCardLevel(on, c.rarity, 9), c.whenOn);
    }
    // With the switch on, level 12 becomes 6 in the middle lane and 5 in the top and bottom lanes;
    // with it off, 12 stays.
    EXPECT_EQ(krov::RevisedPlacementLevel(on, LineType::Middle, 12), 6);
    EXPECT_EQ(krov::RevisedPlacementLevel(on, LineType::Top, 12), 5);
    EXPECT_EQ(krov::RevisedPlacementLevel(on, LineType::Bottom, 12), 5);
    EXPECT_EQ(krov::RevisedPlacementLevel(off, LineType::Middle, 12), 12);
    EXPECT_EQ(krov::RevisedPlacementLevel(off, LineType::Top, 12), 12);
}

TEST_F(BattleRuleTableTest, BurningStartsOnlyBelowTheBurningTime) {
    WriteRows(kRuleSheet, {RuleRow(1)});
    const auto& rule = *TableBattleRule::GetData(1);
    // The comparison is strict: exactly 60 is not yet burning, while 59.9 and everything tested
    // below it is.
    EXPECT_FALSE(krov::IsBurningTime(rule, 60.0));
    EXPECT_TRUE(krov::IsBurningTime(rule, 59.9));
    EXPECT_TRUE(krov::IsBurningTime(rule, 0));
}

TEST_F(BattleRuleTableTest, LineOneCellShortFailsTheLoad) {
    // The row is valid at 54 cells, so the missing last cell alone causes the failure, and the
    // table stays unloaded.
    WriteRows(kRuleSheet, {RuleRow(1).Truncate(53)});
    EXPECT_THROW(TableBattleRule::GetData(1), krov::TableLoadError);
    EXPECT_FALSE(TableBattleRule::IsLoaded());
}

}  // namespace
