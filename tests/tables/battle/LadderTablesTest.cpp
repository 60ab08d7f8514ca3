/*
 * Tests the ladder tables: tiers, points per ladder step, and the AI opponents for a range of
 * ladder points. Small builders produce rows of the right width, and WriteRows stores them before
 * the first access loads the table. The tests check that columns and lists start at the right
 * cell, that tier texts follow the language through accessors only, and that missing rows and
 * lines one cell short end in errors and not in default values.
 */
#include <gmock/gmock.h>

#include "ModeLadderSheets.h"
#include "engine/Log.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MatchEnums.h"
#include "tables/battle/LadderTables.h"

namespace {

using krov::LadderTier;
using krov::TableLadderAI;
using krov::TableLadderPoint;
using krov::TableLadderTier;
using testsupport::ExpectEachFailsAfterItsLog;
using testsupport::SheetRow;
using ::testing::ElementsAre;

// The tier's enum value serves as both row number and tier cell, so rows are looked up by that
// value. Cells 2, 16 and 19 hold UI-string numbers that must resolve, or the load would fail; the
// remaining cells are left unset for the tests to fill.
SheetRow TierRow(LadderTier tier) {
    int no = static_cast<int>(tier);
    return std::move(SheetRow(no, 123).Set(1, no).Set(2, 20001).Set(16, 20002).Set(19, 20003));
}

// Fills all nine cells. The fixed values -5, 0, 1, 2, 3 are the points for a loss and a draw, then
// for a win, a loss and a draw against an AI. They differ from one another, so a mix-up between
// these columns is noticed.
SheetRow PointRow(int no, int nextLink, int gap, int winPoint) {
    return std::move(SheetRow(no, 9).Run(1, {std::to_string(nextLink), std::to_string(gap), std::to_string(winPoint),
                                             "-5", "0", "1", "2", "3"}));
}

class LadderTablesTest : public testsupport::ModeLadderTableTest {};

// The runs leave out cells 16 and 19 because TierRow has already put text numbers there; a run
// across them would overwrite those. Show1 has the value 2 and Zantimer 232, which are the keys
// used below.
TEST_F(LadderTablesTest, TierColumnsListsAndInterleavedBoosterPairs) {
    WriteRows("tabledata/301_LadderTier",
              {TierRow(LadderTier::Show1)
                   .Run(3, {"2", "10", "20", "30", "40", "5", "6", "1", "150", "2", "90", "guide", "guide_snd"})
                   .Run(17, {"scenario", "lobby"})
                   .Run(20, {"logo", "diorama/", "map_a", "100", "12", "3", "116", "115"})
                   .Run(32, {"8001", "5", "8002", "10"})
                   .Run(69, {"101", "-1", "102"})
                   .Run(104, {"1", "2"})
                   .Set(114, 7)
                   .Run(115, {"3", "4"}),
               TierRow(LadderTier::Zantimer)});
    EXPECT_EQ(TableLadderTier::GetLadderTier(2), LadderTier::Show1);
    EXPECT_EQ(TableLadderTier::GetBaseMapInfo(2), 2);
    EXPECT_EQ(TableLadderTier::GetNormalBattleMatchingCondition(2), 10);
    EXPECT_EQ(TableLadderTier::GetKingdomBattleMatchingCondition(2), 40);
    EXPECT_EQ(TableLadderTier::GetRiseRankCalculationType(2), krov::RankCalculationType::Above);
    EXPECT_EQ(TableLadderTier::GetNeedLadderPoint(2), 150);
    EXPECT_EQ(TableLadderTier::GetFallRankCalculationType(2), krov::RankCalculationType::Lessthan);
    EXPECT_EQ(TableLadderTier::GetLobbyGuideCharacter(2), "guide");
    EXPECT_EQ(TableLadderTier::GetLobbyResourcePrefab(2), "lobby");
    EXPECT_EQ(TableLadderTier::GetDioramaMapResourceName(2), "map_a");
    EXPECT_EQ(TableLadderTier::GetNeedTilePointForReward(2), 12);
    EXPECT_EQ(TableLadderTier::GetGuardianUnitNo(2), 115);
    EXPECT_THAT(TableLadderTier::GetShopBoosterFixedDataList(2), ElementsAre(8001, 8002));
    EXPECT_THAT(TableLadderTier::GetFixedDataIncreaseList(2), ElementsAre(5, 10));
    EXPECT_THAT(TableLadderTier::GetAppearUnitList(2), ElementsAre(101, 102));
    EXPECT_THAT(TableLadderTier::GetTrainingAILinkList(2), ElementsAre(1, 2));
    EXPECT_EQ(TableLadderTier::GetSoundTableLinkByOrder(2, 0), 7);
    EXPECT_THAT(TableLadderTier::GetGoldRushAIList(2), ElementsAre(3, 4));
    // The Zantimer row sets none of its list cells, so its lists are empty, which is not an error.
    // Contrast the missing row 3 below, where the list accessor throws.
    EXPECT_TRUE(TableLadderTier::GetSoundTableLinkList(232).empty());
    EXPECT_TRUE(TableLadderTier::GetShopCandyFixedDataList(232).empty());

    ASSERT_NE(TableLadderTier::GetData(static_cast<int>(LadderTier::Zantimer)), nullptr);
    EXPECT_EQ(TableLadderTier::GetData(232)->ladderTier(), LadderTier::Zantimer);
    engine::LogCapture log;
    // The three calls stand for the three kinds of accessor: a plain value, a list and a text. A
    // missing row raises a key error in each of them.
    EXPECT_THROW(TableLadderTier::GetNeedLadderPoint(3), krov::TableKeyError);
    EXPECT_THROW(TableLadderTier::GetTrainingAILinkList(3), krov::TableKeyError);
    EXPECT_THROW(TableLadderTier::GetTierNameStringText(3), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 3"));
}

TEST_F(LadderTablesTest, TierTextsFollowTheLanguageThroughTheAccessors) {
    WriteRows("tabledata/301_LadderTier", {TierRow(LadderTier::Prologue)});
    EXPECT_EQ(TableLadderTier::GetTierNameStringText(1), "ko 1");
    EXPECT_EQ(TableLadderTier::GetLobbyGuideCharacterNameText(1), "ko 2");
    ChangeLanguage(krov::LocalizingNations::ENG);
    // GetData is not a text accessor, so fetching the row after the switch leaves its texts in
    // Korean. The GetLobbyResourceNameText call further down brings in English, and the tier name
    // changes with it although only the lobby name was asked for.
    const auto* row = TableLadderTier::GetData(1);
    EXPECT_EQ(row->lobbyResourceNameText(), "ko 3") << "the property waits for an accessor";
    EXPECT_EQ(TableLadderTier::GetLobbyResourceNameText(1), "en 3");
    EXPECT_EQ(row->tierNameStringText(), "en 1") << "one accessor re-resolves every text of the table";
    EXPECT_EQ(TableLadderTier::localizedTableKeyNations(), krov::LocalizingNations::ENG);
    EXPECT_EQ(TableLadderTier::localize(), krov::LocalizingNations::NONE) << "never set";
}

// A tier line needs 123 cells. At 122 the load fails even though the dropped last cell was unset,
// so a line's width is checked apart from its contents.
TEST_F(LadderTablesTest, TierLineOneCellShortFailsTheLoad) {
    WriteRows("tabledata/301_LadderTier", {TierRow(LadderTier::Prologue).Truncate(122)});
    EXPECT_THROW(TableLadderTier::GetData(1), krov::TableLoadError);
}

// Row 11 has -1 as its next link. In a plain column this is an ordinary value that the accessor
// returns as it stands, whereas in a list column "-1" marks an empty cell.
TEST_F(LadderTablesTest, PointRowsReadEveryColumn) {
    WriteRows("tabledata/302_LadderPoint", {PointRow(10, 11, 300, 30), PointRow(11, -1, 0, 10)});
    EXPECT_EQ(TableLadderPoint::GetNextLink(10), 11);
    EXPECT_EQ(TableLadderPoint::GetGap(10), 300);
    EXPECT_EQ(TableLadderPoint::GetWinPoint(10), 30);
    EXPECT_EQ(TableLadderPoint::GetLosePoint(10), -5);
    EXPECT_EQ(TableLadderPoint::GetDrawPoint(10), 0);
    EXPECT_EQ(TableLadderPoint::GetAIWinPoint(10), 1);
    EXPECT_EQ(TableLadderPoint::GetAILosePoint(10), 2);
    EXPECT_EQ(TableLadderPoint::GetAIDrawPoint(10), 3);
    EXPECT_EQ(TableLadderPoint::GetNextLink(11), -1);
    EXPECT_EQ(TableLadderPoint::GetTableCount(), 2);
}

// The list starts at cell 3, after the minimum and maximum. In row 1 the empty cell between 3 and
// 5 is dropped, so position 1 holds 5.
TEST_F(LadderTablesTest, LadderAIRangesAndEmptyLists) {
    WriteRows("tabledata/708_LadderAI",
              {SheetRow(1, 19).Run(1, {"0", "999", "3", "-1", "5"}), SheetRow(2, 19).Run(1, {"1000", "1999"})});
    EXPECT_EQ(TableLadderAI::GetLadderMax(1), 999);
    EXPECT_THAT(TableLadderAI::GetLadderAIList(1), ElementsAre(3, 5));
    EXPECT_EQ(TableLadderAI::GetLadderAIByOrder(1, 1), 5);
    EXPECT_TRUE(TableLadderAI::GetLadderAIList(2).empty());
    // Row 2 exists but has no opponents, so position 0 is a range error. Row 3 does not exist, so
    // the next call is a key error.
    EXPECT_THROW(TableLadderAI::GetLadderAIByOrder(2, 0), std::out_of_range);
    EXPECT_THROW(TableLadderAI::GetLadderMin(3), krov::TableKeyError);
}

// A row the sheet lacks is the caller's fault: every accessor of either
// table logs the number and fails rather than answer a made-up 0.
TEST_F(LadderTablesTest, EveryAccessorOfAMissingPointOrAIRowFailsAfterItsLog) {
    // Both sheets hold one valid row, so the tables load and the failures come from looking up row
    // 8, not from the load. GetData is checked first because it alone reports a missing row by
    // returning null.
    WriteRows("tabledata/302_LadderPoint", {PointRow(10, -1, 0, 10)});
    WriteRows("tabledata/708_LadderAI", {SheetRow(1, 19).Run(1, {"0", "999", "3"})});
    EXPECT_EQ(TableLadderPoint::GetData(8), nullptr);
    EXPECT_EQ(TableLadderAI::GetData(8), nullptr);
    ExpectEachFailsAfterItsLog({
        {"GetNo", [] { TableLadderPoint::GetNo(8); }},
        {"GetNextLink", [] { TableLadderPoint::GetNextLink(8); }},
        {"GetGap", [] { TableLadderPoint::GetGap(8); }},
        {"GetWinPoint", [] { TableLadderPoint::GetWinPoint(8); }},
        {"GetLosePoint", [] { TableLadderPoint::GetLosePoint(8); }},
        {"GetDrawPoint", [] { TableLadderPoint::GetDrawPoint(8); }},
        {"GetAIWinPoint", [] { TableLadderPoint::GetAIWinPoint(8); }},
        {"GetAILosePoint", [] { TableLadderPoint::GetAILosePoint(8); }},
        {"GetAIDrawPoint", [] { TableLadderPoint::GetAIDrawPoint(8); }},
        {"AI GetNo", [] { TableLadderAI::GetNo(8); }},
        {"GetLadderMin", [] { TableLadderAI::GetLadderMin(8); }},
        {"GetLadderMax", [] { TableLadderAI::GetLadderMax(8); }},
        {"GetLadderAIList", [] { TableLadderAI::GetLadderAIList(8); }},
        {"GetLadderAIByOrder", [] { TableLadderAI::GetLadderAIByOrder(8, 0); }},
    }, 8);
}

// The point row has 8 of its 9 cells and the AI row 18 of 19. Both sheets are written before
// either table is touched, and each table raises its own load error on first access.
TEST_F(LadderTablesTest, ShortPointAndAILinesFailTheirLoads) {
    WriteRows("tabledata/302_LadderPoint", {PointRow(1, 0, 0, 1).Truncate(8)});
    WriteRows("tabledata/708_LadderAI", {SheetRow(1, 18)});
    EXPECT_THROW(TableLadderPoint::GetData(1), krov::TableLoadError);
    EXPECT_THROW(TableLadderAI::GetData(1), krov::TableLoadError);
}

}  // namespace
