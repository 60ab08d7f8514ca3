/*
 * Builds the card indexes from small sheets written by each test and checks what their lookups
 * answer. A test writes its sheets, then calls Get, which builds the index from the tables and
 * hands back the same object until ClearTableCustomDataList runs. Sheets must therefore be written
 * before Get, and a LogCapture must be open before Get where a message of the build is expected.
 * The row helpers at the top and before the fusion test place values by cell position, so they
 * have to stay in step with the column layout of the tables.
 */
#include <gmock/gmock.h>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/core/StringTableLoader.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/indexes/CardIndexes.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;
using testsupport::Entries;
using testsupport::RowOf;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// A card special row: base card, (kind, name) slots, (slot link, card) variants.
SheetRow SpecialRow(int no, int baseCard, const std::vector<std::pair<SpecialType, int>>& slots,
                    const std::vector<std::pair<int, int>>& variants) {
    // Cells that are not set below stay at "-1", so a row with fewer slots or variants ends in
    // cells that read as absent.
    SheetRow row = RowOf<TableCardSpecialData>(no);
    row.Set(1, baseCard);
    // Slot i takes cells 2 + 2i and 3 + 2i, so slot 1 lands in cells 4 and 5. Four slots end at
    // cell 9, and a fifth would run into the variants that start at cell 10.
    for (size_t i = 0; i < slots.size(); ++i)
        row.Set(2 + 2 * static_cast<int>(i), static_cast<int>(slots[i].first)).Set(3 + 2 * static_cast<int>(i), slots[i].second);
    // Variants are three cells apart: the first takes cells 10 and 11, the second 13 and 14. The
    // third cell of each group is left at "-1".
    for (size_t i = 0; i < variants.size(); ++i)
        row.Set(10 + 3 * static_cast<int>(i), variants[i].first).Set(11 + 3 * static_cast<int>(i), variants[i].second);
    return row;
}

// A slot special row: the cards follow each other from cell 3, after a text number and the base
// card. This sheet names no kind, because its cards are filed under the Slot kind.
SheetRow SlotSpecialRow(int no, int baseCard, const std::vector<int>& cards) {
    SheetRow row = RowOf<TableCardSlotSpecialData>(no);
    row.Set(1, 20001).Set(2, baseCard);
    for (size_t i = 0; i < cards.size(); ++i) row.Set(3 + static_cast<int>(i), cards[i]);
    return row;
}

// A card row with the cells that the costume index depends on: summon type, public type and the
// number of the card's special row. A specialLink of -1 stands for a card without a special row.
SheetRow CardRow(int no, UnitSummonType type, CardPublicType publicType, int specialLink) {
    return std::move(RowOf<TableCardData>(no)
                         .Set(1, 20001)
                         .Set(2, static_cast<int>(type))
                         .Set(4, static_cast<int>(publicType))
                         .Set(5, 1)
                         .Set(10, specialLink));
}

constexpr auto kNormal = SpecialType::NormalSpecial;
constexpr auto kSlot = SpecialType::SlotSpecial;
constexpr auto kFusion = SpecialType::FusionSpecial;

class CardIndexesTest : public testsupport::IndexFixture {};

