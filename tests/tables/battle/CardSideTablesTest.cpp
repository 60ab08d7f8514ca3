/*
 * Checks the smaller tables that sit beside the card table: arena trophies, card experience,
 * in-game formation and info control. A test writes a sheet as text, and the first access through
 * a table's static functions loads it, so the sheet must be in place before that access. The tests
 * then follow what is derived from the cells: the rank index built on demand, lists gathered from
 * runs of cells, and texts resolved from UI-string numbers in the current language. The last tests
 * cover sheets that must fail to load and the order in which texts are resolved.
 */
#include <gmock/gmock.h>

#include "BattleTableFixture.h"
#include "engine/Log.h"
#include "framework/enums/CardEnums.h"
#include "tables/battle/CardSideTables.h"

namespace {

using krov::TableCardArenaTrophy;
using krov::TableCardExp;
using krov::TableCardInfoControl;
using krov::TableCardInGameFormation;
using krov::UnitInfoControlType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CardSideTablesTest : public testsupport::BattleTableFixture {};

// The cells are row number, rank, trophy minimum and maximum, points for a win, a loss and a draw,
// and the rank-up reward. Ranks are out of order and rank 3 appears twice on purpose, so a row's
// place in the sheet cannot pass for its rank.
TEST_F(CardSideTablesTest, ArenaRanksAreIndexedByTheFirstRowOfEachRank) {
    WriteTable("tabledata/60_CardArenaTrophy", 8,
               "10\t1\t0\t100\t30\t-20\t5\t7001\n"
               "11\t3\t100\t250\t30\t-20\t5\t7003\n"
               "12\t2\t250\t400\t30\t-20\t5\t7002\n"
               "13\t3\t400\t600\t30\t-20\t5\t7004\n");
    // This check must come before GetMaxRank: reading the list does not build the index, while the
    // rank lookup does.
    EXPECT_THAT(TableCardArenaTrophy::cardTrophyListByRank(), IsEmpty()) << "built on first need";
    EXPECT_EQ(TableCardArenaTrophy::GetMaxRank(), 3);
    EXPECT_EQ(TableCardArenaTrophy::cardTrophyListByRank().size(), 3u) << "rank 3 counts once";
    EXPECT_EQ(TableCardArenaTrophy::GetDataByRank(3).no(), 11) << "the first row of a rank wins";
    EXPECT_EQ(TableCardArenaTrophy::GetDataByRank(2).no(), 12);
    engine::LogCapture log;
    EXPECT_THROW(TableCardArenaTrophy::GetDataByRank(4), krov::TableKeyError);
    EXPECT_TRUE(log.Lines().empty()) << "a missing rank is not logged";

    EXPECT_EQ(TableCardArenaTrophy::GetDataByTrophy(0), nullptr) << "the minimum is exclusive";
    EXPECT_EQ(TableCardArenaTrophy::GetDataByTrophy(1)->no(), 10);
    EXPECT_EQ(TableCardArenaTrophy::GetDataByTrophy(100)->no(), 10) << "the maximum is inclusive";
    EXPECT_EQ(TableCardArenaTrophy::GetDataByTrophy(101)->no(), 11);
    // Row 13 is the second row of rank 3 and so is absent from the rank index. A search through
    // the index would find no range holding 500.
    EXPECT_EQ(TableCardArenaTrophy::GetDataByTrophy(500)->no(), 13) << "the sheet, not the index, is searched";
    EXPECT_EQ(TableCardArenaTrophy::GetDataByTrophy(601), nullptr);

    EXPECT_EQ(TableCardArenaTrophy::GetRank(12), 2);
    EXPECT_EQ(TableCardArenaTrophy::GetTrophyMin(12), 250);
    EXPECT_EQ(TableCardArenaTrophy::GetTrophyMax(12), 400);
    EXPECT_EQ(TableCardArenaTrophy::GetWinTrophyPoint(12), 30);
    EXPECT_EQ(TableCardArenaTrophy::GetLoseTrophyPoint(12), -20);
    EXPECT_EQ(TableCardArenaTrophy::GetDrawTrophyPoint(12), 5);
    EXPECT_EQ(TableCardArenaTrophy::GetRankUpReward(12), 7002);
}

// The index is state derived from the rows, so it must go when they do. The first sheet has only
// ranks 0 and -2, which leaves the maximum at 0; after the clear, the single row of rank 4 must
// raise it to 4. An index kept from the first load would still answer 0.
TEST_F(CardSideTablesTest, RankIndexStartsAgainWithAReloadedTable) {
    WriteTable("tabledata/60_CardArenaTrophy", 8, "1\t0\t0\t100\t0\t0\t0\t0\n2\t-2\t100\t200\t0\t0\t0\t0\n");
    EXPECT_EQ(TableCardArenaTrophy::GetMaxRank(), 0) << "no positive rank";
    WriteTable("tabledata/60_CardArenaTrophy", 8, "1\t4\t0\t100\t0\t0\t0\t0\n");
    krov::ResourceLoader::ReleaseAllResource();
    krov::TableSingletonManager::ClearAllTableSingleton();
    EXPECT_EQ(TableCardArenaTrophy::GetMaxRank(), 4);
}

TEST_F(CardSideTablesTest, CardExpAndFormationLists) {
    WriteTable("tabledata/52_CardExp", 16, "1\t2\t4\t10\t20\t50\t100\t200\t400\t800\t-1\t-1\t-1\t-1\t-1\t-1\n");
    // Nine amounts are filled in, and the -1 cells after them add nothing to the list. Positions
    // start at 0, so position 8 is the step from level 9, and position 9 is out of range.
    EXPECT_EQ(TableCardExp::GetNextLevelExpList(1).size(), 9u) << "levels 1 to 9 have a next-level amount";
    EXPECT_EQ(TableCardExp::GetNextLevelExpByOrder(1, 8), 800);
    EXPECT_THROW(TableCardExp::GetNextLevelExpByOrder(1, 9), std::out_of_range);

    std::vector<std::string> three(25, "-1");
    three[0] = "3";
    // Cells 1 to 24 are x and z offsets in turn, so the three pairs are (0, 0.5), (-0.4, -1.0) and
    // (0.4, -0.25). An empty cell is told by its text "-1", not by its value, which is why -1.0
    // survives as an offset.
    WriteTable("tabledata/56_CardInGameFormation", 25,
               Line(three, {{1, "0"}, {2, "0.5"}, {3, "-0.4"}, {4, "-1.0"}, {5, "0.4"}, {6, "-0.25"}}));
    EXPECT_THAT(TableCardInGameFormation::GetUnitFormationXList(3), ElementsAre(0.0f, -0.4f, 0.4f));
    EXPECT_THAT(TableCardInGameFormation::GetUnitFormationZList(3), ElementsAre(0.5f, -1.0f, -0.25f))
        << "an offset of minus one is written -1.0";
    EXPECT_FLOAT_EQ(TableCardInGameFormation::GetUnitFormationZByOrder(3, 2), -0.25f);
    EXPECT_FLOAT_EQ(TableCardInGameFormation::GetUnitFormationXByOrder(3, 1), -0.4f);
}

// An info-control row: unit 11, stat control 12, level-up lines HitPoints and
// Damage, and `lines` info lines (stat, label, icon, type text).
std::vector<std::string> InfoCells(int no, const std::vector<std::vector<std::string>>& lines) {
    std::vector<std::string> cells(47, "-1");
    cells[0] = std::to_string(no);
    cells[1] = "11";
    cells[2] = "12";
    cells[3] = "1";
    // 0 is a real entry and not an empty cell: it reads as NONE and keeps its place, so Damage
    // stays at position 2 of the level-up list.
    cells[4] = "0";
    cells[5] = "3";
    for (size_t k = 0; k < lines.size(); ++k)
        for (size_t i = 0; i < 4; ++i) cells[7 + 4 * k + i] = lines[k][i];
    return cells;
}

TEST_F(CardSideTablesTest, InfoLinesStayAlignedAndFollowTheLanguage) {
    WriteTable("tabledata/54_CardInfoControl", 47,
               Line(InfoCells(5, {{"1", "100", "icon_hp", "101"}, {"19", "102", "icon_range", "103"}})));
    EXPECT_EQ(TableCardInfoControl::GetBaseDataUnit(5), 11);
    EXPECT_EQ(TableCardInfoControl::GetBaseStat(5), 12);
    EXPECT_THAT(TableCardInfoControl::GetCardUpgradeUseList(5),
                ElementsAre(UnitInfoControlType::HitPoints, UnitInfoControlType::NONE, UnitInfoControlType::Damage));
    EXPECT_EQ(TableCardInfoControl::GetCardUpgradeUseByOrder(5, 2), UnitInfoControlType::Damage);
    EXPECT_THAT(TableCardInfoControl::GetUnitInfoList(5),
                ElementsAre(UnitInfoControlType::HitPoints, UnitInfoControlType::Range));
    EXPECT_EQ(TableCardInfoControl::GetUnitInfoByOrder(5, 1), UnitInfoControlType::Range);
    EXPECT_THAT(TableCardInfoControl::GetInfoResourceStringList(5), ElementsAre("icon_hp", "icon_range"));
    EXPECT_EQ(TableCardInfoControl::GetInfoResourceStringByOrder(5, 0), "icon_hp");
    EXPECT_THAT(TableCardInfoControl::GetUnitInfoStringTextList(5), ElementsAre("ko 100", "ko 102"));
    EXPECT_THAT(TableCardInfoControl::GetUnitInfoTypeStringTextList(5), ElementsAre("ko 101", "ko 103"));

    // The pointer is taken before the language changes and is read again afterwards, which shows
    // that texts are replaced inside the same row object and the row is not built anew.
    const krov::TableCardInfoControlData* row = TableCardInfoControl::GetData(5);

    // The numbers kept beside their texts give the new language's texts.
    ChangeLanguage(krov::LocalizingNations::ENG);
    // Reading the row directly does not resolve anything; the two accessor calls below bring in
    // the English texts.
    EXPECT_EQ(row->unitInfoStringTextList()[0], "ko 100") << "the row keeps the last resolved language";
    EXPECT_EQ(TableCardInfoControl::GetUnitInfoTypeStringTextByOrder(5, 0), "en 101");
    EXPECT_EQ(TableCardInfoControl::GetUnitInfoStringTextByOrder(5, 1), "en 102");
    EXPECT_EQ(row->unitInfoStringTextList()[0], "en 100");
    EXPECT_THAT(row->unitInfoTypeStringTextList(), ElementsAre("en 101", "ko 103")) << "a UI string the new sheet lacks keeps its text";
    EXPECT_THROW(TableCardInfoControl::GetUnitInfoStringTextByOrder(5, 2), std::out_of_range);
}

// A malformed line or a repeated row number is a load error, while a text number that the UI
// strings lack surfaces as a key error. The two kinds are therefore checked in separate calls.
// InfoCells with no lines is valid in itself, so the repeated number is the only fault in that
// sheet.
TEST_F(CardSideTablesTest, SideSheetFaultsFailTheLoad) {
    ExpectLoadFailures<TableCardArenaTrophy>("tabledata/60_CardArenaTrophy", 8,
                                             {{"7 cells", "1\t1\t0\t100\t0\t0\t0\n"}});
    ExpectLoadFailures<TableCardExp>(
        "tabledata/52_CardExp", 16,
        {{"3 cells", "1\t2\t4\n"},
         {"amount that does not parse", "1\t2\tmany\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"}});
    ExpectLoadFailures<TableCardInGameFormation>("tabledata/56_CardInGameFormation", 25,
                                                 {{"5 cells", "1\t0\t0\t-1\t-1\n"}});
    ExpectLoadFailures<TableCardInfoControl>("tabledata/54_CardInfoControl", 47,
                                             {{"repeated row", Line(InfoCells(1, {})) + Line(InfoCells(1, {}))}});
    ExpectLoadFailures<TableCardInfoControl, krov::TableKeyError>(
        "tabledata/54_CardInfoControl", 47,
        {{"label missing from the UI strings", Line(InfoCells(1, {{"1", "997", "icon", "100"}}))}});
}

// The log shows which number was looked up first. Resolving goes label 100, then type 998, and
// stops there with the error, so 997 is never reached. Resolving all labels before the types would
// log 997 instead.
TEST_F(CardSideTablesTest, InfoTextsResolveLineByLineLabelBeforeType) {
    // Line 0's type text and line 1's label are both missing: the type of line 0 is met first.
    WriteTable("tabledata/54_CardInfoControl", 47,
               Line(InfoCells(5, {{"1", "100", "icon_hp", "998"}, {"19", "997", "icon_range", "103"}})));
    engine::LogCapture log;
    EXPECT_THROW(TableCardInfoControl::GetData(5), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "998"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "997"));
}

}  // namespace
