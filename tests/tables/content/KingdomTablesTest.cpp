/*
 * Checks the kingdom content tables by writing small sheets and reading them back through static
 * accessors. A test lays out rows with SheetRow, where cell 0 is the row number and later cells
 * are set by position, passes them to WriteRows with the column count, then asks accessors for
 * that row number. The loaded tables are shared static state, so a sheet has to be written before
 * the first accessor that reads it. The recurring rule is that a list leaves out cells of -1, so
 * lists read from one group of cells can differ in length and lose their pairing.
 */
#include <gmock/gmock.h>

#include <array>

#include "ContentFixture.h"
#include "engine/Log.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "tables/content/KingdomTables.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to ContentFixture. The type exists so that the tests are grouped under this name,
// and gtest builds a fresh fixture object for each of them.
class KingdomTablesTest : public testsupport::ContentFixture {};

// Cells 26 to 34 hold three triples of card, count and level: (101, 1, 1), (-1, 2, 2) and (103, 3,
// 3). The -1 drops the card alone, so the card list is 101, 103 while counts and levels keep three
// items, and card 103 at position 1 now stands beside the count 2 instead of its own 3. The deck
// list starts at cell 56 and closes its gap in the same way. Cells that are not set add nothing to
// the lists.
TEST_F(KingdomTablesTest, KingdomConstantsWithTheFloatAndTheShiftedGroups) {
    WriteRows("tabledata/510_Kingdom", 64,
              {SheetRow(1, 64)
                   .Run(1, {"300", "600", "1000", "2", "12", "60", "5", "2", "1000"})
                   .Set(12, 3)
                   .Set(18, 5)
                   .Run(21, {"116", "1", "115", "1", "4.5"})
                   .Run(26, {"101", "1", "1", "-1", "2", "2", "103", "3", "3"})
                   .Run(56, {"101", "-1", "102"})});
    // 4.5 is the fifth value of the run that starts at cell 21, so it sits in cell 25. An integer
    // read would lose the half.
    EXPECT_FLOAT_EQ(TableKingdom::GetDailyDonationResetTime(1), 4.5f);
    EXPECT_EQ(TableKingdom::GetKingdomNameLimitMax(1), 12);
    EXPECT_EQ(TableKingdom::GetKingdomJoinMemberType(1), KingdomMemberType::EliteKnight);
    EXPECT_EQ(TableKingdom::GetKingdomMaxLV(1), 5);
    EXPECT_EQ(TableKingdom::GetKingdomCastleLink(1), 116);
    EXPECT_EQ(TableKingdom::GetKingdomGuardianLink(1), 115);
    EXPECT_THAT(TableKingdom::GetKingdomStartCardList(1), ElementsAre(101, 103)) << "one item fewer";
    EXPECT_THAT(TableKingdom::GetCardCountList(1), ElementsAre(1, 2, 3));
    EXPECT_THAT(TableKingdom::GetCardLVList(1), ElementsAre(1, 2, 3));
    EXPECT_THAT(TableKingdom::GetKingdomDeckBaseCardList(1), ElementsAre(101, 102));
    // Row 2 was not written, so the accessor logs the key it was asked for and throws. The capture
    // has to exist before that call to hold the message.
    engine::LogCapture log;
    EXPECT_THROW(TableKingdom::GetRequiredGold(2), TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 2"));
}

// Cells 1 to 24 get 100 plus their own position, so a column read from a neighbouring cell shows
// at once: GetRequiredGold must give 109, and 110 would mean that cell 10 was read.
TEST_F(KingdomTablesTest, EveryKingdomConstantReadsItsOwnCell) {
    SheetRow row(1, 64);
    for (int cell = 1; cell <= 24; ++cell) row.Set(cell, 100 + cell);
    // Cell 12 is replaced after the loop has filled it, because its value is compared as a member
    // rank and 112 would not do. Cell 25 lies beyond the loop and holds the one fraction.
    row.Set(12, 4).Set(25, "2.25");
    WriteRows("tabledata/510_Kingdom", 64, {row});
    using Get = int (*)(int);
    // Cell 12 holds a member rank, checked below.
    const std::array<std::pair<int, Get>, 23> cells{{
        {1, [](int no) { return TableKingdom::GetRoundCalculateTime(no); }},
        {2, [](int no) { return TableKingdom::GetSeasonCalculateTime(no); }},
        {3, [](int no) { return TableKingdom::GetKingdomStartRankingPoint(no); }},
        {4, [](int no) { return TableKingdom::GetKingdomNameLimitMin(no); }},
        {5, [](int no) { return TableKingdom::GetKingdomNameLimitMax(no); }},
        {6, [](int no) { return TableKingdom::GetKingdomExplanationLimitString(no); }},
        {7, [](int no) { return TableKingdom::GetRequiredLV(no); }},
        {8, [](int no) { return TableKingdom::GetRequiredRank(no); }},
        {9, [](int no) { return TableKingdom::GetRequiredGold(no); }},
        {10, [](int no) { return TableKingdom::GetMaxMemberCount(no); }},
        {11, [](int no) { return TableKingdom::GetKingdomWaitngMemberCount(no); }},
        {13, [](int no) { return TableKingdom::GetKingdomMasterDelegateSthToSbTime(no); }},
        {14, [](int no) { return TableKingdom::GetWaitTimeForRejoin(no); }},
        {15, [](int no) { return TableKingdom::GetNewMemberIndividualDonationLimitTime(no); }},
        {16, [](int no) { return TableKingdom::GetNewMemberKingdomDonationLimitTime(no); }},
        {17, [](int no) { return TableKingdom::GetNewMemberKingdomBattleLimitTime(no); }},
        {18, [](int no) { return TableKingdom::GetKingdomMaxLV(no); }},
        {19, [](int no) { return TableKingdom::GetKingdomRankigScoreEXPRatio(no); }},
        {20, [](int no) { return TableKingdom::GetKingdomRankigScorePointRatio(no); }},
        {21, [](int no) { return TableKingdom::GetKingdomCastleLink(no); }},
        {22, [](int no) { return TableKingdom::GetKingdomCampStartLV(no); }},
        {23, [](int no) { return TableKingdom::GetKingdomGuardianLink(no); }},
        {24, [](int no) { return TableKingdom::GetKingdomGuardianStartLV(no); }},
    }};
    // Lambdas without captures convert to the plain function pointer type, so one loop can check
    // them all. The array size must match the number of entries: with fewer entries the array
    // would end in null function pointers, and this loop would call them.
    for (const auto& [cell, get] : cells) EXPECT_EQ(get(1), 100 + cell) << "cell " << cell;
    EXPECT_EQ(TableKingdom::GetKingdomJoinMemberType(1), KingdomMemberType::Commander) << "the member's number as stored";
    EXPECT_FLOAT_EQ(TableKingdom::GetDailyDonationResetTime(1), 2.25f);
    EXPECT_EQ(TableKingdom::GetData(1)->no(), 1);
}

// A sheet without row 1 still loads. GetData answers nullptr for the absent key, whereas a column
// accessor has no value to give, so it logs and throws. That failure does not spoil the table: row
// 2 can still be read afterwards.
TEST_F(KingdomTablesTest, WithoutRowOneTheConstantsAreMissing) {
    WriteRows("tabledata/510_Kingdom", 64, {SheetRow(2, 64).Set(9, 500)});
    EXPECT_EQ(TableKingdom::GetData(1), nullptr);
    engine::LogCapture log;
    EXPECT_THROW(TableKingdom::GetRequiredGold(1), TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 1"));
    EXPECT_EQ(TableKingdom::GetRequiredGold(2), 500) << "the file still loads";
}

// Row 1 sets cells 1 to 9 only, and the open-card list starts at cell 10, so its list is empty and
// no error is raised. Row 2 has 101, -1, 102 there and gives two cards.
TEST_F(KingdomTablesTest, LevelsAndUpgradeCosts) {
    WriteRows("tabledata/511_KingdomInfo", 30,
              {SheetRow(1, 30).Run(1, {"0", "0", "2", "2", "3", "3", "2", "2", "1"}),
               SheetRow(2, 30).Run(1, {"2", "1000", "4"}).Run(10, {"101", "-1", "102"})});
    EXPECT_THAT(TableKingdomInfo::GetKingdomLVOpenCardList(1), IsEmpty()) << "still loaded and answered";
    EXPECT_EQ(TableKingdomInfo::GetLegendCardUpgradeLimit(1), 1);
    EXPECT_EQ(TableKingdomInfo::GetTierinfo(2), LadderTier::Show1);
    EXPECT_EQ(TableKingdomInfo::GetKingdomExp(2), 1000);
    EXPECT_THAT(TableKingdomInfo::GetKingdomLVOpenCardList(2), ElementsAre(101, 102));
    EXPECT_THROW(TableKingdomInfo::GetKingdomExp(3), TableKeyError);

    // The point group starts at cell 26 with five values. Orders count from 0, so order 4 is the
    // last value, 50, and order 5 throws. The exp group runs from cell 46 to cell 65, the last of
    // the 66 columns: 1 and 2 at its front and 9 at its end come out as 1, 2, 9, since the unset
    // cells between them add nothing.
    WriteRows("tabledata/512_KingdomUpgradeCost", 66,
              {SheetRow(1, 66)
                   .Run(1, {"2", "0", "50", "10", "4"})
                   .Run(26, {"10", "20", "30", "40", "50"})
                   .Run(46, {"1", "2"})
                   .Set(65, 9)});
    EXPECT_EQ(TableKingdomUpgradeCost::GetCardPurchasePoint(1), 50);
    EXPECT_EQ(TableKingdomUpgradeCost::GetMaxCardValueExcessReturnKingdomPoint(1), 4);
    EXPECT_EQ(TableKingdomUpgradeCost::GetNextUpgradePointByOrder(1, 4), 50) << "the upgrade from level 5";
    EXPECT_THROW(TableKingdomUpgradeCost::GetNextUpgradePointByOrder(1, 5), std::out_of_range);
    EXPECT_THAT(TableKingdomUpgradeCost::GetUpgradeKingdomEXPList(1), ElementsAre(1, 2, 9));
    EXPECT_THAT(TableKingdomUpgradeCost::GetNextUpgradeCardCountList(1), IsEmpty());
}

// Cells 6 to 11 are pairs of request rarity and count. From cell 12 on come groups of five:
// donation rarity, maximum count, kingdom exp, player exp and gold. The first group is (-1, 3, 10,
// 20, 100) and the second (2, 5, 10, 20, 100), so the rarity list holds Rare alone while the
// maximum counts are 3 and 5. Rare was written beside 5, yet a caller that uses one order for both
// lists gets 3.
TEST_F(KingdomTablesTest, DonationGroupsPairByPosition) {
    WriteRows("tabledata/513_Donation", 37,
              {SheetRow(1, 37)
                   .Run(1, {"2", "3", "7200", "20", "0"})
                   .Run(6, {"1", "10", "-1", "5", "3", "2"})
                   .Run(12, {"-1", "3", "10", "20", "100", "2", "5", "10", "20", "100"}),
               SheetRow(2, 37).Run(1, {"1", "0", "0", "30", "1"})});
    EXPECT_THAT(TableDonation::GetDonationRarityList(1), ElementsAre(CardRarity::Rare));
    EXPECT_THAT(TableDonation::GetDonationMaxCountList(1), ElementsAre(3, 5)) << "position 0 pairs Rare with 3";
    EXPECT_EQ(TableDonation::GetDonationMaxCountByOrder(1, 0), 3);
    EXPECT_THAT(TableDonation::GetRewardGoldList(1), ElementsAre(100, 100));
    EXPECT_THAT(TableDonation::GetRequestRarityList(1), ElementsAre(CardRarity::Normal, CardRarity::Unique));
    // The request pairs are (1, 10), (-1, 5) and (3, 2). Unique moves up to position 1 and so
    // lines up with 5, not with the 2 it was written beside.
    EXPECT_THAT(TableDonation::GetRequestCountList(1), ElementsAre(10, 5, 2));
    EXPECT_EQ(TableDonation::GetLadderTier(1), LadderTier::Show2);
    EXPECT_EQ(TableDonation::GetDonationTicketAdd(2), 1);
    // Row 2 sets only its first five cells, the single-value columns, which leaves its groups
    // empty.
    EXPECT_THAT(TableDonation::GetRequestRarityList(2), IsEmpty());
}

// The exp and gold values of the two groups differ here, unlike the repeated 10, 20, 100 of the
// pairing test, so two columns read from each other's cells show. The second group starts at cell
// 17, five after the first, which puts its kingdom exp in cell 19 (21), its player exp in cell 20
// (22) and its gold in cell 21 (23).
TEST_F(KingdomTablesTest, EveryDonationAndDailyRewardColumnReadsItsOwnCell) {
    WriteRows("tabledata/513_Donation", 37,
              {SheetRow(4, 37)
                   .Run(1, {"2", "5", "7200", "25", "3"})
                   .Run(12, {"1", "4", "11", "12", "13", "2", "3", "21", "22", "23"})});
    WriteRows("tabledata/517_KingdomDailyReward", 8, {SheetRow(6, 8).Set(1, 7).Run(2, {"15", "2"})});
    struct Case {
        const char* column;
        int read;
        int cell;
    };
    // The accessors run while the list is being built, so one that throws ends the test before the
    // first comparison. ToInt brings the two enum results into the same int field as the plain
    // numbers.
    for (const Case& c : {Case{"donationType", ToInt(TableDonation::GetDonationType(4)), 2},
                          Case{"ladderTier", ToInt(TableDonation::GetLadderTier(4)), 5},
                          Case{"nextDonationTime", TableDonation::GetNextDonationTime(4), 7200},
                          Case{"dailyDonationCardLimit", TableDonation::GetDailyDonationCardLimit(4), 25},
                          Case{"donationTicketAdd", TableDonation::GetDonationTicketAdd(4), 3},
                          Case{"kingdomExp 0", TableDonation::GetKingdomExpByOrder(4, 0), 11},
                          Case{"kingdomExp 1", TableDonation::GetKingdomExpByOrder(4, 1), 21},
                          Case{"playerExp 0", TableDonation::GetPlayerExpByOrder(4, 0), 12},
                          Case{"playerExp 1", TableDonation::GetPlayerExpByOrder(4, 1), 22},
                          Case{"rewardGold 1", TableDonation::GetRewardGoldByOrder(4, 1), 23},
                          Case{"kingdomTicketUseCount", TableKingdomDailyReward::GetKingdomTicketUseCount(6), 7}})
        EXPECT_EQ(c.read, c.cell) << c.column;
    EXPECT_THAT(TableDonation::GetKingdomExpList(4), ElementsAre(11, 21));
    EXPECT_THAT(TableDonation::GetPlayerExpList(4), ElementsAre(12, 22));
}

// Row 9 fills only its second pair, cells 4 and 5. The unset first pair adds nothing to either
// list, so the link 15 and the count 2 both move to position 0 and stay matched.
TEST_F(KingdomTablesTest, DailyRewardsKeepFileOrder) {
    WriteRows("tabledata/517_KingdomDailyReward", 8,
              {SheetRow(9, 8).Set(1, 3).Run(4, {"15", "2"}), SheetRow(2, 8).Set(1, 3).Run(2, {"1", "100"})});
    EXPECT_THAT(TableKingdomDailyReward::GetKingdomPointRewardLinkList(9), ElementsAre(15));
    EXPECT_THAT(TableKingdomDailyReward::GetPointRewardCountList(9), ElementsAre(2));
    // Row 9 is written ahead of row 2, and walking the sheet must give 9, 2: the row number is a
    // key, not a sort order.
    std::vector<int> order;
    for (const auto& [no, row] : TableKingdomDailyReward::GetSheet()) order.push_back(no);
    EXPECT_THAT(order, ElementsAre(9, 2));
}

// The authorities start at cell 3 as 1, -1, 8 and come out as two members in cell order. The 0 of
// the use type in cell 2 is an ordinary value; it is -1 that stands for an empty list cell.
TEST_F(KingdomTablesTest, PositionAuthoritiesSkipEmptyCells) {
    WriteRows("tabledata/523_KingdomPosition", 14, {SheetRow(1, 14).Run(1, {"3", "0", "1", "-1", "8"})});
    EXPECT_EQ(TableKingdomPosition::GetKingdomPositionUseType(1), 0);
    EXPECT_THAT(TableKingdomPosition::GetKingdomAuthorityList(1),
                ElementsAre(KingdomAuthorityType::KingdomSetting, KingdomAuthorityType::KingdomCardUpgrade));
}

// The round and season sheets get the same row, so one layout covers both tables. The rewards from
// cell 6 on are pairs of link and count, (1, -1) and (2, 1): both links stay but only one count
// does, so the count at position 0 was written for link 2. The second reward group of the season
// sheet starts at cell 12 with the whole pair (3, 2). The rank bound of 3.7 would be cut to 3 by
// an integer read.
TEST_F(KingdomTablesTest, RewardRangesReadAsFloats) {
    for (const char* path : {"tabledata/515_KingdomRoundReward", "tabledata/516_KingdomSeasonReward"})
        WriteRows(path, 18,
                  {SheetRow(1, 18).Run(1, {"0", "3.7", "5", "4", "5", "1", "-1", "2", "1"}).Run(12, {"3", "2"})});
    EXPECT_FLOAT_EQ(TableKingdomRoundReward::GetRoundRankMin(1), 3.7f);
    EXPECT_FLOAT_EQ(TableKingdomSeasonReward::GetSeasonRankMin(1), 3.7f);
    EXPECT_EQ(TableKingdomSeasonReward::GetRankCalculateType(1), RankCalculateType::NONE);
    EXPECT_THAT(TableKingdomRoundReward::GetRoundRewardLinkList(1), ElementsAre(1, 2));
    EXPECT_THAT(TableKingdomRoundReward::GetRoundRewardCountList(1), ElementsAre(1)) << "a count cell of -1";
    EXPECT_THAT(TableKingdomSeasonReward::GetKingdomSeasonBelongRewardLinkList(1), ElementsAre(3));
    EXPECT_THAT(TableKingdomSeasonReward::GetKingdomSeasonBelongRewardValueList(1), ElementsAre(2));
    EXPECT_EQ(TableKingdomRoundReward::GetKingdomPointReward(1), 5);
}

// A logo row: level limit, then up to five (layer, wealth, price, icon, resource) slots.
SheetRow LogoRow(int no, int level, std::initializer_list<std::array<const char*, 5>> slots) {
    // The 27 columns are the row number, the level and five slots of five cells, so slot n starts
    // at cell 2 + 5n and the fifth slot ends at cell 26. Slots that are not given stay unset.
    SheetRow row(no, 27);
    row.Set(1, level);
    int cell = 2;
    // One running index carries on from slot to slot, so a slot has to supply five texts. A
    // shorter one would still compile, and its remaining entries would reach Set as null pointers.
    for (const auto& slot : slots)
        for (const char* text : slot) row.Set(cell++, text);
    return row;
}

// Row 9 has two Symbol slots, and the resource name "0" of the first rules that slot out. Unlike
// -1, a 0 still takes a place in its list, so the last slot keeps index 2 in the layer, price,
// icon and resource lists, and its price of 30 still belongs to it. In row 4 the icon is "0", and
// as the row has no second Symbol slot it gives no answer.
TEST_F(KingdomTablesTest, LogoEntriesSkipSlotsMarkedZero) {
    WriteRows("tabledata/518_KingdomLogo", 27,
              {LogoRow(9, 4, {{"3", "8", "10", "icon_a", "0"}, {"1", "0", "0", "icon_p", "pat"}, {"3", "8", "30", "icon_c", "sym"}}),
               LogoRow(2, 1, {{"5", "8", "50", "icon_b", "border"}, {"3", "0", "0", "icon_s", "sym2"}}),
               LogoRow(4, 2, {{"3", "8", "5", "0", "sym3"}})});
    auto symbol = TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(9, LogoType::Symbol);
    // The result can be empty, so the test must stop here before it is dereferenced.
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->tableNo, 9);
    EXPECT_EQ(symbol->kingdomLvLimit, 4);
    EXPECT_EQ(symbol->logoType, LogoType::Symbol);
    EXPECT_EQ(symbol->wealthType, WealthType::KingdomPoint);
    EXPECT_EQ(symbol->wealthValue, 30) << "slot 2 answers, slot 0 is marked 0";
    EXPECT_EQ(symbol->iconResourceName, "icon_c");
    EXPECT_EQ(symbol->resourceName, "sym");

    // Three ways to get no answer: the only matching slot is marked 0, the row number is not in
    // the sheet, and the row has no slot of that layer. An unknown row gives an empty result here,
    // where a column accessor would throw.
    EXPECT_FALSE(TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(4, LogoType::Symbol)) << "icon 0";
    EXPECT_FALSE(TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(77, LogoType::Symbol));
    EXPECT_FALSE(TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(9, LogoType::Border));

    // Rows 9 and 2 contribute one Symbol each, and row 4 contributes none because its slot is
    // marked. The slot from row 2 has 0 for both wealth and price and is still listed: a 0 in
    // those two cells does not mark a slot.
    auto symbols = TableKingdomLogo::GetKingdomLogoUnitDataListByLogoType(LogoType::Symbol);
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[0].tableNo, 9) << "file order";
    EXPECT_EQ(symbols[1].resourceName, "sym2");
    EXPECT_THAT(TableKingdomLogo::GetKingdomLogoUnitDataListByLogoType(LogoType::PatternColor), IsEmpty());

    // The write goes to the caller's vector. If the records were shared with the table, the next
    // call would give 999.
    symbols[0].wealthValue = 999;
    EXPECT_EQ(TableKingdomLogo::GetKingdomLogoUnitDataListByLogoType(LogoType::Symbol)[0].wealthValue, 30)
        << "each call builds its own records";
}