TEST_F(CardIndexesTest, SpecialRecordsPairSlotsWithTheirVariants) {
    // A variant's first number is the position of its slot. In row 1 card 5001 goes to slot 0 and
    // 5003 to slot 1, while the link -2 of 5002 matches no slot. Row 3 has neither slots nor
    // variants and serves the failing queries at the end.
    WriteRows("tabledata/58_CardSpecial",
              {SpecialRow(1, 101, {{kNormal, 20001}, {kSlot, 20002}}, {{0, 5001}, {-2, 5002}, {1, 5003}}),
               SpecialRow(2, 102, {{kNormal, 20003}, {kSlot, -1}}, {{0, 6001}, {1, 6002}}),
               SpecialRow(3, 103, {}, {})});
    auto specials = Get<Manager::CardSpecialData>(Manager::kCardSpecialData);
    ASSERT_NE(specials, nullptr);
    auto first = specials->GetSpecialData(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->specialTableNo(), 1);
    EXPECT_EQ(first->baseCardIndex(), 101);
    const auto& slots = first->GetDetailSpecialDataDictionaryEnumerator();
    // The row has room for four slots, but the two left at "-1" make no entry. The keys of the map
    // are the slot positions 0 and 1.
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(first->GetFirstCategoryIndex(), 0);
    const auto* slot1 = first->GetDetailSpecialData(1);
    ASSERT_NE(slot1, nullptr);
    EXPECT_EQ(slot1->specialType(), kSlot);
    // The slot's name cell holds the text number 20002, and the record gives the resolved text.
    EXPECT_EQ(slot1->specialTypeName(), "tip two");
    ASSERT_EQ(slot1->detailSpecialCardDataList().size(), 1u);
    EXPECT_EQ(slot1->detailSpecialCardDataList()[0].specialCardTableNo(), 5003);
    EXPECT_EQ(slot1->detailSpecialCardDataList()[0].specialSlotLinkIndex(), 1);
    EXPECT_TRUE(first->GetDetailSpecialData(0)->HasSpecialCardTableNo(5001));
    EXPECT_FALSE(first->GetDetailSpecialData(0)->HasSpecialCardTableNo(5002)) << "skipped for its negative slot link";

    // Variant 6002 links to position 1, whose name cell is -1. The link does not bring that slot
    // into being, so slot 0 is the one entry.
    auto second = specials->GetSpecialData(2);
    EXPECT_EQ(second->GetDetailSpecialDataDictionaryEnumerator().size(), 1u) << "a slot named -1 is no slot";

    // Opened after the index was built, so the messages checked below come from the lookups and
    // not from the build.
    engine::LogCapture log;
    // Without slots the answer is -1, because 0 is the position of a real first slot.
    EXPECT_EQ(specials->GetSpecialData(3)->GetFirstCategoryIndex(), -1);
    EXPECT_TRUE(log.Contains("[SpecialData] GetFirstCategoryIndex, _detailSpecialDataDictionary.Count <= 0"));
    // Record 1 has the keys 0 and 1, so key 3 gives null and a message that carries the key asked
    // for.
    EXPECT_EQ(first->GetDetailSpecialData(3), nullptr);
    EXPECT_TRUE(log.Contains("[SpecialData] GetDetailSpecialData, _detailSpecialDataDictionary not contain key. key= "
                             "\t additionalData= 3"));
    EXPECT_EQ(specials->GetSpecialData(9), nullptr);
    EXPECT_TRUE(log.Contains("[CardSpecialData] GetSpecialData, _specialDataDictionary not contain key. key= \t "
                             "additionalData= 9"));
}

TEST_F(CardIndexesTest, CardLookupsResolveVariantsToTheirBaseCard) {
    // Card 5003 is listed twice on purpose: in record 1 under its Slot kind and in record 2 under
    // its Fusion kind. Card 6001 is in record 2 alone, and 777 is in neither.
    WriteRows("tabledata/58_CardSpecial",
              {SpecialRow(1, 101, {{kNormal, 20001}, {kSlot, 20002}}, {{0, 5001}, {1, 5003}}),
               SpecialRow(2, 102, {{kFusion, 20003}}, {{0, 5003}, {0, 6001}})});
    auto specials = Get<Manager::CardSpecialData>(Manager::kCardSpecialData);
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(5001), 101);
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(5003), 101) << "the first record that lists it";
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(6001), 102);
    // An unknown card comes back unchanged, just as the base card 101 does on the next line. The
    // origin lookup alone can't tell a caller whether a card is known.
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(777), 777) << "no variant is its own origin";
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(101), 101);
    // This lookup matches base cards as well as variants: 101 is the base of record 1 and gives 1.
    // The unknown card 777 gives 0, which tells it apart from a base card.
    EXPECT_EQ(specials->GetSpecialTableNoBySpecialCardTableNo(101), 1);
    EXPECT_EQ(specials->GetSpecialTableNoBySpecialCardTableNo(6001), 2);
    EXPECT_EQ(specials->GetSpecialTableNoBySpecialCardTableNo(777), 0);
    // The kind is that of the slot the variant links to, in the first record that lists the card.
    // Record 2 lists 5003 as a Fusion card, but record 1 comes first and its slot 1 is of the Slot
    // kind.
    EXPECT_EQ(specials->GetSpecialTypeBySpecialCardTableNo(5003), kSlot);
    EXPECT_EQ(specials->GetSpecialTypeBySpecialCardTableNo(6001), kFusion);
    // A base card sits in no slot, so it has no kind, although it does have a special table
    // number.
    EXPECT_EQ(specials->GetSpecialTypeBySpecialCardTableNo(101), SpecialType::NONE);
}

