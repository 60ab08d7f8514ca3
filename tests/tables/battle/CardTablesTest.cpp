/*
 * Exercises the main card table, from raw sheet cells to the values its static accessors return.
 * CardCells gives a valid row that tests alter cell by cell, and WriteCards stores the rows, which
 * must happen before the first access loads the table. Beyond plain columns, the tests cover
 * unit-link triples split into three parallel lists, texts re-resolved after a language change,
 * the filter for opened cards, and the ways a lookup or a load may fail.
 */
#include <gmock/gmock.h>

#include "BattleTableFixture.h"
#include "engine/Log.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/CardTables.h"

namespace {

using krov::TableCard;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kCardColumns = 74;
// Twelve triples of three cells start here and fill cells 17 to 52; cell 53 is an ordinary column
// again.
constexpr int kTripleStart = 17;

// An open unit card without unit links; its four texts are UI strings 100-103.
std::vector<std::string> CardCells(int no) {
    // Zero suits the number columns as a default. The triple cells must be "-1" instead, since "0"
    // there is a real value and would add entries to the lists.
    std::vector<std::string> cells(kCardColumns, "0");
    cells[0] = std::to_string(no);
    cells[1] = "100";
    cells[2] = "1";
    // Cell 2 is the summon type (1 is a unit) and cell 4 the public type (1 is opened). The filter
    // test overrides these two.
    cells[4] = "1";
    for (int c = kTripleStart; c < kTripleStart + 36; ++c) cells[static_cast<size_t>(c)] = "-1";
    for (int c : {55, 56, 57, 58, 62, 63, 66, 68, 70, 72}) cells[static_cast<size_t>(c)] = "text" + std::to_string(c);
    cells[60] = "101";
    cells[64] = "102";
    cells[65] = "103";
    return cells;
}

// Sets unit-link triple k to (unit, mana, stat).
void SetTriple(std::vector<std::string>& cells, int k, int unit, const std::string& mana, int stat) {
    // Triple k begins at cell 17 + 3 * k, so triple 11 takes cells 50 to 52. `mana` stays text so
    // that tests can write padded or fractional numbers exactly as a sheet would.
    cells[static_cast<size_t>(kTripleStart + 3 * k)] = std::to_string(unit);
    cells[static_cast<size_t>(kTripleStart + 3 * k + 1)] = mana;
    cells[static_cast<size_t>(kTripleStart + 3 * k + 2)] = std::to_string(stat);
}

class CardTableTest : public testsupport::BattleTableFixture {
protected:
    void WriteCards(const std::string& lines) { WriteTable("tabledata/51_Card", kCardColumns, lines); }
};

// The cells hold their own column number, so two swapped columns or an offset of one shows up as a
// wrong value. The four text columns 1, 60, 64 and 65 keep their UI-string numbers, because a
// number without a UI string would fail the load.
TEST_F(CardTableTest, EveryColumnLandsInItsField) {
    std::vector<std::string> cells = CardCells(101);
    for (int c : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 53, 54, 59, 61}) cells[static_cast<size_t>(c)] = std::to_string(c);
    for (int c : {8, 16, 67, 69, 71, 73}) cells[static_cast<size_t>(c)] = std::to_string(c) + ".5";
    // A row may be wider than the 74 columns but not narrower: the 73-cell row further down fails
    // to load.
    cells.push_back("an ignored 75th cell");
    WriteCards(Line(cells));

