/*
 * Checks the repository's stage, story, wave, win-card, matching and card upgrade sheets as a
 * whole. The fixture copies the sheets first; the tables then load from the copies when a test
 * asks them for rows. After a test that loads the tables one by one, the others follow links
 * between them, such as from a win-card level to its ladder tier and on to the stage settings.
 * Some checks guard rules of play, above all that both sides own usable tiles in each lane of a
 * battle rule.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/enums/BattleModeType.h"
#include "tables/battle/CardLevelTables.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/MatchingTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/battle/TileTables.h"
#include "tables/core/TableFixture.h"
#include "tables/core/TableInGameConfig.h"
#include "tables/core/TableInitTable.h"

namespace {

using namespace krov;
using ::testing::ElementsAre;

// The repository's sheets, copied into the fixture's data folder.
class SampleSheetsTest : public testsupport::TableFixture {
protected:
    // Copies the sheets in one call instead of naming them, as the tests here reach across many
    // tables.
    SampleSheetsTest() { CopyRepositorySheets(); }
};

TEST_F(SampleSheetsTest, EverySheetLoads) {
    // Pairs a sheet's name with the function that counts its rows. A new table joins the check
    // with one more line here.
    std::pair<const char*, std::function<int()>> tables[] = {
        {"902_InitTable", TableInitTable::GetTableCount},
        {"904_InGameConfig", TableInGameConfig::GetTableCount},
        {"241_Wave", TableWave::GetTableCount},
        {"910_WinCardLevel", TableWinCardLevel::GetTableCount},
        {"59_RarityStartLv", TableRarityStartLv::GetTableCount},
        {"63_RecommendedDeck", TableRecommendedDeck::GetTableCount},
        {"210_Stage", TableStage::GetTableCount},
        {"230_StageControl", TableStageControl::GetTableCount},
        {"215_StageDifficulty", TableStageDifficulty::GetTableCount},
        {"221_StageTileInit", TableStageTileInit::GetTableCount},
        {"222_StageFixedTIleInit", TableStageFixedTIleInit::GetTableCount},
        {"118_StatusInfo", TableStatusInfo::GetTableCount},
        {"220_TeamColor", TableTeamColor::GetTableCount},
        {"260_MainStory", TableMainStory::GetTableCount},
        {"261_SubStory", TableSubStory::GetTableCount},
        {"303_MatchingConditionControl", TableMatchingConditionControl::GetTableCount},
        {"304_MainMatchingCondition", TableMainMatchingCondition::GetTableCount},
        {"306_MatchingReviseInfo", TableMatchingReviseInfo::GetTableCount},
        {"58_CardSpecial", TableCardSpecial::GetTableCount},
        {"64_CardSlotSpecial", TableCardSlotSpecial::GetTableCount},
        {"53_CardUpgradeCost", TableCardUpgradeCost::GetTableCount},
        {"57_CardLobbyFormation", TableCardLobbyFormation::GetTableCount},
        {"705_AIFunction", TableAIFunction::GetTableCount},
    };
    for (const auto& [name, count] : tables) {
        SCOPED_TRACE(name);
        // Stays zero when the count throws, so a sheet that fails to load also fails the second
        // check. Neither check stops the loop, and the remaining sheets are still tried.
        int rows = 0;
        EXPECT_NO_THROW(rows = count());
        EXPECT_GT(rows, 0);
    }
}

// The formation rows pad their twelve (x, z) pairs with "-1": row n holds n points.
TEST_F(SampleSheetsTest, LobbyFormationRowsHoldOnePointPerUnit) {
    // A loop over an empty sheet would check nothing and pass, so the sheet has to hold rows
    // first.
    ASSERT_GT(TableCardLobbyFormation::GetTableCount(), 0);
    for (const auto& [units, row] : TableCardLobbyFormation::GetSheet()) {
        // The row number is the number of units. Row 3 has three real pairs and nine of padding,
        // and its lists must come out with three entries each, the padding dropped.
        EXPECT_EQ(row->unitFormationXList().size(), static_cast<size_t>(units)) << units;
        EXPECT_EQ(row->unitFormationZList().size(), static_cast<size_t>(units)) << units;
    }
}

// Shared by the two tests below: one expects each of these modes to open somewhere, the other that
// the stage settings of a tier belong to the right mode.
constexpr BattleModeType kWinCardDifficulties[] = {BattleModeType::PlunderNormal, BattleModeType::PlunderHard,
                                                   BattleModeType::PlunderHell, BattleModeType::PlunderHero,
                                                   BattleModeType::PlunderLegend};

// Each win-card difficulty opens at some win-card level, and its battle mode row gives its guide's points, the
// coupons a battle costs and a rule to be played on.
TEST_F(SampleSheetsTest, EveryWinCardDifficultyOpensAtAWinCardLevel) {
    for (BattleModeType mode : kWinCardDifficulties) {
        SCOPED_TRACE(static_cast<int>(mode));
        // One level is enough. The level's ladder tier is what the lookup takes, and null means
        // that the mode is closed at that tier.
        EXPECT_TRUE(std::ranges::any_of(TableWinCardLevel::GetSheet(), [&](const auto& level) {
            return PlunderStageControlAt(static_cast<int>(level.second->ladderTier()), mode) != nullptr;
        }));
        const TableBattleModeData* row = TableBattleMode::GetDataByType(mode);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->no(), static_cast<int>(mode)) << "the rows are numbered by their modes";
        EXPECT_GT(row->wincardWinPoint(), 0);
        EXPECT_GT(row->wincardPlunderPoint(), 0);
        EXPECT_GT(row->countOfTicketsUsed(), 0);
        // Has to stop the test when it fails, because front() on an empty list is undefined.
        ASSERT_FALSE(row->battleRuleList().empty());
        EXPECT_NE(TableBattleRule::GetData(row->battleRuleList().front()), nullptr);
    }
}

TEST_F(SampleSheetsTest, SheetsFitTogether) {
    ASSERT_NE(TableInitTable::GetData(1), nullptr);
    ASSERT_NE(TableInGameConfig::GetData(1), nullptr);
    // The order counts as well as the content: ElementsAre fails if the same six cards are listed
    // in another order.
    EXPECT_THAT(TableInitTable::GetInitUnitNoList(1), ElementsAre(101, 102, 103, 104, 105, 106));
    // Adding a win-card level means raising the limit in the init table too, or the two no longer
    // agree.
    EXPECT_EQ(TableWinCardLevel::GetTableCount(), TableInitTable::GetWinCardMaxLvLimit(1));
    // 10 story tiers, 22 league tiers and 5 arena tiers make 37.
    EXPECT_EQ(TableStageDifficulty::GetTableCount(), 37) << "ladder tiers 1-10, league tiers 99-120 and the arena tiers 200-204";
    for (const auto& [level, row] : TableWinCardLevel::GetSheet())
        EXPECT_NE(TableStageDifficulty::GetData(static_cast<int>(row->ladderTier())), nullptr)
            << "the win-card pick finds its limits at every win-card level: " << level;
    // Stage, starting tiles, fixed tiles and story stage share their numbers with the rules 1 to
    // 3, so each of them needs a row under the same number.
    for (int rule = 1; rule <= 3; ++rule) {
        EXPECT_NE(TableStage::GetData(rule), nullptr) << rule;
        EXPECT_NE(TableStageTileInit::GetData(rule), nullptr) << rule;
        EXPECT_NE(TableStageFixedTIleInit::GetData(rule), nullptr) << rule;
        EXPECT_EQ(TableSubStory::GetBattleRuleInfo(rule), rule) << "every story stage can be started";
    }
    // Past its camp every lane keeps a tile of each side for good, so both sides place cards to the end of
    // every battle and the automatic wave setting has tiles to fill.
    for (const auto& [no, rule] : TableBattleRule::GetSheet())
        for (int fixedTiles : rule->fixedTileIList()) {
            const TableStageFixedTIleInitData* lane = TableStageFixedTIleInit::GetData(fixedTiles);
            ASSERT_NE(lane, nullptr) << "rule " << no;
            // Entries of zero or less don't count as tiles, so a list holding nothing but -1 fails
            // just like an empty one. The two teams are checked separately, since a tile of one is
            // no use to the other.
            for (const auto& team : {lane->team1FixedTileNoList(), lane->team2FixedTileNoList()})
                EXPECT_TRUE(std::any_of(team.begin(), team.end(), [](int tile) { return tile > 0; }))
                    << "rule " << no << ", fixed tiles " << fixedTiles;
        }
    // A side owns its fixed tiles from the start: no tile change ever takes a fixed tile, so one left out of the
    // starting tiles would stay nobody's for the whole battle and its side's tile score would start below zero.
    for (const auto& [no, rule] : TableBattleRule::GetSheet()) {
        const std::vector<int>& starts = rule->tileInitTableList();
        const std::vector<int>& fixes = rule->fixedTileIList();
        // The lists are parallel by lane. Stopping at the shorter one keeps the index valid in
        // both; a difference in length is not reported here.
        for (size_t lane = 0; lane < std::min(starts.size(), fixes.size()); ++lane) {
            const TableStageTileInitData* start = TableStageTileInit::GetData(starts[lane]);
            const TableStageFixedTIleInitData* fixed = TableStageFixedTIleInit::GetData(fixes[lane]);
            ASSERT_TRUE(start && fixed) << "rule " << no << ", lane " << lane;
            // Each side's fixed tiles are paired with the starting tiles of the same team, so a
            // tile that starts with the opponent counts as missing.
            const std::pair<std::vector<int>, std::vector<int>> sides[] = {
                {fixed->team1FixedTileNoList(), start->team1TileNoList()},
                {fixed->team2FixedTileNoList(), start->team2TileNoList()}};
            for (const auto& [fixedTiles, startTiles] : sides)
                for (int tile : fixedTiles)
                    EXPECT_NE(std::find(startTiles.begin(), startTiles.end(), tile), startTiles.end())
                        << "rule " << no << ", lane " << lane << ": fixed tile " << tile << " is not a starting tile";
        }
    }
    // The expected text is Korean, so this also depends on the localized string sheet having been
    // copied and loaded.
    EXPECT_EQ(TableStage::GetMapNameText(1), "초원") << "texts resolve from the sample UI strings";
    EXPECT_NE(TableWave::GetData(3), nullptr) << "the wave rule";
    EXPECT_EQ(WaveTotalProgressionTime(*TableWave::GetData(3)), 120);
    for (const auto& [tier, row] : TableStageDifficulty::GetSheet()) {
        EXPECT_EQ(static_cast<int>(row->ladderTier()), tier);
        for (int chapter : {row->storyNormal(), row->storyHard()})
            if (chapter > 0) {
                EXPECT_FALSE(StagesOfChapter(chapter).empty()) << chapter;
            }
        for (auto mode : kWinCardDifficulties) {
            auto setting = PlunderSettingOf(*row, mode);
            // -1 marks a mode that the tier doesn't open. Any other value is a stage control row,
            // which must be of the mode whose column it stands in, so two swapped columns fail
            // here.
            if (*setting != -1) {
                EXPECT_EQ(TableStageControl::GetBattleModeType(*setting), mode);
            }
        }
    }
    for (const auto& [no, row] : TableCardUpgradeCost::GetSheet()) {
        EXPECT_EQ(static_cast<int>(row->rarity()), no);
        // Costs are paid between levels: a rarity with a top level of 14 needs 13 of them. One
        // entry too few would leave the last upgrade without a price.
        EXPECT_EQ(row->nextUpgradeCostList().size(), static_cast<size_t>(row->maxLevel() - 1));
        // Upgrade costs and starting levels are both numbered by rarity, so a rarity added to one
        // sheet needs its row in the other.
        EXPECT_NE(TableRarityStartLv::GetData(no), nullptr);
    }
    // Entry i of the second list tells how function i is activated, so the lists must be equally
    // long.
    for (const auto& [no, row] : TableAIFunction::GetSheet())
        EXPECT_EQ(row->aIFunctionTypeList().size(), row->aIFunctionActivateTypeList().size()) << no;
}

}  // namespace