// A -1 is left out of its list, so the index found in the layer list can lie past the end of
// another list, and the lookup has to answer nothing instead of reading there. In row 2 the layers
// are Pattern and Symbol but the only resource name is "pat", so index 1 has no name. In row 3 the
// only name is "0", which rules out index 0, and index 1 is already past the end.
TEST_F(KingdomTablesTest, ALogoSlotThatIsNotWholeAnswersNothing) {
    // The price cell of the only Border slot is "-1": its price list is one item short.
    WriteRows("tabledata/518_KingdomLogo", 27,
              {LogoRow(1, 1, {{"5", "8", "-1", "icon", "border"}}),
               // The Symbol slot's resource name is "-1": the position found lies beyond the
               // resource-name list.
               LogoRow(2, 1, {{"1", "8", "10", "icon_p", "pat"}, {"3", "8", "20", "icon_s", "-1"}}),
               // A slot marked "0" is passed over, and the next Symbol position lies beyond the list.
               LogoRow(3, 1, {{"3", "8", "20", "icon_s", "0"}, {"3", "8", "30", "icon_t", "-1"}})});
    struct Case {
        int row;
        LogoType layer;
        const char* why;
    };
    for (const Case& c : {Case{1, LogoType::Border, "price list short"},
                          Case{2, LogoType::Symbol, "resource-name list ends before the slot"},
                          Case{3, LogoType::Symbol, "a slot marked 0, then the end of the resource names"}})
        EXPECT_FALSE(TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(c.row, c.layer)) << c.why;
    // Pattern has index 0 in row 2, where the lists still have an item, so a short list blocks
    // only the slots beyond its end.
    auto pattern = TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(2, LogoType::Pattern);
    ASSERT_TRUE(pattern) << "the whole slot of that row still answers";
    EXPECT_EQ(pattern->resourceName, "pat");
}