    EXPECT_EQ(TableCard::GetNo(101), 101);
    // Enums are compared as integers because a column number such as 53 need not be a named value
    // of its enum.
    EXPECT_EQ(krov::ToInt(TableCard::GetUnitSummonType(101)), 2);
    EXPECT_EQ(krov::ToInt(TableCard::GetIPType(101)), 3);
    EXPECT_EQ(krov::ToInt(TableCard::GetCardPublicType(101)), 4);
    EXPECT_EQ(krov::ToInt(TableCard::GetRarity(101)), 5);
    EXPECT_EQ(TableCard::GetCardChangeTime(101), 6);
    EXPECT_EQ(krov::ToInt(TableCard::GetUnitLocationType(101)), 7);
    EXPECT_FLOAT_EQ(TableCard::GetSummonCoolTime(101), 8.5f);
    EXPECT_EQ(TableCard::GetSummonCost(101), 9);
    EXPECT_EQ(TableCard::GetCardSpecialLink(101), 10);
    EXPECT_EQ(TableCard::GetCardSlotSpecialLink(101), 11);
    EXPECT_EQ(krov::ToInt(TableCard::GetSpecialRarityType(101)), 12);
    EXPECT_EQ(krov::ToInt(TableCard::GetUnitAddStatType(101)), 13);
    EXPECT_EQ(TableCard::GetUnitAddStatValue(101), 14);
    EXPECT_EQ(krov::ToInt(TableCard::GetSummonRangeActivateType(101)), 15);
    EXPECT_FLOAT_EQ(TableCard::GetSummonRangeValue(101), 16.5f);
    EXPECT_EQ(krov::ToInt(TableCard::GetCardFrame(101)), 53);
    EXPECT_EQ(krov::ToInt(TableCard::GetCardDifferentiateType(101)), 54);
    EXPECT_EQ(TableCard::GetThumbnailResourceRoute(101), "text55");
    EXPECT_EQ(TableCard::GetThumbnailResourceName(101), "text56");
    EXPECT_EQ(TableCard::GetSubThumbnailResourceName(101), "text57");
    EXPECT_EQ(TableCard::GetIllustrationResourceName(101), "text58");
    EXPECT_EQ(TableCard::GetUnitInfo(101), 59);
    EXPECT_EQ(TableCard::GetUnitFeatureLink(101), 61);
    EXPECT_EQ(TableCard::GetSkillIconRoute(101), "text62");
    EXPECT_EQ(TableCard::GetSkillIconlResourceName(101), "text63");
    EXPECT_EQ(TableCard::GetpreStartUnitSound(101), "text66");
    EXPECT_FLOAT_EQ(TableCard::GetpreStartUnitDelayTime(101), 67.5f);
    EXPECT_EQ(TableCard::GetStartUnitSound(101), "text68");
    EXPECT_FLOAT_EQ(TableCard::GetStartUnitDelayTime(101), 69.5f);
    EXPECT_EQ(TableCard::GetpreStartEffectSound(101), "text70");
    EXPECT_FLOAT_EQ(TableCard::GetpreStartEffectDelayTime(101), 71.5f);
    EXPECT_EQ(TableCard::GetStartEffectSound(101), "text72");
    EXPECT_FLOAT_EQ(TableCard::GetStartEffectDelayTime(101), 73.5f);
    EXPECT_EQ(TableCard::GetNameText(101), "ko 100");
    EXPECT_EQ(TableCard::GetSimpleDescriptionText(101), "ko 101");
    EXPECT_EQ(TableCard::GetSkillNameText(101), "ko 102");
    EXPECT_EQ(TableCard::GetSkillDescriptionText(101), "ko 103");
}

