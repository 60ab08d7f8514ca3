/*
 * Writes small tab-separated sheets and checks how the stage, control, difficulty, tile, status
 * and team-colour tables turn their cells into typed values. The fixture's constructor lays down
 * UI strings in Korean and English, and a test then writes the sheets it needs before it asks a
 * table for anything. Plunder rules sit on top of two tables: a tier row holds links to control
 * rows, and the control row carries the entry conditions and the quantities on offer. Localized
 * texts are kept in the rows and resolved again when a text accessor is called after a language
 * change.
 */
#include <gmock/gmock.h>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TileTables.h"
#include "tables/core/SheetRow.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;
using ::testing::ElementsAre;
using testsupport::Sheet;
using testsupport::SheetRow;

class StageTablesTest : public testsupport::TableFixture {
protected:
    StageTablesTest() {
        // The same three numbers appear in all three sheets, and the localized texts differ by
        // language, so a text left in the old language shows in a comparison. Accessors answer the
        // KOR texts until a test changes the language.
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n500\tbase map\n501\tbase hard\n502\tbase text\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n500\tmap-ko\n501\thard-ko\n502\ttext-ko\n");
        WriteSheet("tabledatalocalize/1001_UIString_ENG", "no\ttext\n500\tmap-en\n501\thard-en\n502\ttext-en\n");
    }
    // Tiers 1 to 3: hard offered from tier 2, hero nowhere.
    void WriteDifficulties() {
        // Cells 2, 3 and 4 link the normal, hard and hell control rows, and -1 means not offered.
        // Tier 3 links hell to row 9, which WriteControls does not write, so that link is offered
        // but leads nowhere.
        WriteSheet("tabledata/215_StageDifficulty",
                   Sheet(10, {"1\t1\t1\t-1\t-1\t-1\t-1\t1\t2\t0\n", "2\t2\t1\t2\t-1\t-1\t-1\t0\t0\t3\n",
                              "3\t3\t1\t2\t9\t-1\t-1\t0\t0\t3\n"}));
    }
    void WriteControls() {
        SheetRow normal(1, 34);
        // Cells 11 onward are pairs of rarity and minimum count, and cells 22 onward are pairs of
        // rarity and maximum quantity. The first minimum pair is -1, -1 and must vanish from both
        // lists, leaving Rare with 5. Normal stands twice among the maxima, with 3 and with 9.
        normal.Set(1, 6).Set(2, 500).Run(3, {"1", "1.5", "3"}).Run(11, {"-1", "-1", "2", "5"}).Set(21, 2);
        normal.Run(22, {"1", "3", "2", "1", "1", "9"}).Set(32, "Img").Set(33, 502);
        SheetRow hard(2, 34);
        // The first pair here is rarity 0, which is NONE, with a minimum of 1. The second asks for
        // two Unique cards, so that one decides entry.
        hard.Set(1, 7).Set(2, 501).Run(11, {"0", "1", "3", "2"}).Set(33, 502);
        WriteSheet("tabledata/230_StageControl", Sheet(34, {normal.Line(), hard.Line()}));
    }
};

TEST_F(StageTablesTest, StageTextsFollowTheLanguageOnTheNextTextAccess) {
    SheetRow stage(1, 14);
    // Cell 1 holds the name and cell 2 the map name, both as UI-string numbers. The run of ten
    // strings fills cells 4 to 13, so "RT" is the last cell of the row.
    stage.Set(1, 502).Set(2, 500).Set(3, 0).Run(
        4, {"Route/", "Diorama", "Map", "Tile", "RaidTile", "S", "M", "RM", "T", "RT"});
    WriteSheet("tabledata/210_Stage", Sheet(14, {stage.Line()}));
    EXPECT_EQ(TableStage::GetMapNameText(1), "map-ko");
    EXPECT_EQ(TableStage::GetRaidMapTimeAttackSound(1), "RT");
    EXPECT_EQ(TableStage::GetIPType(1), IPType::NONE);
    StringTableLoader::instance().ChangeLocalizeNation(LocalizingNations::ENG);
    EXPECT_EQ(TableStage::GetData(1)->mapNameText(), "map-ko") << "the property keeps the last resolution";
    // Asking for the name text brings the whole row to the new language, so the map name read next
    // through GetData is English too.
    EXPECT_EQ(TableStage::GetNameText(1), "text-en");
    EXPECT_EQ(TableStage::GetData(1)->mapNameText(), "map-en");
}

