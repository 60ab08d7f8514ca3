/*
 * Checks the unit table, the stat and stat-control tables that give a unit its values by level,
 * and the feature-text table. Most tests start from a plain unit row and override the few cells
 * they are about. Much of the work concerns localized text: a table remembers the language it last
 * resolved, a text accessor brings all its rows up to date when the language has changed, and
 * GetData hands out a row as it stands. The remaining tests separate the failures: a sheet that
 * does not load, a missing row and a position outside a list.
 */
#include <gmock/gmock.h>

#include "BattleTableFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/UnitTables.h"

namespace {

using krov::TableUnit;
using krov::TableUnitFeature;
using krov::TableUnitStat;
using krov::TableUnitStatControl;
using ::testing::ElementsAre;

// Cells run from 0 to 57. The helpers that write sheets take this count too, so it must change
// together with the cell numbers in UnitCells.
constexpr int kUnitColumns = 58;

// A plain ground melee unit named by UI string 100.
std::vector<std::string> UnitCells(int no) {
    // Starting from "0" gives every numeric column a value that parses, so a test that breaks one
    // cell knows that the failure comes from there.
    std::vector<std::string> cells(kUnitColumns, "0");
    cells[0] = std::to_string(no);
    cells[1] = "100";
    // These cells belong to lists: 5 to 7 the summon types that can be attacked, 19 to 23 the
    // immunities, 25 to 33 the property values. In them -1 means no entry, whereas 0 would count
    // as one.
    for (int c : {5, 6, 7, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33}) cells[c] = "-1";
    // This must follow the loop above, which has just set cell 5 to -1. It leaves the unit with
    // one summon type it can attack.
    cells[5] = "6";
    // The text columns, the resource name and the sounds, carry their own cell number, so a sound
    // read from the wrong column is recognised by its text.
    for (int c : {37, 39, 41, 43, 45, 48, 50, 52, 54, 56}) cells[c] = "text" + std::to_string(c);
    return cells;
}

class UnitTablesTest : public testsupport::BattleTableFixture {
protected:
    void WriteUnits(const std::string& lines) { WriteTable("tabledata/110_Unit", kUnitColumns, lines); }
};

TEST_F(UnitTablesTest, EveryColumnLandsInItsField) {
    // Each numeric cell holds its own column number, so a shifted column shows.
    std::vector<std::string> cells = UnitCells(7);
    // The whole-number columns. For instance, the minion number in cell 9 must come back as 9, and
    // 8 or 10 would mean the columns had shifted.
    for (int c : {2, 3, 4, 8, 9, 17, 18, 24, 34, 35}) cells[c] = std::to_string(c);
    // The decimal columns. The half added to each number shows a value that was read or stored as
    // an integer: cell 15 must answer 15.5, not 15.
    for (int c : {10, 11, 12, 13, 14, 15, 16, 36, 38, 40, 42, 44, 46, 47, 49, 51, 53, 55, 57})
        cells[c] = std::to_string(c) + ".5";
    // The list cells cannot hold their column numbers, because they need real enum values or -1.
    // The gaps at 6, 20 and 26 lie between filled cells, so the lists must close up and not stop
    // at the first -1.
    WriteUnits(Line(cells, {{5, "4"}, {6, "-1"}, {7, "5"}, {19, "1"}, {21, "8"}, {25, "1.5"}, {26, "-1"}, {27, "2"}}));

    const krov::TableUnitData& row = *TableUnit::GetData(7);
    EXPECT_EQ(TableUnit::GetNo(7), 7);
    // Comparing the enum's number rather than a named value keeps the check tied to the column: 2
    // means cell 2.
    EXPECT_EQ(krov::ToInt(TableUnit::GetUnitRarity(7)), 2);
    EXPECT_EQ(krov::ToInt(TableUnit::GetFusionActiveType(7)), 3);
    EXPECT_EQ(krov::ToInt(TableUnit::GetAttackPossibleFlyingType(7)), 4);
    EXPECT_THAT(TableUnit::GetAttackPossibleSummonTypeList(7),
                ElementsAre(krov::UnitSummonType::Spell, krov::UnitSummonType::Building));
    EXPECT_EQ(TableUnit::GetAttackPossibleSummonTypeByOrder(7, 1), krov::UnitSummonType::Building);
    EXPECT_EQ(krov::ToInt(TableUnit::GetFlyingType(7)), 8);
    EXPECT_EQ(TableUnit::GetMinionNo(7), 9);
    EXPECT_FLOAT_EQ(TableUnit::GetTargetCount(7), 10.5f);
    EXPECT_FLOAT_EQ(TableUnit::GetStrikeRange(7), 11.5f);
    EXPECT_FLOAT_EQ(TableUnit::GetAttackSpeed(7), 12.5f);
    EXPECT_FLOAT_EQ(TableUnit::GetAttackMinReach(7), 13.5f);
    EXPECT_FLOAT_EQ(TableUnit::GetAttackReach(7), 14.5f);
    EXPECT_FLOAT_EQ(TableUnit::GetMoveSpeed(7), 15.5f);
    EXPECT_FLOAT_EQ(TableUnit::GetEyesightRange(7), 16.5f);
    EXPECT_EQ(TableUnit::GetBuildingLifeTime(7), 17);
    EXPECT_EQ(TableUnit::GetStatusEffect(7), 18);
    EXPECT_THAT(TableUnit::GetStatusEffectImmunityList(7),
                ElementsAre(krov::StatusEffectImmunityType::KnockBack, krov::StatusEffectImmunityType::Charmed));
    EXPECT_EQ(krov::ToInt(TableUnit::GetCreateType(7)), 24);
    EXPECT_THAT(TableUnit::GetPropertyValueList(7), ElementsAre("1.5", "2")) << "a skipped cell closes up";
    // Position 1 is the third property cell, because the skipped one takes no position. The values
    // stay as text, "2" and not "2.0".
    EXPECT_EQ(TableUnit::GetPropertyValueByOrder(7, 1), "2");
    EXPECT_EQ(TableUnit::GetEnemyUnitLink(7), 34);
    EXPECT_EQ(krov::ToInt(TableUnit::GetUnitDetailType(7)), 35);
    EXPECT_FLOAT_EQ(TableUnit::GetUnitHitRange(7), 36.5f);
    EXPECT_EQ(TableUnit::GetResourceName(7), "text37");
    EXPECT_FLOAT_EQ(TableUnit::GetResourceSizeControl(7), 38.5f);
    EXPECT_EQ(TableUnit::GetAttackUnitSound(7), "text39");
    EXPECT_FLOAT_EQ(TableUnit::GetAttackUnitDelayTime(7), 40.5f);
    EXPECT_EQ(TableUnit::GetAttackEffectSound(7), "text41");
    EXPECT_FLOAT_EQ(TableUnit::GetAttackEffectDelayTime(7), 42.5f);
    EXPECT_EQ(TableUnit::GetHitSound(7), "text43");
    EXPECT_FLOAT_EQ(TableUnit::GetHitSoundDelayTime(7), 44.5f);
    EXPECT_EQ(TableUnit::GetMoveSound(7), "text45");
    EXPECT_FLOAT_EQ(TableUnit::GetMoveStartSoundDelayTime(7), 46.5f);
    EXPECT_FLOAT_EQ(TableUnit::GetMoveLoopDelayTime(7), 47.5f);
    EXPECT_EQ(TableUnit::GetDeadSound(7), "text48");
    EXPECT_FLOAT_EQ(TableUnit::GetDeadSoundDelayTime(7), 49.5f);
    EXPECT_EQ(TableUnit::GetAttackSkillSound(7), "text50");
    EXPECT_FLOAT_EQ(TableUnit::GetAttackSkillSoundDelayTime(7), 51.5f);
    EXPECT_EQ(TableUnit::GetIdleSkillSound(7), "text52");
    EXPECT_FLOAT_EQ(TableUnit::GetIdleSkillSoundDelayTime(7), 53.5f);
    EXPECT_EQ(TableUnit::GetMoveSkillSound(7), "text54");
    EXPECT_FLOAT_EQ(TableUnit::GetMoveSkillSoundDelayTime(7), 55.5f);
    EXPECT_EQ(TableUnit::GetFusionDestroySound(7), "text56");
    // The accessor and the row's own getter must agree, and the same row reference also gives the
    // name resolved at load time.
    EXPECT_EQ(row.fusionDestroySound(), "text56");
    EXPECT_EQ(row.unitNameText(), "ko 100");
    EXPECT_FLOAT_EQ(TableUnit::GetFusionDestroySoundDelayTime(7), 57.5f);
    // The row was resolved in Korean. An English name now proves that the UI-string number was
    // kept, since a row holding just the text could not look up another language.
    ChangeLanguage(krov::LocalizingNations::ENG);
    EXPECT_EQ(TableUnit::GetUnitNameText(7), "en 100") << "the name column keeps its UI-string number beside the text";
}

TEST_F(UnitTablesTest, RowsKeepFileOrderAndShortLinesAreIgnored) {
    // Between and after the two units come an empty line, a line with the single cell 4 and a line
    // with nothing but a carriage return. None of them may become a row or fail the load.
    WriteUnits(Line(UnitCells(9)) + "\n" + "4\n" + Line(UnitCells(2)) + "\r\n");
    std::vector<int> order;
    for (const auto& [no, row] : TableUnit::GetSheet()) order.push_back(no);
    // Unit 9 comes before unit 2 as in the sheet, so walking the rows does not sort them by
    // number.
    EXPECT_THAT(order, ElementsAre(9, 2));
    EXPECT_EQ(TableUnit::GetTableCount(), 2);
}

TEST_F(UnitTablesTest, MissingRowIsSilentForGetDataOnly) {
    WriteUnits(Line(UnitCells(1)));
    engine::LogCapture log;
    EXPECT_EQ(TableUnit::GetData(0), nullptr);
    // This has to be checked before the throwing accessor runs, as that one logs an error into the
    // same capture.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_THROW(TableUnit::GetMoveSpeed(0), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 0"));
    // The first capture already holds the same message from GetMoveSpeed. A second one shows that
    // the name accessor logs it as well.
    engine::LogCapture nameLog;
    EXPECT_THROW(TableUnit::GetUnitNameText(0), krov::TableKeyError);
    EXPECT_TRUE(nameLog.Contains(engine::LogLevel::Error, "The key is not valid : 0"));
    // Unit 1 exists but its property cells are all -1, so even position 0 lies past the end. That
    // is an order error and not a key error.
    EXPECT_THROW(TableUnit::GetPropertyValueByOrder(1, 0), krov::TableOrderError);
}

TEST_F(UnitTablesTest, UnitNamesFollowTheLanguageAtTheNextTextAccessor) {
    // The two units have different names, so the texts show which row was resolved and not just in
    // which language.
    WriteUnits(Line(UnitCells(1)) + Line(UnitCells(2), {{1, "101"}}));
    EXPECT_EQ(TableUnit::GetUnitNameText(1), "ko 100");
    ChangeLanguage(krov::LocalizingNations::ENG);
    // GetData does not look at the language, so unit 2 still shows Korean here. Asking for unit
    // 1's name on the next line then refreshes unit 2 as well.
    EXPECT_EQ(TableUnit::GetData(2)->unitNameText(), "ko 101");
    EXPECT_EQ(TableUnit::GetUnitNameText(1), "en 100");
    EXPECT_EQ(TableUnit::GetData(2)->unitNameText(), "en 101") << "every row is re-resolved at once";
}

TEST_F(UnitTablesTest, MalformedUnitSheetsFailTheLoadAndTheNextAccessRetries) {
    // GetData answers null for a missing row, but without a sheet there is nothing to search, so
    // it throws. Null therefore means that the table is loaded and has no such row.
    EXPECT_THROW(TableUnit::GetData(1), krov::TableLoadError) << "no sheet at all";
    std::vector<std::string> shortCells = UnitCells(1);
    // Dropping the last cell leaves 57, one fewer than the table needs.
    shortCells.pop_back();
    // Two cells, even with the second empty, already count as a row and must fail, unlike the
    // one-cell line that is ignored elsewhere. The cell "1.5" in the whole-number column 9 must
    // fail too, instead of being read as 1.
    ExpectLoadFailures<TableUnit>("tabledata/110_Unit", kUnitColumns,
                                  {
                                      {"57 cells", Line(shortCells)},
                                      {"two cells, the second empty", "1\t\n"},
                                      {"float that does not parse", Line(UnitCells(1), {{15, "fast"}})},
                                      {"int that does not parse", Line(UnitCells(1), {{9, "1.5"}})},
                                      {"repeated row number", Line(UnitCells(1)) + Line(UnitCells(1))},
                                  });
    // The sheet itself is well formed here, but UI string 999 does not exist. The failure then
    // comes from the string lookup, hence the key error in place of the load error.
    ExpectLoadFailures<TableUnit, krov::TableKeyError>(
        "tabledata/110_Unit", kUnitColumns, {{"name missing from the UI strings", Line(UnitCells(1), {{1, "999"}})}});
    // After the failures above, a good sheet and a release of the cached resources must be enough
    // for the table to load.
    WriteUnits(Line(UnitCells(1)));
    krov::ResourceLoader::ReleaseAllResource();
    EXPECT_NE(TableUnit::GetData(1), nullptr);
}

TEST_F(UnitTablesTest, StatRowOfACardLevelComesThroughItsStatControlRow) {
    WriteTable("tabledata/111_UnitStat", 8,
               "1001\t1\t300\t40\t60\t0\t1\t0\n"
               "1002\t2\t330\t44\t66\t10\t2\t0.5\n");
    // Cell 0 is the row number and cells 1 to 15 are links to stat rows, one for each level. The
    // links for levels 3 and up stay -1.
    std::vector<std::string> links(16, "-1");
    links[0] = "1";
    WriteTable("tabledata/120_UnitStatControl", 16, Line(links, {{1, "1001"}, {2, "1002"}}));

    EXPECT_THAT(TableUnitStatControl::GetStatTableLinkList(1), ElementsAre(1001, 1002)) << "levels 1 and 2 only";
    // Level 2 is position 1, because positions start at zero. The link 1002 is then the key for
    // the stat table, whose row states level 2 itself.
    EXPECT_EQ(TableUnitStatControl::GetStatTableLinkByOrder(1, 1), 1002);
    EXPECT_EQ(TableUnitStat::GetUnitLv(1002), 2);
    EXPECT_EQ(TableUnitStat::GetBaseHp(1002), 330);
    EXPECT_EQ(TableUnitStat::GetAttack(1002), 44);
    EXPECT_EQ(TableUnitStat::GetBuildingAttack(1002), 66);
    EXPECT_EQ(TableUnitStat::GetShieldHP(1002), 10);
    EXPECT_EQ(TableUnitStat::GetMinionLV(1002), 2);
    EXPECT_FLOAT_EQ(TableUnitStat::GetDuration(1002), 0.5f);

    // A position past the links is an order failure, never taken for a missing row, and logs nothing.
    for (int order : {2, -1}) {
        SCOPED_TRACE(order);
        engine::LogCapture log;
        EXPECT_THROW(TableUnitStatControl::GetStatTableLinkByOrder(1, order), krov::TableOrderError);
        EXPECT_TRUE(log.Lines().empty());
    }
    engine::LogCapture log;
    // The row is looked up before the position, so position 0 of an absent row is a key error and
    // is logged.
    EXPECT_THROW(TableUnitStatControl::GetStatTableLinkByOrder(3, 0), krov::TableKeyError) << "no such control row";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 3"));
    // The control table does not check where its links lead. A link to a stat row that is not
    // there shows up when the stat is read.
    EXPECT_THROW(TableUnitStat::GetBaseHp(777), krov::TableKeyError) << "a link to a missing stat row";
}

TEST_F(UnitTablesTest, FeatureTextsSkipEmptyCellsAndFollowTheLanguage) {
    // Row 4 uses the first and the last text cell, 1 and 7, with five skipped cells between them,
    // so the whole width of the row must be read.
    WriteTable("tabledata/65_UnitFeature", 8,
               "3\t100\t-1\t101\t-1\t-1\t-1\t-1\n"
               "4\t103\t-1\t-1\t-1\t-1\t-1\t102\n");
    EXPECT_THAT(TableUnitFeature::GetUnitFeatureTextList(3), ElementsAre("ko 100", "ko 101"));
    ChangeLanguage(krov::LocalizingNations::ENG);
    // Position 1 of row 3 is cell 3, text 101, since the -1 in cell 2 takes no position.
    EXPECT_EQ(TableUnitFeature::GetUnitFeatureTextByOrder(3, 1), "en 101");
    // The accessor call for row 3 has already refreshed the table, so row 4 is English although it
    // is read through GetData.
    EXPECT_THAT(TableUnitFeature::GetData(4)->unitFeatureTextList(), ElementsAre("ko 103", "en 102"));
    EXPECT_THROW(TableUnitFeature::GetUnitFeatureTextByOrder(3, 2), krov::TableOrderError);

    // Text 998 is in no UI-string sheet, so the load ends with the string table's key error, as it
    // does for a unit name.
    ExpectLoadFailures<TableUnitFeature, krov::TableKeyError>("tabledata/65_UnitFeature", 8,
                                         {{"feature text missing from the UI strings", "3\t100\t-1\t998\t-1\t-1\t-1\t-1\n"}});
}

TEST_F(UnitTablesTest, ARowReResolvesAloneAndTheRememberedLanguageReloadsNothing) {
    WriteTable("tabledata/65_UnitFeature", 8,
               "3\t100\t-1\t101\t-1\t-1\t-1\t-1\n"
               "4\t103\t-1\t-1\t-1\t-1\t-1\t102\n");
    // Taking the sheet first makes the table load while the language is still Korean. Everything
    // after this relies on rows and table having started from there.
    const auto& sheet = TableUnitFeature::GetSheet();
    ChangeLanguage(krov::LocalizingNations::ENG);
    (*sheet.Find(3))->ChangeLocalizedTableKeyData();
    // These checks read through GetData. A text accessor would notice the language change and
    // refresh all the rows, which would hide that row 3 was resolved alone.
    EXPECT_THAT(TableUnitFeature::GetData(3)->unitFeatureTextList(), ElementsAre("en 100", "en 101"));
    EXPECT_THAT(TableUnitFeature::GetData(4)->unitFeatureTextList(), ElementsAre("ko 103", "ko 102"));
    EXPECT_EQ(TableUnitFeature::localizedTableKeyNations(), krov::LocalizingNations::KOR) << "one row is no reload";

    // KOR equals the language the table still remembers, so the request does nothing and row 3
    // keeps the English it got by itself. The ENG request below differs from it, and that is what
    // brings row 4 over.
    TableUnitFeature::ReloadLocalizedTableKeyText(krov::LocalizingNations::KOR);
    EXPECT_THAT(TableUnitFeature::GetData(3)->unitFeatureTextList(), ElementsAre("en 100", "en 101"))
        << "the language the table remembers";
    TableUnitFeature::ReloadLocalizedTableKeyText(krov::LocalizingNations::ENG);
    EXPECT_THAT(TableUnitFeature::GetData(4)->unitFeatureTextList(), ElementsAre("ko 103", "en 102"));
}

// A missing feature row is logged, the table still follows the new language
// for its other rows, and then the accessor fails to its caller.
TEST_F(UnitTablesTest, AMissingFeatureRowFailsAfterTheLanguageSwitch) {
    WriteTable("tabledata/65_UnitFeature", 8, "3\t100\t-1\t101\t-1\t-1\t-1\t-1\n");
    // This loads the table and resolves it in Korean, so the first case's change to English is a
    // real one.
    EXPECT_THAT(TableUnitFeature::GetUnitFeatureTextList(3), ElementsAre("ko 100", "ko 101"));
    struct Case {
        const char* accessor;
        krov::LocalizingNations language;
        void (*call)();
        std::vector<std::string> texts;
    } cases[] = {
        {"GetUnitFeatureTextList", krov::LocalizingNations::ENG, [] { TableUnitFeature::GetUnitFeatureTextList(9); },
         {"en 100", "en 101"}},
        {"GetUnitFeatureTextByOrder", krov::LocalizingNations::KOR,
         [] { TableUnitFeature::GetUnitFeatureTextByOrder(9, 0); }, {"ko 100", "ko 101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accessor);
        ChangeLanguage(c.language);
        engine::LogCapture log;
        EXPECT_THROW(c.call(), krov::TableKeyError);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 9"));
        // The remembered language has moved on although the call threw, so the refresh must happen
        // before the failure reaches the caller.
        EXPECT_EQ(TableUnitFeature::localizedTableKeyNations(), c.language);
        // Row 3 is read through GetData, which refreshes nothing, so its new texts can only come
        // from the call that failed.
        EXPECT_EQ(TableUnitFeature::GetData(3)->unitFeatureTextList(), c.texts);
    }
}

TEST_F(UnitTablesTest, StatSheetsWithTooFewCellsFailTheLoad) {
    // The stat row lacks its last cell, the duration. The control row stops after two links:
    // unused levels must be written as -1 and may not simply be left off.
    ExpectLoadFailures<TableUnitStat>("tabledata/111_UnitStat", 8, {{"7 cells", "1\t1\t300\t40\t60\t0\t1\n"}});
    ExpectLoadFailures<TableUnitStatControl>("tabledata/120_UnitStatControl", 16, {{"3 cells", "1\t1001\t1002\n"}});
}

}  // namespace