TEST_F(CardIndexesTest, SpecialCardListsByKindFromBothSheets) {
    // Row 3 names three kinds for three cards and is accepted. Row 4 names two kinds for the
    // single card 7101, which is the mismatch that the log has to report.
    WriteRows("tabledata/58_CardSpecial",
              {SpecialRow(3, 103, {{kNormal, 20001}, {kSlot, 20002}, {kFusion, 20003}}, {{0, 7001}, {1, 7002}, {2, 7003}}),
               SpecialRow(4, 104, {{kNormal, 20001}, {kSlot, 20002}}, {{0, 7101}})});
    // Number 3 is in both sheets, so its record is filled from both. Number 5 is in this sheet
    // alone.
    WriteRows("tabledata/64_CardSlotSpecial", {SlotSpecialRow(3, 103, {8001, 8002}), SlotSpecialRow(5, 105, {8101})});
    // The count check runs while the index is built, so the capture has to be open before Get.
    engine::LogCapture log;
    auto lists = Get<Manager::SpecialCardListData>(Manager::kSpecialCardListData);
    ASSERT_NE(lists, nullptr);
    EXPECT_TRUE(log.Contains("[CardSpecialLinkData] SetSpecialData, specialTypeList.Count value is not equal to "
                             "specialUnitLinkList.Count value."));

    auto third = lists->GetCardSpecialLinkData(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->baseCardTableNo(), 103);
    // The Slot list holds the cards of the slot sheet, 8001 and 8002. Card 7002, which row 3 of
    // the special sheet pairs with the Slot kind, is not taken over. Slot also comes after Fusion
    // here, although the row names it second.
    EXPECT_THAT(Entries(third->specialCardListDictionary()),
                ElementsAre(Pair(kNormal, ElementsAre(7001)), Pair(kFusion, ElementsAre(7003)),
                            Pair(kSlot, ElementsAre(8001, 8002))));
    auto fourth = lists->GetCardSpecialLinkData(4);
    ASSERT_NE(fourth, nullptr) << "a mismatched row leaves an empty record";
    // Not even the base card 104 is stored for a refused row. A caller that finds a record
    // therefore can't assume that it was filled.
    EXPECT_EQ(fourth->baseCardTableNo(), 0);
    EXPECT_TRUE(fourth->specialCardListDictionary().empty());
    // A slot row without a special row of the same number still makes a record, with the base card
    // taken from the slot row.
    auto fifth = lists->GetCardSpecialLinkData(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->baseCardTableNo(), 105);
    // The order of these checks matters. The copying query leaves the record at one kind, while
    // GetCardTableNoList adds an empty Normal list and makes it two, so the copy has to be tried
    // first.
    EXPECT_THAT(fifth->CopyCardTableNoList(kNormal), IsEmpty());
    EXPECT_EQ(fifth->specialCardListDictionary().size(), 1u) << "a copy adds nothing";
    EXPECT_THAT(fifth->GetCardTableNoList(kNormal), IsEmpty());
    EXPECT_EQ(fifth->specialCardListDictionary().size(), 2u) << "asking adds the empty list";
    EXPECT_THAT(third->CopyCardTableNoList(kSlot), ElementsAre(8001, 8002));
    EXPECT_EQ(lists->GetCardSpecialLinkData(6), nullptr);

    // The names are UI strings that the fixture writes: 58008 for Normal, 58015 for Fusion and
    // 1351 for Slot. A kind without such a string, like NONE, gives an empty name.
    EXPECT_EQ(lists->GetSpecialTypeName(kNormal), "normal special");
    EXPECT_EQ(lists->GetSpecialTypeName(kFusion), "fusion special");
    EXPECT_EQ(lists->GetSpecialTypeName(kSlot), "slot special");
    EXPECT_EQ(lists->GetSpecialTypeName(SpecialType::NONE), "");
}