// From cell 3 on a row holds pairs of a value and a text number. Row 7 has (10, -1), (20, 5) and
// (30, 6), which gives three values but two labels, and "ko 5" at position 0 was written beside
// 20. Rows 1 and 5 share type 1, and the lookup by type answers with the one that comes first in
// the file.
TEST_F(KingdomTablesTest, FilterRowsByTypeWithLabelsInTheCurrentLanguage) {
    WriteRows("tabledata/520_KingdomFilter", 33,
              {SheetRow(1, 33).Run(1, {"1", "0", "1", "1", "2", "2", "3", "3"}),
               SheetRow(5, 33).Run(1, {"1", "1", "10", "4"}),
               SheetRow(7, 33).Run(1, {"4", "0", "10", "-1", "20", "5", "30", "6"})});
    const TableKingdomFilterData* join = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::SettingType);
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->no(), 1) << "the earlier of two rows of one type";
    EXPECT_EQ(TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::SearchLV), nullptr);
    EXPECT_THAT(TableKingdomFilter::GetFilterValueList(1), ElementsAre(1, 2, 3));
    EXPECT_EQ(TableKingdomFilter::GetKingdomFilterStringTextByOrder(1, 1), "ko 2");

    EXPECT_THAT(TableKingdomFilter::GetFilterValueList(7), ElementsAre(10, 20, 30));
    EXPECT_THAT(TableKingdomFilter::GetKingdomFilterStringTextList(7), ElementsAre("ko 5", "ko 6"))
        << "a label of -1 shifts the later labels against their values";

    // A reference to the list inside row 1, not a copy, so it shows when the texts change.
    // Switching the language alone changes nothing; the accessor call for row 5 then refreshes row
    // 1 as well. The check for "ko 1" must therefore stay between the switch and that call. The
    // refresh has to refill the row's list in place, since replacing the row would leave this
    // reference dangling.
    const auto& kept = join->kingdomFilterStringTextList();
    UseEnglish();
    EXPECT_EQ(kept[0], "ko 1") << "until a text accessor re-resolves the table";
    EXPECT_THAT(TableKingdomFilter::GetKingdomFilterStringTextList(5), ElementsAre("en 4"));
    EXPECT_THAT(kept, ElementsAre("en 1", "en 2", "en 3")) << "the kept row's own list";
}