TEST_F(StageTablesTest, StageControlPairsSkipEmptyPairsAndServeTheRules) {
    WriteControls();
    EXPECT_EQ(TableStageControl::GetBattleModeType(1), BattleModeType::PlunderNormal);
    EXPECT_THAT(TableStageControl::GetCardTypeMinLimitList(1), ElementsAre(CardRarity::Rare));
    EXPECT_THAT(TableStageControl::GetCardMinLimitList(1), ElementsAre(5));
    // A rarity that occurs twice is kept twice, so this list stays in step with the maximum counts
    // 3, 1, 9 position by position.
    EXPECT_THAT(TableStageControl::GetCardRarityList(1),
                ElementsAre(CardRarity::Normal, CardRarity::Rare, CardRarity::Normal));
    EXPECT_THAT(TableStageControl::GetPlunderMaxCountList(1), ElementsAre(3, 1, 9));
    EXPECT_FLOAT_EQ(TableStageControl::GetRankingScoreIncrease(1), 1.5f);
    EXPECT_EQ(TableStageControl::GetPlunderIMGName(1), "Img");
    EXPECT_EQ(TableStageControl::GetPlunderExplanationText(1), "text-ko");

    const auto& normal = *TableStageControl::GetData(1);
    const auto& hard = *TableStageControl::GetData(2);
    struct Entry {
        const TableStageControlData* control;
        std::vector<OwnedCardCount> owned;
        // Cards count for their own rarity: the row needs 5 Rare, so 4 Rare with 50 Normal still
        // fails. The hard row needs 2 Unique, which 9 NONE cards do not supply.
        bool meets;
    } entries[] = {
        {&normal, {{CardRarity::Rare, 5}}, true},
        {&normal, {{CardRarity::Rare, 4}, {CardRarity::Normal, 50}}, false},
        {&normal, {}, false},
        {&hard, {{CardRarity::NONE, 9}}, false},  // a NONE pair is skipped
        {&hard, {{CardRarity::Rare, 1}, {CardRarity::Unique, 2}}, true},
    };
    for (size_t i = 0; i < std::size(entries); ++i)
        EXPECT_EQ(MeetsPlunderEntryCondition(*entries[i].control, entries[i].owned), entries[i].meets) << i;

    struct Take {
        CardRarity rarity;
        int quantity;
        // The answer is the smaller of the wanted quantity and the first maximum listed for the
        // rarity. For Normal, 7 is cut to 3, where the later pair with 9 would have let 7 through,
        // and 2 stays 2. Legend has no pair and gives no value, which differs from an offer of
        // zero.
        std::optional<int> offered;
    } takes[] = {{CardRarity::Normal, 7, 3},
                 {CardRarity::Normal, 2, 2},
                 {CardRarity::Rare, 4, 1},
                 {CardRarity::Legend, 4, std::nullopt}};
    for (const auto& t : takes) EXPECT_EQ(PlunderQuantityOffered(normal, t.rarity, t.quantity), t.offered);
}