// Uses the same two-kinds-for-one-card row as the test before, so that the setting is what makes
// the difference in the log.
TEST_F(CardIndexesTest, AMismatchedSpecialRowIsReportedOutsideLiveBuildsOnly) {
    WriteRows("tabledata/58_CardSpecial", {SpecialRow(4, 104, {{kNormal, 20001}, {kSlot, 20002}}, {{0, 7101}})});
    WriteRows("tabledata/64_CardSlotSpecial", {});
    // Has to be set before Get, because the message would be logged during the build. With this
    // value the mismatch is silent.
    krov::QVConfigHandler::instance().configData().devMode = 6;
    engine::LogCapture log;
    auto lists = Get<Manager::SpecialCardListData>(Manager::kSpecialCardListData);
    ASSERT_NE(lists, nullptr);
    // The missing message does not mean that the row was accepted: the record is there and empty,
    // as when the mismatch is logged.
    ASSERT_NE(lists->GetCardSpecialLinkData(4), nullptr);
    EXPECT_TRUE(lists->GetCardSpecialLinkData(4)->specialCardListDictionary().empty());
    EXPECT_FALSE(log.Contains("specialTypeList.Count value is not equal"));
}

TEST_F(CardIndexesTest, ARowWithAKindlessSlotAheadPairsByPositionUpToTheLastCard) {
    // Two kinds for one card pass the count check; the Normal kind at position 1 has no card.
    WriteRows("tabledata/58_CardSpecial", {SpecialRow(6, 106, {{SpecialType::NONE, 20001}, {kNormal, 20002}}, {{1, 7201}}),
                                           SpecialRow(7, 107, {{kFusion, 20001}, {SpecialType::NONE, 20002}, {kNormal, 20003}},
                                                      {{0, 7301}, {2, 7302}})});
    // The slot sheet gets a header and no rows, so the entries checked below can come from the
    // special sheet alone.
    WriteRows("tabledata/64_CardSlotSpecial", {});
    engine::LogCapture log;
    auto lists = Get<Manager::SpecialCardListData>(Manager::kSpecialCardListData);
    ASSERT_NE(lists, nullptr);
    EXPECT_FALSE(log.Contains("specialTypeList.Count value is not equal"));
    auto sixth = lists->GetCardSpecialLinkData(6);
    ASSERT_NE(sixth, nullptr);
    // Unlike a row refused for its counts, which leaves the base card at 0, this row passed the
    // check. Its base card is stored even though no kind found a card.
    EXPECT_EQ(sixth->baseCardTableNo(), 106);
    EXPECT_TRUE(sixth->specialCardListDictionary().empty());
    auto seventh = lists->GetCardSpecialLinkData(7);
    ASSERT_NE(seventh, nullptr);
    // Kinds and cards are paired by their place in the row, and the variants' slot links are not
    // used. Fusion at place 0 takes 7301, the kindless slot at place 1 uses up 7302 without an
    // entry, and Normal at place 2 finds no third card.
    EXPECT_THAT(Entries(seventh->specialCardListDictionary()), ElementsAre(Pair(kFusion, ElementsAre(7301))));
}