TEST_F(KingdomTablesTest, AllFifteenFilterLabelsFollowTheLanguage) {
    SheetRow row(3, 33);
    row.Run(1, {"30", "0"});
    // Pair n takes cells 3 + 2n and 4 + 2n, so the fifteenth pair ends at cell 32, the last of the
    // 33 columns. It has the value 100 + 14 = 114 and the text number 14 % 9 + 1 = 6, which reads
    // as "ko 6".
    for (int pair = 0; pair < 15; ++pair) row.Set(3 + 2 * pair, 100 + pair).Set(4 + 2 * pair, pair % 9 + 1);
    WriteRows("tabledata/520_KingdomFilter", 33, {row});
    EXPECT_EQ(TableKingdomFilter::GetFilterValueList(3).size(), 15u);
    EXPECT_EQ(TableKingdomFilter::GetFilterValueByOrder(3, 14), 114);
    EXPECT_EQ(TableKingdomFilter::GetKingdomFilterStringTextByOrder(3, 14), "ko 6");
    UseEnglish();
    // The labels have to be fetched after the switch, because it is the text accessor that
    // resolves them again. The loop below repeats the formula for the text number, so the two must
    // change together.
    const auto& labels = TableKingdomFilter::GetKingdomFilterStringTextList(3);
    ASSERT_EQ(labels.size(), 15u);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i], "en " + std::to_string(i % 9 + 1)) << i;
}

