/*
 * Checks the pack tables and the reward cycle tables, most of which store repeated groups of cells
 * such as tier and value. The rows contain gaps on purpose, since each list drops its own empty
 * cells and lists built from the same groups can end up with different lengths. The last two tests
 * cover the loading rules: how many cells a line needs, what happens after a failed load, and how
 * a missing row is reported. Sheets are cached once read, so a test that replaces one calls Reset
 * before it reads the table again.
 */
#include <gmock/gmock.h>

#include <functional>

#include "EconomyTableFixture.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableAdvertisementRewardPack.h"
#include "tables/economy/TableAllUserPackReward.h"
#include "tables/economy/TableFullPackOpenValue.h"
#include "tables/economy/TablePackCycle.h"
#include "tables/economy/TablePackOpenCardProbability.h"
#include "tables/economy/TablePackTypeInfo.h"
#include "tables/economy/TableRewardCycle.h"
#include "tables/economy/TableSpecialCardCycle.h"
#include "tables/economy/TableSpecialItemCycle.h"
#include "tables/economy/TableTierPack.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PackAndCycleTablesTest = testsupport::EconomyTableFixture;

TEST_F(PackAndCycleTablesTest, TierPackCountsShiftWhenARarityCellIsEmpty) {
    SheetRow shifted(1, 25);
    shifted.Run(1, {"2", "5", "50", "100", "1", "3", "0"});
    // Cells 8 to 22 are five groups of three, one group per rarity: appear count, kind minimum,
    // kind maximum. The first group is -1, 0, 0 and the fifth is 0, -1, 0, so the appear list
    // loses its first entry and the minimum list its last. Cells 23 and 24 hold the fixed rarity 3
    // and the card info 7.
    shifted.Run(8, {"-1", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "1", "0", "-1", "0", "3", "7"});
    SheetRow kept(2, 25);
    // The same counts with each group filled. Zeros are kept, so a list has five entries and its
    // positions match the groups.
    kept.Run(8, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "1", "0", "0", "0"});
    WriteRows("tabledata/402_TierPack", 25, {shifted.Line(), kept.Line()});
    EXPECT_EQ(TableTierPack::GetGainCandyMax(1), 5);
    EXPECT_EQ(TableTierPack::GetGainGoldMin(1), 50);
    EXPECT_EQ(TableTierPack::GetPackTypeInfo(1), 1);
    // The table gives the total as written. It does not compare this 3 with the counts in the row,
    // which add up to 1.
    EXPECT_EQ(TableTierPack::GetTotalCardCount(1), 3);
    EXPECT_THAT(TableTierPack::GetAppearCardCountList(1), ElementsAre(0, 0, 1, 0)) << "the Hero count stands at 2";
    EXPECT_THAT(TableTierPack::GetCardKindMINCountList(1), ElementsAre(0, 0, 0, 1)) << "lists of a group may differ";
    EXPECT_THAT(TableTierPack::GetCardKindMAXCountList(1), ElementsAre(0, 0, 0, 1, 0));
    EXPECT_EQ(TableTierPack::GetFixedPaymentRarity(1), CardRarity::Unique);
    EXPECT_EQ(TableTierPack::GetCardInfo(1), 7);
    // With no gap the count of 1 stays at position 3, the fourth group; in row 1 the same count
    // moved to position 2.
    EXPECT_THAT(TableTierPack::GetAppearCardCountList(2), ElementsAre(0, 0, 0, 1, 0));
}

TEST_F(PackAndCycleTablesTest, PackTypesAndProbabilities) {
    // Cell 1 feeds the IP type list and cell 11 the summon type list. Here 12 and 6 are the values
    // for All in their enums.
    WriteRows("tabledata/411_PackTypeInfo", 14, {SheetRow(1, 14).Run(1, {"12"}).Run(11, {"6"}).Line()});
    WriteRows("tabledata/406_PackOpenCardProbability", 11,
              {SheetRow(1, 11).Run(1, {"1", "0.5", "-1", "0.5", "5", "0.2", "7", "0.1", "9", "0.05"}).Line()});
    EXPECT_THAT(TablePackTypeInfo::GetIPTypeList(1), ElementsAre(IPType::All));
    EXPECT_EQ(TablePackTypeInfo::GetUnitSummonTypeByOrder(1, 0), UnitSummonType::All);
    EXPECT_EQ(TablePackOpenCardProbability::GetRarityLimitTierList(1).size(), 4u);
    EXPECT_EQ(TablePackOpenCardProbability::GetProbabilityList(1).size(), 5u) << "the pairs no longer line up";
    // The tiers 1, -1, 5, 7 and 9 become 1, 5, 7 and 9, so position 1 is tier 5. The probability
    // at position 1 is still the 0.5 that stood beside the -1.
    EXPECT_EQ(TablePackOpenCardProbability::GetRarityLimitTierByOrder(1, 1), LadderTier::Show4);
}