// A triple feeds three lists at one shared position, and that alignment is what callers rely on.
// Empty triples are skipped wherever they stand: card 3 fills only triple 1 and card 4 only triple
// 11, yet both are read at position 0.
TEST_F(CardTableTest, UnitLinkTriplesFillSlotBySlot) {
    std::vector<std::string> all = CardCells(1);
    for (int k = 0; k < 12; ++k) SetTriple(all, k, 10 + k, std::to_string(k) + ".5", 20 + k);
    std::vector<std::string> firstTwo = CardCells(2);
    SetTriple(firstTwo, 0, 5, "1.5", 50);
    // A mana of "0" is a value and not an empty cell, so the mana list keeps two entries, 1.5 and
    // 0, in step with units 5 and 6.
    SetTriple(firstTwo, 1, 6, "0", 60);
    std::vector<std::string> secondOnly = CardCells(3);
    SetTriple(secondOnly, 1, 7, "2.25", 70);
    std::vector<std::string> lastOnly = CardCells(4);
    SetTriple(lastOnly, 11, 8, "3", 80);
    std::vector<std::string> padded = CardCells(5);
    SetTriple(padded, 0, 9, " 0.5 ", 90);
    padded[9] = " 4 ";
    WriteCards(Line(all) + Line(firstTwo) + Line(secondOnly) + Line(lastOnly) + Line(padded) + Line(CardCells(6)));

    EXPECT_THAT(TableCard::GetUnitLinkList(1), ElementsAre(10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21));
    EXPECT_THAT(TableCard::GetUnitLinkStatList(1), ElementsAre(20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31));
    EXPECT_FLOAT_EQ(TableCard::GetReturnManaByOrder(1, 11), 11.5f);
    EXPECT_THAT(TableCard::GetUnitLinkList(2), ElementsAre(5, 6));
    EXPECT_THAT(TableCard::GetReturnManaList(2), ElementsAre(1.5f, 0.0f));
    EXPECT_THAT(TableCard::GetUnitLinkStatList(2), ElementsAre(50, 60));
    EXPECT_THAT(TableCard::GetUnitLinkList(3), ElementsAre(7)) << "a skipped triple closes up";
    EXPECT_EQ(TableCard::GetReturnManaByOrder(3, 0), 2.25f);
    EXPECT_EQ(TableCard::GetUnitLinkStatByOrder(3, 0), 70);
    EXPECT_EQ(TableCard::GetUnitLinkByOrder(4, 0), 8);
    EXPECT_EQ(TableCard::GetUnitLinkStatByOrder(4, 0), 80);
    EXPECT_EQ(TableCard::GetSummonCost(5), 4) << "numbers may be padded with blanks";
    EXPECT_FLOAT_EQ(TableCard::GetReturnManaByOrder(5, 0), 0.5f);
    EXPECT_THAT(TableCard::GetUnitLinkList(6), IsEmpty());
    // Card 2 has two links, at positions 0 and 1. Position 2 is a range error, unlike a missing
    // card, which is a key error.
    EXPECT_THROW(TableCard::GetUnitLinkByOrder(2, 2), std::out_of_range);
}

TEST_F(CardTableTest, TextsFollowTheLanguageAtTheNextTextAccessor) {
    WriteCards(Line(CardCells(1)) + Line(CardCells(2), {{1, "101"}}));
    // The row pointer is held across the language change to show when the texts behind it are
    // replaced.
    const krov::TableCardData* second = TableCard::GetData(2);
    EXPECT_EQ(second->nameText(), "ko 101");
    ChangeLanguage(krov::LocalizingNations::ENG);
    EXPECT_EQ(second->nameText(), "ko 101") << "properties keep the last resolved language";
    // Asking for card 1 re-resolves the whole table, which is why the row of card 2 is in English
    // on the next line although nobody asked for its text.
    EXPECT_EQ(TableCard::GetNameText(1), "en 100");
    EXPECT_EQ(second->nameText(), "en 101");
    EXPECT_EQ(second->skillDescriptionText(), "ko 103") << "a UI string the new sheet lacks keeps its text";
    EXPECT_EQ(TableCard::localizedTableKeyNations(), krov::LocalizingNations::ENG);
}

// With no language set, the text fields hold the cells as written. Once a language is chosen, the
// next text accessor has to resolve them, and only then does the missing number 999 raise a key
// error.
TEST_F(CardTableTest, LoadingWithoutALanguageKeepsTheRawCells) {
    ChangeLanguage(krov::LocalizingNations::NONE);
    WriteCards(Line(CardCells(1), {{1, "999"}}));
    EXPECT_EQ(TableCard::GetData(1)->nameText(), "999") << "nothing is resolved, so a missing number is no error";
    EXPECT_EQ(TableCard::GetNameText(1), "999");
    ChangeLanguage(krov::LocalizingNations::KOR);
    EXPECT_THROW(TableCard::GetNameText(1), krov::TableKeyError);
}

