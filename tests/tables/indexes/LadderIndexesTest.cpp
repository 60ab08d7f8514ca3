/*
 * Checks the lookups built from the ladder sheets: points needed for the next tier, matching rows
 * by mode, win points found by walking linked rows, and card rows grouped by arena floor. Small
 * sheets are written first, then an index is requested and its answers are compared with values
 * worked out from those rows. A test that needs other rows writes them before it calls Build or
 * Get. Log capture separates the lookups that answer 0 silently from those that also report an
 * error.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/LadderIndexes.h"
#include "tables/indexes/LadderTierLimit.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;
using Arena = Manager::ArenaUserLadderTierData;
using testsupport::RowOf;
using testsupport::SheetRow;
using ::testing::ElementsAre;

// A tier row: its four matching-chain starts (normal, plunder, league, kingdom) and points to reach it.
SheetRow TierRow(LadderTier tier, int firstChain, int needLadderPoint) {
    int no = static_cast<int>(tier);
    return std::move(RowOf<TableLadderTierData>(no)
                         .Set(1, no)
                         .Set(4, firstChain)
                         .Set(5, firstChain + 1)
                         .Set(6, firstChain + 2)
                         .Set(7, firstChain + 3)
                         .Set(11, needLadderPoint));
}

// Builds one link of a win-point chain: column 1 names the next row, column 2 the gap that must be
// reached and column 3 the points it pays. PointRow(20, 21, 100, 30) pays 30 from a gap of 100
// upwards and otherwise passes on to row 21.
SheetRow PointRow(int no, int nextLink, int gap, int winPoint) {
    return std::move(RowOf<TableLadderPointData>(no).Set(1, nextLink).Set(2, gap).Set(3, winPoint));
}

class LadderIndexesTest : public testsupport::IndexFixture {
protected:
    LadderIndexesTest() {
        // Show2 has no row here, which the tests use for the missing-tier answers. The starts lie
        // ten apart, so a result such as 23 shows both the tier (20, Show3) and the column (the
        // fourth, kingdom).
        WriteRows("tabledata/301_LadderTier", {TierRow(LadderTier::Show1, 10, 0), TierRow(LadderTier::Show3, 20, 300),
                                               TierRow(LadderTier::Show4, 30, 400),
                                               TierRow(LadderTier::UnrankedLeague, 40, 0)});
        WriteInitTable(LadderTier::Show4);
    }
    // Row 1 of the init table with the ladder tier limit.
    void WriteInitTable(LadderTier limit) {
        WriteRows("tabledata/902_InitTable",
                  {std::move(RowOf<TableInitTableData>(1).Set(36, static_cast<int>(limit)).Set(44, 30))});
    }
    std::shared_ptr<Manager::LadderBattleInfoData> Build() {
        return Get<Manager::LadderBattleInfoData>(Manager::kLadderBattleInfo);
    }
};

TEST_F(LadderIndexesTest, TheTierLimitComesFromTheInitTable) { EXPECT_EQ(LimitLadderTier(), LadderTier::Show4); }

TEST_F(LadderIndexesTest, PointsToTheNextTierBelowTheLimit) {
    auto ladder = Build();
    // The answer is read from the row of the following tier, so Show2 needs no row of its own: it
    // yields the 300 stored for Show3.
    EXPECT_EQ(ladder->GetNextTierNeedLadderPoint(LadderTier::Show2), 300);
    EXPECT_EQ(ladder->GetNextTierNeedLadderPoint(LadderTier::Show3), 400);
    EXPECT_EQ(ladder->GetNextTierNeedLadderPoint(LadderTier::Show4), 0) << "the limit tier itself";
    EXPECT_EQ(ladder->GetNextTierNeedLadderPoint(LadderTier::UnrankedLeague), 0);
    EXPECT_EQ(ladder->GetNextTierNeedLadderPoint(LadderTier::Show1), 0) << "the next tier has no row";
}

TEST_F(LadderIndexesTest, MatchingConditionColumnByModeAndTier) {
    auto ladder = Build();
    struct Case {
        LadderTier tier;
        BattleModeType mode;
        int expected;
    };
    // The Plunder variants share the second chain column, 21 for Show3. Trophy reads the first
    // column, except for UnrankedLeague, where it reads the third, 40 + 2 = 42.
    const Case cases[] = {
        {LadderTier::Show3, BattleModeType::Plunder, 21},        {LadderTier::Show3, BattleModeType::PlunderNormal, 21},
        {LadderTier::Show3, BattleModeType::PlunderHard, 21},    {LadderTier::Show3, BattleModeType::PlunderHell, 21},
        {LadderTier::Show3, BattleModeType::PlunderHero, 21},    {LadderTier::Show3, BattleModeType::PlunderLegend, 21},
        {LadderTier::Show3, BattleModeType::KingdomBattle, 23},  {LadderTier::Show3, BattleModeType::Trophy, 20},
        {LadderTier::UnrankedLeague, BattleModeType::Trophy, 42}, {LadderTier::Show1, BattleModeType::Trophy, 10},
        {LadderTier::Show2, BattleModeType::Trophy, 0},          {LadderTier::Show2, BattleModeType::Plunder, 0},
        {LadderTier::Show2, BattleModeType::KingdomBattle, 0},
    };
    // Capture starts after the index is built, so only messages from the lookups themselves can
    // fail the check below.
    engine::LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(ladder->GetBattleMatchingConditionTableNo(c.tier, c.mode), c.expected)
            << EnumName(c.tier) << " " << EnumName(c.mode);
    EXPECT_TRUE(log.Lines().empty()) << "a tier without a row answers 0 quietly";

    // Show3 has a row, so these zeros come from the mode and not from a missing tier, and each
    // call must log exactly one error.
    for (BattleModeType mode : {BattleModeType::Ladder, BattleModeType::FriendshipBattle,
                                BattleModeType::KingdomFriendshipBattle, BattleModeType::Wave}) {
        log.Clear();
        EXPECT_EQ(ladder->GetBattleMatchingConditionTableNo(LadderTier::Show3, mode), 0);
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << EnumName(mode);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[0].text, "");
    }
}

TEST_F(LadderIndexesTest, WinPointWalksTheChainToTheFirstReachedGap) {
    // Show3's normal chain starts at 20: 20 -> 21 -> end; 30 loops back to itself through 31.
    WriteRows("tabledata/302_LadderPoint", {PointRow(20, 21, 100, 30), PointRow(21, 0, 0, 20), PointRow(30, 31, 500, 9),
                                            PointRow(31, 30, 400, 8), PointRow(40, 99, 100, 7)});
    auto ladder = Build();
    // A gap of 50 misses row 20's 100 but reaches row 21's 0, which pays 20; a gap of 150 already
    // stops at row 20 and pays 30. With -5 both rows are missed, and the link 0 ends the walk with
    // 0 points.
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show3, BattleModeType::Trophy, 50, false), 20);
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show3, BattleModeType::Trophy, 150, false), 30);
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show3, BattleModeType::Trophy, 150, true), 30)
        << "the same against the computer";
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show3, BattleModeType::Trophy, -5, false), 0);
    // Show4 starts at 30, and a gap of 0 reaches neither 500 nor 400, so the walk goes 30, 31 and
    // back to 30. Meeting that row again has to end it.
    engine::LogCapture log;
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show4, BattleModeType::Trophy, 0, false), 0)
        << "a looping chain ends";
    EXPECT_TRUE(log.Contains("comes back to row 30"));
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::UnrankedLeague, BattleModeType::Trophy, 0, false), 0)
        << "league chain 42 has no row";
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show2, BattleModeType::Trophy, 0, false), 0);
}

TEST_F(LadderIndexesTest, WinPointOfEachGapAlongAChainByFallingGaps) {
    // Show1's normal chain 10 (gap 300) -> 11 (gap 100) -> 12 (gap 0) -> end;
    // Show3's 20 links to a row the sheet lacks; Show4's 30 -> 31 -> 32 -> 30 loops.
    WriteRows("tabledata/302_LadderPoint",
              {PointRow(10, 11, 300, 30), PointRow(11, 12, 100, 20), PointRow(12, -1, 0, 10), PointRow(20, 25, 100, 5),
               PointRow(30, 31, 50, 5), PointRow(31, 32, 40, 4), PointRow(32, 30, 30, 3)});
    auto ladder = Build();
    // The gap comparison is inclusive: 300 still earns row 10's 30 points, while 299 falls through
    // to row 11 and earns 20. Show3 with 50 misses row 20's 100, and the link to the absent row 25
    // ends the walk at 0. Show4 with 35 passes 50 and 40 and stops at row 32 before the loop
    // closes.
    const struct {
        LadderTier tier;
        int gap, points;
    } cases[] = {
        {LadderTier::Show1, 1000, 30}, {LadderTier::Show1, 300, 30}, {LadderTier::Show1, 299, 20},
        {LadderTier::Show1, 100, 20},  {LadderTier::Show1, 99, 10},  {LadderTier::Show1, 0, 10},
        {LadderTier::Show1, -1, 0},    {LadderTier::Show3, 150, 5},  {LadderTier::Show3, 50, 0},
        {LadderTier::Show4, 35, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ladder->GetCurrentBattleWinPoint(c.tier, BattleModeType::Trophy, c.gap, false), c.points)
            << EnumName(c.tier) << " gap " << c.gap;
    engine::LogCapture log;
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show4, BattleModeType::Trophy, 0, false), 0)
        << "a chain back into itself still ends";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LadderBattleInfoData] GetCurrentBattleWinPoint, the chain from row 30 comes back to row 30"));
}

TEST_F(LadderIndexesTest, AChainStartingAtZeroNeverReadsThePointSheet) {
    // Replaces the fixture's tier rows before the build. Trophy takes its start from the first
    // chain column, so the starts under test are -3 and 0.
    WriteRows("tabledata/301_LadderTier", {TierRow(LadderTier::Show1, -3, 0), TierRow(LadderTier::Show2, 0, 0)});
    auto ladder = Build();
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show1, BattleModeType::Trophy, 500, false), 0);
    EXPECT_EQ(ladder->GetCurrentBattleWinPoint(LadderTier::Show2, BattleModeType::Trophy, 500, false), 0);
    // A result of 0 could also come from a row that was looked up and not found; the unloaded
    // sheet shows that no lookup took place.
    EXPECT_FALSE(TableLadderPoint::IsLoaded());
}

SheetRow WinCardRow(int no, LadderTier tier) {
    return std::move(RowOf<TableWinCardLevelData>(no).Set(1, static_cast<int>(tier)).Set(2, 10).Set(3, 10 * no));
}

TEST_F(LadderIndexesTest, ArenaFloorsListTheirRowsByRowNumber) {
    // The rows are written out of number order, so the lists expected below cannot simply mirror
    // the order of writing: Bronze arrives as 5, 3, 4 and must come back as 3, 4, 5.
    WriteRows("tabledata/910_WinCardLevel",
              {WinCardRow(5, LadderTier::Bronze2), WinCardRow(3, LadderTier::Bronze3), WinCardRow(9, LadderTier::Zantimer),
               WinCardRow(1, LadderTier::Rookie), WinCardRow(4, LadderTier::Bronze1), WinCardRow(8, LadderTier::Crown),
               WinCardRow(2, LadderTier::Show1), WinCardRow(6, LadderTier::Garnet1), WinCardRow(7, LadderTier::Sliver3)});
    auto arena = Get<Arena>(Manager::kArenaData);
    ASSERT_NE(arena, nullptr);
    // Turns a missing floor into an empty vector, so the checks for a null list ask the index
    // directly.
    auto numbers = [&](Arena::ArenaTierFloor floor) {
        std::vector<int> nos;
        if (const auto* rows = arena->GetArenaTierFloorToDataList(floor))
            for (const auto* row : *rows) nos.push_back(row->no());
        return nos;
    };
    EXPECT_THAT(numbers(Arena::BRONZE), ElementsAre(3, 4, 5));
    EXPECT_THAT(numbers(Arena::ROOKIE), ElementsAre(1));
    EXPECT_THAT(numbers(Arena::CROWN), ElementsAre(8));
    EXPECT_THAT(numbers(Arena::GARNET), ElementsAre(6));
    EXPECT_THAT(numbers(Arena::SILVER), ElementsAre(7));
    EXPECT_EQ(arena->GetArenaTierFloorToDataList(Arena::GOLD), nullptr);
    EXPECT_EQ(arena->GetArenaTierFloorToDataList(Arena::NONE), nullptr) << "Zantimer and story tiers are in no floor";

    const std::pair<LadderTier, Arena::ArenaTierFloor> floors[] = {
        {LadderTier::Gold2, Arena::GOLD},        {LadderTier::Platinum1, Arena::PLATINUM}, {LadderTier::Ace3, Arena::ACE},
        {LadderTier::Legend2, Arena::LEGEND},    {LadderTier::Ruby1, Arena::RUBY},         {LadderTier::Sapphire3, Arena::SAPPHIRE},
        {LadderTier::Pearl2, Arena::PEARL},      {LadderTier::Garnet3, Arena::GARNET},     {LadderTier::Zantimer, Arena::NONE},
        {LadderTier::League1, Arena::NONE}};
    for (const auto& [tier, floor] : floors) EXPECT_EQ(Arena::FloorOf(tier), floor) << EnumName(tier);

    // The local shared pointer keeps the index object alive past the clear, so it can still be
    // asked, but its lists have to be gone.
    Manager::ClearTableCustomDataList();
    EXPECT_EQ(arena->GetArenaTierFloorToDataList(Arena::BRONZE), nullptr);
}

}  // namespace