// Rows 7 and 3 are of the same kind. The first in the file wins, so the price stays 200 and the 5
// of row 3 is dropped with one logged error line; that 3 is the smaller row number plays no part.
TEST_F(KingdomTablesTest, SpecialPricesKeepTheFirstRowOfEachKind) {
    WriteRows("tabledata/522_KingdomSpecialPurchase", 4,
              {SheetRow(7, 4).Run(1, {"2", "8", "200"}), SheetRow(1, 4).Run(1, {"1", "8", "100"}),
               SheetRow(3, 4).Run(1, {"2", "1", "5"})});
    engine::LogCapture log;
    // The message is matched as text, so its spelling here has to follow what the table logs,
    // letter for letter.
    auto repeatedKeyLogs = [&log](const std::string& key) {
        return log.Count("[TableKingdomSpecialPusrhcaseWrap] GetKingdomSpecialPurchaseUnitDataDictionary, "
                         "kingdomSpecialPurchaseUnitDataDictionary already contain key. key= " + key);
    };
    auto prices = TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary();
    // Counted before the dictionary is asked for again, so the number stands for a single build.
    EXPECT_EQ(repeatedKeyLogs("SlotSpecial"), 1);
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices.begin()->first, SpecialType::SlotSpecial) << "file order of first rows";
    // This refers to an entry inside prices, so its checks must stay ahead of the point below
    // where prices is assigned anew.
    const auto& slot = *prices.Find(SpecialType::SlotSpecial);
    EXPECT_EQ(slot.kingdomSpecialType, SpecialType::SlotSpecial);
    EXPECT_EQ(slot.kingdomSpecialPurchaseWealthType, WealthType::KingdomPoint);
    EXPECT_EQ(slot.kingdomSpecialPurchaseWealthValue, 200) << "row 7 comes first in the file";
    // Changes only the dictionary held by the test: a fresh request must still give the 100 from
    // the sheet.
    prices.Find(SpecialType::NormalSpecial)->kingdomSpecialPurchaseWealthValue = 1;
    EXPECT_EQ(TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary()
                  .Find(SpecialType::NormalSpecial)
                  ->kingdomSpecialPurchaseWealthValue,
              100);
    EXPECT_EQ(TableKingdomSpecialPurchase::GetTableCount(), 3) << "the table keeps both rows";

    // A kind that names no member is logged by its number.
    Reset();
    // Reset comes first because this sheet was already loaded above; the new rows would otherwise
    // not be read. The kind 9 is still accepted as a key, and the first row's 100 wins over the 5.
    // The capture keeps running from above, but its earlier repeated-key line names SlotSpecial
    // and so does not add to the count for 9.
    WriteRows("tabledata/522_KingdomSpecialPurchase", 4,
              {SheetRow(1, 4).Run(1, {"9", "8", "100"}), SheetRow(2, 4).Run(1, {"9", "1", "5"})});
    prices = TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary();
    EXPECT_EQ(repeatedKeyLogs("9"), 1);
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices.Find(static_cast<SpecialType>(9))->kingdomSpecialPurchaseWealthValue, 100);

    // A sheet without rows loads as well and gives an empty dictionary, not an error.
    Reset();
    WriteRows("tabledata/522_KingdomSpecialPurchase", 4, {});
    EXPECT_TRUE(TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary().empty());
}