TEST_F(PackAndCycleTablesTest, TierPairTablesDropEmptyCellsListByList) {
    SheetRow cycle(1, 57);
    cycle.Set(1, "-1").Set(2, 7);
    // Fills the 27 pairs after the first: cell 3 gets tier 1, cell 5 tier 2, and so on up to cell
    // 55 with tier 27. The cycle number next to each tier is the tier's cell index, so a wrong
    // offset would be visible.
    for (int cell = 3; cell < 57; cell += 2) cycle.Set(cell, (cell - 1) / 2).Set(cell + 1, cell);
    WriteRows("tabledata/403_RewardCycle", 57, {cycle.Line()});
    WriteRows("tabledata/407_PlunderRewardCycle", 57, {SheetRow(1, 57).Run(1, {"3", "2"}).Line()});
    WriteRows("tabledata/408_FullPackBattleRewardCycle", 57, {SheetRow(4, 57).Line()});
    // 58 cells instead of 57, because a wealth type stands between the row number and the 28
    // pairs. Here it equals the row number, 104.
    WriteRows("tabledata/410_FullPackOpenValue", 58, {SheetRow(104, 58).Set(1, 104).Line()});
    WriteRows("tabledata/803_SpecialItemCycle", 58, {SheetRow(1, 58).Run(1, {"6", "4", "19", "-1", "20"}).Line()});
    // The first pair is -1/7, so the tier list has 27 entries while the cycle list keeps all 28.
    // Position 0 therefore comes from cell 3 in one list and from cell 2 in the other.
    EXPECT_EQ(TableRewardCycle::GetTierList(1).size(), 27u);
    EXPECT_EQ(TableRewardCycle::GetRewardCycleNoList(1).size(), 28u);
    EXPECT_EQ(TableRewardCycle::GetTierByOrder(1, 0), LadderTier::Prologue) << "from cell 3";
    EXPECT_EQ(TableRewardCycle::GetRewardCycleNoByOrder(1, 0), 7) << "from cell 2";
    EXPECT_THAT(TablePlunderRewardCycle::GetTierList(1), ElementsAre(LadderTier::Show2));
    EXPECT_THAT(TableFullPackBattleRewardCycle::GetRewardCycleNoList(4), IsEmpty());
    EXPECT_EQ(TableFullPackOpenValue::GetWealthType(104), WealthType::SilverPack);
    EXPECT_THAT(TableFullPackOpenValue::GetTierList(104), IsEmpty());
    EXPECT_THAT(TableFullPackOpenValue::GetCandyValueList(104), IsEmpty());
    EXPECT_EQ(TableSpecialItemCycle::GetWealthType(1), WealthType::Special);
    // The pairs are 4/19 and -1/20: one tier remains beside two links.
    EXPECT_THAT(TableSpecialItemCycle::GetTierList(1), ElementsAre(LadderTier::Show3));
    EXPECT_THAT(TableSpecialItemCycle::GetShopItemPackLinkList(1), ElementsAre(19, 20));
}

TEST_F(PackAndCycleTablesTest, SmallCycleTables) {
    // The header names are arbitrary here, as cells are found by their position.
    WriteSheet("tabledata/815_SpecialCardCycle", "no\ta\tb\tc\n5\t-1\t12\t-1\n");
    WriteRows("tabledata/404_PackCycle", 8, {SheetRow(1, 8).Run(1, {"19", "4", "104", "3"}).Line()});
    WriteSheet("tabledata/409_AllUserPackReward", "no\ttype\tdau\tfull\tmax\tdaily\n1\t104\t1000\t50\t3\t10\n");
    WriteSheet("tabledata/412_AdvertisementRewardPack", "no\tpack\n104\t1\n145\t0\n");
    EXPECT_THAT(TableSpecialCardCycle::GetSpecialItemList(5), ElementsAre(12));
    EXPECT_EQ(TablePackCycle::GetShopTableNo(1), 19);
    EXPECT_EQ(TablePackCycle::GetPackCycleLimitTier(1), LadderTier::Show3);
    EXPECT_EQ(TablePackCycle::GetType(1), WealthType::SilverPack);
    EXPECT_EQ(TablePackCycle::GetCycleCount(1), 3);
    EXPECT_THAT(TablePackCycle::GetExceptionBoosterPackList(1), IsEmpty());
    EXPECT_EQ(TableAllUserPackReward::GetType(1), WealthType::SilverPack);
    EXPECT_EQ(TableAllUserPackReward::GetDAUActivation(1), 1000);
    EXPECT_EQ(TableAllUserPackReward::GetFullPackCumulativeCount(1), 50);
    EXPECT_EQ(TableAllUserPackReward::GetPackMaximumCount(1), 3);
    EXPECT_EQ(TableAllUserPackReward::GetDailyMaxLimitCount(1), 10);
    EXPECT_EQ(TableAdvertisementRewardPack::GetAdvertisementRewardPack(104), 1);
    // A stored 0 is an answer of its own. It differs from the missing row 106 below, which throws.
    EXPECT_EQ(TableAdvertisementRewardPack::GetAdvertisementRewardPack(145), 0);
    EXPECT_THROW(TableAdvertisementRewardPack::GetAdvertisementRewardPack(106), TableKeyError);
}