TEST_F(StageTablesTest, DifficultiesByTier) {
    WriteDifficulties();
    WriteControls();
    EXPECT_EQ(PlunderStageControlAt(1, BattleModeType::PlunderNormal)->no(), 1);
    EXPECT_EQ(PlunderStageControlAt(1, BattleModeType::PlunderHard), nullptr) << "-1: locked";
    EXPECT_EQ(PlunderStageControlAt(2, BattleModeType::PlunderHard)->no(), 2);
    EXPECT_EQ(PlunderStageControlAt(3, BattleModeType::PlunderHell), nullptr) << "names no row";
    EXPECT_EQ(PlunderStageControlAt(7, BattleModeType::PlunderNormal), nullptr) << "no such tier";
    // Ladder is not a plunder mode, so no cell of the tier row belongs to it and the answer is
    // null.
    EXPECT_EQ(PlunderStageControlAt(1, BattleModeType::Ladder), nullptr);

    EXPECT_EQ(LowestTierOfferingPlunder(BattleModeType::PlunderNormal), LadderTier::Prologue);
    EXPECT_EQ(LowestTierOfferingPlunder(BattleModeType::PlunderHard), LadderTier::Show1);
    // Tier 3 counts as offering hell although its link 9 names no control row: this search goes by
    // the link, while PlunderStageControlAt needs the row itself.
    EXPECT_EQ(LowestTierOfferingPlunder(BattleModeType::PlunderHell), LadderTier::Show2);
    EXPECT_EQ(LowestTierOfferingPlunder(BattleModeType::PlunderHero), LadderTier::NONE);
    EXPECT_EQ(TableStageDifficulty::GetStoryHard(2), 0);
    EXPECT_EQ(TableStageDifficulty::GetBattleRuleChangeTier(3), 3);
}

TEST_F(StageTablesTest, TileRowsListEachTeamsCells) {
    // Team 1's cells start at 1 and team 2's at 21, twenty for each. Tile 0 is a real tile and
    // stays in the list, whereas -1 is dropped.
    WriteSheet("tabledata/221_StageTileInit",
               Sheet(41, {SheetRow(1, 41).Run(1, {"-1", "4"}).Run(21, {"0", "1"}).Line()}));
    // Cells 1 and 40 are the first of team 1 and the last of team 2, so a list that starts late or
    // stops early loses its one tile.
    WriteSheet("tabledata/222_StageFixedTIleInit", Sheet(41, {SheetRow(1, 41).Set(1, 0).Set(40, 2).Line()}));
    EXPECT_THAT(TableStageTileInit::GetTeam1TileNoList(1), ElementsAre(4));
    EXPECT_THAT(TableStageTileInit::GetTeam2TileNoList(1), ElementsAre(0, 1));
    EXPECT_THAT(TableStageFixedTIleInit::GetTeam2FixedTileNoList(1), ElementsAre(2));
    EXPECT_EQ(TableStageFixedTIleInit::GetTeam1FixedTileNoByOrder(1, 0), 0);
}

TEST_F(StageTablesTest, StatusInfoByTypeAndTeamColours) {
    // Rows 7 and 2 both carry type 3. Row 7 stands first in the sheet, so it must win over the
    // smaller number 2. Its -1 cell drops out of the list of types.
    WriteSheet("tabledata/118_StatusInfo",
               Sheet(12, {SheetRow(7, 12).Set(1, 3).Run(2, {"-1", "4", "5"}).Line(),
                          SheetRow(2, 12).Set(1, 3).Set(2, 1).Line(), SheetRow(4, 12).Set(1, 1).Line()}));
    WriteSheet("tabledata/220_TeamColor", Sheet(4, {"1\t1\t2\t0\n"}));
    EXPECT_EQ(TableStatusInfo::GetStatusInfoData(UnitStatusEffectType::Stun)->no(), 7) << "first in file order";
    EXPECT_EQ(TableStatusInfo::GetStatusInfoData(UnitStatusEffectType::Fear), nullptr);
    EXPECT_THAT(TableStatusInfo::GetStatusNotOverlapList(7),
                ElementsAre(UnitStatusEffectType::Knockback, UnitStatusEffectType::Magnet));
    EXPECT_EQ(TableTeamColor::GetEnemiesColor(1), TeamColor::Red);
}

}  // namespace