TEST_F(CardIndexesTest, KindNamesKeepTheBuildsLanguageAndAClearEmptiesHeldRecords) {
    // The English sheet holds the same text numbers as the fixture's Korean one with other texts,
    // so a name shows which language it was read in.
    WriteSheet("tabledatalocalize/1001_UIString_ENG",
               "no\ttext\n-1\t\n20001\ttip en\n20002\ttip en\n20003\ttip en\n1351\tslot en\n58008\tnormal "
               "en\n58015\tfusion en\n");
    WriteRows("tabledata/58_CardSpecial", {SpecialRow(3, 103, {{kNormal, 20001}}, {{0, 7001}})});
    WriteRows("tabledata/64_CardSlotSpecial", {SlotSpecialRow(3, 103, {8001})});
    auto lists = Get<Manager::SpecialCardListData>(Manager::kSpecialCardListData);
    auto held = lists->GetCardSpecialLinkData(3);
    ASSERT_NE(held, nullptr);
    // One kind from each sheet: Normal with 7001 and Slot with 8001. The record is known to be
    // filled before the clear is tested on it.
    ASSERT_EQ(held->specialCardListDictionary().size(), 2u);

    // Changes the language behind an index that is already built. Its names stay as they were
    // until a clear makes the next Get build a new one.
    StringTableLoader::instance().ChangeLocalizeNation(LocalizingNations::ENG);
    EXPECT_EQ(lists->GetSpecialTypeName(kNormal), "normal special") << "read once, when the index was built";
    EXPECT_EQ(Get<Manager::SpecialCardListData>(Manager::kSpecialCardListData), lists) << "the same index until cleared";

    // The shared pointers taken above keep the index and the record alive, but the clear empties
    // both in place. Code that holds a record across a clear has to ask for it again.
    Manager::ClearTableCustomDataList();
    EXPECT_TRUE(held->specialCardListDictionary().empty()) << "a caller's record is emptied with the index";
    EXPECT_EQ(lists->GetCardSpecialLinkData(3), nullptr);
    EXPECT_EQ(lists->GetSpecialTypeName(kNormal), "");

    auto rebuilt = Get<Manager::SpecialCardListData>(Manager::kSpecialCardListData);
    // The old index is still held here, so the new one can't have been given its address.
    // Different pointers do prove that a new index was built.
    ASSERT_NE(rebuilt, lists);
    EXPECT_EQ(rebuilt->GetSpecialTypeName(kNormal), "normal en");
    EXPECT_EQ(rebuilt->GetSpecialTypeName(kFusion), "fusion en");
    EXPECT_EQ(rebuilt->GetSpecialTypeName(kSlot), "slot en");
    EXPECT_THAT(rebuilt->GetCardSpecialLinkData(3)->CopyCardTableNoList(kSlot), ElementsAre(8001));
    // The loader is a shared instance, so the language is set to KOR again instead of being left
    // at ENG when the test ends.
    StringTableLoader::instance().ChangeLocalizeNation(LocalizingNations::KOR);
}