// The rows are deliberately out of number order: the result 9, 5, 1 follows the sheet, not the
// numbers. Card 3 is a spell, while cards 7 and 8 are units with public types 2 and 3, so they
// drop out.
TEST_F(CardTableTest, OpenedCardsOfOneSummonTypeInFileOrder) {
    WriteCards(Line(CardCells(9)) + Line(CardCells(3), {{2, "4"}}) + Line(CardCells(5)) +
               Line(CardCells(7), {{4, "2"}}) + Line(CardCells(8), {{4, "3"}}) + Line(CardCells(1)));
    std::vector<int> units;
    for (const auto* card : TableCard::GetOpenedCardTableDataListByUnitSummonType(krov::UnitSummonType::Unit))
        units.push_back(card->no());
    EXPECT_THAT(units, ElementsAre(9, 5, 1)) << "closed and prearranged cards are left out";
    ASSERT_EQ(TableCard::GetOpenedCardTableDataListByUnitSummonType(krov::UnitSummonType::Spell).size(), 1u);
    EXPECT_EQ(TableCard::GetOpenedCardTableDataListByUnitSummonType(krov::UnitSummonType::Spell)[0],
              TableCard::GetData(3));
    // All is compared like an ordinary summon type and does not act as a wildcard, so no row
    // matches it.
    EXPECT_THAT(TableCard::GetOpenedCardTableDataListByUnitSummonType(krov::UnitSummonType::All), IsEmpty());
}

// GetData is the way to ask whether a card exists: it returns null and logs nothing. The other
// accessors tested here throw, so the empty-log check has to come before them.
TEST_F(CardTableTest, MissingCardIsSilentForGetDataOnly) {
    WriteCards(Line(CardCells(1)));
    engine::LogCapture log;
    EXPECT_EQ(TableCard::GetData(404), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_THROW(TableCard::GetSummonCost(404), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 404"));
    EXPECT_THROW(TableCard::GetSkillNameText(404), krov::TableKeyError);
    EXPECT_THROW(TableCard::GetUnitLinkList(404), krov::TableKeyError);
}

// The faults are one per sheet, so a failure points to its cause. The line "1\t" has two cells and
// counts as a short row, while a line of a single cell is skipped. An empty number cell is an
// error and is not read as 0.
TEST_F(CardTableTest, MalformedCardSheetsFailTheLoadAndTheNextAccessRetries) {
    std::vector<std::string> shortCells = CardCells(1);
    shortCells.pop_back();
    ExpectLoadFailures<TableCard>(
        "tabledata/51_Card", kCardColumns,
        {
            {"73 cells", Line(shortCells)},
            {"two cells, the second empty", "1\t\n"},
            {"empty int", Line(CardCells(1), {{9, ""}})},
            {"float that does not parse", Line(CardCells(1), {{8, "soon"}})},
            {"list slot that does not parse", Line(CardCells(1), {{kTripleStart, "x"}})},
            {"repeated card", Line(CardCells(1)) + Line(CardCells(1))},
        });
    // The row itself parses; the load fails later, when cell 64, the skill name, is looked up
    // among the UI strings. That is why the expected error is a key error.
    ExpectLoadFailures<TableCard, krov::TableKeyError>(
        "tabledata/51_Card", kCardColumns, {{"skill text missing from the UI strings", Line(CardCells(1), {{64, "998"}})}});
    // Without the reset, the faulty sheet and the state of the last failed load could carry over
    // into this check.
    Reset();
    WriteCards("one cell\n\n" + Line(CardCells(1)));
    EXPECT_EQ(TableCard::GetTableCount(), 1) << "a line of one cell and an empty line are ignored";
}

}  // namespace