TEST_F(PackAndCycleTablesTest, AShortLineFailsTheLoadAndTheNextAccessRetries) {
    // Three cells where the table needs 25.
    WriteSheet("tabledata/402_TierPack", "header\n1\t2\t5\n");
    EXPECT_THROW(TableTierPack::GetTableCount(), TableLoadError);
    Reset();  // the resource cache holds the text read
    WriteRows("tabledata/402_TierPack", 25, {SheetRow(1, 25).Line()});
    // The failed load left nothing behind that blocks another try: once the sheet is replaced,
    // this call parses it from the start.
    EXPECT_EQ(TableTierPack::GetTableCount(), 1);
}

// Puts tables that are separate static classes behind one set of calls, so a single loop can test
// them. Calling count makes the table load, hasRow asks GetData, and accessor is one call that is
// expected to throw when the row is missing.
struct CycleTableCase {
    const char* file;
    int cells;
    std::function<int()> count;
    std::function<bool(int)> hasRow;
    std::function<void(int)> accessor;
};

// Row count and GetData have the same form in each table and are bound here. The accessor differs
// from table to table, so the caller passes it in.
template <class Table>
CycleTableCase CycleCase(const char* file, int cells, std::function<void(int)> accessor) {
    return {file, cells, [] { return Table::GetTableCount(); }, [](int no) { return Table::GetData(no) != nullptr; },
            std::move(accessor)};
}

// Each table reads a fixed count of cells: a line of two or more cells, one
// short, fails the load (a single cell is no row); a full table answers a
// row it lacks with none from GetData, and every other accessor logs the key
// and fails.
TEST_F(PackAndCycleTablesTest, EachCycleTableNeedsItsCellsAndLogsAMissingKey) {
    const CycleTableCase cases[] = {
        CycleCase<TableRewardCycle>("tabledata/403_RewardCycle", 57,
                                    [](int no) { (void)TableRewardCycle::GetTierList(no); }),
        CycleCase<TablePlunderRewardCycle>("tabledata/407_PlunderRewardCycle", 57,
                                           [](int no) { (void)TablePlunderRewardCycle::GetRewardCycleNoList(no); }),
        CycleCase<TableFullPackBattleRewardCycle>("tabledata/408_FullPackBattleRewardCycle", 57,
                                                  [](int no) { (void)TableFullPackBattleRewardCycle::GetTierList(no); }),
        CycleCase<TablePackCycle>("tabledata/404_PackCycle", 8, [](int no) { (void)TablePackCycle::GetCycleCount(no); }),
        CycleCase<TableAllUserPackReward>("tabledata/409_AllUserPackReward", 6,
                                          [](int no) { (void)TableAllUserPackReward::GetDailyMaxLimitCount(no); }),
        CycleCase<TableAdvertisementRewardPack>(
            "tabledata/412_AdvertisementRewardPack", 2,
            [](int no) { (void)TableAdvertisementRewardPack::GetAdvertisementRewardPack(no); }),
        CycleCase<TableSpecialItemCycle>("tabledata/803_SpecialItemCycle", 58,
                                         [](int no) { (void)TableSpecialItemCycle::GetShopItemPackLinkList(no); }),
        CycleCase<TableSpecialCardCycle>("tabledata/815_SpecialCardCycle", 4,
                                         [](int no) { (void)TableSpecialCardCycle::GetSpecialItemList(no); }),
    };
    for (const CycleTableCase& c : cases) {
        // One cell short of what the table reads, e.g. 56 cells for a table of 57.
        WriteRows(c.file, c.cells, {SheetRow(1, c.cells - 1).Line()});
        // For the table of two cells, one short leaves a single cell. That is skipped as no row,
        // so the load succeeds with a count of 0.
        if (c.cells > 2)
            EXPECT_THROW(c.count(), TableLoadError) << c.file << " with " << c.cells - 1 << " cells";
        else
            EXPECT_EQ(c.count(), 0) << c.file;
        // Drops the short sheet; without this the table would not see the full one written next.
        Reset();
        WriteRows(c.file, c.cells, {SheetRow(1, c.cells).Line()});
        EXPECT_EQ(c.count(), 1) << c.file;
        EXPECT_FALSE(c.hasRow(9)) << c.file;
        // Opened after the loads and anew for each case, so the message about key 9 has to come
        // from this table's accessor.
        engine::LogCapture log;
        EXPECT_THROW(c.accessor(9), TableKeyError) << c.file;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 9")) << c.file;
    }
}

}  // namespace