TEST_F(CardIndexesTest, CostumesOfEachSummonType) {
    // The variants of base card 101 cover three cases: 5001 has a card row, 5002 has none, and 101
    // is the base card itself. Row 2 gives card 106 a special row without variants.
    WriteRows("tabledata/58_CardSpecial", {SpecialRow(1, 101, {{kNormal, 20001}}, {{0, 5001}, {0, 5002}, {0, 101}}),
                                           SpecialRow(2, 106, {}, {})});
    // The public types are mixed so that the lists show which of them count. Cards 101 and 106
    // carry the numbers of their special rows, the others carry -1.
    WriteRows("tabledata/51_Card",
              {CardRow(101, UnitSummonType::Unit, CardPublicType::Open, 1),
               CardRow(5001, UnitSummonType::Unit, CardPublicType::Close, -1),
               CardRow(102, UnitSummonType::Spell, CardPublicType::Open, -1),
               CardRow(103, UnitSummonType::Guardian, CardPublicType::Close, -1),
               CardRow(104, UnitSummonType::Camp, CardPublicType::Prearranged, -1),
               CardRow(105, UnitSummonType::Unit, CardPublicType::Open, -1),
               CardRow(106, UnitSummonType::Unit, CardPublicType::Open, 2),
               CardRow(107, UnitSummonType::Building, CardPublicType::NONE, -1)});
    engine::LogCapture log;
    auto costumes = Get<Manager::CostumeData>(Manager::kCostumeData);
    ASSERT_NE(costumes, nullptr);
    // Variant 5002 has no row in the card sheet. It is reported while the index is built and left
    // out of the list.
    EXPECT_TRUE(log.Contains("[CostumeData] GetUnitCostumeCardTableNoList, tempCardTableData is null. cardTableNo= \t "
                             "additionalData= 5002"));
    // Turns a list into card numbers. A missing list and an empty one both come out empty, so the
    // checks that must tell them apart call the index directly.
    auto numbers = [&](UnitSummonType type) {
        std::vector<int> nos;
        if (const auto* cards = costumes->GetCostumeCardTableDataListByUnitSummonType(type))
            for (const auto* card : *cards) nos.push_back(card->no());
        return nos;
    };
    // Unit costumes are the variants of a unit's special row, in the order of that row. Card 5001
    // is in although it is Close, 101 is in because its own row lists it, and the Open cards 105
    // and 106 add nothing since they have no variants.
    EXPECT_THAT(numbers(UnitSummonType::Unit), ElementsAre(5001, 101));
    EXPECT_THAT(numbers(UnitSummonType::Camp), ElementsAre(104));
    // Spell has a list without cards even though card 102 is Open. Guardian and Building have no
    // list at all: their single cards are Close and NONE. Callers have to handle both null and
    // empty.
    ASSERT_NE(costumes->GetCostumeCardTableDataListByUnitSummonType(UnitSummonType::Spell), nullptr);
    EXPECT_THAT(numbers(UnitSummonType::Spell), IsEmpty());
    EXPECT_EQ(costumes->GetCostumeCardTableDataListByUnitSummonType(UnitSummonType::Guardian), nullptr);
    EXPECT_EQ(costumes->GetCostumeCardTableDataListByUnitSummonType(UnitSummonType::Building), nullptr);

    // A null card, a card without a link and a card whose special row is empty give the same
    // answer, so a caller needs one check for all three.
    EXPECT_FALSE(costumes->GetUnitCostumeCardTableDataList(nullptr));
    EXPECT_FALSE(costumes->GetUnitCostumeCardTableDataList(TableCard::GetData(105))) << "no special link";
    EXPECT_FALSE(costumes->GetUnitCostumeCardTableDataList(TableCard::GetData(106))) << "an empty special row";
    auto own = costumes->GetUnitCostumeCardTableDataList(TableCard::GetData(101));
    ASSERT_TRUE(own);
    // Three variants are listed, but 5002 has no card row, which leaves 5001 and 101.
    EXPECT_EQ(own->size(), 2u);
}

// A unit row in which the fusion type matters: a unit of type NONE gets no list of fusions, even
// when a fusion row names it.
SheetRow UnitRow(int no, FusionActiveType fusion) {
    return std::move(RowOf<TableUnitData>(no).Set(1, 20001).Set(2, 1).Set(3, static_cast<int>(fusion)));
}

// A fusion row: the card that results and the two source units. A second source of -1 makes a row
// with one source.
SheetRow FusionRow(int no, int targetCard, int source1, int source2) {
    return std::move(RowOf<TableFusionTableData>(no).Set(1, 2).Set(2, targetCard).Set(3, source1).Set(4, source2));
}