// From cell 2 on the skin row holds two groups of four cells, (1, 8, 500, camp_02) and (2, -1, -1,
// g). The second group has no purchase type, so that list has one item while types and resources
// have two. Here the gap comes last, so position 0 still matches across the lists.
TEST_F(KingdomTablesTest, SkinsAndScheduleReadTheirCells) {
    WriteRows("tabledata/519_KingdomSkin", 10, {SheetRow(1, 10).Run(1, {"3", "1", "8", "500", "camp_02", "2", "-1", "-1", "g"})});
    EXPECT_THAT(TableKingdomSkin::GetKingdomSkinTypeList(1), ElementsAre(KingdomSkinType::Camp, KingdomSkinType::Guardian));
    EXPECT_THAT(TableKingdomSkin::GetKingdomSkinPurchaseTypeList(1), ElementsAre(WealthType::KingdomPoint));
    EXPECT_THAT(TableKingdomSkin::GetResourceSkinLinkList(1), ElementsAre("camp_02", "g"));
    // 600 stands in cell 4, the last of the five columns, so the checks reach the end of the row.
    WriteRows("tabledata/521_KingdomBattleSchedule", 5, {SheetRow(2, 5).Run(1, {"3", "7", "0", "600"})});
    EXPECT_EQ(TableKingdomBattleSchedule::GetStartDayOfTheWeek(2), DayOfTheWeekType::Sunday);
    EXPECT_EQ(TableKingdomBattleSchedule::GetKingdomBattleScheduleType(2), KingdomBattleScheduleType::Season);
    EXPECT_EQ(TableKingdomBattleSchedule::GetScheduleMaintenanceTime(2), 600);
}

}  // namespace