TEST_F(CardIndexesTest, FusionsByCardAndBySourceUnit) {
    // Unit 3 is the one that can't fuse, yet row 2 of the fusion sheet names it as a source. Rows
    // 1 and 3 share the target card 201.
    WriteRows("tabledata/110_Unit", {UnitRow(1, FusionActiveType::FusionDefault), UnitRow(2, FusionActiveType::FusionDefault),
                                     UnitRow(3, FusionActiveType::NONE), UnitRow(4, FusionActiveType::FusionDefault),
                                     UnitRow(5, FusionActiveType::FusionDefault)});
    WriteRows("tabledata/61_FusionTable",
              {FusionRow(1, 201, 1, 2), FusionRow(2, 202, 1, 3), FusionRow(3, 201, 2, 4), FusionRow(4, 204, 5, -1)});
    auto fusions = Get<Manager::FusionData>(Manager::kFusionTableData);
    ASSERT_NE(fusions, nullptr);
    EXPECT_EQ(fusions->GetFusionTableDataByFusionCardTableNo(201)->no(), 1) << "the first row of a card stays";
    EXPECT_EQ(fusions->GetFusionTableDataByFusionCardTableNo(202)->no(), 2);
    EXPECT_EQ(fusions->GetFusionTableDataByFusionCardTableNo(203), nullptr);

    // Gives the row numbers of a unit's fusions. A missing list comes out empty, so unit 3 is
    // checked on the raw pointer below.
    auto numbers = [&](int unit) {
        std::vector<int> nos;
        if (const auto* rows = fusions->GetFusionTableDataList(unit))
            for (const auto* row : *rows) nos.push_back(row->no());
        return nos;
    };
    // Each row is filed under those of its source units that can fuse, in sheet order: row 1 under
    // units 1 and 2, row 2 under unit 1 only. Row 3 is listed under units 2 and 4 although the
    // lookup by card kept row 1 for card 201.
    EXPECT_THAT(numbers(1), ElementsAre(1, 2));
    EXPECT_THAT(numbers(2), ElementsAre(1, 3));
    EXPECT_EQ(fusions->GetFusionTableDataList(3), nullptr) << "named by a row but unable to fuse";
    EXPECT_THAT(numbers(5), ElementsAre(4)) << "a row of one source unit";
    EXPECT_THAT(numbers(4), ElementsAre(3));

    EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(1, 2)->no(), 1);
    EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(2, 4)->no(), 3);
    // The order of the arguments matters when one unit can't fuse. Asked from unit 1, row 2 is
    // found through that unit's list, but asked from unit 3 there is no list to search and the
    // answer is null.
    EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(1, 3)->no(), 2);
    // Unit 1 is a source of rows 1 and 2, but neither names it twice, so it can't be its own
    // partner.
    EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(1, 1), nullptr);
    EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(3, 1), nullptr);
    EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(1, 4), nullptr);
    // Row 4 has no second source, so no partner matches it. Passing -1, the value in the empty
    // cell, does not match either.
    for (int other : {5, 1, -1}) EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(5, other), nullptr) << other;
}

TEST_F(CardIndexesTest, MaximumLevelOfEachRarityKeepsTheFirstRow) {
    // Cell 1 is the rarity and cell 2 its maximum level. Rows 1 and 3 are both for rarity 1, with
    // the levels 14 and 9, so the answer shows which of them was kept.
    WriteRows("tabledata/53_CardUpgradeCost", {std::move(RowOf<TableCardUpgradeCostData>(1).Set(1, 1).Set(2, 14)),
                                               std::move(RowOf<TableCardUpgradeCostData>(2).Set(1, 2).Set(2, 12)),
                                               std::move(RowOf<TableCardUpgradeCostData>(3).Set(1, 1).Set(2, 9))});
    engine::LogCapture log;
    auto levels = Get<Manager::CardMaxLevelData>(Manager::kCardMaxLevelData);
    EXPECT_TRUE(log.Contains("[CardMaxLevelData] InitializeData, _cardMaxLevelDataDictionary already contain key. key= "
                             "\t additionalData= Normal"));
    EXPECT_EQ(levels->GetCardMaxLevel(CardRarity::Normal), 14);
    EXPECT_EQ(levels->GetCardMaxLevel(CardRarity::Rare), 12);
    // A rarity without a row gives 0. That is the default and not a stored level, as the second
    // half of the test shows.
    EXPECT_EQ(levels->GetCardMaxLevel(CardRarity::NONE), 0);
    EXPECT_EQ(levels->GetCardMaxLevel(CardRarity::Legend), 0);

    // A row of rarity NONE gives NONE a level like any other rarity.
    Manager::ClearTableCustomDataList();
    // Clearing the index is not enough: the upgrade table is still loaded, and the next build
    // would read its old rows instead of the sheet written below.
    ReloadTables();
    WriteRows("tabledata/53_CardUpgradeCost", {std::move(RowOf<TableCardUpgradeCostData>(1).Set(1, 0).Set(2, 3))});
    EXPECT_EQ(Get<Manager::CardMaxLevelData>(Manager::kCardMaxLevelData)->GetCardMaxLevel(CardRarity::NONE), 3);
}

}  // namespace
